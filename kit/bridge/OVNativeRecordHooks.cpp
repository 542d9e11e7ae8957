#include "kit/bridge/OVNativeRecordHooks.h"

namespace orvantis {

namespace {
OVNativeRecordHooks* gInstalled = nullptr;
}

OVNativeRecordHooks::~OVNativeRecordHooks() = default;

OVNativeRecordHooks* OVNativeRecordHooks::current() {
    static OVNativeRecordHooks neutral;
    return gInstalled ? gInstalled : &neutral;
}

void OVNativeRecordHooks::install(OVNativeRecordHooks* hooks) {
    gInstalled = hooks;
}

} // namespace orvantis
