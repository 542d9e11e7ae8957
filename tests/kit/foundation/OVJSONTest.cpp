/*
 * Drives the JSON reader and writer with tables of texts and objects, comparing both the results
 * and the error trace each failure leaves behind. Text is read into engine containers, strings,
 * OVNumber and OVNull, and several tests write the result back to show what a round trip keeps.
 * The fixture's OVJSON object holds settings and the last failure's trace for the length of one
 * test, so the order of calls inside a test matters. The standalone parser, the standalone writer
 * and OVError are covered as well.
 */
#include "kit/foundation/OVJSON.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/EngineValue.h"
#include "kit/foundation/OVError.h"
#include "kit/foundation/OVNull.h"
#include "kit/foundation/OVNumber.h"

using namespace engine;
using namespace orvantis;

namespace {

using Trace = std::vector<std::pair<int, std::string>>;

// Flattens the trace into code and description pairs, in stored order: the innermost failure comes
// first and the outermost last. No trace at all gives an empty list, which the tables use to mean
// success.
Trace traceOf(const OVJsonBase* json) {
    Trace out;
    if (!json->errorTrace()) return out;
    for (EngineObject* o : *json->errorTrace()) {
        auto* e = objectCast<OVError>(o);
        EXPECT_NE(e, nullptr);
        // EXPECT_NE records the failure but does not stop, so the null must be skipped before it
        // is used.
        if (!e) continue;
        EXPECT_EQ(e->domain(), OVJsonErrorDomain);
        out.emplace_back(e->code(),
                         e->localizedDescription() ? e->localizedDescription()->getString() : "<none>");
    }
    return out;
}

// Repeats the opening text depth times and then the closing text, so nested(2, "[", "]") gives
// "[[]]". If open itself opens two containers, the real nesting is twice the depth.
std::string nested(int depth, const char* open, const char* close) {
    std::string s;
    for (int i = 0; i < depth; ++i)
        s += open;
    for (int i = 0; i < depth; ++i)
        s += close;
    return s;
}

class OVJSONTest : public ::testing::Test {
  protected:
    // Must stay ahead of json, so that the pool exists when the initialiser below creates the
    // object.
    AutoreleasePool pool;
    OVJSON* json = OVJSON::create();

    // Passes a C string, so a NUL inside the text would end the input there.
    EngineObject* read(const std::string& text) { return json->objectWithString(text.c_str()); }
    std::string write(EngineObject* o) {
        EngineString* s = json->stringWithObject(o);
        return s ? s->getString() : "<null>";
    }
};

TEST_F(OVJSONTest, ReaderErrorsAndTheirTrace) {
    // The entry an array adds when one of its elements fails, after the element's own errors.
    const Trace valueInArray = {{3, "Expected value while parsing array"}};
    struct Case {
        const char* text;
        Trace trace;
    };
    const auto inArray = [&](Trace t) {
        t.insert(t.end(), valueInArray.begin(), valueInArray.end());
        return t;
    };
    // One followed by 400 zeros, about 1e400, which exceeds the largest double (about 1.8e308).
    // The cases keep only a pointer to its characters, so this string has to outlive them.
    const std::string longNumber = "[1" + std::string(400, '0') + "]";
    // Each enclosing container adds its own entry, so {"a":01} gives the number error and then the
    // error for key a. Faults of the container itself, such as a trailing comma, have no such
    // follow-up. In "[truex]" the literal is complete, and since a missing comma is tolerated, x
    // is taken as the start of the next element. An unclosed string runs into the terminator and
    // reports it as control character 0x0. Underflow is accepted: 1e-400 is no error, unlike
    // 1e400.
    const std::vector<Case> cases = {
        {"", {{11, "Unexpected end of string"}}},
        {"  5 ", {{4, "Valid fragment, but not JSON"}}},
        {"\"text\"", {{4, "Valid fragment, but not JSON"}}},
        {"null", {{4, "Valid fragment, but not JSON"}}},
        {"[] x", {{10, "Garbage after JSON"}}},
        {"{}}", {{10, "Garbage after JSON"}}},
        {"]", {{3, "Unrecognised leading character"}}},
        {"[.5]", inArray({{3, "Unrecognised leading character"}})},
        {"[+1]", inArray({{2, "Leading + disallowed in number"}})},
        {"{\"a\":01}", {{2, "Leading 0 disallowed in number"}, {3, "Object value expected for key: a"}}},
        {"[-0]", {}}, // a single 0 after the minus is fine
        {"[-]", inArray({{2, "No digits after initial minus"}})},
        {"[-x]", inArray({{2, "No digits after initial minus"}})},
        {"[1.]", inArray({{2, "No digits after decimal point"}})},
        {"[1e]", inArray({{2, "No digits after exponent"}})},
        {"[1E+]", inArray({{2, "No digits after exponent"}})},
        {"[tru]", inArray({{3, "Expected 'true'"}})},
        {"[fals]", inArray({{3, "Expected 'false'"}})},
        {"[nul]", inArray({{3, "Expected 'null'"}})},
        {"[truex]", inArray({{3, "Unrecognised leading character"}})},
        {"{", {{11, "End of input while parsing object"}}},
        {"{ ", {{3, "Object key string expected"}}},
        {"{1:2}", {{3, "Object key string expected"}}},
        {"{\"a\\q\":1}", {{8, "Illegal escape sequence '0x71'"}, {3, "Object key string expected"}}},
        {"{\"a\" 1}", {{3, "Expected ':' separating key and value"}}},
        {"{\"a\":}", {{3, "Unrecognised leading character"}, {3, "Object value expected for key: a"}}},
        {"{\"a\":1, }", {{9, "Trailing comma disallowed in object"}}},
        {"[", {{11, "End of input while parsing array"}}},
        {"[ ", inArray({{11, "Unexpected end of string"}})},
        {"[1,\n]", {{9, "Trailing comma disallowed in array"}}},
        {"{\"k\":[1,}",
         {{3, "Unrecognised leading character"},
          {3, "Expected value while parsing array"},
          {3, "Object value expected for key: k"}}},
        {"[\"a\\x\"]", inArray({{8, "Illegal escape sequence '0x78'"}})},
        // A byte above 0x7F is shown as a signed byte widened to 16 bits.
        {"[\"\\\xC3\xA9\"]", inArray({{8, "Illegal escape sequence '0xffc3'"}})},
        {"[\"a\\", inArray({{11, "Unexpected EOF while parsing string"}})},
        {"[\"never closed", inArray({{5, "Unescaped control character '0x0'"}})},
        {"[\"tab\there\"]", inArray({{5, "Unescaped control character '0x9'"}})},
        {"[\"\\u12G4\"]",
         inArray(
             {{6, "Missing hex digit in quad"}, {6, "Missing hex quad"}, {6, "Broken unicode character"}})},
        {"[\"\\uD83D\"]",
         inArray({{6, "Missing low character in surrogate pair"}, {6, "Broken unicode character"}})},
        {"[\"\\uD83D\\u12\"]", inArray({{6, "Missing hex digit in quad"},
                                        {6, "Missing low character in surrogate pair"},
                                        {6, "Broken unicode character"}})},
        {"[\"\\uD83D\\u0041\"]",
         inArray({{6, "Invalid low surrogate char"}, {6, "Broken unicode character"}})},
        {"[\"\\uDFFF\"]",
         inArray({{6, "Invalid high character in surrogate pair"}, {6, "Broken unicode character"}})},
        {"[\"\\uD83D\\uDBFF\"]",
         inArray({{6, "Invalid low surrogate char"}, {6, "Broken unicode character"}})},
        {"[falsy]", inArray({{3, "Expected 'false'"}})},
        // A number beyond the double range could never be written again.
        {"[1e400]", inArray({{2, "Failed creating decimal instance"}})},
        {"[-1e309]", inArray({{2, "Failed creating decimal instance"}})},
        {"{\"servertimestamp\":1e400}",
         {{2, "Failed creating decimal instance"}, {3, "Object value expected for key: servertimestamp"}}},
        {longNumber.c_str(), inArray({{2, "Failed creating decimal instance"}})},
        {"[1e308, 1e-400, -0.0]", {}},
    };
    // The bare parser: its trace is cleared by every call, a success included.
    OVJsonParser* parser = OVJsonParser::create();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EngineObject* result = parser->objectWithString(c.text);
        EXPECT_EQ(traceOf(parser), c.trace);
        // Ties the two signals together: a null result comes with a non-empty trace, and a value
        // with an empty one.
        EXPECT_EQ(result == nullptr, !c.trace.empty());
    }
    // Null text is refused with its own code, distinct from the code 11 that an empty string gets.
    EXPECT_EQ(json->objectWithString(nullptr), nullptr);
    EXPECT_EQ(traceOf(json), (Trace{{12, "Json string is NULL"}}));
}

TEST_F(OVJSONTest, DepthLimitReads512AndRefuses513) {
    ASSERT_NE(read(nested(512, "[", "]")), nullptr);
    // Each repetition opens an object and an array, so 256 of them make 512 levels; both container
    // kinds count toward the limit.
    ASSERT_NE(read(nested(256, "{\"k\":[", "]}")), nullptr);

    EXPECT_EQ(read(nested(513, "[", "]")), nullptr);
    Trace expected = {{7, "Nested too deep"}};
    // The 513th array reports the depth error, and each of the 512 arrays around it then adds its
    // own entry, 513 in all.
    for (int i = 0; i < 512; ++i)
        expected.emplace_back(3, "Expected value while parsing array");
    EXPECT_EQ(traceOf(json), expected);

    // "No limit" still refuses nesting deep enough to exhaust the stack.
    json->setMaxDepth(0);
    EXPECT_NE(read(nested(2000, "[", "]")), nullptr);
    // One level past the hard limit is refused even with the configurable limit switched off.
    EXPECT_EQ(read(nested(OVJsonBase::kHardMaxDepth + 1, "[", "]")), nullptr);
    EXPECT_EQ(traceOf(json).front(), (std::pair<int, std::string>{7, "Nested too deep"}));
}

// One large object covers escapes, literals, raw UTF-8 and repeated keys; the smaller texts after
// it cover the limits of literals and surrogate pairs.
TEST_F(OVJSONTest, ReaderBuildsEngineValues) {
    auto* dict = objectCast<EngineDictionary>(
        read(" \n{\"s\":\"a\\\"\\\\\\/\\b\\f\\n\\r\\t\", \"u\":\"\\u00e9\\uD83D\\uDE00\\u0041\", \"t\":true, "
             "\"f\":false,"
             " \"n\":null, \"a\":[1 2,{}] \"dup\":1, \"dup\":\"last\", \"raw\":\"\xC3\xA9\x7F\"}\t"));
    // The reader's last message is printed on failure; lastError may be null, hence the guard.
    ASSERT_NE(dict, nullptr) << (json->lastError() ? json->lastError()->localizedDescription()->getString()
                                                   : "");
    EXPECT_EQ(dict->objectForKeyAs<EngineString>("s")->getString(), "a\"\\/\b\f\n\r\t");
    // U+00E9 becomes C3 A9. The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600,
    // four bytes. The "A" is a separate literal because a hex escape takes in every hex digit
    // after it, and "\x80A" would be a single escape.
    EXPECT_EQ(dict->objectForKeyAs<EngineString>("u")->getString(), "\xC3\xA9\xF0\x9F\x98\x80"
                                                                    "A");
    // Raw UTF-8 bytes and DEL (0x7F) pass through unchanged; only bytes below 0x20 count as
    // unescaped control characters.
    EXPECT_EQ(dict->objectForKeyAs<EngineString>("raw")->getString(), "\xC3\xA9\x7F");
    auto* t = dict->objectForKeyAs<OVNumber>("t");
    auto* f = dict->objectForKeyAs<OVNumber>("f");
    ASSERT_TRUE(t && f);
    // Truth values arrive as OVNumber of kind kBool, not as the integers 1 and 0.
    EXPECT_EQ(t->valueType(), OVNumber::kBool);
    EXPECT_TRUE(t->boolValue());
    EXPECT_EQ(f->valueType(), OVNumber::kBool);
    EXPECT_FALSE(f->boolValue());
    // A JSON null is stored as an OVNull object, so the key is present.
    EXPECT_NE(dict->objectForKeyAs<OVNull>("n"), nullptr);
    auto* a = dict->objectForKeyAs<EngineArray>("a");
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->count(), 3u); // a missing comma between elements is tolerated
    EXPECT_EQ(a->objectAtIndexAs<OVNumber>(1)->intValue(), 2);
    EXPECT_NE(a->objectAtIndexAs<EngineDictionary>(2), nullptr);
    EXPECT_EQ(dict->objectForKeyAs<EngineString>("dup")->getString(), "last");
    // Eight distinct keys: the repeated "dup" counts once. The text also omits the comma before
    // "dup", so members may lack one just as elements may.
    EXPECT_EQ(dict->count(), 8u);

    // A literal is read to its end and reading goes on after it.
    auto* afterFalse = objectCast<EngineArray>(read("[false,1]"));
    ASSERT_NE(afterFalse, nullptr);
    ASSERT_EQ(afterFalse->count(), 2u);
    EXPECT_EQ(afterFalse->objectAtIndexAs<OVNumber>(1)->intValue(), 1);
    auto* members = objectCast<EngineDictionary>(read("{\"a\":false,\"b\":2}"));
    ASSERT_NE(members, nullptr);
    EXPECT_FALSE(members->objectForKeyAs<OVNumber>("a")->boolValue());
    EXPECT_EQ(members->objectForKeyAs<OVNumber>("b")->intValue(), 2);
    // The low unit of a pair starts at DC00; code points of four UTF-8 bytes up to U+10FFFF.
    auto* pairs =
        objectCast<EngineArray>(read("[\"\\uD83D\\uDC00\", \"\\uD8C0\\uDC00\", \"\\uDBFF\\uDFFF\", "
                                     "\"\\uD800\\uDC00\", \"\\u00a9\\u00AF\", \"\\u07FF\\u0800\"]"));
    ASSERT_NE(pairs, nullptr);
    EXPECT_EQ(pairs->objectAtIndexAs<EngineString>(0)->getString(), "\xF0\x9F\x90\x80");
    // D8C0 DC00 gives 0x10000 + (0xC0 << 10) = U+40000, the first code point whose UTF-8 lead byte
    // is F1.
    EXPECT_EQ(pairs->objectAtIndexAs<EngineString>(1)->getString(), "\xF1\x80\x80\x80");
    EXPECT_EQ(pairs->objectAtIndexAs<EngineString>(2)->getString(), "\xF4\x8F\xBF\xBF");
    EXPECT_EQ(pairs->objectAtIndexAs<EngineString>(3)->getString(), "\xF0\x90\x80\x80"); // U+10000
    EXPECT_EQ(pairs->objectAtIndexAs<EngineString>(4)->getString(),
              "\xC2\xA9\xC2\xAF"); // both cases of hex digits
    EXPECT_EQ(pairs->objectAtIndexAs<EngineString>(5)->getString(),
              "\xDF\xBF\xE0\xA0\x80"); // the last of two bytes, the first of three

    EXPECT_NE(objectCast<EngineArray>(read(" [ ] ")), nullptr);
    // Vertical tab and form feed are skipped as white space too, although standard JSON allows
    // only space, tab, line feed and carriage return.
    EXPECT_NE(objectCast<EngineDictionary>(read("\r\n{ }\v\f")), nullptr);
}

// The kind comes from the integer part alone: kInt if it fits 32 bits, otherwise kInt64. The
// double view still parses the whole text, so "1e3" is 1 as an int but 1000.0 as a double. Writing
// follows the kind, so a fraction or exponent that was read is lost on the way out: 2.5 becomes 2.
TEST_F(OVJSONTest, NumbersKeepTheirTextAndWriteBackThroughTheirKind) {
    struct Case {
        const char* text;
        int kind;
        int intView;
        double doubleView;
        long long int64View;
        const char* written;
    };
    const std::vector<Case> cases = {
        {"2.5", OVNumber::kInt, 2, 2.5, 2, "2"},
        {"1e3", OVNumber::kInt, 1, 1000.0, 1, "1"},
        {"-3.75", OVNumber::kInt, -3, -3.75, -3, "-3"},
        {"2147483647", OVNumber::kInt, 2147483647, 2147483647.0, 2147483647LL, "2147483647"},
        {"-2147483648", OVNumber::kInt, -2147483647 - 1, -2147483648.0, -2147483648LL, "-2147483648"},
        {"2147483648", OVNumber::kInt64, -2147483647 - 1, 2147483648.0, 2147483648LL, "2147483648"},
        {"-2147483649", OVNumber::kInt64, 2147483647, -2147483649.0, -2147483649LL, "-2147483649"},
        {"4294967296", OVNumber::kInt64, 0, 4294967296.0, 4294967296LL, "4294967296"},
        {"-0", OVNumber::kInt, 0, 0.0, 0, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto* arr = objectCast<EngineArray>(read(std::string("[") + c.text + "]"));
        ASSERT_NE(arr, nullptr);
        auto* n = arr->objectAtIndexAs<OVNumber>(0);
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->valueType(), c.kind);
        EXPECT_EQ(n->intValue(), c.intView);
        EXPECT_DOUBLE_EQ(n->doubleValue(), c.doubleView);
        EXPECT_EQ(n->int64Value(), c.int64View);
        EXPECT_EQ(write(arr), std::string("[") + c.written + "]");
    }
}

// The cases sit on both sides of the shared range: -16 and 1023 are inside, -17 and 1024 outside.
// Only the plain spelling is shared; "7.0", "7e0" and "-0" get their own objects even though their
// integer value lies in the range.
TEST_F(OVJSONTest, SmallIntegersTruthValuesAndNullAreSharedAcrossReads) {
    auto first = [&](const char* text) -> EngineObject* {
        auto* arr = objectCast<EngineArray>(read(std::string("[") + text + "]"));
        return arr ? arr->objectAtIndex(0) : nullptr;
    };
    struct Case {
        const char* text;
        bool shared;
    };
    const std::vector<Case> cases = {
        {"0", true},     {"7", true},    {"-16", true},    {"1023", true},   {"true", true},
        {"false", true}, {"null", true}, {"-0", false},    {"-17", false},   {"1024", false},
        {"7.0", false},  {"7e0", false}, {"70000", false}, {"\"7\"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EngineObject* a = first(c.text);
        EngineObject* b = first(c.text);
        ASSERT_TRUE(a && b);
        EXPECT_EQ(a == b, c.shared);
        // Sharing and immortality go together: an object handed out by more than one read must not
        // be freed with any one of them.
        EXPECT_EQ(a->isImmortal(), c.shared);
    }
    // A repeated name moves to the end even when both of its values are the same shared object.
    EXPECT_EQ(write(read("{\"a\":true,\"b\":1,\"a\":true}")), "{\"b\":1,\"a\":true}");
    // The second "a" is set before "c" is read, so it lands after "b" but ahead of "c".
    EXPECT_EQ(write(read("{\"a\":null,\"b\":null,\"a\":null,\"c\":2}")), "{\"b\":null,\"a\":null,\"c\":2}");
}

TEST_F(OVJSONTest, WriterFormats) {
    auto* s = EngineString::create("q\" b\\ nl\n bs\b ff\f cr\r tab\t ctl\x01\x1f del\x7f slash/ \xC3\xA9");
    struct Case {
        EngineObject* value;
        const char* written;
    };
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so it proves that 64-bit integers
    // are not written by way of a double. Floating values get six fixed decimals and no exponent:
    // 0.0000004 comes out as 0.000000 and 1e20 with all its digits.
    const std::vector<Case> cases = {
        {s, "\"q\\\" b\\\\ nl\\n bs\\b ff\\f cr\\r tab\\t ctl\\u0001\\u001f del\x7f slash/ \xC3\xA9\""},
        {EngineString::create(std::string("nul\0byte", 8)), "\"nul\\u0000byte\""},
        {OVNumber::create(true), "true"},
        {OVNumber::create(false), "false"},
        {OVNumber::create(-42), "-42"},
        {OVNumber::create(9007199254740993LL), "9007199254740993"},
        {OVNumber::create(0.1f), "0.100000"},
        {OVNumber::create(0.0000004f), "0.000000"},
        {OVNumber::create(-2.5), "-2.500000"},
        {OVNumber::create(1e20), "100000000000000000000.000000"},
        {OVNull::create(), "null"},
        {EngineArray::create(), "[]"},
        {EngineDictionary::create(), "{}"},
    };
    for (const Case& c : cases) {
        // Wrapped in an array because the writer refuses a bare value at the top level.
        auto* arr = EngineArray::create();
        arr->addObject(c.value);
        EXPECT_EQ(write(arr), std::string("[") + c.written + "]");
    }

    // Keys come out in the dictionary's order.
    auto* d = EngineDictionary::create();
    d->setObject(OVNumber::create(1), "z");
    d->setObject(OVNumber::create(2), "a");
    d->setObject(OVNumber::create(3), "m");
    d->setObject(OVNumber::create(4), "z"); // moves to the end
    EXPECT_EQ(write(d), "{\"a\":2,\"m\":3,\"z\":4}");
}

// With a decimal comma, 1.5 would come out as "1,500000", which inside an array reads as two
// elements.
TEST_F(OVJSONTest, WriterIgnoresTheProcessLocale) {
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // Copied at once, because a later setlocale call may overwrite the string that the query
    // returned.
    const std::string saved = old ? old : "C";
    // The second locale is tried only if the first is not installed. A failed call leaves the
    // locale unchanged, so skipping here needs no restore.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.UTF-8"))
        GTEST_SKIP() << "no locale with a decimal comma installed";
    auto* arr = EngineArray::create();
    arr->addObject(OVNumber::create(1.5));
    const std::string out = write(arr);
    // The locale belongs to the whole process, so it is put back before the result is checked and
    // before later tests run.
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(out, "[1.500000]");
}

// Each level indents by two spaces and the colon gets a space on both sides. An empty container
// stays on one line as "[]".
TEST_F(OVJSONTest, HumanReadableIndentsByLevel) {
    auto* inner = EngineArray::create();
    inner->addObject(OVNumber::create(1));
    inner->addObject(OVNumber::create(2));
    auto* d = EngineDictionary::create();
    d->setObject(inner, "a");
    d->setObject(EngineArray::create(), "e");
    json->setHumanReadable(true);
    EXPECT_TRUE(json->humanReadable());
    EXPECT_EQ(write(d), "{\n  \"a\" : [\n    1,\n    2\n  ],\n  \"e\" : []\n}");
}

TEST_F(OVJSONTest, WriterErrors) {
    // DictKey takes integers as well as strings, which is how the integer key case below is built.
    auto withKey = [](EngineObject* value, const DictKey& key) {
        auto* d = EngineDictionary::create();
        d->setObject(value, key);
        return d;
    };
    auto* arrayWithNaN = EngineArray::create();
    arrayWithNaN->addObject(OVNumber::create(std::numeric_limits<double>::quiet_NaN()));
    // Reading 512 levels is still within the default limit; wrapping the result once more below
    // makes 513, one too many for the writer.
    auto* deepest = objectCast<EngineArray>(read(nested(512, "[", "]")));
    ASSERT_NE(deepest, nullptr);
    auto* tooDeep = EngineArray::create();
    tooDeep->addObject(deepest);

    // Closes the trace of each failed write here, after the more specific entries.
    const Trace notValid = {{4, "Not valid type for JSON"}};
    struct Case {
        const char* name;
        EngineObject* object;
        Trace trace;
    };
    // An unsupported value in a dictionary adds an entry naming its key, while one in an array
    // adds none. The depth error likewise gains no entry per level, so 513 arrays leave two
    // entries here where the reader leaves 513. EngineInteger is refused: numbers have to be
    // OVNumber, and finite.
    const std::vector<Case> cases = {
        {"null", nullptr, notValid},
        {"top-level string", EngineString::create("x"), notValid},
        {"top-level number", OVNumber::create(1), notValid},
        {"integer key",
         withKey(OVNumber::create(1), 7),
         {{1, "JSON object key must be string"}, {4, "Not valid type for JSON"}}},
        {"engine integer value",
         withKey(EngineInteger::create(5), "n"),
         {{1, "JSON serialisation not supported"},
          {1, "Unsupported value for key n in object"},
          notValid[0]}},
        {"infinite double",
         withKey(OVNumber::create(std::numeric_limits<double>::infinity()), "x"),
         {{1, "JSON serialisation not supported"},
          {1, "Unsupported value for key x in object"},
          notValid[0]}},
        {"NaN in array", arrayWithNaN, {{1, "JSON serialisation not supported"}, notValid[0]}},
        {"infinite float view",
         withKey(OVNumber::create(std::numeric_limits<float>::infinity()), "f"),
         {{1, "JSON serialisation not supported"},
          {1, "Unsupported value for key f in object"},
          notValid[0]}},
        {"513 nested arrays", tooDeep, {{7, "Nested too deep"}, notValid[0]}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(json->stringWithObject(c.object), nullptr);
        // All cases share one json object, so an exact match also shows that a new failure
        // replaces the previous trace instead of adding to it.
        EXPECT_EQ(traceOf(json), c.trace);
    }
    // One level less is fine.
    EXPECT_NE(json->stringWithObject(deepest), nullptr);
}

TEST_F(OVJSONTest, ErrorOutParameterAndKeptTrace) {
    OVError* error = nullptr;
    EXPECT_EQ(json->objectWithString("{\"a\":01}", &error), nullptr);
    ASSERT_NE(error, nullptr);
    // The out-parameter receives the last entry of the trace, the outermost error; the cause, code
    // 2 for the leading zero, is found only in the trace.
    EXPECT_EQ(error->code(), 3);
    EXPECT_EQ(error->localizedDescription()->getString(), "Object value expected for key: a");
    EXPECT_EQ(error->localizedFailureReason(), nullptr);

    // Success leaves the out-parameter and the last failure's trace alone.
    OVError* untouched = error;
    EXPECT_NE(json->objectWithString("[]", &untouched), nullptr);
    EXPECT_EQ(untouched, error);
    // Still the two entries from the failed read of {"a":01}. The bare parser differs, since it
    // clears its trace on success.
    EXPECT_EQ(traceOf(json).size(), 2u);

    // A success never hands out an error, not even the one the trace still holds.
    OVError* fresh = nullptr;
    EXPECT_NE(json->objectWithString("[]", &fresh), nullptr);
    EXPECT_EQ(fresh, nullptr);

    // The variable still points to the earlier error, and a new failure overwrites it.
    EXPECT_EQ(json->stringWithObject(EngineString::create("x"), &error), nullptr);
    EXPECT_EQ(error->code(), 4);
    EXPECT_NE(json->stringWithObject(EngineArray::create(), &fresh), nullptr);
    EXPECT_EQ(fresh, nullptr);
    json->clearErrorTrace();
    EXPECT_EQ(json->errorTrace(), nullptr);

    // Standalone parser and writer do the same work.
    OVJsonParser* parser = OVJsonParser::create();
    EXPECT_EQ(parser->objectWithString("[1,]"), nullptr);
    EXPECT_EQ(traceOf(parser), (Trace{{9, "Trailing comma disallowed in array"}}));
    OVJsonWriter* writer = OVJsonWriter::create();
    // The parser that has just failed is used again, which shows that a failure leaves no state
    // that blocks the next read.
    EXPECT_EQ(writer->stringWithObject(parser->objectWithString("[1, \"x\"]"))->getString(), "[1,\"x\"]");
}

// The text lookups return null both when there is no info dictionary and when the entry is not a
// string. Each key is looked up on its own, so an unusable description does not hide the failure
// reason.
TEST(OVErrorTest, DefaultsAndInfoLookups) {
    AutoreleasePool pool;
    OVError* plain = OVError::create();
    EXPECT_EQ(plain->code(), 0);
    EXPECT_EQ(plain->domain(), "OVErrorDomainDefault");
    EXPECT_EQ(plain->userInfo(), nullptr);
    EXPECT_EQ(plain->localizedDescription(), nullptr);
    EXPECT_EQ(plain->localizedFailureReason(), nullptr);

    auto* info = EngineDictionary::create();
    info->setObject(EngineString::create("why"), OVLocalizedFailureReasonErrorKey);
    info->setObject(OVNumber::create(1), OVLocalizedDescriptionKey); // not a string: no description
    OVError* e = OVError::create("Domain", -3, info);
    EXPECT_EQ(e->code(), -3);
    EXPECT_EQ(e->domain(), "Domain");
    EXPECT_EQ(e->userInfo(), info);
    EXPECT_EQ(e->localizedDescription(), nullptr);
    EXPECT_EQ(e->localizedFailureReason()->getString(), "why");
}

} // namespace
