#pragma once
// A parsed reply of the online service: its code and message.
#include "engine/base/EngineDictionary.h"
#include "kit/foundation/OVSocialError.h"

namespace orvantis {

class OVSocialResponse : public engine::EngineObject {
  public:
    // The code the service sends with a successful reply.
    static constexpr int kSuccessCode = 0;

    static OVSocialResponse* create();
    // "code" (0 when absent) and "errMsg" (its text, an integer's decimal text, "0" when absent).
    static OVSocialResponse* create(engine::EngineDictionary* reply);
    bool init() { return true; }
    bool initWithReply(engine::EngineDictionary* reply);

    OVSocialError* getSocialError() const { return error_.get(); }
    // Only a numeric code equal to the service's success code counts as success: a reply
    // without a code, or with null, a text or true/false there, is not one.
    bool isSuccess() const { return error_ && numericCode_ && error_->getCode() == kSuccessCode; }

  private:
    engine::Ref<OVSocialError> error_;
    bool numericCode_ = false; // "code" is a whole number within the int range
};

} // namespace orvantis
