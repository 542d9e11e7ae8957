// Whole games played through real touches on a bare host of the board, 200 seeds, with the
// board's invariants checked after every move. The CPU time per game is reported, not asserted.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "tests/play/board/support/HeadlessGameDriver.h"
#include "tests/play/board/support/JewelLayerStage.h"

namespace {

class HeadlessGameTest : public playtest::JewelLayerStage {
  protected:
    HeadlessGameTest() : JewelLayerStage(60) {}
};

} // namespace

TEST_F(HeadlessGameTest, TwoHundredSeededGamesKeepTheBoardConsistent) {
    playtest::HeadlessGameDriver games(driver_, scene_);
    int moves = 0, merges = 0, explosions = 0, finished = 0;
    long frames = 0;
    double cpu = 0, slowest = 0;
    for (unsigned seed = 1; seed <= 200; ++seed) {
        const playtest::HeadlessGameDriver::Result r = games.play(seed);
        for (const std::string& f : r.failures)
            ADD_FAILURE() << f;
        EXPECT_TRUE(r.finished) << "seed " << seed;
        EXPECT_GT(r.moves, 12) << "seed " << seed; // at least half the board before it fills
        moves += r.moves;
        merges += r.merges;
        explosions += r.explosions;
        finished += r.finished ? 1 : 0;
        frames += r.frames;
        cpu += r.cpuSeconds;
        slowest = std::max(slowest, r.cpuSeconds);
    }
    EXPECT_EQ(finished, 200);
    EXPECT_GT(merges, 0);
    std::printf("[ headless ] 200 games: %d moves, %d merging moves, %d explosions, %ld frames at 60/s\n",
                moves, merges, explosions, frames);
    std::printf("[ headless ] CPU per game: %.4f s average, %.4f s slowest (%.1f simulated s per game)\n",
                cpu / 200, slowest, static_cast<double>(frames) / 60.0 / 200);
    RecordProperty("cpu_ms_per_game", static_cast<int>(cpu / 200 * 1000));
}
