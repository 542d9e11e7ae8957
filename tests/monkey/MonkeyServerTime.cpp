/*
 * Answers the date kit's server-time requests from a loopback server on which each request blocks
 * until a reply is queued. The handler sleeps on ready_, and deliver() queues one reply, wakes it
 * and pumps the engine thread's queue until the reply has been taken. mutex_ guards waiting_,
 * replies_ and stopping_, which both sides touch.
 */
#include "tests/monkey/MonkeyServerTime.h"

#include <chrono>
#include <thread>

#include "engine/core/EngineThreadQueue.h"
#include "kit/foundation/OVConfig.h"
#include "kit/foundation/OVDateKitHelper.h"

namespace monkeytest {

MonkeyServerTime::MonkeyServerTime() {
    server_ = std::make_unique<testsupport::LoopbackHttpServer>();
    server_->route("/time", [this](const testsupport::LoopbackHttpServer::Received&) {
        std::unique_lock<std::mutex> lock(mutex_);
        ++waiting_;
        ready_.wait(lock, [this] { return stopping_ || !replies_.empty(); });
        --waiting_;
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

MonkeyServerTime::~MonkeyServerTime() {
    // The date kit is shared by the whole process: no chain may outlive the service.
    for (int i = 0; i < 3 && loading(); ++i)
        deliver(Reply::withStatus(500));
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the lock, so a handler that has just tested its predicate cannot miss the
        // wake-up below and leave server_.reset() with a blocked request.
        stopping_ = true;
    }
    ready_.notify_all();
    server_.reset();
    env_.clear();
    orvantis::OVConfig::reload();
}

bool MonkeyServerTime::isRunning() const {
    return server_ && server_->isRunning();
}

bool MonkeyServerTime::loading() {
    return orvantis::OVDateKitHelper::sharedDateKitHelper()->isLoadingServerTime();
}

void MonkeyServerTime::deliver(Reply reply) {
    // With no request on its way the reply is dropped and not counted in delivered_.
    if (!loading()) return;
    // The request reaches the server on its own thread: wait until it is there.
    for (int i = 0; i < 20000; ++i) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (waiting_ > 0) break;
        }
        engine::EngineThreadQueue::getInstance()->runPending();
        if (!loading()) return;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        replies_.push_back(std::move(reply));
    }
    ready_.notify_all();
    ++delivered_;
    // Taken: the chain has ended, or the next endpoint's request waits for its own reply.
    for (int i = 0; i < 40000; ++i) {
        engine::EngineThreadQueue::getInstance()->runPending();
        if (!loading()) return;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Both halves are needed: before the handler wakes, waiting_ is positive but the reply
            // is still queued, and just after it wakes, the queue is empty but waiting_ is 0.
            if (replies_.empty() && waiting_ > 0) return;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

} // namespace monkeytest
