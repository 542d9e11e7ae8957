// JSON reading and writing side by side: our reader and writer, RapidJSON
// (parsing into its DOM) and nlohmann/json, over the same two documents: a
// generated mixed document of about 1 MB and a user-data profile with ten
// finished games in the coder's tagged form.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/EngineArray.h"
#include "engine/base/EngineDictionary.h"
#include "engine/base/EngineString.h"
#include "kit/foundation/OVCoder.h"
#include "kit/foundation/OVJSON.h"
#include "kit/foundation/OVNull.h"
#include "kit/foundation/OVNumber.h"

using namespace engine;
using namespace orvantis;

namespace {

// A fixed little generator so that every run sees the same document.
struct Lcg {
    uint64_t s = 0x2545F4914F6CDD1DULL;
    uint32_t next() {
        s = s * 6364136223846793005ULL + 1442695040888963407ULL;
        return uint32_t(s >> 33);
    }
    int below(int n) { return int(next() % uint32_t(n)); }
};

std::string word(Lcg& g) {
    static const char* const kWords[] = {"jewel", "merge",          "board",        "tile",
                                         "gold",  "level",          "combo",        "caf\xC3\xA9",
                                         "prop",  "say \\\"hi\\\"", "line\\nbreak", "star"};
    return kWords[g.below(12)];
}

void appendValue(std::string& out, Lcg& g, int depth);

void appendObject(std::string& out, Lcg& g, int depth) {
    out += '{';
    const int n = 3 + g.below(6);
    for (int i = 0; i < n; ++i) {
        if (i) out += ',';
        out += "\"" + word(g) + std::to_string(i) + "\":";
        appendValue(out, g, depth + 1);
    }
    out += '}';
}

void appendValue(std::string& out, Lcg& g, int depth) {
    const int pick = depth > 3 ? g.below(6) : g.below(9);
    switch (pick) {
    case 0:
        out += std::to_string(int(g.next() % 100000) - 500);
        break;
    case 1:
        out += std::to_string(g.below(1000)) + "." + std::to_string(100000 + g.below(900000));
        break;
    case 2:
        out += "\"" + word(g) + " " + word(g) + "\"";
        break;
    case 3:
        out += g.below(2) ? "true" : "false";
        break;
    case 4:
        out += "null";
        break;
    case 5:
        out += std::to_string(5000000000LL + g.below(1000000));
        break;
    case 6:
    case 7: {
        out += '[';
        const int n = 2 + g.below(8);
        for (int i = 0; i < n; ++i) {
            if (i) out += ',';
            appendValue(out, g, depth + 1);
        }
        out += ']';
        break;
    }
    default:
        appendObject(out, g, depth);
        break;
    }
}

std::string mixedDocument() {
    Lcg g;
    std::string out = "[";
    bool first = true;
    while (out.size() < 1000000) {
        if (!first) out += ',';
        first = false;
        appendObject(out, g, 0);
    }
    out += ']';
    return out;
}

// The user data as the game stores it: the profile record with its settings,
// counters and ten finished games, each with its board cells and move log.
std::string profileDocument() {
    AutoreleasePool pool;
    Lcg g;
    OVCoder* profile = OVCoder::create();
    profile->encodeIntForKey(1520, "gold");
    profile->encodeIntForKey(12, "level");
    profile->encodeFloatForKey(0.45f, "levelProgress");
    profile->encodeIntForKey(38, "playedGames");
    profile->encodeIntForKey(20, "propGames");
    profile->encodeDoubleForKey(1766620800.0, "dailyBonusTime");
    profile->encodeStringForKey(EngineString::create("Player"), "name");
    profile->encodeIntForKey(4, "icon");
    profile->encodeBoolForKey(true, "music");
    profile->encodeBoolForKey(true, "effect");
    auto* props = EngineDictionary::create();
    for (int p = 1; p <= 5; ++p)
        props->setObject(OVNumber::create(g.below(9)), p);
    profile->encodeDictionaryForKey(props, "props");
    auto* games = EngineArray::create();
    for (int i = 0; i < 10; ++i) {
        OVCoder* game = OVCoder::create();
        game->encodeIntForKey(1000 + g.below(90000), "score");
        game->encodeIntForKey(40 + g.below(300), "placements");
        game->encodeIntForKey(g.below(8), "maxJewel");
        game->encodeDoubleForKey(1766000000.0 + i * 3600, "endTime");
        game->encodeStringForKey(EngineString::create("Player"), "holder");
        game->encodeIntForKey(1 + g.below(9), "holderIcon");
        auto* board = EngineDictionary::create();
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 5; ++y)
                if (g.below(3))
                    board->setObject(OVNumber::create(1 + g.below(7)), formatString("%d_%d", x, y));
        game->encodeDictionaryForKey(board, "board");
        auto* moves = EngineArray::create();
        for (int m = 0; m < 60; ++m)
            moves->addObject(OVNumber::create(g.below(25)));
        game->encodeArrayForKey(moves, "moves");
        auto* propUse = EngineDictionary::create();
        propUse->setObject(OVNumber::create(g.below(3)), "recycle");
        propUse->setObject(OVNumber::create(g.below(3)), "hammer");
        game->encodeDictionaryForKey(propUse, "propUse");
        auto* tagged = EngineDictionary::create();
        tagged->setObject(EngineString::create("OVCoder"), "CodingClass");
        tagged->setObject(game->getEncodeDic(), "CodingValue");
        games->addObject(tagged);
    }
    profile->encodeArrayForKey(games, "games");
    auto* top = EngineDictionary::create();
    top->setObject(EngineString::create("OVCoder"), "CodingClass");
    top->setObject(profile->getEncodeDic(), "CodingValue");
    return OVJSON::create()->stringWithObject(top)->getString();
}

const std::string& document(int which) {
    static const std::string mixed = mixedDocument();
    static const std::string profile = profileDocument();
    return which == 0 ? mixed : profile;
}

void BM_Parse_Ours(benchmark::State& state) {
    const std::string& text = document(int(state.range(0)));
    for (auto _ : state) {
        AutoreleasePool pool;
        OVJSON* json = OVJSON::create();
        EngineObject* result = json->objectWithString(text.c_str());
        if (!result) state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

void BM_Parse_RapidJSON(benchmark::State& state) {
    const std::string& text = document(int(state.range(0)));
    for (auto _ : state) {
        rapidjson::Document d;
        d.Parse(text.c_str());
        if (d.HasParseError()) state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(d);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

void BM_Parse_Nlohmann(benchmark::State& state) {
    const std::string& text = document(int(state.range(0)));
    for (auto _ : state) {
        nlohmann::json j = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(j);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

// The floor set by the engine's containers: the same tree built straight
// from an already parsed RapidJSON DOM (no text scanning at all) and torn down.
EngineObject* buildTree(const rapidjson::Value& v) {
    if (v.IsObject()) {
        auto* d = EngineDictionary::create();
        for (auto it = v.MemberBegin(); it != v.MemberEnd(); ++it)
            d->setObject(buildTree(it->value),
                         std::string_view(it->name.GetString(), it->name.GetStringLength()));
        return d;
    }
    if (v.IsArray()) {
        auto* a = EngineArray::create();
        for (const auto& e : v.GetArray())
            a->addObject(buildTree(e));
        return a;
    }
    if (v.IsString()) return EngineString::create(std::string_view(v.GetString(), v.GetStringLength()));
    if (v.IsBool()) return OVNumber::create(v.GetBool());
    if (v.IsNull()) return OVNull::create();
    if (v.IsInt()) return OVNumber::create(v.GetInt());
    if (v.IsInt64()) return OVNumber::create(static_cast<long long>(v.GetInt64()));
    return OVNumber::create(v.GetDouble());
}

void BM_EngineTreeOnly(benchmark::State& state) {
    const std::string& text = document(int(state.range(0)));
    rapidjson::Document d;
    d.Parse(text.c_str());
    for (auto _ : state) {
        AutoreleasePool pool;
        benchmark::DoNotOptimize(buildTree(d));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

void BM_Write_Ours(benchmark::State& state) {
    AutoreleasePool outer;
    const std::string& text = document(int(state.range(0)));
    Ref<EngineObject> tree(OVJSON::create()->objectWithString(text.c_str()));
    OVJsonWriter* writer = OVJsonWriter::create();
    std::size_t bytes = 0;
    for (auto _ : state) {
        AutoreleasePool pool;
        EngineString* out = writer->stringWithObject(tree.get());
        if (!out)
            state.SkipWithError("write failed");
        else
            bytes += out->length();
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(int64_t(bytes));
}

void BM_Write_RapidJSON(benchmark::State& state) {
    const std::string& text = document(int(state.range(0)));
    rapidjson::Document d;
    d.Parse(text.c_str());
    std::size_t bytes = 0;
    for (auto _ : state) {
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        d.Accept(writer);
        bytes += buffer.GetSize();
        benchmark::DoNotOptimize(buffer.GetString());
    }
    state.SetBytesProcessed(int64_t(bytes));
}

void BM_Write_Nlohmann(benchmark::State& state) {
    const std::string& text = document(int(state.range(0)));
    nlohmann::json j = nlohmann::json::parse(text);
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string out = j.dump();
        bytes += out.size();
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(int64_t(bytes));
}

// Argument 0: the 1 MB mixed document; 1: the profile.
BENCHMARK(BM_Parse_Ours)->Arg(0)->Arg(1);
BENCHMARK(BM_Parse_RapidJSON)->Arg(0)->Arg(1);
BENCHMARK(BM_Parse_Nlohmann)->Arg(0)->Arg(1);
BENCHMARK(BM_EngineTreeOnly)->Arg(0)->Arg(1);
BENCHMARK(BM_Write_Ours)->Arg(0)->Arg(1);
BENCHMARK(BM_Write_RapidJSON)->Arg(0)->Arg(1);
BENCHMARK(BM_Write_Nlohmann)->Arg(0)->Arg(1);

} // namespace
