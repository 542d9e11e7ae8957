#pragma once
// One form POST to the online service; the reply reaches the delegate on the
// engine thread. The HTTP request keeps this object alive until then.
#include "engine/base/EngineString.h"
#include "kit/foundation/OVSocialParamBase.h"
#include "kit/foundation/OVSocialRequestDelegate.h"

namespace engine {
class HttpClient;
class HttpResponse;
} // namespace engine

namespace orvantis {

class OVSocialRequest : public engine::EngineObject {
  public:
    static constexpr int kConnectTimeoutSeconds = 15;

    static OVSocialRequest* create(OVSocialParamBase* param);
    bool init() { return true; }

    void setDelegate(OVSocialRequestDelegate* delegate) { delegate_ = delegate; }
    OVSocialParamBase* getParam() const { return param_.get(); }
    engine::EngineString* getUrl() const { return url_.get(); }
    void setUrl(const char* url) { url_ = url ? engine::EngineString::create(url) : nullptr; }
    int getRequestType() const { return param_ ? param_->getType() : 0; }

    // Posts "jsonStr=<request JSON, percent-encoded>" to the URL, or to the
    // configured endpoint without one. Nothing happens without parameters.
    void start();
    void requestCompleted(engine::HttpClient* client, engine::HttpResponse* response);

    // The form body for a request JSON.
    static std::string formBody(std::string_view json);

  private:
    void fail(int code, const char* message);

    engine::Ref<OVSocialParamBase> param_;
    OVSocialRequestDelegate* delegate_ = nullptr;
    engine::Ref<engine::EngineString> url_;
};

} // namespace orvantis
