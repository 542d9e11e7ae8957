/*
 * Builds one nested dictionary of strings, OVNumbers and engine value boxes, then asks the
 * OVDictionaryUtil getters for slash-separated paths in it. The same entries are read as int,
 * float, double, bool and string, so the tables show which stored types each getter converts and
 * which fall back to the default. The fixture makes a fresh tree for each test, and the tests only
 * read it.
 */
#include "kit/foundation/OVDictionaryUtil.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/EngineValue.h"
#include "kit/foundation/OVNumber.h"

using namespace engine;
using namespace orvantis;

namespace {

class OVDictionaryUtilTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto* a = EngineDictionary::create();
        a->setObject(EngineString::create("7"), "b");
        auto* deeper = EngineDictionary::create();
        deeper->setObject(OVNumber::create(3.5), "x");
        a->setObject(deeper, "c");
        root->setObject(a, "a");
        root->setObject(OVNumber::create(5), "five");
        root->setObject(OVNumber::create(2.5), "twoAndHalf");
        root->setObject(EngineString::create("12abc"), "text");
        root->setObject(EngineString::create("-1.25"), "fraction");
        root->setObject(EngineInteger::create(9), "boxedInt");
        root->setObject(EngineFloat::create(0.5f), "boxedFloat");
        root->setObject(EngineDouble::create(0.25), "boxedDouble");
        root->setObject(EngineBool::create(true), "boxedBool");
        root->setObject(EngineString::create("true"), "t");
        root->setObject(EngineString::create("1"), "one");
        root->setObject(EngineString::create("TRUE"), "T");
        root->setObject(EngineString::create("True"), "Tt");
        root->setObject(EngineArray::create(), "list");
    }

    // Members are initialised in declaration order, so the pool is already open when root is
    // created.
    AutoreleasePool pool;
    EngineDictionary* root = EngineDictionary::create();
};

// Extra slashes before or between names are skipped, so "/a/b" and "a//b" both reach 7. A trailing
// slash needs a dictionary before it: "a/" yields the dictionary, but "a/b/" falls back because b
// holds a string.
TEST_F(OVDictionaryUtilTest, PathsAndIntValues) {
    struct Case {
        const char* key;
        int expected; // with the default -1
    };
    // Numbers are cut toward zero (2.5 gives 2) and strings are read up to the first character
    // that does not fit ("12abc" gives 12). Of the engine boxes only EngineInteger counts as an
    // int; the float and bool boxes give the default.
    const std::vector<Case> cases = {
        {"a/b", 7},        {"a//b", 7},      {"/a/b", 7},     {"a/d", -1},
        {"five/b", -1}, // a plain value cannot be walked into
        {"a/c/x", 3},      {"a/b/", -1},     {"five", 5},     {"twoAndHalf", 2},
        {"text", 12},      {"fraction", -1}, {"boxedInt", 9}, {"boxedFloat", -1},
        {"boxedBool", -1}, {"missing", -1},  {"list", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(OVDictionaryUtil::tryToGetIntValue(root, c.key, -1), c.expected);
    }
    EXPECT_EQ(OVDictionaryUtil::tryToGetIntValue(root, "missing"), 0);
    EXPECT_EQ(OVDictionaryUtil::tryToGetIntValue(nullptr, "five", 4), 4);

    auto* a = root->objectForKeyAs<EngineDictionary>("a");
    // Pointer comparison: the getter must hand back the stored object itself, not an equal copy.
    EXPECT_EQ(OVDictionaryUtil::tryToGetObjectValue(root, "a"), a);
    EXPECT_EQ(OVDictionaryUtil::tryToGetDictionaryValue(root, "a/"), a);
    EXPECT_EQ(OVDictionaryUtil::tryToGetDictionaryValue(root, "five"), nullptr);
    EXPECT_EQ(OVDictionaryUtil::tryToGetObjectValue(nullptr, "a"), nullptr);
    EXPECT_EQ(OVDictionaryUtil::tryToGetArrayValue(root, "list"), root->objectForKey("list"));
    EngineArray* fallback = EngineArray::create();
    // An entry of the wrong type counts as missing, so the caller's fallback comes back.
    EXPECT_EQ(OVDictionaryUtil::tryToGetArrayValue(root, "five", fallback), fallback);
}

TEST_F(OVDictionaryUtilTest, FloatDoubleAndBoolValues) {
    struct Case {
        const char* key;
        float f;
        double d;
        bool b; // with the default false
    };
    // The getters accept different boxes: EngineFloat serves float and double, EngineDouble serves
    // only double, and EngineInteger serves neither. For bool, the strings "true", "TRUE" and "1"
    // are true while "True" is not, and a non-zero OVNumber such as 2.5 is true.
    const std::vector<Case> cases = {
        {"fraction", -1.25f, -1.25, false},
        {"twoAndHalf", 2.5f, 2.5, true},
        {"boxedFloat", 0.5f, 0.5, false},
        {"boxedDouble", 0.0f, 0.25, false},
        {"boxedInt", 0.0f, 0.0, false},
        {"boxedBool", 0.0f, 0.0, true},
        {"t", 0.0f, 0.0, true},
        {"one", 1.0f, 1.0, true},
        {"T", 0.0f, 0.0, true},
        {"Tt", 0.0f, 0.0, false},
        {"a/c/x", 3.5f, 3.5, true},
        {"missing", 0.0f, 0.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_FLOAT_EQ(OVDictionaryUtil::tryToGetFloatValue(root, c.key), c.f);
        EXPECT_DOUBLE_EQ(OVDictionaryUtil::tryToGetDoubleValue(root, c.key), c.d);
        EXPECT_EQ(OVDictionaryUtil::tryToGetBoolValue(root, c.key), c.b);
    }
    EXPECT_TRUE(OVDictionaryUtil::tryToGetBoolValue(root, "missing", true));
    EXPECT_TRUE(OVDictionaryUtil::tryToGetBoolValue(root, "list", true));
}

TEST_F(OVDictionaryUtilTest, StringValues) {
    // Null becomes a visible text, so an unexpected null fails the comparison instead of being
    // dereferenced.
    auto text = [](EngineString* s) { return s ? s->getString() : std::string("<null>"); };
    EXPECT_EQ(OVDictionaryUtil::tryToGetStringValue(root, "a/b"),
              root->objectForKeyAs<EngineDictionary>("a")->objectForKey("b"));
    // Without a default argument a missing key gives the string "0", whereas a null dictionary
    // gives null.
    EXPECT_EQ(text(OVDictionaryUtil::tryToGetStringValue(root, "missing")), "0");
    // A number is turned into text through its integer value, so 2.5 loses its fraction.
    EXPECT_EQ(text(OVDictionaryUtil::tryToGetStringValue(root, "twoAndHalf")), "2");
    EXPECT_EQ(text(OVDictionaryUtil::tryToGetStringValue(root, "boxedInt")), "9");
    EXPECT_EQ(OVDictionaryUtil::tryToGetStringValue(nullptr, "five"), nullptr);

    EXPECT_EQ(text(OVDictionaryUtil::tryToGetStringValue(root, "missing", "dflt")), "dflt");
    // An explicit null default is passed through and not replaced by "0".
    EXPECT_EQ(OVDictionaryUtil::tryToGetStringValue(root, "missing", nullptr), nullptr);
    EXPECT_EQ(text(OVDictionaryUtil::tryToGetStringValue(root, "five", "dflt")), "5");
    EXPECT_EQ(text(OVDictionaryUtil::tryToGetStringValue(root, "text", "dflt")), "12abc");
}

} // namespace
