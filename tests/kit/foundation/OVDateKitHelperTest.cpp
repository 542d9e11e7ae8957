/*
 * Runs the server time request against a local HTTP server and checks which endpoints are asked,
 * in what order, and how the chain ends. The fixture sets three addresses through the environment,
 * starts a request and pumps the engine queue until the helper is idle. Observers write each
 * notification into a log that the tests compare. The helper is one shared object that drops
 * requests while busy, so every chain must finish before the next begins. A separate test feeds
 * reply texts straight to the parser.
 */
#include "kit/foundation/OVDateKitHelper.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/NotificationCenter.h"
#include "engine/core/EngineThreadQueue.h"
#include "kit/foundation/OVConfig.h"
#include "tests/engine/support/LoopbackHttpServer.h"
#include "tests/engine/support/TempDir.h"

using orvantis::OVDate;
using orvantis::OVDateKitHelper;
using testsupport::LoopbackHttpServer;
using Reply = LoopbackHttpServer::Reply;

namespace {

// Points the three endpoints at the loopback server and records the
// notifications, with the thread each one arrived on.
class OVDateKitHelperTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server_.isRunning());
        server_.route("/good", Reply::ok("{\"other\":[1,2],\"servertimestamp\":1700000000123}"));
        server_.route("/good2", Reply::ok("{\"servertimestamp\":1600000000000}"));
        server_.route("/slow", Reply::delayed(4.0, "{\"servertimestamp\":1}")); // past the 1 s time-out
        server_.route("/garbage", Reply::garbage());
        server_.route("/closed", Reply::closed());
        server_.route("/text", Reply::ok("servertimestamp=1700000000000"));
        server_.route("/string", Reply::ok("{\"servertimestamp\":\"1700000000000\"}"));
        server_.route("/array", Reply::ok("[{\"servertimestamp\":1700000000000}]"));
        server_.route("/status", Reply::withStatus(500, "{\"servertimestamp\":1700000000000}"));
        server_.route("/huge", Reply::ok("{\"servertimestamp\":1e400}"));
        server_.route("/bool", Reply::ok("{\"servertimestamp\":true}"));
        // The length is given because the text contains a NUL, where a plain literal would be cut:
        // 33 characters of JSON, the NUL and 7 more make 41. The chain is expected to accept the
        // JSON before the NUL.
        server_.route("/nul", Reply::ok(std::string("{\"servertimestamp\":1500000000000}\0garbage", 41)));
        auto* center = engine::NotificationCenter::getInstance();
        center->addObserver(
            this, orvantis::kNotificationOVDateKitDidLoadServerTime, [this](engine::EngineObject* o) {
                auto* date = engine::objectCast<OVDate>(o);
                // std::to_string prints six decimals, so 1700000000123 ms is logged as "ok
                // 1700000000.123000".
                log_.push_back(date ? "ok " + std::to_string(date->getSecondsSince1970()) : "ok null");
                // The old value is kept in the condition, so a single notification on another
                // thread leaves the flag false for good.
                onEngineThread_ = onEngineThread_ && std::this_thread::get_id() == engineThread_;
            });
        center->addObserver(
            this, orvantis::kNotificationOVDateKitLoadServerTimeFailed, [this](engine::EngineObject* o) {
                log_.push_back(o ? "failed with object" : "failed");
                onEngineThread_ = onEngineThread_ && std::this_thread::get_id() == engineThread_;
            });
    }
    void TearDown() override {
        // The observers capture this and must be gone before the fixture is destroyed.
        engine::NotificationCenter::getInstance()->removeAllObservers(this);
        // The overrides have to be dropped before the reload, or the loopback addresses would be
        // read in again.
        env_.clear();
        orvantis::OVConfig::reload();
    }

    void endpoints(const std::string& a, const std::string& b, const std::string& c) {
        // Old overrides are destroyed before new ones are made, so their clean-up cannot touch the
        // new values.
        env_.clear();
        const std::string urls[3] = {a, b, c};
        const char* names[3] = {"BRILLAMOND_DATE_SERVER_TIME_URL1", "BRILLAMOND_DATE_SERVER_TIME_URL2",
                                "BRILLAMOND_DATE_SERVER_TIME_URL3"};
        for (int i = 0; i < 3; ++i) {
            // A full address is used as it is; anything else is taken as a path on the loopback
            // server.
            std::string url = urls[i].rfind("http", 0) == 0 ? urls[i] : server_.url(urls[i]);
            env_.push_back(std::make_unique<testsupport::ScopedEnv>(names[i], url.c_str()));
        }
        orvantis::OVConfig::reload();
    }

    // Runs the engine thread's queue until the chain is over (bounded).
    void runChain(OVDateKitHelper* helper) {
        // At most 3000 turns of 5 ms, so about 15 seconds of waiting. A chain that never ends
        // shows up as a failed idle check in the test instead of a hang.
        for (int i = 0; i < 3000 && helper->isLoadingServerTime(); ++i) {
            // The test's thread acts as the engine thread: work queued for that thread runs only
            // when it is pumped here.
            engine::EngineThreadQueue::getInstance()->runPending();
            engine::AutoreleasePool::drainCurrent();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // One more pass after the chain is idle, so a late extra notification would still land in
        // the log.
        engine::EngineThreadQueue::getInstance()->runPending();
    }

    std::vector<std::string> asked() const {
        std::vector<std::string> paths;
        // The server's record covers the whole test, so a caller with several chains has to skip
        // the paths it has already counted.
        for (const auto& r : server_.received())
            paths.push_back(r.target);
        return paths;
    }

    LoopbackHttpServer server_;
    std::vector<std::unique_ptr<testsupport::ScopedEnv>> env_;
    std::vector<std::string> log_;
    // Taken while the fixture is built, on the same thread that later runs the test and pumps the
    // queue.
    std::thread::id engineThread_ = std::this_thread::get_id();
    bool onEngineThread_ = true;
};

} // namespace

TEST_F(OVDateKitHelperTest, EndpointChainsEndWithExactlyOneNotification) {
    const std::string refused =
        "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::refusedPort()) + "/t";
    // Success stops the chain, so later endpoints are not asked; a time-out, bad body, error
    // status or closed connection moves it on. A refused address is tried too but never reaches
    // this server, so {refused, refused, /good} lists only "/good".
    struct Case {
        const char* a;
        const char* b;
        const char* c;
        std::vector<std::string> asked; // paths the server saw, in order
        std::string outcome;
    } cases[] = {
        {"/good", "/garbage", "/garbage", {"/good"}, "ok 1700000000.123000"},
        {"/slow", "/good2", "/garbage", {"/slow", "/good2"}, "ok 1600000000.000000"},
        {"/garbage", "/slow", "/good", {"/garbage", "/slow", "/good"}, "ok 1700000000.123000"},
        {"/string", "/array", "/nul", {"/string", "/array", "/nul"}, "ok 1500000000.000000"},
        {"/text", "/status", "/closed", {"/text", "/status", "/closed"}, "failed"},
        {"/slow", "/garbage", "/missing", {"/slow", "/garbage", "/missing"}, "failed"},
        {"refused", "refused", "/good", {"/good"}, "ok 1700000000.123000"},
        {"/huge", "/bool", "/good", {"/huge", "/bool", "/good"}, "ok 1700000000.123000"},
    };
    OVDateKitHelper* helper = OVDateKitHelper::sharedDateKitHelper();
    std::size_t seen = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " " + c.b + " " + c.c);
        auto pick = [&](const char* p) { return std::string(p) == "refused" ? refused : std::string(p); };
        endpoints(pick(c.a), pick(c.b), pick(c.c));
        log_.clear();
        helper->requestServerTime(1.0f);
        // The busy state must be set by the call itself, as runChain would otherwise stop at once.
        EXPECT_TRUE(helper->isLoadingServerTime());
        runChain(helper);
        EXPECT_FALSE(helper->isLoadingServerTime());
        // Comparing with a one-element list checks both the outcome and that there was exactly one
        // notification.
        EXPECT_EQ(log_, std::vector<std::string>{c.outcome});
        std::vector<std::string> all = asked();
        // Only the paths added by this case are compared. The first case adds one, so the second
        // starts at index 1 and its two paths bring seen to 3.
        EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(seen), all.end()), c.asked);
        seen = all.size();
    }
    EXPECT_TRUE(onEngineThread_);
}

TEST_F(OVDateKitHelperTest, SecondRequestWhileRunningIsDropped) {
    endpoints("/slow", "/good", "/good");
    OVDateKitHelper* helper = OVDateKitHelper::sharedDateKitHelper();
    helper->requestServerTime(1.0f);
    helper->requestServerTime(30.0f); // neither a second chain nor a new time-out
    // A dropped request must leave the running one untouched. With 30 seconds the 4-second reply
    // of "/slow" would arrive, while with 1 second the chain moves on to "/good".
    EXPECT_FLOAT_EQ(helper->getTimeOut(), 1.0f);
    runChain(helper);
    EXPECT_EQ(log_, std::vector<std::string>{"ok 1700000000.123000"});
    EXPECT_EQ(asked(), (std::vector<std::string>{"/slow", "/good"}));
    // Idle again: a new request starts a new chain.
    helper->requestServerTime(1.0f);
    runChain(helper);
    // The second chain adds one entry to the first one's, so the drop applied only while the
    // helper was busy.
    EXPECT_EQ(log_.size(), 2u);
}

TEST(OVDateKitHelperParse, ReplyTexts) {
    // This test has no fixture, so it supplies its own pool for the objects the parser creates.
    engine::AutoreleasePool pool;
    struct Case {
        const char* text;
        double seconds; // < 0: no date
    } cases[] = {
        {"{\"servertimestamp\":1700000000123}", 1700000000.123},
        {"{\"servertimestamp\":946684800000}", 946684800.0},     // 2000-01-01, the earliest taken
        {"{\"servertimestamp\":4102444799999}", 4102444799.999}, // the last moment before 2100
        // Only a plausible number of milliseconds is a server time: anything else would move
        // the player's timers to a time no clock shows, or beyond what can be saved.
        {"{\"servertimestamp\":946684799999}", -1},
        {"{\"servertimestamp\":4102444800000}", -1},
        {"{\"servertimestamp\":1.5e3}", -1},
        {"{\"servertimestamp\":-2000}", -1},
        {"{\"servertimestamp\":1e300}", -1},
        {"{\"servertimestamp\":1e400}", -1},
        {"{\"servertimestamp\":true}", -1},
        {"{\"servertimestamp\":false}", -1},
        {"{\"servertimestamp\":\"17\"}", -1},
        {"{\"servertimestamp\":null}", -1},
        {"{\"time\":1}", -1},
        {"[1700000000123]", -1},
        {"", -1},
        {"{\"servertimestamp\":17", -1},
    };
    for (const Case& c : cases) {
        // Milliseconds become seconds: 1700000000123 gives 1700000000.123. A number outside the
        // range, such as 1.5e3, and a value of another type both end as null, so callers need only
        // one check.
        OVDate* date = OVDateKitHelper::parseDate(c.text);
        if (c.seconds < 0) {
            EXPECT_EQ(date, nullptr) << c.text;
        } else {
            ASSERT_NE(date, nullptr) << c.text;
            EXPECT_DOUBLE_EQ(date->getSecondsSince1970(), c.seconds) << c.text;
        }
    }
    EXPECT_EQ(OVDateKitHelper::parseDate(nullptr), nullptr);
}
