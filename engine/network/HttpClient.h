#pragma once
// Sends HttpRequests on one worker thread and delivers each response on the
// engine thread through the engine-thread queue. Only http and https URLs are
// fetched; bodies beyond getMaxBodySize() end as a failure.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"

namespace engine {

class HttpClient {
  public:
    static HttpClient* getInstance();
    // Stops the worker: a transfer in progress is abandoned and no further reply
    // is delivered; the requests are released through the engine-thread queue.
    static void destroyInstance();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Engine thread. The request is retained until its callback has run.
    void send(HttpRequest* request);

    void setTimeoutForConnect(int seconds);
    int getTimeoutForConnect() const;
    // The exchange fails when no data arrives for this long, or when it has
    // taken longer than the connect and read time-outs together.
    void setTimeoutForRead(int seconds);
    int getTimeoutForRead() const;
    void setMaxBodySize(std::size_t bytes);
    std::size_t getMaxBodySize() const;

    static constexpr std::size_t kDefaultMaxBodySize = std::size_t(16) << 20;

  private:
    struct Job;
    HttpClient();
    void run();
    void perform(Job& job);

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::unique_ptr<Job>> queue_;
    std::vector<std::unique_ptr<Job>> abandoned_; // cut short by shutdown
    bool stopping_ = false;
    int connectTimeout_ = 30;
    int readTimeout_ = 60;
    std::size_t maxBodySize_ = kDefaultMaxBodySize;
    std::thread worker_;
};

} // namespace engine
