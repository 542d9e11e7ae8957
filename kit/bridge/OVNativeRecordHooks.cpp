/*
 * Keeps one process-wide pointer to the installed record hooks and falls back to a do-nothing
 * instance, so callers can use current() without a null check.
 */
#include "kit/bridge/OVNativeRecordHooks.h"

#include <utility>

namespace orvantis {

namespace {
OVNativeRecordHooks* gInstalled = nullptr;
}

OVNativeRecordHooks::~OVNativeRecordHooks() = default;

OVNativeRecordHooks* OVNativeRecordHooks::current() {
    static OVNativeRecordHooks neutral;
    return gInstalled ? gInstalled : &neutral;
}

OVNativeRecordHooks* OVNativeRecordHooks::install(OVNativeRecordHooks* hooks) {
    // Gives null if the neutral hooks were in force; passing the result back to install() restores
    // the earlier state.
    return std::exchange(gInstalled, hooks);
}

} // namespace orvantis
