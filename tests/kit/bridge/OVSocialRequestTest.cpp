// The online-configuration exchange: request body, reply parsing, the kept
// record and its coding, and a whole request against a local HTTP server.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/EngineDictionary.h"
#include "engine/core/EngineThreadQueue.h"
#include "kit/foundation/OVCoder.h"
#include "kit/foundation/OVJSON.h"
#include "kit/foundation/OVSocialError.h"
#include "kit/foundation/OVSocialOnlineConfig.h"
#include "kit/foundation/OVSocialParamOnlineConfig.h"
#include "kit/foundation/OVSocialParser.h"
#include "kit/foundation/OVSocialRequest.h"
#include "kit/foundation/OVSocialResOnlineConfig.h"
#include "tests/engine/support/LoopbackHttpServer.h"

namespace {

using namespace orvantis;

// A null string becomes the visible text "(null)". Expectations can therefore tell an absent value
// from an empty one, and a null is never dereferenced.
std::string text(engine::EngineString* s) {
    return s ? s->getString() : std::string("(null)");
}

// Undoes percent escapes only: "%7B" is read as hexadecimal 7B, which is 123, and becomes '{'. A
// plus sign is copied as it is, so a body that wrote spaces as '+' would not decode back to the
// same JSON.
std::string percentDecode(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Both digits must lie inside the text. In "a%4" the size is 3 and the '%' stands at 1, so
        // 1 + 2 < 3 fails and the sign is copied literally.
        if (s[i] == '%' && i + 2 < s.size()) {
            out += static_cast<char>(std::stoi(std::string(s.substr(i + 1, 2)), nullptr, 16));
            // Steps over the two digits; the loop's own increment steps over the '%'.
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// The cast makes this usable for objects only. Callers check the result for null before reading
// keys, so a body that is no JSON object fails there with a clear message.
engine::EngineDictionary* parseObject(const std::string& json) {
    return engine::objectCast<engine::EngineDictionary>(OVJSON::create()->objectWithString(json.c_str()));
}

// Reading each value as an EngineString is itself part of the check: a msgId sent as a JSON number
// would not cast to a string and would show as "(null)" instead of "50010".
TEST(OVSocialParamTest, RequestJsonCarriesTypePlatformAndGameIdAsTexts) {
    engine::AutoreleasePool pool;
    OVSocialParamOnlineConfig* param = OVSocialParamOnlineConfig::create();
    EXPECT_EQ(param->getType(), 50010);
    engine::EngineDictionary* json = parseObject(param->getRequestString()->getString());
    ASSERT_NE(json, nullptr);
    EXPECT_EQ(text(json->objectForKeyAs<engine::EngineString>("msgId")), "50010");
    auto* data = json->objectForKeyAs<engine::EngineDictionary>("data");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(text(data->objectForKeyAs<engine::EngineString>("platform")), "0");
    EXPECT_EQ(text(data->objectForKeyAs<engine::EngineString>("gameId")), "3");
    // A null game id must still leave the key in the body with an empty text. Had the key been
    // dropped, text() would give "(null)" and the last expectation would fail.
    param->setGamesId(nullptr);
    data =
        parseObject(param->getRequestString()->getString())->objectForKeyAs<engine::EngineDictionary>("data");
    EXPECT_EQ(text(data->objectForKeyAs<engine::EngineString>("gameId")), "");
}

// The sample holds the characters that have a meaning in a form body (&, =, +, %) as well as a
// space, quotes and a brace, so any of them left unescaped would cut or change the value on
// arrival.
TEST(OVSocialParamTest, FormBodyKeepsReservedCharactersOfTheJson) {
    const std::string json = R"({"gameId":"a&b=c+d%e f"})";
    const std::string body = OVSocialRequest::formBody(json);
    // Searching backwards from position 0 can match only at the very start, so this is a "begins
    // with" test. The 8 in the next line is the length of "jsonStr=".
    ASSERT_EQ(body.rfind("jsonStr=", 0), 0u);
    const std::string value = body.substr(8);
    // The first character found from the set has to be a '%', so nothing else from the set comes
    // before it; the next line then shows that the others do not occur at all.
    EXPECT_EQ(value.find_first_of("&=+% \"{"), value.find('%')); // only escapes remain
    EXPECT_EQ(value.find_first_of("&=+ \"{"), std::string::npos);
    // The round trip also proves that the JSON's own '%' was escaped. Left alone, "d%e f" would be
    // sent as "d%e%20f", and the decoder would take "e%" for a number and return a different text.
    EXPECT_EQ(percentDecode(value), json);
}

// Two kinds of failure are kept apart. A body that is no JSON object gives an error and no
// response, while a readable reply with a bad code still gives a response, whose isSuccess() is
// false.
TEST(OVSocialParserTest, RepliesAndTheirFailures) {
    struct Case {
        const char* what;
        const char* body;
        const char* error; // null: parsed
        // Not read in rows with an error text, as the loop moves on before it gets here.
        int code;
        // Listed apart from the code because the code alone does not decide it: a reply with no
        // code reads as 0, like a success, and yet must not count as one.
        bool success;
        const char* interstitial;
        const char* priority;
        const char* enable;
    };
    // Without a configs object the three fields stay null. With one, a missing key reads "0" and
    // the number 7 becomes the text "7". The fraction 0.5 and 4294967296 are there because both
    // turn into 0 when cut to a 32-bit integer, which would make them look like the success code.
    const Case cases[] = {
        {"not JSON", "<html>", "Parser string to Dictionary failed!", 0, false, "", "", ""},
        {"an array", "[1,2]", "Parser string to Dictionary failed!", 0, false, "", "", ""},
        {"no configs", R"({"code":0,"errMsg":"ok","data":{}})", nullptr, 0, true, "(null)", "(null)",
         "(null)"},
        {"no data", R"({"code":0})", nullptr, 0, true, "(null)", "(null)", "(null)"},
        {"numbers and a missing key",
         R"({"code":0,"errMsg":"ok","data":{"configs":{"InterstitialAdConfig":"1-2","VideoAdPriority":7}}})",
         nullptr, 0, true, "1-2", "7", "0"},
        {"an error code", R"({"code":3,"errMsg":"busy","data":{}})", nullptr, 3, false, "(null)", "(null)",
         "(null)"},
        // Only a number equal to the success code is a success.
        {"no code", R"({"errMsg":"ok","data":{}})", nullptr, 0, false, "(null)", "(null)", "(null)"},
        {"a null code", R"({"code":null,"data":{}})", nullptr, 0, false, "(null)", "(null)", "(null)"},
        {"a text code", R"({"code":"0","data":{}})", nullptr, 0, false, "(null)", "(null)", "(null)"},
        {"a code of false", R"({"code":false,"data":{}})", nullptr, 0, false, "(null)", "(null)", "(null)"},
        {"a fraction", R"({"code":0.5,"data":{}})", nullptr, 0, false, "(null)", "(null)", "(null)"},
        {"a code as wide as 2^32", R"({"code":4294967296,"data":{}})", nullptr, 0, false, "(null)", "(null)",
         "(null)"},
    };
    engine::AutoreleasePool pool;
    OVSocialParamOnlineConfig* param = OVSocialParamOnlineConfig::create();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts as null for each row, so a good reply also proves that the parser wrote no error.
        OVSocialError* error = nullptr;
        OVSocialResponse* r = OVSocialParser::parser(c.body, param, &error);
        if (c.error) {
            EXPECT_EQ(r, nullptr);
            ASSERT_NE(error, nullptr);
            EXPECT_EQ(error->getCode(), 1);
            EXPECT_EQ(text(error->getErrMsg()), c.error);
            // There is no response in these rows, and the checks below would dereference it.
            continue;
        }
        ASSERT_EQ(error, nullptr);
        auto* res = engine::objectCast<OVSocialResOnlineConfig>(r);
        ASSERT_NE(res, nullptr);
        EXPECT_EQ(res->getSocialError()->getCode(), c.code);
        EXPECT_EQ(res->isSuccess(), c.success);
        OVSocialOnlineConfig* config = res->getOnlineConfig();
        EXPECT_EQ(text(config->getInterstitialAdConfig()), c.interstitial);
        EXPECT_EQ(text(config->getVideoAdPriority()), c.priority);
        EXPECT_EQ(text(config->getVideoAdPlatformEnable()), c.enable);
    }
    // A null body is told apart from an unreadable one by its own message.
    OVSocialError* error = nullptr;
    EXPECT_EQ(OVSocialParser::parser(nullptr, param, &error), nullptr);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(text(error->getErrMsg()), "Parser null param");
}

// Updating from null, or from a record built without data, must leave the values alone. A record
// built from real configs is taken whole: the reply names only VideoAdPriority, yet the
// interstitial text changes too, from "1-5_2-4" to "0".
TEST(OVSocialOnlineConfigTest, AnErrorReplyWipesNothing) {
    engine::AutoreleasePool pool;
    OVSocialOnlineConfig* kept = OVSocialOnlineConfig::create();
    // create() without arguments fills in the built-in values expected below, whereas
    // create(nullptr) builds a record from absent data. The two must not be swapped.
    OVSocialOnlineConfig* empty = OVSocialOnlineConfig::create(nullptr);
    kept->updateConfig(empty);
    kept->updateConfig(nullptr);
    EXPECT_EQ(text(kept->getInterstitialAdConfig()), "1-5_2-4");
    EXPECT_EQ(text(kept->getVideoAdPriority()), "6-10-3_5-9-2_2-8-1");
    EXPECT_EQ(text(kept->getVideoAdPlatformEnable()), "0");

    // The dictionary passed to create() is the reply's data object, so the settings sit one level
    // down, under configs.
    auto* data = parseObject(R"({"configs":{"VideoAdPriority":"5-9-9"}})");
    kept->updateConfig(OVSocialOnlineConfig::create(data));
    EXPECT_EQ(text(kept->getVideoAdPriority()), "5-9-9");
    EXPECT_EQ(text(kept->getInterstitialAdConfig()), "0"); // a missing reply key reads "0"
}

// Pins the stored form. Keys are compared by spelling and order, and the spelling is uneven:
// VideoAdPriority starts with a capital, the other two do not.
TEST(OVSocialOnlineConfigTest, CodesSetFieldsAndDecodesMissingOnesWithTheirDefaults) {
    engine::AutoreleasePool pool;
    OVSocialOnlineConfig* config = OVSocialOnlineConfig::create();
    OVCoder* coder = OVCoder::create();
    config->encodeWithCoder(coder);
    std::vector<std::string> keys;
    for (const auto& k : coder->getEncodeDic()->keys())
        keys.push_back(k.strKey());
    EXPECT_EQ(keys,
              (std::vector<std::string>{"interstitialAdConfig", "VideoAdPriority", "videoAdPlatformEnable"}));

    OVSocialOnlineConfig* read = OVSocialOnlineConfig::create();
    // Decoding replaces what create() had filled in. From an empty coder only the video priority
    // falls back to a default; the other two fields become null.
    read->initWithCoder(OVCoder::create());
    EXPECT_EQ(read->getInterstitialAdConfig(), nullptr);
    EXPECT_EQ(text(read->getVideoAdPriority()), "6-10-3_5-9-2_2-8-1");
    EXPECT_EQ(read->getVideoAdPlatformEnable(), nullptr);
    // Decoding the same object again from a filled coder brings the values back, so the nulls from
    // the first pass do not stick.
    read->initWithCoder(coder);
    EXPECT_EQ(text(read->getInterstitialAdConfig()), "1-5_2-4");
}

// A delegate that keeps how the request ended.
struct Outcome : OVSocialRequestDelegate {
    // Set by both callbacks, so waiting ends on failure as well as on success. It is a plain bool,
    // which relies on the callbacks running inside runPending on the waiting thread.
    bool done = false;
    // Copied as text, so it stays readable after the error object is gone.
    std::string error;
    // Held by a Ref because pumpUntil drains the autorelease pool in the same round that delivers
    // the reply; a bare pointer could be dangling by the time the test reads it.
    engine::Ref<OVSocialResponse> response;
    void socialRequestDidFail(OVSocialRequest*, OVSocialError* e) override {
        done = true;
        error = text(e->getErrMsg());
    }
    void socialRequestDidFinish(OVSocialRequest*, OVSocialResponse* r) override {
        done = true;
        response = r;
    }
};

// Runs engine-thread work until the delegate hears back (bounded, so a lost reply fails instead of hanging).
void pumpUntil(const Outcome& o) {
    // At most 2000 rounds of 5 milliseconds, so about ten seconds before giving up. The caller
    // must check done afterwards, since the loop also ends when nothing came.
    for (int i = 0; i < 2000 && !o.done; ++i) {
        engine::EngineThreadQueue::getInstance()->runPending();
        // Releases what each round left in the pool, so anything needed afterwards must be owned
        // by the delegate.
        engine::AutoreleasePool::drainCurrent();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// All rows use one server and one path, with the route set again before each request. The "oops"
// row would fail in the parser too, so its text "Request Failed" shows that the status is judged
// before the body is parsed.
TEST(OVSocialRequestTest, WholeRequestsAgainstALocalServer) {
    testsupport::LoopbackHttpServer server;
    ASSERT_TRUE(server.isRunning());
    struct Case {
        const char* what;
        int status;
        const char* body;
        const char* error;
    };
    const Case cases[] = {
        {"good reply", 200,
         R"({"code":0,"errMsg":"ok","data":{"configs":{"InterstitialAdConfig":"1-9","VideoAdPriority":"5-1-1","VideoAdPlatformEnable":"6-0"}}})",
         nullptr},
        {"server error", 500, "oops", "Request Failed"},
        {"garbage", 200, "not json at all", "Parser string to Dictionary failed!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::AutoreleasePool pool;
        server.route("/config", testsupport::LoopbackHttpServer::Reply::withStatus(c.status, c.body));
        Outcome outcome;
        OVSocialRequest* request = OVSocialRequest::create(OVSocialParamOnlineConfig::create());
        // The delegate and the address are both set before start(), so the request cannot finish
        // without someone to tell.
        request->setDelegate(&outcome);
        request->setUrl(server.url("/config").c_str());
        EXPECT_EQ(request->getRequestType(), 50010);
        request->start();
        pumpUntil(outcome);
        ASSERT_TRUE(outcome.done);
        if (c.error) {
            EXPECT_EQ(outcome.error, c.error);
            continue;
        }
        auto* res = engine::objectCast<OVSocialResOnlineConfig>(outcome.response.get());
        ASSERT_NE(res, nullptr);
        EXPECT_TRUE(res->isSuccess());
        EXPECT_EQ(text(res->getOnlineConfig()->getInterstitialAdConfig()), "1-9");
        EXPECT_EQ(text(res->getOnlineConfig()->getVideoAdPlatformEnable()), "6-0");
    }
    const auto received = server.received();
    // One request per row: a failed one is not sent again.
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[0].method, "POST");
    const std::string& body = received[0].body;
    ASSERT_EQ(body.rfind("jsonStr=", 0), 0u);
    auto* sent = parseObject(percentDecode(body.substr(8)));
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(text(sent->objectForKeyAs<engine::EngineString>("msgId")), "50010");
}

// Without parameters there is no type to report, so 0 is returned, and start() must leave no work
// behind. The count covers the shared queue, so work left over from elsewhere would fail this
// check as well.
TEST(OVSocialRequestTest, ARequestWithoutParametersSendsNothing) {
    engine::AutoreleasePool pool;
    OVSocialRequest* request = OVSocialRequest::create(nullptr);
    EXPECT_EQ(request->getRequestType(), 0);
    request->start();
    EXPECT_EQ(engine::EngineThreadQueue::getInstance()->pendingCount(), 0u);
}

} // namespace
