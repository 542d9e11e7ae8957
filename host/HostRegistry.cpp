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

void HostRegistry::install(HostBridge* bridge) {
    slot().store(bridge, std::memory_order_release);
}

bool HostRegistry::hasInstalledHost() {
    return slot().load(std::memory_order_acquire) != nullptr;
}

ScopedHost::ScopedHost(HostBridge* bridge) : previous_(slot().load(std::memory_order_acquire)) {
    HostRegistry::install(bridge);
}

ScopedHost::~ScopedHost() {
    HostRegistry::install(previous_);
}

} // namespace host
