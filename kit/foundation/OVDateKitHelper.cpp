#include "kit/foundation/OVDateKitHelper.h"

#include <string>

#include "engine/base/EngineDictionary.h"
#include "engine/base/NotificationCenter.h"
#include "engine/network/HttpClient.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "kit/foundation/OVConfig.h"
#include "kit/foundation/OVJSON.h"
#include "kit/foundation/OVNumber.h"

namespace orvantis {

namespace {

// Milliseconds since 1970 of 2000-01-01 and 2100-01-01 (UTC).
constexpr double kEarliestServerTime = 946684800000.0;
constexpr double kLatestServerTime = 4102444800000.0;

constexpr OVConfigKey kEndpoints[3] = {OVConfigKey::kOVDateServerTimeUrl1, OVConfigKey::kOVDateServerTimeUrl2,
                                       OVConfigKey::kOVDateServerTimeUrl3};

} // namespace

OVDateKitHelper* OVDateKitHelper::sharedDateKitHelper() {
    static engine::Ref<OVDateKitHelper> shared(
        engine::createWith<OVDateKitHelper>([](OVDateKitHelper*) { return true; }));
    return shared.get();
}

OVDate* OVDateKitHelper::parseDate(const char* text) {
    if (!text) return nullptr;
    auto* object = engine::objectCast<engine::EngineDictionary>(OVJSON::create()->objectWithString(text));
    auto* stamp = object ? object->objectForKeyAs<OVNumber>("servertimestamp") : nullptr;
    // true and false are numbers of kind bool to the reader, not times.
    if (!stamp || stamp->valueType() == OVNumber::kBool) return nullptr;
    // Only a plausible time is taken (NaN fails too): the profile keeps the offset to the
    // device clock and saves it, so an absurd or infinite one would stay for good.
    const double milliseconds = stamp->doubleValue();
    if (!(milliseconds >= kEarliestServerTime && milliseconds < kLatestServerTime)) return nullptr;
    return OVDate::createWithSecondsSince1970(milliseconds / 1000.0);
}

void OVDateKitHelper::requestServerTime(float timeOut) {
    if (loading_) return;
    timeOut_ = timeOut;
    requestServerTime1();
}

void OVDateKitHelper::send(int n) {
    if (inFlight_[n - 1]) return;
    loading_ = true;
    inFlight_[n - 1] = true;

    engine::HttpClient* client = engine::HttpClient::getInstance();
    client->setTimeoutForConnect(static_cast<int>(timeOut_));
    client->setTimeoutForRead(static_cast<int>(timeOut_));
    engine::HttpRequest* request = engine::HttpRequest::create();
    request->setUrl(OVConfig::get(kEndpoints[n - 1]));
    request->setRequestType(engine::HttpRequest::Type::GET);
    // The helper stays alive until its reply has been handled.
    engine::Ref<OVDateKitHelper> self(this);
    request->setResponseCallback([self, n](engine::HttpClient* c, engine::HttpResponse* r) {
        switch (n) {
        case 1:
            self->requestServerTimeCompleted1(c, r);
            break;
        case 2:
            self->requestServerTimeCompleted2(c, r);
            break;
        default:
            self->requestServerTimeCompleted3(c, r);
            break;
        }
    });
    client->send(request);
}

void OVDateKitHelper::completed(int n, engine::HttpClient*, engine::HttpResponse* response) {
    inFlight_[n - 1] = false;
    if (!loading_) return;
    OVDate* date = nullptr;
    if (response && response->isSucceed()) {
        // The body as text up to its first zero byte.
        std::string body = response->getResponseDataString();
        date = parseDate(body.c_str());
    }
    if (date) {
        loading_ = false;
        engine::NotificationCenter::getInstance()->postNotification(kNotificationOVDateKitDidLoadServerTime,
                                                                    date);
        return;
    }
    if (n < 3) {
        if (n == 1)
            requestServerTime2();
        else
            requestServerTime3();
        return;
    }
    loading_ = false;
    engine::NotificationCenter::getInstance()->postNotification(kNotificationOVDateKitLoadServerTimeFailed);
}

} // namespace orvantis
