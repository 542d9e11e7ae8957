#pragma once
// The server-time service played by a script. The date kit's three endpoints
// point at a loopback server whose replies wait until the test says what the
// service answers: answer(seconds) lets the next request succeed with that
// server time, fail() lets the whole chain fail. Until then the date kit is
// loading, exactly as while a real request is on its way. The reply reaches
// the engine thread when the script delivers it; no frame is stepped for it.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/EngineThreadQueue.h"
#include "kit/foundation/OVConfig.h"
#include "kit/foundation/OVDateKitHelper.h"
#include "tests/engine/support/LoopbackHttpServer.h"
#include "tests/engine/support/TempDir.h"

namespace rewardstest {

class ScriptedServerTime {
  public:
    using Reply = testsupport::LoopbackHttpServer::Reply;

    ScriptedServerTime() {
        server_ = std::make_unique<testsupport::LoopbackHttpServer>();
        server_->route("/time", [this](const testsupport::LoopbackHttpServer::Received&) {
            std::unique_lock<std::mutex> lock(mutex_);
            ready_.wait(lock, [this] { return stopping_ || !replies_.empty(); });
            if (stopping_) return Reply::closed();
            Reply reply = replies_.front();
            replies_.pop_front();
            return reply;
        });
        const std::string url = server_->url("/time");
        for (const char* name : {"BRILLAMOND_DATE_SERVER_TIME_URL1", "BRILLAMOND_DATE_SERVER_TIME_URL2",
                                 "BRILLAMOND_DATE_SERVER_TIME_URL3"})
            env_.push_back(std::make_unique<testsupport::ScopedEnv>(name, url.c_str()));
        orvantis::OVConfig::reload();
    }
    ~ScriptedServerTime() {
        // The date kit is shared by the whole run: no chain may outlive the script.
        if (loading()) fail();
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        ready_.notify_all();
        server_.reset();
        env_.clear();
        orvantis::OVConfig::reload();
    }
    ScriptedServerTime(const ScriptedServerTime&) = delete;
    ScriptedServerTime& operator=(const ScriptedServerTime&) = delete;

    bool isRunning() const { return server_ && server_->isRunning(); }
    static bool loading() { return orvantis::OVDateKitHelper::sharedDateKitHelper()->isLoadingServerTime(); }

    // A request as start-up or the foreground makes it (ignored by the date kit while one runs).
    void request(float timeOut = 20) {
        orvantis::OVDateKitHelper::sharedDateKitHelper()->requestServerTime(timeOut);
    }
    // The waiting request succeeds with this server time; its notification is posted before this returns.
    void answer(double serverSeconds) {
        push({Reply::ok(
            "{\"servertimestamp\":" + std::to_string(static_cast<long long>(serverSeconds * 1000.0)) + "}")});
        deliver();
    }
    // A whole exchange: a request, answered with this server time.
    void arrive(double serverSeconds) {
        request();
        answer(serverSeconds);
    }
    // Every endpoint fails; the failed notification is posted before this returns.
    void fail() {
        push({Reply::withStatus(500), Reply::withStatus(500), Reply::withStatus(500)});
        deliver();
    }
    // Requests the service has seen.
    std::size_t requestsSeen() const { return server_ ? server_->received().size() : 0; }

  private:
    void push(std::vector<Reply> replies) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            for (Reply& r : replies)
                replies_.push_back(std::move(r));
        }
        ready_.notify_all();
    }
    // Hands the replies to the engine thread until the chain has ended.
    void deliver() {
        for (int i = 0; i < 20000 && loading(); ++i) {
            engine::EngineThreadQueue::getInstance()->runPending();
            if (loading()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        std::lock_guard<std::mutex> lock(mutex_);
        replies_.clear();
    }

    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<Reply> replies_;
    bool stopping_ = false;
    std::unique_ptr<testsupport::LoopbackHttpServer> server_;
    std::vector<std::unique_ptr<testsupport::ScopedEnv>> env_;
};

} // namespace rewardstest
