/*
 * Checks a number object that holds a kind and gives its value as bool, int, float, double and
 * 64-bit integer. The tests fill it from typed values, from text and through setters, and compare
 * the kind and all five views in one helper. Shared numbers are tested apart, as they must outlive
 * any release and refuse changes. A last test covers the null marker.
 */
#include "kit/foundation/OVNumber.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "kit/foundation/OVNull.h"

using namespace engine;
using namespace orvantis;

namespace {

// The expected kind and the five views of one number, in the order in which the tables below list
// them.
struct Views {
    int kind;
    bool b;
    int i;
    float f;
    double d;
    long long i64;
};

// The ASSERT leaves only this helper, so a null number fails its own row and the caller's loop
// goes on.
void expectViews(const OVNumber* n, const Views& v) {
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->valueType(), v.kind);
    EXPECT_EQ(n->boolValue(), v.b);
    EXPECT_EQ(n->intValue(), v.i);
    EXPECT_FLOAT_EQ(n->floatValue(), v.f);
    EXPECT_DOUBLE_EQ(n->doubleValue(), v.d);
    EXPECT_EQ(n->int64Value(), v.i64);
}

// Integer views cut towards zero, so -2.75 gives -2. The bool view looks at the value itself:
// 0.001 is true although its int view is 0. The int view of a 64-bit value keeps the low 32 bits,
// so 0x100000005 gives 5.
TEST(OVNumberTest, TypedCreatesFillEveryView) {
    AutoreleasePool pool;
    struct Case {
        const char* name;
        OVNumber* number;
        Views views;
    };
    const std::vector<Case> cases = {
        {"default", OVNumber::create(), {OVNumber::kInt, false, 0, 0, 0, 0}},
        {"bool", OVNumber::create(true), {OVNumber::kBool, true, 1, 1, 1, 1}},
        {"int", OVNumber::create(-7), {OVNumber::kInt, true, -7, -7, -7, -7}},
        {"float", OVNumber::create(-2.75f), {OVNumber::kFloat, true, -2, -2.75f, -2.75, -2}},
        {"double", OVNumber::create(3.9), {OVNumber::kDouble, true, 3, 3.9f, 3.9, 3}},
        {"int64",
         OVNumber::create(0x100000005LL),
         {OVNumber::kInt64, true, 5, 4294967301.0f, 4294967301.0, 0x100000005LL}},
        {"zero double", OVNumber::create(0.0), {OVNumber::kDouble, false, 0, 0, 0, 0}},
        {"tiny float", OVNumber::create(0.001f), {OVNumber::kFloat, true, 0, 0.001f, double(0.001f), 0}},
        {"int64 one", OVNumber::create(1LL), {OVNumber::kInt64, true, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectViews(c.number, c.views);
    }

    // A double beyond the float range keeps its exact value; out-of-range
    // integer views take the hardware's indefinite value rather than undefined behaviour.
    OVNumber* huge = OVNumber::create(1e300);
    EXPECT_EQ(huge->doubleValue(), 1e300);
    // The float view is made from the double and overflows to infinity, while the double view
    // keeps 1e300.
    EXPECT_TRUE(std::isinf(huge->floatValue()));
    EXPECT_EQ(huge->intValue(), INT_MIN);
    EXPECT_EQ(huge->int64Value(), LLONG_MIN);
    EXPECT_EQ(OVNumber::create(std::nanf(""))->intValue(), INT_MIN);
}

// Text is Bool only for "true" and "false", whose number views stay 0, unlike create(true), which
// gives 1. Other text is Int, or Int64 when its whole part leaves the 32-bit range. The bool view
// goes by the characters: "" and "0" are false, but "0.000000" and "abc" are true.
TEST(OVNumberTest, TextRuleForKindAndViews) {
    AutoreleasePool pool;
    struct Case {
        const char* text;
        Views views;
    };
    // The int view wraps: 3000000000 less 4294967296 gives -1294967296. Integer reading stops at
    // the first character that is no digit, so "1e3" is 1 as an int but 1000 as a double.
    const std::vector<Case> cases = {
        {"true", {OVNumber::kBool, true, 0, 0, 0, 0}},
        {"false", {OVNumber::kBool, false, 0, 0, 0, 0}},
        {"12", {OVNumber::kInt, true, 12, 12, 12, 12}},
        {"-3.75", {OVNumber::kInt, true, -3, -3.75f, -3.75, -3}},
        {"0", {OVNumber::kInt, false, 0, 0, 0, 0}},
        {"abc", {OVNumber::kInt, true, 0, 0, 0, 0}},
        {"0.000000", {OVNumber::kInt, true, 0, 0, 0, 0}},
        {"", {OVNumber::kInt, false, 0, 0, 0, 0}},
        // Both ends of the 32-bit range, and one past each.
        {"2147483647", {OVNumber::kInt, true, INT_MAX, 2147483647.0f, 2147483647.0, INT_MAX}},
        {"-2147483648", {OVNumber::kInt, true, INT_MIN, -2147483648.0f, -2147483648.0, INT_MIN}},
        {"2147483648", {OVNumber::kInt64, true, INT_MIN, 2147483648.0f, 2147483648.0, 2147483648LL}},
        {"-2147483649", {OVNumber::kInt64, true, INT_MAX, -2147483649.0f, -2147483649.0, -2147483649LL}},
        {"3000000000", {OVNumber::kInt64, true, -1294967296, 3e9f, 3e9, 3000000000LL}},
        // Past 18 digits the general conversion takes over and saturates.
        {"9223372036854775807",
         {OVNumber::kInt64, true, -1, 9223372036854775807.0f, 9223372036854775807.0, LLONG_MAX}},
        {"99999999999999999999", {OVNumber::kInt64, true, -1, 1e20f, 1e20, LLONG_MAX}},
        {"1e3", {OVNumber::kInt, true, 1, 1000, 1000, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        expectViews(OVNumber::create(EngineString::create(c.text)), c.views);
        expectViews(OVNumber::createFromText(c.text), c.views);
    }
    // The cast selects the text overload; a null text reads like an empty one.
    expectViews(OVNumber::create(static_cast<EngineString*>(nullptr)), {OVNumber::kInt, false, 0, 0, 0, 0});
}

// One object goes through every kind, so a view left over from the previous value would show.
TEST(OVNumberTest, SetValueReplacesKindAndViews) {
    AutoreleasePool pool;
    OVNumber* n = OVNumber::create(2.5);
    n->setValue(true);
    expectViews(n, {OVNumber::kBool, true, 1, 1, 1, 1});
    n->setValue(9);
    expectViews(n, {OVNumber::kInt, true, 9, 9, 9, 9});
    n->setValue(-1.5f);
    expectViews(n, {OVNumber::kFloat, true, -1, -1.5f, -1.5, -1});
    n->setValue(-5000000000LL);
    // The int view again keeps the low 32 bits, here -705032704.
    expectViews(n, {OVNumber::kInt64, true, static_cast<int>(-5000000000LL), -5e9f, -5e9, -5000000000LL});
    n->setValue(0.0);
    expectViews(n, {OVNumber::kDouble, false, 0, 0, 0, 0});
}

// Both ends of the shared range are included, and one step outside either end gives null. A shared
// number must match one parsed from the same digits in kind and in every view.
TEST(OVNumberTest, SharedNumbersHoldTheirTextsViewsAndNeverChange) {
    AutoreleasePool pool;
    for (int i : {OVNumber::kSharedMin, -1, 0, 1, 7, 255, OVNumber::kSharedMax}) {
        SCOPED_TRACE(i);
        OVNumber* shared = OVNumber::sharedInt(i);
        OVNumber* made = OVNumber::createFromText(std::to_string(i));
        expectViews(shared, {made->valueType(), made->boolValue(), made->intValue(), made->floatValue(),
                             made->doubleValue(), made->int64Value()});
        // Asking again gives the same object, not an equal copy.
        EXPECT_EQ(OVNumber::sharedInt(i), shared);
    }
    EXPECT_EQ(OVNumber::sharedInt(OVNumber::kSharedMin - 1), nullptr);
    EXPECT_EQ(OVNumber::sharedInt(OVNumber::kSharedMax + 1), nullptr);
    expectViews(OVNumber::sharedBool(true), {OVNumber::kBool, true, 1, 1, 1, 1});
    expectViews(OVNumber::sharedBool(false), {OVNumber::kBool, false, 0, 0, 0, 0});

    // Retains and releases leave a shared number alive whatever their balance.
    OVNumber* seven = OVNumber::sharedInt(7);
    EXPECT_TRUE(seven->isImmortal());
    // Three releases against one retain would destroy a counted object.
    for (int k = 0; k < 3; ++k)
        seven->release();
    seven->retain();
    EXPECT_EQ(seven->intValue(), 7);
    // A change would reach every tree that holds it: it is refused.
    EXPECT_DEBUG_DEATH(seven->setValue(8), "shared number");
    EXPECT_DEBUG_DEATH(OVNumber::sharedBool(true)->setFromText("0"), "shared number");
    // In a release build the death checks simply run their statement in this process, so the
    // values must be unchanged there too.
    expectViews(seven, {OVNumber::kInt, true, 7, 7, 7, 7});
    expectViews(OVNumber::sharedBool(true), {OVNumber::kBool, true, 1, 1, 1, 1});
    // An ordinary create stays counted even for a value inside the shared range.
    EXPECT_FALSE(OVNumber::create(7)->isImmortal());
}

TEST(OVNullTest, EachCreateIsANewMarker) {
    AutoreleasePool pool;
    OVNull* a = OVNull::create();
    OVNull* b = OVNull::create();
    ASSERT_TRUE(a && b);
    // Markers are not shared, so comparing pointers does not tell whether two entries are both
    // null markers.
    EXPECT_NE(a, b);
}

} // namespace
