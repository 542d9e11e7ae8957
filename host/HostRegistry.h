#pragma once
// The host implementation in use. Until one is installed the host has no
// methods at all, so every call gives its neutral answer.
#include "host/HostBridge.h"

namespace host {

class HostRegistry {
  public:
    // The installed host, or the empty one. Never null.
    static HostBridge* current();
    // Not owned: the caller keeps it alive while installed. Null installs the empty host.
    static void install(HostBridge* bridge);
    static bool hasInstalledHost();
};

// Installs a host for a scope and puts the previous one back (tests).
class ScopedHost {
  public:
    explicit ScopedHost(HostBridge* bridge);
    ~ScopedHost();
    ScopedHost(const ScopedHost&) = delete;
    ScopedHost& operator=(const ScopedHost&) = delete;

  private:
    HostBridge* previous_;
};

} // namespace host
