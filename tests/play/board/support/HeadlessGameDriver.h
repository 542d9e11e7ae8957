#pragma once
// Plays whole games on a bare host of the board through real touches: waits until the board
// unlocks, picks a legal place for the waiting piece (turning it once for an upright place),
// drags it there and lets go, until the board is full. After every move it checks that the
// board's sprites match the game record, that every value lies in 1 to 8, that the placement
// counter counts the moves, and that a touch made while the board is locked is refused.
// Every report of the board is logged with the simulated time it arrived at.
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/testing/SceneDriver.h"

namespace playtest {

class HeadlessGameDriver {
  public:
    struct Result {
        int moves = 0;
        int merges = 0; // move results reported
        int explosions = 0;
        int score = 0; // sum of the reported move scores (before the host's multiplier)
        int frames = 0;
        bool finished = false; // the board reported a full board
        std::string board;     // the final board, top row first: values, "." for an empty cell
        std::string log;       // the board's reports, one "seconds text" line each
        std::vector<std::string> failures;
        double cpuSeconds = 0;
    };

    // The driver steps `driver` at its frame rate and puts the board into `scene`.
    HeadlessGameDriver(engine::SceneDriver& driver, engine::Scene* scene) : driver_(driver), scene_(scene) {}

    // One game from a fresh record; the seed drives both the record's draws and the choices.
    Result play(unsigned seed, int maxMoves = 1000);

  private:
    engine::SceneDriver& driver_;
    engine::Scene* scene_;
};

} // namespace playtest
