// The whole game under the monkey: seeded runs from the first start on, each
// step checked (see Monkey.h). A failing seed prints itself and its last 50
// steps; BRILLAMOND_MONKEY_SEED (and BRILLAMOND_MONKEY_STEPS) replay one run
// in Monkey.Replay. BRILLAMOND_MONKEY_STEPS also lengthens the seeded runs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/engine/support/TempDir.h"
#include "tests/monkey/Monkey.h"
#include "tests/monkey/MonkeyGame.h"

namespace {

using monkeytest::Monkey;
using monkeytest::MonkeyGame;

// ThreadSanitizer runs the game ten times slower and looks for races, not for states: its runs are
// shorter. Every other build runs the full length.
#if defined(__SANITIZE_THREAD__)
constexpr long kSeededSteps = 4000;
#else
constexpr long kSeededSteps = 20000;
#endif

long envNumber(const char* name, long fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::strtol(v, nullptr, 10) : fallback;
}

void printStats(std::uint64_t seed, const monkeytest::MonkeyStats& s) {
    std::printf("monkey seed %llu: %ld steps, %ld games, %ld restarts, %ld videos, %ld server replies, "
                "%ld watchdogs (%ld dialogs closed by the back key), %ld gold checks (earned %ld, spent "
                "%ld), %ld board checks\n",
                static_cast<unsigned long long>(seed), s.steps, s.games, s.relaunches, s.videos,
                s.serverReplies, s.watchdogs, s.backClosed, s.goldChecks, s.goldEarned, s.goldSpent,
                s.boardChecks);
}

// One run of the monkey from a first start in a fresh folder.
void runSeed(std::uint64_t seed, long steps) {
    testsupport::TempDir dir;
    MonkeyGame::Options options;
    options.writable = dir / "writable";
    options.gameSeed = static_cast<unsigned>(seed);
    options.consentCountry = seed % 3 == 0;
    // Every third run on the tablet's frame.
    if (seed % 3 == 1) options.frame = interfacetest::kTabletFrame;
    MonkeyGame game(options);
    ASSERT_TRUE(game.launch());
    Monkey monkey(game, seed);
    const bool ok = monkey.run(steps);
    printStats(seed, monkey.stats());
    EXPECT_TRUE(ok) << monkey.failure();
}

class MonkeySeed : public ::testing::TestWithParam<std::uint64_t> {};

TEST_P(MonkeySeed, TwentyThousandSteps) {
    runSeed(GetParam(), envNumber("BRILLAMOND_MONKEY_STEPS", kSeededSteps));
}

INSTANTIATE_TEST_SUITE_P(Monkey, MonkeySeed, ::testing::Range<std::uint64_t>(1, 11));

// One seed, as a failure printed it.
TEST(Monkey, Replay) {
    const long seed = envNumber("BRILLAMOND_MONKEY_SEED", -1);
    if (seed < 0) GTEST_SKIP() << "set BRILLAMOND_MONKEY_SEED to replay a run";
    runSeed(static_cast<std::uint64_t>(seed), envNumber("BRILLAMOND_MONKEY_STEPS", 20000));
}

} // namespace
