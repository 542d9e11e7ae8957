#pragma once
// The monkey: a seeded storm of input over the whole game (taps on the
// buttons on screen and at random points, drags and multi-frame swipes,
// moves on the board, long presses, the back key, background and foreground,
// rewarded videos that complete, complete twice, close early or never come,
// server-time replies good, late, failed or garbage, the clock jumping by
// hours and days), with the game's invariants checked after every step: gold
// never negative and always the start gold plus what analytics reported, no
// video paying twice and no report paying without a video, the board's
// sprites matching its record, and a watchdog now and then (once the
// animations have settled, some touch or the back key changes what is on
// screen, and a dialog the back key may close closes). A broken invariant
// stops the run with the seed and the last 50 steps.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "tests/monkey/MonkeyGame.h"
#include "tests/monkey/MonkeyRandom.h"

namespace engine {
class Node;
class MenuItem;
} // namespace engine
class JewelLayer;

namespace monkeytest {

struct MonkeyStats {
    long steps = 0;
    long games = 0;         // entries into the play scene
    long relaunches = 0;    // the game left by its exit and started again
    long videos = 0;        // outcomes delivered
    long serverReplies = 0; // server-time replies delivered
    long goldChecks = 0;    // steps on which the gold was checked against the analytics
    long goldEarned = 0;    // as analytics reported
    long goldSpent = 0;
    long watchdogs = 0;
    long backClosed = 0; // dialogs the watchdog closed with the back key
    long boardChecks = 0;
};

class Monkey {
  public:
    // Chances of the kinds of step, as weights.
    struct Mix {
        int tapButton = 30;
        int tapRandom = 14;
        int drag = 10;
        int boardMove = 14;
        int longPress = 3;
        int back = 8;
        int backgroundForeground = 3;
        int clockJump = 2;
        int wait = 6;
        int serverReply = 6;
        int video = 6;
        int strayReport = 1;
    };
    static constexpr int kFramesPerStep = 3;
    static constexpr int kWatchdogEvery = 250;
    // Longer than any animation of the game (the wheel's spin and its prize, the
    // daily bonus claim, the level-up box), so that everything has settled.
    static constexpr double kSettleSeconds = 7.0;
    static constexpr std::size_t kHistory = 50;

    Monkey(MonkeyGame& game, std::uint64_t seed, Mix mix);
    Monkey(MonkeyGame& game, std::uint64_t seed) : Monkey(game, seed, Mix()) {}

    // Steps until `steps` have run or an invariant breaks; false then, with failure() set.
    bool run(long steps);
    bool step();
    // Lets everything settle, then checks that the screen still answers.
    bool watchdog();
    // Tries the back key, every button on screen, drops of the board's piece on every cell and
    // random taps until what is on screen changes; `changed` says whether it did. False when an
    // invariant broke on the way.
    bool poke(bool& changed);
    // Checks after a step (also usable between scripted moves).
    bool check(const char* where);

    const std::string& failure() const { return failure_; }
    const MonkeyStats& stats() const { return stats_; }
    std::uint64_t seed() const { return seed_; }
    MonkeyRandom& random() { return random_; }
    // Tapping a random button on screen (the daily play drives the dialogs this way).
    bool tapSomeButton();
    // The gold the analytics account for.
    long ledger() const { return ledger_; }
    // Takes the analytics and the exit request now (scripted play between steps).
    bool absorb();
    // The game ends (after its own save) and starts again from what it saved; the gold must come back.
    bool restartGame();

  private:
    void note(std::string what);
    bool fail(const std::string& what);
    std::vector<engine::MenuItem*> buttons() const;
    engine::Vec2 randomPoint();
    void tap(engine::Vec2 at);
    void drag(engine::Vec2 from, engine::Vec2 to, int moves);
    bool boardMove();
    void dropPiece(JewelLayer* layer, int x, int y, bool upright);
    bool serverReply();
    bool deliverVideo();
    bool strayReport();
    std::string signature() const;
    bool checkBackClosable();
    bool checkBoard();
    bool checkGold();

    MonkeyGame& game_;
    std::uint64_t seed_;
    MonkeyRandom random_;
    Mix mix_;
    MonkeyStats stats_;
    std::deque<std::string> history_;
    std::string failure_;
    bool ledgerStarted_ = false;
    long ledger_ = 0;
    // A video started and left without a report: a late report of it may still pay once.
    bool unreportedVideo_ = false;
    const void* lastScene_ = nullptr;
    bool inGame_ = false;
};

} // namespace monkeytest
