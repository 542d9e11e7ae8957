#pragma once
// The host's share reports; inactive on this platform.
#include "kit/bridge/OVShareKitHelper.h"

namespace orvantis {

class OVShareKitCallback {
  public:
    static void didShare(OVShareKitPlatform platform);
    static void didShareFailed(OVShareKitPlatform platform, const char* message);
};

} // namespace orvantis
