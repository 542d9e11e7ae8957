#pragma once
// The host implementation in use. Until one is installed the host has no
// methods at all, so every call gives its neutral answer.
#include "engine/base/ScopedInstall.h"
#include "host/HostBridge.h"

namespace host {

class HostRegistry {
  public:
    // The installed host, or the empty one. Never null.
    static HostBridge* current();
    // Not owned: the caller keeps it alive while installed. Null installs the empty host.
    // Answers the host it replaced (null for the empty one).
    static HostBridge* install(HostBridge* bridge);
    static bool hasInstalledHost();
};

// Installs a host for a scope and puts the previous one back (tests).
using ScopedHost = engine::ScopedInstall<&HostRegistry::install>;

} // namespace host
