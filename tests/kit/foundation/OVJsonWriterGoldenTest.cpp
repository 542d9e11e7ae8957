// The writer's exact bytes over a varied document: a generated text read and
// written again (compact and human-readable), and a tree made in code with
// every kind of number. Any change in the reader's tree (order of keys after
// repeated names, number views) or in the writer's text shows up here.
// BRILLAMOND_UPDATE_GOLDEN=1 rewrites the golden file.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/EngineArray.h"
#include "engine/base/EngineDictionary.h"
#include "engine/base/EngineString.h"
#include "kit/foundation/OVJSON.h"
#include "kit/foundation/OVNull.h"
#include "kit/foundation/OVNumber.h"

using namespace engine;
using namespace orvantis;

namespace {

const std::string kGolden =
    std::string(BRILLAMOND_SOURCE_DIR) + "/tests/kit/foundation/data/Json/written.txt";

struct Lcg {
    uint64_t s = 0x9E3779B97F4A7C15ULL;
    uint32_t next() {
        s = s * 6364136223846793005ULL + 1442695040888963407ULL;
        return uint32_t(s >> 33);
    }
    int below(int n) { return int(next() % uint32_t(n)); }
};

// Member names repeat on purpose: a repeated name keeps the last value and moves to the end.
const char* const kNames[] = {"a", "id", "name", "caf\\u00e9", "x_1", "tab\\tkey", "", "a"};
const char* const kStrings[] = {
    "plain",          "say \\\"hi\\\"", "back\\\\slash",  "\\/slash",         "ctl\\b\\f\\n\\r",
    "\\u0001\\u001F", "\\u00e9\\u20AC", "\\uD83D\\uDE00", "raw \xC3\xA9\x7F", ""};
const char* const kNumbers[] = {
    "0",           "-0",  "7",     "-1",  "255",  "2147483647", "-2147483648", "2147483648",
    "-9000000000", "2.5", "-3.75", "1e3", "1E-2", "0.000001",   "123456.789",  "9007199254740993"};

void appendValue(std::string& out, Lcg& g, int depth);

void appendContainer(std::string& out, Lcg& g, int depth) {
    const bool object = g.below(2) != 0;
    const int n = g.below(6);
    out += object ? "{" : "[";
    for (int i = 0; i < n; ++i) {
        if (i) out += g.below(5) ? "," : " , ";
        if (object) out += std::string("\"") + kNames[g.below(8)] + "\" : ";
        appendValue(out, g, depth + 1);
    }
    out += object ? "}" : "]";
}

void appendValue(std::string& out, Lcg& g, int depth) {
    switch (depth > 5 ? 1 + g.below(4) : g.below(7)) {
    case 1:
        out += kNumbers[g.below(16)];
        break;
    case 2:
        out += std::string("\"") + kStrings[g.below(10)] + "\"";
        break;
    case 3:
        out += g.below(2) ? "true" : "false";
        break;
    case 4:
        out += "null";
        break;
    default:
        appendContainer(out, g, depth);
        break;
    }
}

std::string variedText() {
    Lcg g;
    std::string out = "[\n";
    for (int i = 0; i < 40; ++i) {
        if (i) out += ",\n";
        appendContainer(out, g, 0);
    }
    return out + "\n]";
}

// Numbers of every kind, which only code makes (the reader gives kinds bool, int and int64).
EngineDictionary* numbersOfEveryKind() {
    auto* d = EngineDictionary::create();
    d->setObject(OVNumber::create(0.1f), "float");
    d->setObject(OVNumber::create(-1234.5678f), "negative float");
    d->setObject(OVNumber::create(1e-7), "tiny double");
    d->setObject(OVNumber::create(-2.5e15), "large double");
    d->setObject(OVNumber::create(3000000000LL), "int64");
    d->setObject(OVNumber::create(-5LL), "small int64");
    d->setObject(OVNumber::create(true), "bool");
    d->setObject(OVNumber::create(), "default");
    d->setObject(OVNull::create(), "null");
    auto* list = EngineArray::create();
    list->addObject(EngineString::create(std::string("nul\0byte", 8)));
    list->addObject(EngineDictionary::create());
    list->addObject(EngineArray::create());
    d->setObject(list, "list");
    return d;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(OVJsonWriterGolden, VariedDocumentWritesTheSameBytes) {
    AutoreleasePool pool;
    OVJSON* json = OVJSON::create();
    const std::string text = variedText();
    EngineObject* tree = json->objectWithString(text.c_str());
    ASSERT_NE(tree, nullptr);

    std::string golden;
    for (bool human : {false, true}) {
        json->setHumanReadable(human);
        EngineString* written = json->stringWithObject(tree);
        ASSERT_NE(written, nullptr);
        golden += written->getString() + "\n";
        EngineString* kinds = json->stringWithObject(numbersOfEveryKind());
        ASSERT_NE(kinds, nullptr);
        golden += kinds->getString() + "\n";
    }
    // What is written reads back to a tree that writes the same text again.
    json->setHumanReadable(false);
    EngineString* once = json->stringWithObject(tree);
    ASSERT_NE(once, nullptr);
    EngineObject* again = json->objectWithString(once->getCString());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(json->stringWithObject(again)->getString(), once->getString());

    if (std::getenv("BRILLAMOND_UPDATE_GOLDEN")) std::ofstream(kGolden, std::ios::binary) << golden;
    EXPECT_EQ(golden, readFile(kGolden));
}

} // namespace
