/*
 * Checks the easing curves by calling them directly with a progress value between 0 and 1. One
 * table of named curves feeds the tests for the end points and the middle, so a curve added there
 * is covered by both. Exact values and the elastic period have tests of their own.
 */
#include "engine/actions/EaseFunctions.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace engine;

struct Curve {
    const char* name;
    std::function<float(float)> fn;
};

// The lambdas adapt functions that take a second argument: the rate is fixed at 2.5, and the
// elastic curves are called without a period.
std::vector<Curve> allCurves() {
    return {
        {"rateIn", [](float t) { return ease::rateIn(t, 2.5f); }},
        {"rateOut", [](float t) { return ease::rateOut(t, 2.5f); }},
        {"rateInOut", [](float t) { return ease::rateInOut(t, 2.5f); }},
        {"sineIn", ease::sineIn},
        {"sineOut", ease::sineOut},
        {"sineInOut", ease::sineInOut},
        {"exponentialIn", ease::exponentialIn},
        {"exponentialOut", ease::exponentialOut},
        {"exponentialInOut", ease::exponentialInOut},
        {"backIn", ease::backIn},
        {"backOut", ease::backOut},
        {"backInOut", ease::backInOut},
        {"elasticIn", [](float t) { return ease::elasticIn(t); }},
        {"elasticOut", [](float t) { return ease::elasticOut(t); }},
        {"elasticInOut", [](float t) { return ease::elasticInOut(t); }},
        {"bounceIn", ease::bounceIn},
        {"bounceOut", ease::bounceOut},
        {"bounceInOut", ease::bounceInOut},
    };
}

TEST(EasingTest, EveryCurveStartsAtZeroAndEndsAtExactlyOne) {
    for (const Curve& c : allCurves()) {
        // The comparison is exact on purpose. An exponential such as 2^(10(t-1)) gives about 0.001
        // at t = 0, not 0.
        EXPECT_EQ(c.fn(0.0f), 0.0f) << c.name;
        EXPECT_EQ(c.fn(1.0f), 1.0f) << c.name;
        // Just short of the end the curve is already close to it: no jump at t = 1.
        EXPECT_NEAR(c.fn(0.9999f), 1.0f, 0.01f) << c.name;
    }
}

TEST(EasingTest, InOutCurvesPassThroughTheMiddle) {
    for (const Curve& c : allCurves()) {
        // The name decides whether a curve is tested here, so a new in-out curve needs "InOut" in
        // its table entry.
        if (std::string_view(c.name).find("InOut") == std::string_view::npos) continue;
        EXPECT_NEAR(c.fn(0.5f), 0.5f, 1e-5f) << c.name;
    }
}

TEST(EasingTest, KnownValues) {
    struct Case {
        const char* name;
        float value;
        float expected;
    };
    // Out curves mirror In curves: backIn -0.0876975 and backOut 1.0876975 add up to 1, as do the
    // elastic and bounce pairs at 0.5. The rate is a power: rateOut(0.25, 2) is the square root of
    // 0.25, and rateInOut(0.25, 2) is (2 * 0.25)^2 / 2 = 0.125.
    const Case cases[] = {
        {"rateIn(0.5, 2)", ease::rateIn(0.5f, 2.0f), 0.25f},
        {"rateOut(0.25, 2)", ease::rateOut(0.25f, 2.0f), 0.5f},
        {"rateInOut(0.25, 2)", ease::rateInOut(0.25f, 2.0f), 0.125f},
        {"sineOut(0.5)", ease::sineOut(0.5f), 0.70710678f},
        {"sineIn(0.5)", ease::sineIn(0.5f), 1.0f - 0.70710678f},
        {"exponentialIn(0.5)", ease::exponentialIn(0.5f), 0.03125f},
        {"exponentialOut(0.5)", ease::exponentialOut(0.5f), 0.96875f},
        // Back overshoots by the standard 1.70158.
        {"backIn(0.5)", ease::backIn(0.5f), -0.0876975f},
        {"backOut(0.5)", ease::backOut(0.5f), 1.0876975f},
        {"elasticOut(0.5)", ease::elasticOut(0.5f, 0.3f), 1.015625f},
        {"elasticIn(0.5)", ease::elasticIn(0.5f, 0.3f), -0.015625f},
        {"bounceOut(0.5)", ease::bounceOut(0.5f), 0.765625f},
        {"bounceIn(0.5)", ease::bounceIn(0.5f), 0.234375f},
        {"bounceOut(1/2.75)", ease::bounceOut(1.0f / 2.75f), 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.value, c.expected, 1e-5f) << c.name;
}

TEST(EasingTest, ElasticPeriodChangesTheWave) {
    EXPECT_NE(ease::elasticOut(0.3f, 0.3f), ease::elasticOut(0.3f, 0.45f));
    // A non-positive period falls back to the default instead of dividing by zero.
    EXPECT_EQ(ease::elasticOut(0.3f, 0.0f), ease::elasticOut(0.3f, 0.3f));
}

} // namespace
