#pragma once
// Turns a reply body into the response of its request type.
#include "kit/foundation/OVSocialError.h"
#include "kit/foundation/OVSocialParamBase.h"
#include "kit/foundation/OVSocialResponse.h"

namespace orvantis {

class OVSocialParser {
  public:
    // An OVSocialResOnlineConfig for the online configuration, else an
    // OVSocialResponse; null with *error set (autoreleased) on failure.
    static OVSocialResponse* parser(const char* text, OVSocialParamBase* param, OVSocialError** error);
};

} // namespace orvantis
