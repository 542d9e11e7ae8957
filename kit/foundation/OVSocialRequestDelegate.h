#pragma once
// Told how an online-service request ended. Not retained by the request.
namespace orvantis {

class OVSocialError;
class OVSocialRequest;
class OVSocialResponse;

class OVSocialRequestDelegate {
  public:
    virtual void socialRequestDidFail(OVSocialRequest* request, OVSocialError* error) = 0;
    virtual void socialRequestDidFinish(OVSocialRequest* request, OVSocialResponse* response) = 0;

  protected:
    ~OVSocialRequestDelegate() = default;
};

} // namespace orvantis
