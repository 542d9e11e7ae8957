/*
 * Runs HTTP transfers with libcurl on one worker thread and hands the results back through
 * EngineThreadQueue. send() copies a request into a Job and queues it; run() takes jobs in order,
 * perform() fills in their results, and a posted function builds the response, runs the callback
 * and releases the request. mutex_ guards the queue, the settings and stopping_, but is not held
 * during a transfer. On shutdown stopping_ ends the loop and gAbort cuts off a transfer under way.
 */
#include "engine/network/HttpClient.h"

#include <curl/curl.h>

#include <atomic>
#include <cstdio>
#include <string>

#include "engine/core/EngineThreadQueue.h"

namespace engine {

// What the worker needs, copied on the engine thread so that the worker never
// touches reference counts.
struct HttpClient::Job {
    HttpRequest* request = nullptr; // retained by send(), released on the engine thread
    std::string url;
    HttpRequest::Type type = HttpRequest::Type::GET;
    std::vector<char> body;
    std::vector<std::string> headers;
    int connectTimeout = 0;
    int readTimeout = 0;
    std::size_t maxBody = 0;

    // Results.
    bool succeeded = false;
    long code = 0;
    std::vector<char> data;
    std::string error;
    bool tooLarge = false;
};

namespace {

std::unique_ptr<HttpClient>& instanceSlot() {
    static std::unique_ptr<HttpClient> instance;
    return instance;
}

// Set by the thread that destroys the client and polled by the worker inside curl. It carries no
// other data with it, so relaxed loads are enough.
std::atomic<bool> gAbort{false};

struct WriteState {
    std::vector<char>* data;
    std::size_t max;
    bool* tooLarge;
};

std::size_t onWrite(char* ptr, std::size_t size, std::size_t nmemb, void* user) {
    auto* st = static_cast<WriteState*>(user);
    std::size_t n = size * nmemb;
    // Tested before appending, so data never exceeds the limit: with a limit of 10 and 8 bytes
    // held, a block of 4 is refused whole.
    if (st->data->size() + n > st->max) {
        *st->tooLarge = true;
        return 0; // makes curl stop with a write error
    }
    st->data->insert(st->data->end(), ptr, ptr + n);
    return n;
}

// A non-zero result makes curl abort the transfer.
int onProgress(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return gAbort.load(std::memory_order_relaxed) ? 1 : 0;
}

} // namespace

HttpClient* HttpClient::getInstance() {
    // The queue must outlive the client: touch it first so it is destroyed last.
    EngineThreadQueue::getInstance();
    auto& slot = instanceSlot();
    if (!slot) slot.reset(new HttpClient());
    return slot.get();
}

void HttpClient::destroyInstance() {
    instanceSlot().reset();
}

HttpClient::HttpClient() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    gAbort = false;
    worker_ = std::thread([this] { run(); });
}

HttpClient::~HttpClient() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Changed under the mutex so that the worker cannot test its wait condition, miss the
        // change and then sleep through the notification.
        stopping_ = true;
    }
    gAbort = true;
    wake_.notify_all();
    // Once the worker has ended, queue_ and abandoned_ can be read without the lock.
    if (worker_.joinable()) worker_.join();
    gAbort = false;
    // Reference counts belong to the engine thread, which may not be this one.
    auto releaseLater = [](std::unique_ptr<Job>& job) {
        // The posted function captures the plain pointer, because the Job itself is destroyed when
        // the lists are cleared below.
        HttpRequest* request = job->request;
        if (request) EngineThreadQueue::getInstance()->post([request] { request->release(); });
    };
    for (auto& job : queue_)
        releaseLater(job);
    for (auto& job : abandoned_)
        releaseLater(job);
    queue_.clear();
    abandoned_.clear();
}

void HttpClient::setTimeoutForConnect(int seconds) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Zero has a meaning of its own in curl, selecting its default connect time-out, so the
    // smallest value kept is 1.
    connectTimeout_ = seconds > 0 ? seconds : 1;
}
int HttpClient::getTimeoutForConnect() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return connectTimeout_;
}
void HttpClient::setTimeoutForRead(int seconds) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Zero would switch off curl's low-speed check, which perform() sets from this value.
    readTimeout_ = seconds > 0 ? seconds : 1;
}
int HttpClient::getTimeoutForRead() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return readTimeout_;
}
void HttpClient::setMaxBodySize(std::size_t bytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    maxBodySize_ = bytes;
}
std::size_t HttpClient::getMaxBodySize() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return maxBodySize_;
}

void HttpClient::send(HttpRequest* request) {
    if (!request) return;
    auto job = std::make_unique<Job>();
    // Balanced by exactly one release(), either after delivery or from the destructor.
    request->retain();
    job->request = request;
    job->url = request->getUrl();
    job->type = request->getRequestType();
    job->body = request->getRequestData();
    job->headers = request->getHeaders();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The settings are fixed at this point; later changes affect only requests sent
        // afterwards.
        job->connectTimeout = connectTimeout_;
        job->readTimeout = readTimeout_;
        job->maxBody = maxBodySize_;
        queue_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void HttpClient::run() {
    for (;;) {
        std::unique_ptr<Job> job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            // The condition covers spurious wake-ups and jobs queued before the wait began.
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            // Stopping wins over waiting jobs; those stay in queue_ for the destructor to release.
            if (stopping_) return;
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        perform(*job);
        {
            // Checked again because shutdown may have begun during the transfer.
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopping_) { // the engine may be going away: deliver nothing
                abandoned_.push_back(std::move(job));
                return;
            }
        }
        // A shared_ptr keeps the lambda copyable, which a captured unique_ptr would not.
        std::shared_ptr<Job> done(std::move(job));
        EngineThreadQueue::getInstance()->post([done] {
            HttpRequest* request = done->request;
            HttpResponse* response = HttpResponse::create(request);
            if (response) {
                response->setSucceed(done->succeeded);
                response->setResponseCode(done->code);
                response->setResponseData(std::move(done->data));
                response->setErrorBuffer(done->error);
                // Read from the slot rather than through getInstance(), which would start a new
                // client if this one has been destroyed. The callback may therefore receive a null
                // client.
                HttpClient* client = instanceSlot().get();
                if (request->getCallback()) request->getCallback()(client, response);
            }
            // Comes last, as the callback is read from the request, and also runs when no response
            // could be created.
            request->release();
        });
    }
}

void HttpClient::perform(Job& job) {
    std::string scheme = job.url.substr(0, job.url.find(':'));
    for (char& c : scheme)
        c = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (scheme != "http" && scheme != "https") {
        job.error = "unsupported URL: " + job.url;
        return;
    }
    CURL* curl = curl_easy_init();
    if (!curl) {
        job.error = "cannot start a transfer";
        return;
    }
    char errorBuf[CURL_ERROR_SIZE] = {0};
    WriteState ws{&job.data, job.maxBody, &job.tooLarge};
    curl_slist* headers = nullptr;
    for (const auto& h : job.headers)
        headers = curl_slist_append(headers, h.c_str());

    curl_easy_setopt(curl, CURLOPT_URL, job.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirect targets never pass the scheme test above, so curl has to apply the same
    // restriction.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    // Keeps curl from using signals for time-outs, which does not suit a program with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(job.connectTimeout));
    // Limits the whole exchange, body included: the defaults of 30 and 60 allow 90 seconds.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, long(job.connectTimeout + job.readTimeout));
    // A peer that stops sending for the read time-out is given up on.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, long(job.readTimeout));
    // Lets curl refuse early when the server announces too large a size; onWrite() catches bodies
    // whose size was not announced.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(job.maxBody));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onWrite);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &ws);
    // Progress calls are off by default. Without them onProgress() would not see gAbort, and the
    // destructor's join would wait for the transfer to finish.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuf);
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    if (headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    if (job.type == HttpRequest::Type::POST) {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        // An explicit size lets the body contain zero bytes. Curl does not copy the data given
        // below, so job.body must stay unchanged until the transfer ends.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(job.body.size()));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, job.body.empty() ? "" : job.body.data());
    }

    CURLcode rc = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &job.code);
    if (rc == CURLE_FILESIZE_EXCEEDED) job.tooLarge = true;
    // Tested before rc, since a refusal by onWrite() also shows up there as a plain write error.
    // The partial body is dropped.
    if (job.tooLarge) {
        job.error = "response body larger than " + std::to_string(job.maxBody) + " bytes";
        job.data.clear();
        job.data.shrink_to_fit();
    } else if (rc != CURLE_OK) {
        job.error = errorBuf[0] ? errorBuf : curl_easy_strerror(rc);
    } else if (job.code < 200 || job.code > 299) {
        // The body is kept here: a 404 is delivered as a failure together with the page the server
        // sent.
        job.error = "HTTP status " + std::to_string(job.code);
    } else {
        job.succeeded = true;
    }
    // Curl uses the header list without copying it, so it can be freed only after the transfer.
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
}

} // namespace engine
