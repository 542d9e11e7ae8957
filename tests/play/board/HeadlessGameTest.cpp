// Whole games played through real touches on a bare host of the board: 200 seeds with the
// board's invariants checked after every move, and one seed whose final board, score and
// report log are pinned in a golden text (BRILLAMOND_UPDATE_GOLDEN=1 rewrites it), so that a
// rule that drifts while keeping the invariants still shows. The CPU time per game is
// reported, not asserted.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/play/board/support/HeadlessGameDriver.h"
#include "tests/play/board/support/JewelLayerStage.h"

namespace {

class HeadlessGameTest : public playtest::JewelLayerStage {
  protected:
    HeadlessGameTest() : JewelLayerStage(60) {}
};

const std::string kGoldenGame = std::string(BRILLAMOND_SOURCE_DIR) + "/tests/play/board/data/whole_game.txt";

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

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

TEST_F(HeadlessGameTest, OneSeededGameEndsOnItsPinnedBoardScoreAndLog) {
    constexpr unsigned kSeed = 198; // a long game with a two-step merge chain
    playtest::HeadlessGameDriver games(driver_, scene_);
    const playtest::HeadlessGameDriver::Result r = games.play(kSeed);
    for (const std::string& f : r.failures)
        ADD_FAILURE() << f;
    ASSERT_TRUE(r.finished);
    const std::string text =
        engine::formatString("seed %u: %d moves, %d merging moves, %d explosions, score %d\n", kSeed, r.moves,
                             r.merges, r.explosions, r.score) +
        "final board (top row first):\n" + r.board + "reports:\n" + r.log;
    if (std::getenv("BRILLAMOND_UPDATE_GOLDEN")) std::ofstream(kGoldenGame, std::ios::binary) << text;
    EXPECT_EQ(text, readFile(kGoldenGame));
}
