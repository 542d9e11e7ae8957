/*
 * Sends the request JSON as one form field and reports the outcome to the delegate. start hands
 * the HTTP client a callback that ends in requestCompleted, which checks the transport first, then
 * the parsed reply, and makes at most one delegate call. A reply that parses counts as finished
 * even when the service sent an error code, so the delegate has to look at isSuccess itself.
 */
#include "kit/foundation/OVSocialRequest.h"

#include "engine/network/HttpClient.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "kit/foundation/OVConfig.h"
#include "kit/foundation/OVSocialError.h"
#include "kit/foundation/OVSocialParser.h"

namespace orvantis {

OVSocialRequest* OVSocialRequest::create(OVSocialParamBase* param) {
    return engine::createWith<OVSocialRequest>([&](OVSocialRequest* r) {
        r->param_ = param;
        return true;
    });
}

std::string OVSocialRequest::formBody(std::string_view json) {
    // Form encoding: everything but the unreserved characters, so & + % and = survive.
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string body = "jsonStr=";
    for (char ch : json) {
        // Made unsigned first, because a negative char shifted by 4 would index outside kHex.
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '_' || c == '.' || c == '~') {
            body += ch;
        } else {
            // One byte becomes two hex digits: & is 0x26 and gives %26. A UTF-8 character of two
            // bytes, such as C3 A9, gives %C3%A9.
            body += '%';
            body += kHex[c >> 4];
            body += kHex[c & 0x0F];
        }
    }
    return body;
}

void OVSocialRequest::start() {
    if (!param_) return;
    engine::HttpClient* client = engine::HttpClient::getInstance();
    client->setTimeoutForConnect(kConnectTimeoutSeconds);
    engine::HttpRequest* request = engine::HttpRequest::create();
    if (!request) return;
    request->setRequestType(engine::HttpRequest::Type::POST);
    request->setUrl(url_ ? url_->getString() : OVConfig::get(OVConfigKey::kOnlineConfigUrl));
    if (engine::EngineString* json = param_->getRequestString())
        request->setRequestData(formBody(json->getString()));
    // This reference does not cover the delegate, which is a plain pointer: it must outlive the
    // reply or be cleared with setDelegate(nullptr).
    engine::Ref<OVSocialRequest> self(this);
    request->setResponseCallback(
        [self](engine::HttpClient* c, engine::HttpResponse* r) { self->requestCompleted(c, r); });
    client->send(request);
}

void OVSocialRequest::fail(int code, const char* message) {
    if (delegate_) delegate_->socialRequestDidFail(this, OVSocialError::create(code, message));
}

void OVSocialRequest::requestCompleted(engine::HttpClient*, engine::HttpResponse* response) {
    if (!response) return fail(1, "Response NULL");
    if (!response->isSucceed()) return fail(1, "Request Failed");
    const std::string body = response->getResponseDataString();
    // The parser writes this only when it fails, so it must start as null for the test below.
    OVSocialError* error = nullptr;
    OVSocialResponse* parsed = OVSocialParser::parser(body.c_str(), param_.get(), &error);
    if (error) {
        if (delegate_) delegate_->socialRequestDidFail(this, error);
        return;
    }
    if (!parsed) return fail(1, "Parser Response NULL");
    if (delegate_) delegate_->socialRequestDidFinish(this, parsed);
}

} // namespace orvantis
