#pragma once
// The server-time service as the monkey plays it: the date kit's three
// endpoints point at a loopback server whose replies wait until the monkey
// says what the next one is (a good time, a time off by hours, garbage of
// several kinds, a failed status, a closed connection). While nothing is said
// the request stays on its way, as a slow network keeps it; a request held
// for many steps and then failed is the monkey's time-out. Every delivery
// returns once the date kit has taken the reply, so a run replays exactly.
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "tests/engine/support/LoopbackHttpServer.h"
#include "tests/engine/support/TempDir.h"

namespace monkeytest {

class MonkeyServerTime {
  public:
    using Reply = testsupport::LoopbackHttpServer::Reply;

    MonkeyServerTime();
    ~MonkeyServerTime();
    MonkeyServerTime(const MonkeyServerTime&) = delete;
    MonkeyServerTime& operator=(const MonkeyServerTime&) = delete;

    bool isRunning() const;
    // The date kit has a request on its way.
    static bool loading();
    // Hands one reply to the waiting request and runs the engine thread's queue until the
    // date kit has taken it (the chain ended or its next endpoint is waiting).
    void deliver(Reply reply);
    // Replies delivered so far.
    int delivered() const { return delivered_; }

  private:
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<Reply> replies_;
    int waiting_ = 0; // requests blocked for a reply
    bool stopping_ = false;
    int delivered_ = 0;
    std::unique_ptr<testsupport::LoopbackHttpServer> server_;
    std::vector<std::unique_ptr<testsupport::ScopedEnv>> env_;
};

} // namespace monkeytest
