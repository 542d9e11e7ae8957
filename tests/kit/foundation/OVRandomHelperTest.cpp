#include "kit/foundation/OVRandomHelper.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <set>
#include <vector>

using namespace orvantis;

namespace {

constexpr int kTop = RAND_MAX; // 2^31 - 1 here

class OVRandomHelperTest : public ::testing::Test {
  protected:
    void SetUp() override {
        static_assert(RAND_MAX == 2147483647, "the unit value assumes a 31-bit generator");
        OVRandomHelper::clearScriptedValues();
    }
    void TearDown() override { OVRandomHelper::clearScriptedValues(); }
};

TEST_F(OVRandomHelperTest, ScriptedDrawsFollowTheFormulas) {
    struct Case {
        const char* name;
        int g;
        int (*op)();
        int expected;
    };
    const std::vector<Case> cases = {
        {"between 0..6 with 9", 9, [] { return OVRandomHelper::randomIntBetween(0, 6); }, 3},
        {"swapped bounds", 10, [] { return OVRandomHelper::randomIntBetween(7, 3); }, 5},
        {"negative bounds", 7, [] { return OVRandomHelper::randomIntBetween(-2, -5); }, -4},
        {"top value stays below max", kTop, [] { return OVRandomHelper::randomIntBetween(0, 2); }, 1},
        {"randomInt positive", 11, [] { return OVRandomHelper::randomInt(4); }, 3},
        {"randomInt negative", 5, [] { return OVRandomHelper::randomInt(-4); }, -3},
        {"range with negative radius", 3, [] { return OVRandomHelper::randomIntRange(10, -2); }, 11},
        {"widest range does not overflow", kTop,
         [] { return OVRandomHelper::randomIntBetween(INT_MIN, INT_MAX); }, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OVRandomHelper::setScriptedValues({c.g});
        EXPECT_EQ(c.op(), c.expected);
        EXPECT_EQ(OVRandomHelper::scriptedValuesLeft(), 0u);
    }
}

TEST_F(OVRandomHelperTest, DegenerateRangesDrawNothing) {
    OVRandomHelper::setScriptedValues({1});
    EXPECT_EQ(OVRandomHelper::randomIntBetween(5, 5), 5);
    EXPECT_EQ(OVRandomHelper::randomIntRange(-3, 0), -3);
    EXPECT_EQ(OVRandomHelper::randomInt(0), 0);
    EXPECT_EQ(OVRandomHelper::randomFloatBetween(2.5f, 2.5f), 2.5f);
    EXPECT_EQ(OVRandomHelper::scriptedValuesLeft(), 1u);
}

TEST_F(OVRandomHelperTest, UnitValueReachesExactlyOne) {
    struct Case {
        int g;
        float unit;
    };
    const std::vector<Case> cases = {
        {0, 0.0f},
        {1 << 30, 0.5f},
        {kTop - 64, 1.0f - 0x1p-24f}, // the last value below the rounding edge
        {kTop - 63, 1.0f},            // 2^31 - 64: the first of the top 64
        {kTop, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.g);
        OVRandomHelper::setScriptedValues({c.g, c.g, c.g, c.g});
        EXPECT_EQ(OVRandomHelper::random0_1(), c.unit);
        EXPECT_EQ(OVRandomHelper::randomPercent(), c.unit * 100.0f);
        EXPECT_EQ(OVRandomHelper::randomFloatBetween(4.0f, 2.0f), 2.0f + 2.0f * c.unit);
        EXPECT_EQ(OVRandomHelper::randomBool(), c.unit >= 0.5f);
    }
    OVRandomHelper::setScriptedValues({-5, kTop}); // out-of-range scripts are clamped
    EXPECT_EQ(OVRandomHelper::random0_1(), 0.0f);
    EXPECT_EQ(OVRandomHelper::randomFloat(-8.0f), -8.0f + 8.0f * 1.0f);
}

TEST_F(OVRandomHelperTest, GeneratorStaysInsideHalfOpenRanges) {
    OVRandomHelper::seedForTesting(12345);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = OVRandomHelper::randomIntBetween(7, 3);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 7);
        seen.insert(v);
        ASSERT_EQ(OVRandomHelper::randomIntBetween(0, 1), 0);
        const int n = OVRandomHelper::randomInt(-4);
        ASSERT_GE(n, -4);
        ASSERT_LT(n, 0);
        const float r = OVRandomHelper::random0_1();
        ASSERT_GE(r, 0.0f);
        ASSERT_LE(r, 1.0f);
    }
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6}));

    // The same seed gives the same draws.
    OVRandomHelper::seedForTesting(99);
    std::vector<int> first;
    for (int i = 0; i < 5; ++i)
        first.push_back(OVRandomHelper::randomIntBetween(0, 1000));
    OVRandomHelper::seedForTesting(99);
    std::vector<int> second;
    for (int i = 0; i < 5; ++i)
        second.push_back(OVRandomHelper::randomIntBetween(0, 1000));
    EXPECT_EQ(first, second);

    // Scripted values go first, then the generator takes over.
    OVRandomHelper::seedForTesting(99);
    OVRandomHelper::setScriptedValues({400});
    EXPECT_EQ(OVRandomHelper::randomIntBetween(0, 1000), 400);
    EXPECT_EQ(OVRandomHelper::randomIntBetween(0, 1000), first[0]);
}

// The generator is PCG32 with the stream 54: seeded with 42 its first outputs are the published
// ones of that generator (0xa15c02b7, 0x7b47f409, ...), of which g keeps the top 31 bits.
TEST_F(OVRandomHelperTest, SeededGeneratorGivesTheKnownPcg32Outputs) {
    OVRandomHelper::seedForTesting(42);
    for (unsigned expected : {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u, 0x83d2f293u, 0xbfa4784bu, 0xcbed606eu})
        EXPECT_EQ(OVRandomHelper::randomIntBetween(0, INT_MAX), static_cast<int>(expected >> 1));
}

// Over a large seeded draw the values are even and draws a few calls apart are unrelated: the
// parity of g(i) ^ g(i - 3) ^ g(i - 31) is odd half of the time (an additive-feedback generator
// over the last 3 and 31 values makes it odd only a quarter of the time). Chi-square tests at
// their 0.1 % points.
TEST_F(OVRandomHelperTest, SeededDrawsAreEvenAndUnrelatedAFewCallsApart) {
    OVRandomHelper::seedForTesting(20261226);
    constexpr int kDraws = 1000000;
    std::vector<int> counts(6, 0);
    for (int i = 0; i < kDraws; ++i)
        ++counts[static_cast<std::size_t>(OVRandomHelper::randomIntBetween(0, 6))];
    double chi2 = 0;
    for (int c : counts)
        chi2 += (c - kDraws / 6.0) * (c - kDraws / 6.0) / (kDraws / 6.0);
    EXPECT_LT(chi2, 20.52) << "5 degrees of freedom";

    std::vector<int> parity;
    for (int i = 0; i < kDraws; ++i)
        parity.push_back(OVRandomHelper::randomIntBetween(0, 2)); // g mod 2
    int odd = 0, n = 0;
    for (std::size_t i = 31; i < parity.size(); ++i, ++n)
        odd += parity[i] ^ parity[i - 3] ^ parity[i - 31];
    const double half = n / 2.0;
    const double lagChi2 = 2 * (odd - half) * (odd - half) / half;
    EXPECT_LT(lagChi2, 10.83) << odd << " odd of " << n << ", 1 degree of freedom";
}

} // namespace
