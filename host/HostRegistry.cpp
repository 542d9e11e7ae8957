/*
 * Holds the process's current host in one atomic pointer, where null stands for a built-in host
 * without methods. Readers get that fallback in place of null, so they can call through the result
 * unchecked.
 */
#include "host/HostRegistry.h"

#include <atomic>

namespace host {

HostBridge::~HostBridge() = default;

namespace {

class EmptyHost final : public HostBridge {
  public:
    bool hasMethod(std::string_view, std::string_view, std::string_view) override { return false; }
    HostValue callStatic(std::string_view, std::string_view, std::string_view,
                         std::span<const HostValue>) override {
        return {};
    }
};

EmptyHost& emptyHost() {
    static EmptyHost h;
    return h;
}

std::atomic<HostBridge*>& slot() {
    static std::atomic<HostBridge*> s{nullptr};
    return s;
}

} // namespace

HostBridge* HostRegistry::current() {
    HostBridge* b = slot().load(std::memory_order_acquire);
    return b ? b : &emptyHost();
}

HostBridge* HostRegistry::install(HostBridge* bridge) {
    // Release publishes the bridge's prior setup to threads that load it with acquire; the
    // returned pointer, even null, can be installed again.
    return slot().exchange(bridge, std::memory_order_acq_rel);
}

bool HostRegistry::hasInstalledHost() {
    return slot().load(std::memory_order_acquire) != nullptr;
}

} // namespace host
