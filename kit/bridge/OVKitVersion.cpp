/*
 * Hands out one fixed version string; the literal has static storage, so callers must not free it.
 */
#include "kit/bridge/OVKitVersion.h"

namespace orvantis {

extern "C" const char* OVKitVersion() {
    return "OVKit 3.17.2";
}

} // namespace orvantis
