// One level step as the badge and the panel take it, including the ends of the number range: a
// full fraction of a huge level, a huge leftover and a level that needs no placement at all.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "model/GameData.h"
#include "play/board/LevelArithmetic.h"

TEST(LevelArithmetic, FilledPlacementsTruncateInSinglePrecisionAndSaturate) {
    struct Case {
        float fraction;
        int stand;
        long long filled;
    };
    const Case cases[] = {
        {0.5f, 100, 50},   {0.29f, 100, 29}, // 28.9999992 rounds to 29 in single precision
        {0.999f, 100, 99}, {1.0f, INT_MAX, INT_MAX}, {-1.0f, INT_MAX, INT_MIN}, {std::nanf(""), 100, 0},
        {0.5f, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fraction);
        EXPECT_EQ(LevelArithmetic::filledPlacements(c.fraction, c.stand), c.filled);
    }
    EXPECT_EQ(LevelArithmetic::fractionOf(5, 0), 0.0f);
    EXPECT_FLOAT_EQ(LevelArithmetic::fractionOf(20, 100), 0.2f);
}

TEST(LevelArithmetic, StepFillsALevelOrReportsItFullWithTheSurplus) {
    struct Case {
        int level;
        float fraction;
        int placed;
        bool full;
        float fractionAfter;
        int placedAfter;
    };
    const Case cases[] = {
        {1, 0.5f, 20, false, 0.7f, 0},
        {1, 0, 100, true, 1, 0},
        {2, 0.25f, 400, true, 1, 235},
        {3, 0, 0, false, 0, 0},
        {1, 0.5f, INT_MAX, true, 1, INT_MAX - 50}, // no overflow past the leftover
        {0, 0.5f, 7, true, 1, 7},                  // a stored level 0 needs nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << " " << c.fraction << " " << c.placed);
        float fraction = c.fraction;
        int placed = c.placed;
        EXPECT_EQ(LevelArithmetic::step(c.level, fraction, placed), c.full);
        EXPECT_FLOAT_EQ(fraction, c.fractionAfter);
        EXPECT_EQ(placed, c.placedAfter);
    }
}
