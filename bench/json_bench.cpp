// The data path side by side with the libraries a developer would pick
// instead, in one run: JSON reading and writing (our reader and writer,
// RapidJSON parsing into its DOM, nlohmann/json) over a generated mixed
// document of about 1 MB and a user-data profile with ten finished games in
// the coder's tagged form; RC4 against OpenSSL's EVP cipher (legacy
// provider); Base64 against OpenSSL's EVP_EncodeBlock; and the whole
// user-data load (file, property list, Base64, RC4, JSON, coder, records),
// the first one in a fresh process and repeated. The ratios to the peers and
// the memory of the parsed 1 MB tree are printed after the table.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <openssl/evp.h>
#include <openssl/provider.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/EngineArray.h"
#include "engine/base/EngineDictionary.h"
#include "engine/base/EngineString.h"
#include "engine/base/ObjectPool.h"
#include "engine/platform/FileUtils.h"
#include "kit/foundation/OVBase64Encode.h"
#include "kit/foundation/OVCoder.h"
#include "kit/foundation/OVEncryptRC4.h"
#include "kit/foundation/OVJSON.h"
#include "kit/foundation/OVNull.h"
#include "kit/foundation/OVNumber.h"
#include "model/DataSource.h"
#include "model/GameData.h"
#include "model/GameUser.h"
#include "model/HRData.h"

// Measures our JSON, RC4, Base64 and user-data code against peer libraries and prints ratios under
// the benchmark table. main first writes a saved profile to a temporary folder, starts this binary
// again to time first loads, and weighs a parsed tree; then the registered benchmarks run.
// RatioReporter files their results by benchmark name, and printSummary looks them up by the same
// names, so a renamed benchmark or a changed argument must be changed there too. The inputs come
// from document() and noise(), which build them once from a fixed seed. gUserDataDir must be set
// before the child processes start and before BM_UserDataLoad runs.
extern char** environ;

using namespace engine;
using namespace orvantis;

namespace {

// A fixed little generator so that every run sees the same document.
struct Lcg {
    // Each default-made Lcg starts from this seed, so a generator's output depends on its own
    // calls and not on what ran before it.
    uint64_t s = 0x2545F4914F6CDD1DULL;
    // The state wraps modulo 2^64. The shift keeps the top 31 bits, because the low bits of such a
    // generator repeat with short periods; results are therefore below 2^31.
    uint32_t next() {
        s = s * 6364136223846793005ULL + 1442695040888963407ULL;
        return uint32_t(s >> 33);
    }
    // n must be above zero. The result lies in 0 to n - 1, so below(6) gives 0 to 5.
    int below(int n) { return int(next() % uint32_t(n)); }
};

std::string word(Lcg& g) {
    // The words are pasted between quotes as they are, so those with quotes or a line break
    // already carry their JSON escapes. The accented word is raw UTF-8, which makes readers handle
    // bytes above 127. The 12 in below(12) must match the length of this table.
    static const char* const kWords[] = {"jewel", "merge",          "board",        "tile",
                                         "gold",  "level",          "combo",        "caf\xC3\xA9",
                                         "prop",  "say \\\"hi\\\"", "line\\nbreak", "star"};
    return kWords[g.below(12)];
}

// Declared ahead because appendObject and appendValue call each other.
void appendValue(std::string& out, Lcg& g, int depth);

// Writes 3 to 8 members. The depth passed in is that of the object itself; its values are one
// deeper.
void appendObject(std::string& out, Lcg& g, int depth) {
    out += '{';
    const int n = 3 + g.below(6);
    for (int i = 0; i < n; ++i) {
        if (i) out += ',';
        // The index after the word keeps keys distinct within one object even when the same word
        // is drawn twice, as in "gold0" and "gold3". Duplicate keys would let the parsers build
        // trees of different sizes.
        out += "\"" + word(g) + std::to_string(i) + "\":";
        appendValue(out, g, depth + 1);
    }
    out += '}';
}

void appendValue(std::string& out, Lcg& g, int depth) {
    // Past depth 3 the draw covers just the scalar cases 0 to 5, which ends the recursion. With
    // top objects at depth 0, containers can appear as values at depths 1, 2 and 3, so brackets
    // nest at most five deep, the outer array included.
    const int pick = depth > 3 ? g.below(6) : g.below(9);
    switch (pick) {
    case 0:
        // The subtraction is done unsigned and the cast brings it back to a signed number: a draw
        // of 200 gives -300. The range is -500 to 99499.
        out += std::to_string(int(g.next() % 100000) - 500);
        break;
    case 1:
        // Adding 100000 keeps the fraction at six digits without a leading zero: draws of 12 and
        // 345678 give 12.445678.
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
        // Above the 32-bit range on purpose of the mix: such numbers take the 64-bit path, in
        // buildTree the IsInt64 branch.
        out += std::to_string(5000000000LL + g.below(1000000));
        break;
    case 6:
    // Two of the nine draws lead here and one to an object, so arrays are twice as likely as
    // objects. An array gets 2 to 9 elements.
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
    // The depth is passed on unchanged, since appendObject adds the one for its values itself.
    default:
        appendObject(out, g, depth);
        break;
    }
}

std::string mixedDocument() {
    Lcg g;
    std::string out = "[";
    bool first = true;
    // The size is tested between whole objects, so the text ends a little over 1,000,000 bytes and
    // stays valid JSON.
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
    // Takes the engine objects made below when the function ends. The result is a std::string,
    // built before the pool goes, so it outlives them.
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
    // This dictionary has integer keys, while the board further down has text keys of the form
    // "x_y"; the document thus covers both kinds.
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
        // About two thirds of the 25 cells get a value from 1 to 7. An empty cell has no entry at
        // all, so board sizes differ from game to game.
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
        // The tagged form is made by hand: "CodingClass" names the type and "CodingValue" holds
        // the encoded fields. The games are wrapped one by one here, and the whole profile once
        // more below.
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
    // Both texts are built on the first call, whichever one is asked for, and kept for the rest of
    // the process. Callers fetch their text before their timed loop, so generation is not
    // measured.
    static const std::string mixed = mixedDocument();
    static const std::string profile = profileDocument();
    return which == 0 ? mixed : profile;
}

void BM_Parse_Ours(benchmark::State& state) {
    const std::string& text = document(int(state.range(0)));
    for (auto _ : state) {
        // The pool lives for one iteration, so releasing the parsed tree is timed as well. The
        // peers likewise destroy their DOM inside the loop.
        AutoreleasePool pool;
        OVJSON* json = OVJSON::create();
        EngineObject* result = json->objectWithString(text.c_str());
        if (!result) state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(result);
    }
    // This yields the bytes_per_second counter that RatioReporter reads; without it the summary
    // row would show zero.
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
        // No error check is needed here: parse throws on malformed text by default.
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
        // The key is passed with its length, so no scan for the terminator is needed and a key
        // holding a zero byte stays whole.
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
    // The narrow test must come first, because IsInt64 is also true for small integers. 700
    // becomes an int, 5000000000 a long long, and what is left a double.
    if (v.IsInt()) return OVNumber::create(v.GetInt());
    if (v.IsInt64()) return OVNumber::create(static_cast<long long>(v.GetInt64()));
    return OVNumber::create(v.GetDouble());
}

void BM_EngineTreeOnly(benchmark::State& state) {
    const std::string& text = document(int(state.range(0)));
    // Parsed once outside the loop, so the text scan stays out of the time. The rate is still
    // given per byte of text, which makes it comparable with the parse benchmarks.
    rapidjson::Document d;
    d.Parse(text.c_str());
    for (auto _ : state) {
        AutoreleasePool pool;
        benchmark::DoNotOptimize(buildTree(d));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

void BM_Write_Ours(benchmark::State& state) {
    // Holds the writer and the leftovers of the parse for the whole benchmark; the pool inside the
    // loop takes the output string of each iteration.
    AutoreleasePool outer;
    const std::string& text = document(int(state.range(0)));
    Ref<EngineObject> tree(OVJSON::create()->objectWithString(text.c_str()));
    OVJsonWriter* writer = OVJsonWriter::create();
    // Counts the bytes really written, since the output may differ in length from the source text,
    // for example in how fractions are printed. The sum already covers the iterations and is not
    // multiplied again.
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
        // A new buffer per iteration keeps its growth inside the measured time, as with the
        // strings of the other two writers.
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

// Bytes of noise that every cipher and encoder run sees the same.
const std::vector<unsigned char>& noise(std::size_t size) {
    // A std::map keeps its elements in place when others are added, so a reference returned for
    // one size stays valid after a call for another.
    static std::map<std::size_t, std::vector<unsigned char>> cache;
    auto& v = cache[size];
    if (v.empty()) {
        Lcg g;
        v.resize(size);
        for (auto& b : v)
            b = static_cast<unsigned char>(g.next());
    }
    return v;
}

const unsigned char kKey[] = "a cipher key of the bench";
// Leaves out the terminating zero of the literal, so the key is 25 bytes long.
constexpr std::size_t kKeyLength = sizeof kKey - 1;

// Both ciphers set their key up for every message, as the archive does.
void BM_RC4_Ours(benchmark::State& state) {
    const auto& in = noise(std::size_t(state.range(0)));
    // RC4 gives one output byte per input byte, so the buffer matches the input. It is made before
    // the loop to keep its allocation out of the time.
    std::vector<unsigned char> out(in.size());
    for (auto _ : state) {
        OVEncryptRC4RC4(in.data(), in.size(), kKey, kKeyLength, out.data(), out.size());
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(in.size()));
}

void BM_RC4_OpenSSL(benchmark::State& state) {
    // The providers are static, so they are loaded once per process. The default one is named
    // explicitly because OpenSSL stops loading it by itself once another provider has been loaded.
    static OSSL_PROVIDER* legacy = OSSL_PROVIDER_load(nullptr, "legacy");
    static OSSL_PROVIDER* base = OSSL_PROVIDER_load(nullptr, "default");
    EVP_CIPHER* cipher = EVP_CIPHER_fetch(nullptr, "RC4", nullptr);
    // With any of the three missing the run is marked as an error, RatioReporter skips it, and the
    // peer column of the summary shows 0.
    if (!legacy || !base || !cipher) {
        state.SkipWithError("no RC4 in OpenSSL (legacy provider missing)");
        return;
    }
    const auto& in = noise(std::size_t(state.range(0)));
    std::vector<unsigned char> out(in.size());
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    const OSSL_PARAM params[] = {OSSL_PARAM_construct_end()};
    for (auto _ : state) {
        // The cipher's default key length is 16 bytes, so the 25 of our key must be set first. The
        // first init call selects the cipher and the length without a key; the second supplies the
        // key for that length.
        unsigned keyLength = kKeyLength;
        OSSL_PARAM keyParams[] = {OSSL_PARAM_construct_uint("keylen", &keyLength),
                                  OSSL_PARAM_construct_end()};
        EVP_EncryptInit_ex2(ctx, cipher, nullptr, nullptr, keyParams);
        EVP_EncryptInit_ex2(ctx, nullptr, kKey, nullptr, params);
        int n = 0;
        EVP_EncryptUpdate(ctx, out.data(), &n, in.data(), int(in.size()));
        benchmark::DoNotOptimize(out.data());
    }
    EVP_CIPHER_CTX_free(ctx);
    EVP_CIPHER_free(cipher);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(in.size()));
}

void BM_Base64_Ours(benchmark::State& state) {
    const auto& in = noise(std::size_t(state.range(0)));
    for (auto _ : state) {
        // The encoder returns a new string, so its allocation is part of our time, while the
        // OpenSSL run writes into a buffer made beforehand.
        std::string text = OVBase64Encode::encode(in.data(), in.size());
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(in.size()));
}

void BM_Base64_OpenSSL(benchmark::State& state) {
    const auto& in = noise(std::size_t(state.range(0)));
    // Four characters for each started group of three bytes, plus the zero that EVP_EncodeBlock
    // appends: 65536 bytes need 21846 * 4 + 1 = 87385.
    std::vector<unsigned char> out((in.size() + 2) / 3 * 4 + 1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(EVP_EncodeBlock(out.data(), in.data(), int(in.size())));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(in.size()));
}

// The user data the load reads: a profile with ten finished games in its
// history and a running game, saved by the data source into a folder of its own.
std::string gUserDataDir;

void fillBoard(GameData* game, Lcg& g, int cells) {
    // Cells are filled five to a row: 25 cover the 5 by 5 board, and 18 fill three rows and three
    // cells of the fourth, ending at (2, 3).
    for (int k = 0; k < cells; ++k)
        game->produceNextLevelJewel(JewelsValue(1 + g.below(7)), k % 5, k / 5);
    game->setScore(1000 + g.below(90000));
    game->setPlacedCount(40 + g.below(300));
    game->setMergedNum(g.below(200));
    game->setComboNum(g.below(50));
    // The undo state of the last move is stored with the game too.
    game->saveLastJewelsData();
}

std::string writeUserData() {
    AutoreleasePool pool;
    // The process id in the name keeps runs going on at the same time out of each other's folder.
    const std::string dir =
        (std::filesystem::temp_directory_path() / ("brillamond-bench-" + std::to_string(::getpid())))
            .string();
    std::filesystem::create_directories(dir);
    engine::FileUtils::getInstance()->setWritablePath(dir + "/");
    // Drops any data source made earlier, so that the next one is created after the writable path
    // has been set.
    DataSource::purgeSharedDataSource();
    DataSource* source = DataSource::sharedDataSource();
    GameUser* user = source->getGameUser();
    user->addGoldNumber(1520);
    Lcg g;
    // The history is filled to its capacity because loadUserData takes exactly that count as proof
    // that the file was read.
    for (int i = 0; i < GameUser::kHistoryCapacity; ++i) {
        GameData* game = GameData::create();
        fillBoard(game, g, 25);
        game->getHRDatas()->setUserName("Player");
        user->setCurrentGame(game);
        user->saveHistoryRecordData();
    }
    GameData* running = GameData::create();
    fillBoard(running, g, 18);
    running->createJewels();
    user->setCurrentGame(running);
    // Must come before the purge, which drops the data source that holds the games.
    source->save();
    DataSource::purgeSharedDataSource();
    return dir;
}

// One whole load of the user data: the data source made from the file.
void loadUserData() {
    AutoreleasePool pool;
    DataSource::purgeSharedDataSource();
    DataSource* source = DataSource::sharedDataSource();
    // A load that fell back to a fresh player would measure nothing.
    if (source->getGameUser()->getHistoryRecordArray()->count() != std::size_t(GameUser::kHistoryCapacity)) {
        // In a child process this message goes to stderr and nothing to stdout, so the parent
        // reads no number and drops that run.
        std::fprintf(stderr, "the user data did not load\n");
        std::abort();
    }
    // The teardown is part of the measured load, and it leaves the next call without a live data
    // source to reuse.
    DataSource::purgeSharedDataSource();
}

void BM_UserDataLoad(benchmark::State& state) {
    engine::FileUtils::getInstance()->setWritablePath(gUserDataDir + "/");
    for (auto _ : state)
        loadUserData();
    engine::FileUtils::getInstance()->setWritablePath("");
    // Uses the full path, so the change of the writable path above does not affect it.
    const auto size = std::filesystem::file_size(gUserDataDir + "/" + DataSource::kUserDataFile);
    state.counters["file_bytes"] = double(size);
}

// The first load in a fresh process: this binary started again with
// --first-load DIR loads once and prints the microseconds it took.
int firstLoadChild(const char* dir) {
    engine::FileUtils::getInstance()->setWritablePath(std::string(dir) + "/");
    const auto t0 = std::chrono::steady_clock::now();
    loadUserData();
    const auto t1 = std::chrono::steady_clock::now();
    // The parent reads this number from the child's stdout with atof, so nothing else may be
    // printed there before it.
    std::printf("%.1f\n", std::chrono::duration<double, std::micro>(t1 - t0).count());
    return 0;
}

// self is used as a path and is not looked up in PATH. Failed runs add no entry, so the result can
// be shorter than runs, or empty.
std::vector<double> firstLoadsInFreshProcesses(const char* self, int runs) {
    std::vector<double> out;
    for (int i = 0; i < runs; ++i) {
        int pipeFds[2];
        if (pipe(pipeFds) != 0) break;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // In the child, stdout becomes the write end of the pipe, and the read end, which belongs
        // to the parent, is closed.
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
        std::string flag = "--first-load";
        std::vector<char*> argv = {const_cast<char*>(self), flag.data(), gUserDataDir.data(), nullptr};
        pid_t pid = 0;
        const int rc = posix_spawn(&pid, self, &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // The parent must give up its write end before reading; otherwise a child that ends
        // without output would leave the read waiting forever.
        close(pipeFds[1]);
        char buf[64] = {};
        // One byte is held back and the buffer starts zeroed, so atof finds a terminated string.
        const ssize_t n = rc == 0 ? read(pipeFds[0], buf, sizeof buf - 1) : 0;
        close(pipeFds[0]);
        if (rc == 0) waitpid(pid, nullptr, 0);
        if (n > 0) out.push_back(std::atof(buf));
    }
    return out;
}

// Heap and pool bytes that the parsed 1 MB tree holds.
double parsedTreeBytes() {
    AutoreleasePool pool;
    // Fetched before the first reading, so that building the documents does not count as memory of
    // the tree.
    const std::string& text = document(0);
    OVJSON* json = OVJSON::create();
    const auto heap0 = mallinfo2().uordblks;
    const auto chunks0 = detail::poolChunkBytes();
    const auto live0 = detail::poolLiveBytes();
    Ref<EngineObject> tree;
    {
        // The inner pool frees the temporaries of the parse before the second reading; the tree
        // itself is kept by the Ref.
        AutoreleasePool inner;
        tree = json->objectWithString(text.c_str());
    }
    const auto heap1 = mallinfo2().uordblks;
    // Pool chunks are treated as part of the heap growth, so they are taken out and the pool bytes
    // really in use put back. If the heap grew by 5 MB, 3 MB of it chunks with 2.5 MB live, the
    // result is 4.5 MB.
    const double bytes = double(heap1) - double(heap0) -
                         (double(detail::poolChunkBytes()) - double(chunks0)) +
                         double(detail::poolLiveBytes() - live0);
    return bytes;
}

// Keeps every run's bytes per second (and times) by name for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.error_occurred) continue;
            // Benchmarks that set no byte count, such as BM_UserDataLoad, are stored with rate 0;
            // the summary uses their time instead.
            auto it = r.counters.find("bytes_per_second");
            rates_[r.benchmark_name()] = it == r.counters.end() ? 0.0 : double(it->second);
            // Dividing by the unit's multiplier gives seconds, whatever unit the benchmark reports
            // in: 1.5 ms is 1.5 / 1000 * 1e6 = 1500.
            times_[r.benchmark_name()] =
                r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit) * 1e6; // microseconds
        }
    }
    double rate(const std::string& name) const {
        // A name that was not run, for example because of a filter, gives 0 and not an error, so
        // the summary still prints its rows.
        auto it = rates_.find(name);
        return it == rates_.end() ? 0.0 : it->second;
    }
    double time(const std::string& name) const {
        auto it = times_.find(name);
        return it == times_.end() ? 0.0 : it->second;
    }

  private:
    std::map<std::string, double> rates_;
    std::map<std::string, double> times_;
};

double ratio(double a, double b) {
    // A peer without a result has rate 0; the ratio is then 0 and not a division by zero.
    return b > 0 ? a / b : 0.0;
}

void printSummary(const RatioReporter& r, const std::vector<double>& firstLoads, double treeBytes) {
    const double mb = 1e6, gb = 1e9;
    std::printf("\n%-34s %14s %14s %8s %s\n", "work", "ours", "peer", "ratio", "target");
    auto row = [&](const char* work, const std::string& ours, const std::string& peer, double scale,
                   const char* unit, const char* target) {
        // The scale affects the two printed columns alone; the ratio is taken from the raw rates.
        // The target is printed as text and not checked.
        const double a = r.rate(ours), b = r.rate(peer);
        std::printf("%-34s %9.2f %-4s %9.2f %-4s %7.2fx %s\n", work, a / scale, unit, b / scale, unit,
                    ratio(a, b), target);
    };
    row("parse 1 MB mixed / RapidJSON", "BM_Parse_Ours/0", "BM_Parse_RapidJSON/0", mb, "MB/s", ">= 0.5x");
    row("parse 1 MB mixed / nlohmann", "BM_Parse_Ours/0", "BM_Parse_Nlohmann/0", mb, "MB/s", ">= 3x");
    row("parse 5 KB profile / RapidJSON", "BM_Parse_Ours/1", "BM_Parse_RapidJSON/1", mb, "MB/s", ">= 0.5x");
    row("write 1 MB mixed / RapidJSON", "BM_Write_Ours/0", "BM_Write_RapidJSON/0", mb, "MB/s", ">= 1x");
    // These are the registered arguments written out, 16 << 10 being 16384, because the
    // benchmark's name ends in the plain number.
    for (const char* size : {"16384", "65536", "262144", "1048576"}) {
        const std::string work = std::string("RC4 ") + size + " B / OpenSSL EVP";
        row(work.c_str(), std::string("BM_RC4_Ours/") + size, std::string("BM_RC4_OpenSSL/") + size, gb,
            "GB/s", ">= 1x");
    }
    for (const char* size : {"65536", "1048576", "16777216"}) {
        const std::string work = std::string("Base64 ") + size + " B / EncodeBlock";
        row(work.c_str(), std::string("BM_Base64_Ours/") + size, std::string("BM_Base64_OpenSSL/") + size, gb,
            "GB/s", ">= 1.5 GB/s");
    }
    // Sorted in a copy to find the median: with seven runs that is index 3, with an even count the
    // upper of the two middle values. With no runs the line is left out.
    std::vector<double> sorted = firstLoads;
    std::sort(sorted.begin(), sorted.end());
    if (!sorted.empty())
        std::printf("%-34s %9.2f ms (min %.2f, max %.2f over %zu fresh processes)   target <= 2 ms\n",
                    "user-data load, first", sorted[sorted.size() / 2] / 1000.0, sorted.front() / 1000.0,
                    sorted.back() / 1000.0, sorted.size());
    std::printf("%-34s %9.2f ms   target <= 2 ms\n", "user-data load, repeated",
                r.time("BM_UserDataLoad") / 1000.0);
    std::printf("%-34s %9.2f MB   target <= 3.75 MB\n", "memory of the parsed 1 MB tree", treeBytes / mb);
}

// Argument 0: the 1 MB mixed document; 1: the profile.
BENCHMARK(BM_Parse_Ours)->Arg(0)->Arg(1);
BENCHMARK(BM_Parse_RapidJSON)->Arg(0)->Arg(1);
BENCHMARK(BM_Parse_Nlohmann)->Arg(0)->Arg(1);
BENCHMARK(BM_EngineTreeOnly)->Arg(0)->Arg(1);
BENCHMARK(BM_Write_Ours)->Arg(0)->Arg(1);
BENCHMARK(BM_Write_RapidJSON)->Arg(0)->Arg(1);
BENCHMARK(BM_Write_Nlohmann)->Arg(0)->Arg(1);
// Ours and the peer need the same sizes, since the summary pairs them by the number in the name.
BENCHMARK(BM_RC4_Ours)->Arg(16 << 10)->Arg(64 << 10)->Arg(256 << 10)->Arg(1 << 20);
BENCHMARK(BM_RC4_OpenSSL)->Arg(16 << 10)->Arg(64 << 10)->Arg(256 << 10)->Arg(1 << 20);
BENCHMARK(BM_Base64_Ours)->Arg(64 << 10)->Arg(1 << 20)->Arg(16 << 20);
BENCHMARK(BM_Base64_OpenSSL)->Arg(64 << 10)->Arg(1 << 20)->Arg(16 << 20);
BENCHMARK(BM_UserDataLoad)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // Must stay ahead of the setup: a child that went on from here would write data of its own and
    // start further children.
    if (argc == 3 && std::string(argv[1]) == "--first-load") return firstLoadChild(argv[2]);
    gUserDataDir = writeUserData();
    const std::vector<double> firstLoads = firstLoadsInFreshProcesses(argv[0], 7);
    const double treeBytes = parsedTreeBytes();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    printSummary(reporter, firstLoads, treeBytes);
    // Done last, because BM_UserDataLoad reads this folder while the benchmarks run.
    std::filesystem::remove_all(gUserDataDir);
    return 0;
}
