/*
 * Runs the HTTP client against a loopback server and checks what reaches the response callback. A
 * request goes from send to a worker thread, and its reply waits in the engine-thread queue until
 * a thread calls runPending. The fetch helper packs that cycle into one blocking call, while the
 * delivery and shutdown tests drive the steps by hand. Client and queue are singletons, so the
 * fixture resets both around each test.
 */
#include "engine/network/HttpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "engine/base/AutoreleasePool.h"
#include "engine/core/EngineThreadQueue.h"
#include "tests/engine/support/LoopbackHttpServer.h"

using namespace engine;
using testsupport::LoopbackHttpServer;
using Reply = LoopbackHttpServer::Reply;

namespace {

// Copy of what the callback saw, so that assertions can run after it has returned. The defaults
// describe a failure with code 0, which fetch returns when no reply came.
struct Outcome {
    bool succeeded = false;
    long code = 0;
    std::string body;
    std::string error;
    std::string tag;
    std::thread::id thread;
    HttpClient* client = nullptr;
};

class HttpClientTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server.isRunning());
        // The client goes first because its shutdown can still put work into the queue; clearing
        // the queue first could leave entries for the next test.
        HttpClient::destroyInstance();
        EngineThreadQueue::getInstance()->clear();
        // Both limits stay far below the point where fetch gives up, so a stalled transfer ends as
        // a client error and not as a missing reply.
        client()->setTimeoutForConnect(5);
        client()->setTimeoutForRead(10);
    }
    void TearDown() override {
        HttpClient::destroyInstance();
        EngineThreadQueue::getInstance()->clear();
    }
    static HttpClient* client() { return HttpClient::getInstance(); }

    // Sends and runs the engine-thread queue (as the frame loop would) until the reply lands.
    // The cap only keeps a broken client from hanging the suite.
    Outcome fetch(const std::string& url, HttpRequest::Type type = HttpRequest::Type::GET,
                  const std::string& body = {}, std::vector<std::string> headers = {}) {
        AutoreleasePool pool;
        // Empty means no reply yet, which a default Outcome could not tell from a failed one.
        std::optional<Outcome> out;
        HttpRequest* req = HttpRequest::create();
        req->setUrl(url);
        req->setRequestType(type);
        req->setRequestData(body);
        req->setHeaders(headers);
        // Built from the URL so that a test can tell that the reply belongs to its own request.
        req->setTag("tag-" + url);
        req->setResponseCallback([&out](HttpClient* c, HttpResponse* r) {
            // The values must follow the order of the fields in Outcome, since aggregate
            // initialisation matches them by position.
            out = Outcome{r->isSucceed(),
                          r->getResponseCode(),
                          r->getResponseDataString(),
                          r->getErrorBuffer(),
                          r->getHttpRequest()->getTag(),
                          std::this_thread::get_id(),
                          c};
        });
        client()->send(req);
        auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (!out && std::chrono::steady_clock::now() < giveUp) {
            // The callback runs inside this call, on the thread that also reads the result, so the
            // captured optional needs no lock.
            EngineThreadQueue::getInstance()->runPending();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // EXPECT and not ASSERT, because a fatal assertion cannot return from a function that has
        // a result.
        EXPECT_TRUE(out.has_value()) << "no reply for " << url;
        return out.value_or(Outcome{});
    }

    LoopbackHttpServer server;
};

TEST_F(HttpClientTest, OutcomesForTheUsualServerBehaviours) {
    server.route("/ok", Reply::ok("hello"));
    server.route("/empty", Reply::withStatus(204));
    server.route("/missing", Reply::withStatus(404, "no such page"));
    server.route("/broken", Reply::withStatus(500, "oops"));
    server.route("/garbage", Reply::garbage());
    server.route("/closed", Reply::closed());
    struct Case {
        std::string url;
        bool succeeded;
        long code;
        std::string body;
    };
    // Success needs a 2xx status: 204 passes with an empty body, while 404 and 500 fail but keep
    // the body the server sent. Code 0 marks the rows where no valid HTTP status arrived. The file
    // URL must fail even on a machine where that file exists.
    const Case cases[] = {
        {server.url("/ok"), true, 200, "hello"},
        {server.url("/ok?x=1&y=2"), true, 200, "hello"},
        {server.url("/empty"), true, 204, ""},
        {server.url("/missing"), false, 404, "no such page"},
        {server.url("/broken"), false, 500, "oops"},
        {server.url("/unrouted"), false, 404, "not found"},
        {server.url("/garbage"), false, 0, ""},
        {server.url("/closed"), false, 0, ""},
        {"http://127.0.0.1:" + std::to_string(LoopbackHttpServer::refusedPort()) + "/", false, 0, ""},
        {"file:///etc/hostname", false, 0, ""},
        {"not a url", false, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        Outcome o = fetch(c.url);
        EXPECT_EQ(o.succeeded, c.succeeded) << o.error;
        EXPECT_EQ(o.code, c.code);
        EXPECT_EQ(o.body, c.body);
        // The error text is empty exactly when the request succeeded, so a 404 with a readable
        // body still carries a message.
        EXPECT_EQ(o.error.empty(), c.succeeded) << "a failure says why";
        EXPECT_EQ(o.tag, "tag-" + c.url);
        EXPECT_EQ(o.client, client());
    }
}

TEST_F(HttpClientTest, PostSendsTheFormBodyAndHeaders) {
    // The handler answers with the method and body it received, so the reply shows the server's
    // view of the request.
    server.route("/submit", LoopbackHttpServer::Handler([](const LoopbackHttpServer::Received& r) {
                     return Reply::ok(r.method + " " + r.body);
                 }));
    Outcome o =
        fetch(server.url("/submit"), HttpRequest::Type::POST, "score=12&name=a%20b", {"X-Game: brillamond"});
    EXPECT_TRUE(o.succeeded) << o.error;
    // The %20 arrives as it was given: the client neither decodes the body nor encodes it again.
    EXPECT_EQ(o.body, "POST score=12&name=a%20b");
    auto seen = server.received();
    // Checked before seen[0] is read, and it also shows that the client sent the request just
    // once.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].target, "/submit");
    EXPECT_EQ(seen[0].body, "score=12&name=a%20b");
    // The header is searched for, because an HTTP client adds headers of its own, such as Host.
    bool sawHeader = false;
    for (const auto& [name, value] : seen[0].headers)
        sawHeader = sawHeader || (name == "X-Game" && value == "brillamond");
    EXPECT_TRUE(sawHeader);
}

TEST_F(HttpClientTest, SlowServerEndsAsATimeOutInsteadOfItsLateReply) {
    // The server would answer with success after a minute; only the read time-out can make this fail.
    server.route("/slow", Reply::delayed(60.0, "too late"));
    // These replace the fixture's limits on this instance only; the next test starts with a new
    // one.
    client()->setTimeoutForConnect(1);
    client()->setTimeoutForRead(1);
    Outcome o = fetch(server.url("/slow"));
    EXPECT_FALSE(o.succeeded);
    EXPECT_EQ(o.code, 0);
    EXPECT_EQ(o.body, "");
    EXPECT_FALSE(o.error.empty());
}

TEST_F(HttpClientTest, BodiesOverTheCapFailWithoutBeingKept) {
    // 50 shifted by 20 bits is 52,428,800 bytes. The second route does not announce its length, so
    // the client can notice the excess only by counting while it reads.
    const std::size_t fifty = std::size_t(50) << 20;
    server.route("/huge", Reply::huge(fifty));
    server.route("/huge-unannounced", Reply::huge(fifty, false));
    for (const char* path : {"/huge", "/huge-unannounced"}) {
        SCOPED_TRACE(path);
        Outcome o = fetch(server.url(path));
        EXPECT_FALSE(o.succeeded);
        EXPECT_TRUE(o.body.empty());
        // The wording tells a refusal at the cap from an ordinary network failure.
        EXPECT_NE(o.error.find("larger than"), std::string::npos) << o.error;
    }
    // The limit is 78,643,200 bytes for both transfers together, while two complete bodies would
    // take 104,857,600.
    EXPECT_LT(server.bytesSent(), fifty + (fifty / 2)) << "the client stopped reading at the cap";
}

TEST_F(HttpClientTest, CapBoundaryIsInclusive) {
    // With this cap 1000 bytes pass and 1001 fail, whether or not the length was announced.
    client()->setMaxBodySize(1000);
    server.route("/at", Reply::ok(std::string(1000, 'a')));
    server.route("/over", Reply::ok(std::string(1001, 'a')));
    server.route("/over-unannounced", Reply::huge(1001, false));
    EXPECT_TRUE(fetch(server.url("/at")).succeeded);
    EXPECT_FALSE(fetch(server.url("/over")).succeeded);
    EXPECT_FALSE(fetch(server.url("/over-unannounced")).succeeded);
}

TEST_F(HttpClientTest, RepliesWaitForTheEngineThreadQueueAndRunOnItsThread) {
    server.route("/ok", Reply::ok("x"));
    AutoreleasePool pool;
    int calls = 0;
    std::thread::id ranOn;
    HttpRequest* req = HttpRequest::create();
    req->setUrl(server.url("/ok"));
    req->setResponseCallback([&](HttpClient*, HttpResponse* r) {
        ++calls;
        ranOn = std::this_thread::get_id();
        EXPECT_TRUE(r->isSucceed());
    });
    // Counted after the request exists. The outer pool still holds the request when the count is
    // repeated, so equal numbers mean that the reply is gone.
    long objectsBefore = EngineObject::liveObjectCount();
    client()->send(req);
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Only watches the queue and does not run it, so the reply stays undelivered until the second
    // thread takes it.
    while (EngineThreadQueue::getInstance()->pendingCount() == 0 && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_EQ(EngineThreadQueue::getInstance()->pendingCount(), 1u);
    EXPECT_EQ(calls, 0) << "nothing is delivered from the worker thread";

    // The thread that runs the queue is the one that gets the reply, whichever it is.
    std::thread engineThread([] {
        // This pool ends with the thread's function, so what the delivery autoreleases there is
        // gone before the objects are counted.
        AutoreleasePool threadPool;
        EngineThreadQueue::getInstance()->runPending();
    });
    // Read before the join, because a joined std::thread reports an empty id.
    std::thread::id engineId = engineThread.get_id();
    // The join also makes the plain variables written by the callback readable here without a
    // lock.
    engineThread.join();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ranOn, engineId);
    EXPECT_EQ(EngineObject::liveObjectCount(), objectsBefore) << "request kept no longer than its reply";
}

TEST_F(HttpClientTest, ShutdownWithATransferInFlightJoinsCleanly) {
    server.route("/slow", Reply::delayed(60.0));
    bool called = false;
    // Taken before the requests are created. Their pool closes with the block below, so afterwards
    // only the client side can keep them alive.
    long objectsBefore = EngineObject::liveObjectCount();
    {
        AutoreleasePool pool;
        for (int i = 0; i < 3; ++i) { // one in flight, two waiting
            HttpRequest* req = HttpRequest::create();
            req->setUrl(server.url("/slow"));
            req->setResponseCallback([&](HttpClient*, HttpResponse*) { called = true; });
            client()->send(req);
        }
    }
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Waits until the server has seen a request; otherwise the shutdown might come before any
    // transfer had begun.
    while (server.received().empty() && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    HttpClient::destroyInstance();
    // Must follow the client's destruction: it runs the releases of the abandoned requests, and
    // without it the object count would stay too high. The callbacks are not called on this path.
    EngineThreadQueue::getInstance()->runPending();
    EXPECT_FALSE(called);
    EXPECT_EQ(EngineObject::liveObjectCount(), objectsBefore)
        << "abandoned requests are released on the engine thread";
}

} // namespace
