#pragma once
// The server time: asks up to three configured endpoints in turn (an HTTP GET
// answered by a JSON object with "servertimestamp" in milliseconds) and posts
// exactly one notification per chain on the engine thread:
// "kNotificationOVDateKitDidLoadServerTime" with an OVDate, or
// "kNotificationOVDateKitLoadServerTimeFailed" when the third one fails too.
// The answer is not authenticated; it only protects daily timers against a
// changed device clock.
#include "engine/base/EngineObject.h"
#include "kit/foundation/OVDate.h"

namespace engine {
class HttpClient;
class HttpResponse;
} // namespace engine

namespace orvantis {

inline constexpr const char* kNotificationOVDateKitDidLoadServerTime =
    "kNotificationOVDateKitDidLoadServerTime";
inline constexpr const char* kNotificationOVDateKitLoadServerTimeFailed =
    "kNotificationOVDateKitLoadServerTimeFailed";

class OVDateKitHelper : public engine::EngineObject {
  public:
    static OVDateKitHelper* sharedDateKitHelper();

    // Starts a chain with this time-out (whole seconds are used); ignored,
    // time-out included, while a chain runs. Engine thread.
    void requestServerTime(float timeOut);
    bool isLoadingServerTime() const { return loading_; }
    float getTimeOut() const { return timeOut_; }

    // The date of a reply text: a JSON object whose "servertimestamp" is a
    // number (not true or false) of milliseconds since 1970, from 2000 up to
    // 2100; null otherwise.
    static OVDate* parseDate(const char* text);

  private:
    void requestServerTime1() { send(1); }
    void requestServerTime2() { send(2); }
    void requestServerTime3() { send(3); }
    void requestServerTimeCompleted1(engine::HttpClient* c, engine::HttpResponse* r) { completed(1, c, r); }
    void requestServerTimeCompleted2(engine::HttpClient* c, engine::HttpResponse* r) { completed(2, c, r); }
    void requestServerTimeCompleted3(engine::HttpClient* c, engine::HttpResponse* r) { completed(3, c, r); }
    void send(int n);
    void completed(int n, engine::HttpClient* client, engine::HttpResponse* response);

    bool loading_ = false;
    bool inFlight_[3] = {false, false, false};
    float timeOut_ = 20.0f;
};

} // namespace orvantis
