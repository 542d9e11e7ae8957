/*
 * Exercises replacing, splitting and parsing of text, mostly through tables of inputs and expected
 * results. The splitting functions differ in what they do with empty pieces, and the tests pin
 * down each one's way. Malformed or null input has to give a fixed result, such as null, an empty
 * list or a zero value.
 */
#include "kit/foundation/OVStringUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"

using namespace engine;
using namespace orvantis;

namespace {

using Texts = std::vector<std::string>;

// A null array and an empty one both come out as an empty list. The tests that care about null
// therefore compare the array itself with nullptr.
Texts texts(EngineArray* array) {
    Texts out;
    if (!array) return out;
    for (EngineObject* o : *array)
        out.push_back(objectCast<EngineString>(o)->getString());
    return out;
}

TEST(OVStringUtilTest, Replacement) {
    AutoreleasePool pool;
    struct Case {
        const char* text;
        const char* search;
        const char* replacement;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"a-b-c", "-", "+", "a+b+c"},
        {"aaa", "a", "aa", "aaaaaa"}, // an inserted replacement is not searched again
        {"abab", "ab", "", ""},
        {"xyz", "", "!", "xyz"}, // empty search: unchanged
        {"hello", "lo", "p!", "help!"},
        {"none", "q", "r", "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EngineString* s = EngineString::create(c.text);
        // The copying form goes first, since the in-place form below changes the source. The copy
        // is a new object even when nothing was replaced, as in the row that searches for "q".
        EngineString* copy = OVStringUtil::stringByReplacingOccurrencesOfString(s, c.search, c.replacement);
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy, s);
        EXPECT_EQ(copy->getString(), c.expected);
        EXPECT_EQ(s->getString(), c.text);
        OVStringUtil::replaceStringWithString(s, c.search, c.replacement);
        EXPECT_EQ(s->getString(), c.expected);
    }
    OVStringUtil::replaceStringWithString(nullptr, "a", "b");
    EXPECT_EQ(OVStringUtil::stringByReplacingOccurrencesOfString(nullptr, "a", "b"), nullptr);
}

TEST(OVStringUtilTest, Splitting) {
    AutoreleasePool pool;
    // Empty pieces are dropped at the start, in the middle and at the end: ",ab,,cd," leaves just
    // "ab" and "cd".
    EXPECT_EQ(texts(OVStringUtil::componentsSeparatedByString(EngineString::create(",ab,,cd,"), ",")),
              (Texts{"ab", "cd"}));
    EXPECT_EQ(texts(OVStringUtil::componentsSeparatedByString(EngineString::create("a::b"), "::")),
              (Texts{"a", "b"}));
    EXPECT_EQ(texts(OVStringUtil::componentsSeparatedByString(EngineString::create("plain"), ",")),
              (Texts{"plain"}));
    EngineString* whole = EngineString::create("a,b");
    EngineArray* same = OVStringUtil::componentsSeparatedByString(whole, "");
    ASSERT_NE(same, nullptr);
    ASSERT_EQ(same->count(), 1u);
    // With an empty separator the array holds the very object passed in, not a copy of it.
    EXPECT_EQ(same->objectAtIndex(0), whole);
    EXPECT_EQ(OVStringUtil::componentsSeparatedByString(EngineString::create(""), ","), nullptr);
    EXPECT_EQ(OVStringUtil::componentsSeparatedByString(nullptr, ","), nullptr);
    EXPECT_EQ(texts(OVStringUtil::componentsSeparatedByString(EngineString::create(",,"), ",")), Texts{});

    // Unlike the function above, split keeps the place of an empty piece and writes the filler
    // there: "a,,b," with "-" gives a, -, b, -. An empty filler still keeps the place. An empty
    // text or separator gives no pieces.
    struct SplitCase {
        const char* text;
        const char* separator;
        const char* filler;
        Texts expected;
    };
    const std::vector<SplitCase> cases = {
        {"a,,b", ",", "", {"a", "", "b"}},
        {"a,,b,", ",", "-", {"a", "-", "b", "-"}},
        {",a", ",", "0", {"0", "a"}},
        {"abc", ",", "x", {"abc"}},
        {"a||b", "||", "", {"a", "b"}},
        {"", ",", "x", {}},
        {"a,b", "", "x", {}},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(OVStringUtil::split(c.text, c.separator, c.filler), c.expected);
    }

    // This form appends to the list and does not clear it, so "kept" stays in front. Empty pieces
    // are added as empty strings, including the one after the last comma.
    Texts list{"kept"};
    OVStringUtil::splitStr("1,,2,", ",", list);
    EXPECT_EQ(list, (Texts{"kept", "1", "", "2", ""}));
}

TEST(OVStringUtilTest, BracedPairsPointsAndRects) {
    struct Case {
        const char* text;
        bool ok;
        Texts pieces;
    };
    const std::vector<Case> cases = {
        {"{1,2}", true, {"1", "2"}}, {"  {3.5, -4}x", true, {"3.5", " -4"}},
        {"{1,2,3}", false, {}},      {"{,2}", false, {}},
        {"{1,}", false, {}},         {"{}", false, {}},
        {"}1,2{", false, {}},        {"{{1,2}", false, {}},
        {"1,2", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The old entry shows that the list is emptied first, even when the text is rejected. Two
        // non-empty pieces inside one pair of braces are required; text outside the braces is
        // ignored, and a space after the comma stays in the piece.
        Texts list{"stale"};
        EXPECT_EQ(OVStringUtil::splitWithFormString(c.text, list), c.ok);
        EXPECT_EQ(list, c.pieces);
    }
    EXPECT_EQ(OVStringUtil::Vec2FromString("{1.5,-2}"), Vec2(1.5f, -2.0f));
    EXPECT_EQ(OVStringUtil::Vec2FromString("{1.5}"), Vec2());
    EXPECT_EQ(OVStringUtil::RectFromString("{{1,2},{30,40}}"), Rect(1, 2, 30, 40));
    // One bad pair spoils the whole rectangle: the origin is well formed here but the size has one
    // number, so the result is the default one.
    EXPECT_EQ(OVStringUtil::RectFromString("{{1,2},{30}}"), Rect());
    EXPECT_EQ(OVStringUtil::RectFromString("{1,2}"), Rect());
}

} // namespace
