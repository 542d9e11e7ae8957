/*
 * Checks that dictionaries written as property-list XML read back the same, that values XML cannot
 * carry are refused, and that damaged text gives null instead of a partial result. dictOf and
 * arrayOf build the trees; the writer turns them into text, the reader parses that, and sameValue
 * compares the two trees node by node. The last test goes through files as well, and reads on
 * worker threads, where the result comes as a Ref and not as an autoreleased object. Each test
 * opens an AutoreleasePool first, to hold what the create() calls hand out.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <thread>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/EngineArray.h"
#include "engine/base/EngineString.h"
#include "engine/base/EngineValue.h"
#include "engine/platform/FileUtils.h"
#include "tests/engine/support/TempDir.h"

using namespace engine;

namespace {

// Structural equality as the reader gives it back: floats come back as doubles
// equal to the float, int keys as their decimal text.
::testing::AssertionResult sameValue(const EngineObject* written, const EngineObject* read) {
    // A missing value fails even if both sides are missing, so a null never counts as equal.
    if (!written || !read) return ::testing::AssertionFailure() << "missing value";
    // The type of the written value picks the branch, and the read value must then have the type
    // that the reader gives back for it.
    if (auto* s = objectCast<EngineString>(written)) {
        auto* r = objectCast<EngineString>(read);
        if (!r || r->getString() != s->getString())
            return ::testing::AssertionFailure() << "string differs: '" << s->getString() << "'";
        return ::testing::AssertionSuccess();
    }
    if (auto* i = objectCast<EngineInteger>(written)) {
        auto* r = objectCast<EngineInteger>(read);
        if (!r || r->getValue() != i->getValue()) return ::testing::AssertionFailure() << "integer differs";
        return ::testing::AssertionSuccess();
    }
    // Compared exactly, without a tolerance: the text has to carry enough digits to give the very
    // same double.
    if (auto* d = objectCast<EngineDouble>(written)) {
        auto* r = objectCast<EngineDouble>(read);
        if (!r || r->getValue() != d->getValue())
            return ::testing::AssertionFailure() << "double differs: " << d->getValue();
        return ::testing::AssertionSuccess();
    }
    // The double is narrowed before comparing, so digits beyond the precision of a float do not
    // matter.
    if (auto* f = objectCast<EngineFloat>(written)) {
        auto* r = objectCast<EngineDouble>(read);
        if (!r || float(r->getValue()) != f->getValue())
            return ::testing::AssertionFailure() << "float differs: " << f->getValue();
        return ::testing::AssertionSuccess();
    }
    if (auto* b = objectCast<EngineBool>(written)) {
        auto* r = objectCast<EngineBool>(read);
        if (!r || r->getValue() != b->getValue()) return ::testing::AssertionFailure() << "bool differs";
        return ::testing::AssertionSuccess();
    }
    if (auto* a = objectCast<EngineArray>(written)) {
        auto* r = objectCast<EngineArray>(read);
        if (!r || r->count() != a->count()) return ::testing::AssertionFailure() << "array size differs";
        for (std::size_t k = 0; k < a->count(); ++k) {
            // Each level adds its index or key to a failure on the way out, so the message gives
            // the path from the inside outwards, such as " at [0] under 'list'".
            auto res = sameValue(a->objectAtIndex(k), r->objectAtIndex(k));
            if (!res) return res << " at [" << k << "]";
        }
        return ::testing::AssertionSuccess();
    }
    if (auto* d = objectCast<EngineDictionary>(written)) {
        auto* r = objectCast<EngineDictionary>(read);
        if (!r || r->count() != d->count()) return ::testing::AssertionFailure() << "dictionary size differs";
        // Keys are compared by position, so the reader must keep the order of the entries. The
        // counts are known to be equal by now, which keeps readKeys[k] in range.
        auto readKeys = r->keys();
        std::size_t k = 0;
        for (const auto& e : d->entries()) {
            // An int key 7 is expected back as the string key "7"; getting an int key back is a
            // failure.
            std::string key = e.key.isInt() ? std::to_string(e.key.intKey()) : e.key.strKey();
            if (readKeys[k].isInt() || readKeys[k].strKey() != key)
                return ::testing::AssertionFailure() << "key order or text differs at '" << key << "'";
            auto res = sameValue(e.object.get(), r->objectForKey(key));
            if (!res) return res << " under '" << key << "'";
            ++k;
        }
        return ::testing::AssertionSuccess();
    }
    // Reached by a kind without a branch above, so a new value type needs its own branch before it
    // can be used in a round trip.
    return ::testing::AssertionFailure() << "unknown kind";
}

// Items go in as listed, which matters because sameValue checks the order of keys. setObject()
// takes the value first and the key second, the reverse of the pair.
EngineDictionary* dictOf(std::initializer_list<std::pair<DictKey, EngineObject*>> items) {
    auto* d = EngineDictionary::create();
    for (const auto& [k, v] : items)
        d->setObject(v, k);
    return d;
}

EngineArray* arrayOf(std::initializer_list<EngineObject*> items) {
    auto* a = EngineArray::create();
    for (auto* v : items)
        a->addObject(v);
    return a;
}

TEST(PlistTest, RoundTripsEveryValueKind) {
    AutoreleasePool pool;
    struct Case {
        const char* name;
        EngineObject* value;
    };
    // The string cases hold what XML handling tends to change: blanks that could be trimmed,
    // markup that needs escaping, and carriage returns, which a parser turns into line feeds
    // unless they are written as character references. "00123" must not become a number. The tiny
    // and huge doubles sit at the two ends of the range.
    const Case cases[] = {
        {"plain string", EngineString::create("hello")},
        {"empty string", EngineString::create("")},
        {"whitespace only", EngineString::create("  \t ")},
        {"markup characters", EngineString::create("a<b>&c</string>&amp;\"'")},
        {"line ends", EngineString::create("one\ntwo\r\nthree\rfour")},
        {"utf-8", EngineString::create("caf\xC3\xA9 \xE2\x9C\x93 \xF0\x9F\x92\x8E")},
        {"looks like a number", EngineString::create("00123")},
        {"integer", EngineInteger::create(42)},
        {"negative integer", EngineInteger::create(-7)},
        {"int max", EngineInteger::create(std::numeric_limits<int>::max())},
        {"int min", EngineInteger::create(std::numeric_limits<int>::min())},
        {"double", EngineDouble::create(0.1)},
        {"double needing 17 digits", EngineDouble::create(1.0 / 3.0)},
        {"tiny double", EngineDouble::create(5e-324)},
        {"huge double", EngineDouble::create(1.7976931348623157e308)},
        {"negative zero", EngineDouble::create(-0.0)},
        {"float", EngineFloat::create(0.1f)},
        {"true", EngineBool::create(true)},
        {"false", EngineBool::create(false)},
        {"empty array", EngineArray::create()},
        {"empty dictionary", EngineDictionary::create()},
        {"mixed array", arrayOf({EngineInteger::create(1), EngineString::create("two"),
                                 EngineBool::create(false), arrayOf({}), dictOf({})})},
        {"nested",
         dictOf(
             {{"level1", dictOf({{"level2", arrayOf({dictOf({{"leaf", EngineDouble::create(2.5)}})})}})}})},
        {"int keys", dictOf({{7, EngineString::create("seven")},
                             {-1, EngineInteger::create(1)},
                             {"x", EngineInteger::create(0)}})},
        {"escaped key", dictOf({{"a&b<c>", EngineString::create("v")}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The root has to be a dictionary, so each value is wrapped in one. The sentinel behind it
        // shows that reading went on at the right place after the value ended, which is easiest to
        // get wrong with empty or nested containers.
        auto* dict = dictOf({{"value", c.value}, {"after", EngineString::create("sentinel")}});
        std::string text;
        ASSERT_TRUE(FileUtils::writeDictionaryToString(dict, text));
        EngineDictionary* back = FileUtils::createDictionaryWithContentsOfString(text);
        ASSERT_NE(back, nullptr) << text;
        EXPECT_TRUE(sameValue(dict, back)) << text;
    }
}

TEST(PlistTest, WritingRefusesWhatXmlCannotHold) {
    AutoreleasePool pool;
    struct Case {
        const char* name;
        EngineDictionary* dict;
    };
    // XML 1.0 bars control characters other than tab, line feed and carriage return, even as
    // character references, so escaping cannot rescue these strings. The refusal must hold for
    // keys and at depth as well. The explicit length 3 keeps the NUL inside the string, where the
    // literal alone would end at "a".
    const Case cases[] = {
        {"NUL in a string", dictOf({{"k", EngineString::create(std::string("a\0b", 3))}})},
        {"control byte", dictOf({{"k", EngineString::create("bell\x07")}})},
        {"invalid UTF-8", dictOf({{"k", EngineString::create("\xFF\xFE")}})},
        {"control byte in a key", dictOf({{"bad\x01key", EngineInteger::create(1)}})},
        {"deep inside", dictOf({{"a", arrayOf({dictOf({{"b", EngineString::create("\x1b[0m")}})})}})},
        {"NaN", dictOf({{"k", EngineDouble::create(std::nan(""))}})},
        {"infinity", dictOf({{"k", EngineFloat::create(std::numeric_limits<float>::infinity())}})},
    };
    testsupport::TempDir tmp;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A marker that must survive the failed call: the output may be set only once the whole
        // document has been written.
        std::string text = "untouched";
        EXPECT_FALSE(FileUtils::writeDictionaryToString(c.dict, text));
        EXPECT_EQ(text, "untouched");
        std::string path = tmp / "out.plist";
        EXPECT_FALSE(FileUtils::getInstance()->writeDictionaryToFile(c.dict, path));
        EXPECT_FALSE(FileUtils::getInstance()->isFileExist(path)) << "no broken file may be left behind";
    }
}

TEST(PlistTest, ReadsTheUsualValueSpellings) {
    AutoreleasePool pool;
    // Blanks around a number are dropped, and line breaks inside the data element are skipped. An
    // integer that does not fit or does not parse to its end becomes a string, so one odd value
    // does not cost the whole document.
    const char* text = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
  <key>int</key><integer> 12 </integer>
  <key>big</key><integer>99999999999</integer>
  <key>notint</key><integer>12abc</integer>
  <key>real</key><real>1.5e2</real>
  <key>date</key><date>2024-01-02T03:04:05Z</date>
  <key>data</key><data>
    aGVs
    bG8A
  </data>
  <key>t</key><true/>
  <key>entity</key><string>&#x263A;&lt;</string>
  <key>dup</key><string>first</string>
  <key>dup</key><string>second</string>
</dict>
</plist>)";
    EngineDictionary* d = FileUtils::createDictionaryWithContentsOfString(text);
    ASSERT_NE(d, nullptr);
    // objectForKeyAs() gives null for a value of another type, so this checks the type and also
    // stops the test before the next line would use a null pointer.
    ASSERT_NE(d->objectForKeyAs<EngineInteger>("int"), nullptr);
    EXPECT_EQ(d->objectForKeyAs<EngineInteger>("int")->getValue(), 12);
    // 99999999999 is above the largest 32-bit int, 2147483647. Keeping the digits as text loses
    // nothing, where narrowing would change the value.
    ASSERT_NE(d->objectForKeyAs<EngineString>("big"), nullptr) << "too big for int stays text";
    EXPECT_EQ(d->objectForKeyAs<EngineString>("big")->getString(), "99999999999");
    ASSERT_NE(d->objectForKeyAs<EngineString>("notint"), nullptr);
    ASSERT_NE(d->objectForKeyAs<EngineDouble>("real"), nullptr);
    // 1.5e2 is 150, which a double holds exactly, so plain equality is enough.
    EXPECT_EQ(d->objectForKeyAs<EngineDouble>("real")->getValue(), 150.0);
    ASSERT_NE(d->objectForKeyAs<EngineString>("date"), nullptr);
    EXPECT_EQ(d->objectForKeyAs<EngineString>("date")->getString(), "2024-01-02T03:04:05Z");
    ASSERT_NE(d->objectForKeyAs<EngineString>("data"), nullptr);
    // Decoded bytes come back in an EngineString. The length 6 keeps the zero byte at the end,
    // which the bare literal would lose.
    EXPECT_EQ(d->objectForKeyAs<EngineString>("data")->getString(), std::string("hello\0", 6));
    ASSERT_NE(d->objectForKeyAs<EngineBool>("t"), nullptr);
    EXPECT_TRUE(d->objectForKeyAs<EngineBool>("t")->getValue());
    // The numeric reference has to turn into the three UTF-8 bytes E2 98 BA, and the named one
    // into a plain "<".
    EXPECT_EQ(d->objectForKeyAs<EngineString>("entity")->getString(), "\xE2\x98\xBA<");
    // A repeated key is no error; the later value replaces the earlier one.
    EXPECT_EQ(d->objectForKeyAs<EngineString>("dup")->getString(), "second");
}

TEST(PlistTest, BrokenInputGivesNoDictionary) {
    AutoreleasePool pool;
    const std::string good =
        "<plist><dict><key>a</key><string>b</string><key>n</key><integer>1</integer></dict></plist>";
    // A fixed formula gives the same bytes in every run, so a failure can be repeated. As 131 is
    // odd, the sequence passes through all 256 byte values, zero included, before it starts over.
    std::string garbage;
    for (int i = 0; i < 4096; ++i)
        garbage.push_back(char((i * 131 + 7) & 0xFF));
    // The tags are balanced and correctly nested, so this text can be refused only for its depth
    // of 5000 arrays, not for its syntax.
    std::string deep = "<plist><dict><key>k</key>";
    for (int i = 0; i < 5000; ++i)
        deep += "<array>";
    for (int i = 0; i < 5000; ++i)
        deep += "</array>";
    deep += "</dict></plist>";
    struct Case {
        const char* name;
        std::string text;
    };
    // Several of these are well-formed XML, such as the array root, the unknown element and the
    // key without a value. The reader therefore has to check the structure of a property list as
    // well as the syntax.
    const Case cases[] = {
        {"empty", ""},
        {"not xml", "just some words"},
        {"binary garbage", garbage},
        {"binary plist magic", std::string("bplist00\xd1\x01\x02", 11)},
        {"unclosed", "<plist><dict><key>a</key><string>b</string>"},
        {"mismatched tags", "<plist><dict><key>a</key><string>b</integer></dict></plist>"},
        {"key without value", "<plist><dict><key>a</key></dict></plist>"},
        {"value without key", "<plist><dict><string>b</string></dict></plist>"},
        {"unknown element", "<plist><dict><key>a</key><blob/></dict></plist>"},
        {"array root", "<plist><array><string>b</string></array></plist>"},
        {"bad base64", "<plist><dict><key>a</key><data>@@@@</data></dict></plist>"},
        {"absurd nesting", deep},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FileUtils::createDictionaryWithContentsOfString(c.text), nullptr);
    }
    // Every truncation of a good document is either refused or a dictionary, never a crash;
    // cutting inside the root must be refused.
    ASSERT_NE(FileUtils::createDictionaryWithContentsOfString(good), nullptr);
    // The uncut text was accepted just above, so a refusal here comes from the cut alone. The
    // closing plist tag has 8 characters and the bound leaves off at least 9, so even the longest
    // prefix ends inside the closing dict tag. Adding 8 to n avoids a subtraction that could wrap
    // below zero.
    for (std::size_t n = 0; n + 8 < good.size(); ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(FileUtils::createDictionaryWithContentsOfString(good.substr(0, n)), nullptr);
    }
}

TEST(PlistTest, FileAndThreadSafeReadersAgree) {
    AutoreleasePool pool;
    testsupport::TempDir tmp;
    std::string path = tmp / "saved.plist";
    auto* dict =
        dictOf({{"name", EngineString::create("jewel")}, {"list", arrayOf({EngineInteger::create(3)})}});
    ASSERT_TRUE(FileUtils::getInstance()->writeDictionaryToFile(dict, path));

    EngineDictionary* fromFile = FileUtils::getInstance()->createDictionaryWithContentsOfFile(path);
    ASSERT_NE(fromFile, nullptr);
    EXPECT_TRUE(sameValue(dict, fromFile));

    // Measured before the worker starts, so anything it put into this pool would show up as a
    // difference.
    std::size_t poolBefore = AutoreleasePool::current().size();
    Ref<EngineDictionary> fromThread;
    // The worker assigns fromThread, and the test reads it only after join(), so no lock is
    // needed.
    std::thread worker([&] { fromThread = FileUtils::createDictionaryWithContentsOfFileThreadSafe(path); });
    worker.join();
    EXPECT_EQ(AutoreleasePool::current().size(), poolBefore) << "the worker must not use the shared pool";
    ASSERT_TRUE(fromThread);
    // A count of 1 means that fromThread is the only owner and no pool still has a release
    // waiting.
    EXPECT_EQ(fromThread->getReferenceCount(), 1u);
    EXPECT_TRUE(sameValue(dict, fromThread.get()));

    // From here a bare file name can be found in the temporary directory. The setting lives in the
    // singleton, yet the worker thread has to see it too.
    FileUtils::getInstance()->setAssetsRoot(tmp.path());
    Ref<EngineDictionary> byName;
    std::thread named(
        [&] { byName = FileUtils::createDictionaryWithContentsOfFileThreadSafe("saved.plist"); });
    named.join();
    EXPECT_TRUE(byName) << "relative names resolve through the search paths";
    // Drops the instance whose assets root points into the temporary directory, so that later
    // tests do not inherit it; the next getInstance() starts afresh.
    FileUtils::destroyInstance();

    // A missing file is reported like broken text: null from the plain reader and an empty Ref
    // from the thread-safe one.
    EXPECT_EQ(FileUtils::getInstance()->createDictionaryWithContentsOfFile(tmp / "missing.plist"), nullptr);
    EXPECT_FALSE(FileUtils::createDictionaryWithContentsOfFileThreadSafe(tmp / "missing.plist"));
}

} // namespace
