/*
 * Accepts both share reports and drops them: the bodies are empty, so neither platform nor message
 * is read.
 */
#include "kit/bridge/OVShareKitCallback.h"

namespace orvantis {

void OVShareKitCallback::didShare(OVShareKitPlatform) {}
void OVShareKitCallback::didShareFailed(OVShareKitPlatform, const char*) {}

} // namespace orvantis
