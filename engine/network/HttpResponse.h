#pragma once
// The outcome of an HttpRequest. Succeeded means the exchange completed with a
// 2xx status; network errors, time-outs, oversized bodies and other statuses
// are failures (the status code is still reported when one arrived).
#include <string>
#include <vector>

#include "engine/base/EngineObject.h"
#include "engine/network/HttpRequest.h"

namespace engine {

class HttpResponse : public EngineObject {
  public:
    static HttpResponse* create(HttpRequest* request);
    bool init(HttpRequest* request) {
        request_ = request;
        return true;
    }

    HttpRequest* getHttpRequest() const { return request_.get(); }
    bool isSucceed() const { return succeeded_; }
    long getResponseCode() const { return responseCode_; }
    const std::vector<char>& getResponseData() const { return data_; }
    std::string getResponseDataString() const { return std::string(data_.begin(), data_.end()); }
    // Why it failed ("" on success): the network error, or "HTTP status N".
    const std::string& getErrorBuffer() const { return error_; }

    void setSucceed(bool ok) { succeeded_ = ok; }
    void setResponseCode(long code) { responseCode_ = code; }
    void setResponseData(std::vector<char> data) { data_ = std::move(data); }
    void setErrorBuffer(const std::string& error) { error_ = error; }

  private:
    Ref<HttpRequest> request_;
    bool succeeded_ = false;
    long responseCode_ = 0;
    std::vector<char> data_;
    std::string error_;
};

} // namespace engine
