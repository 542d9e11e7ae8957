#include "engine/base/EngineObject.h"

#include <atomic>
#include <cassert>
#include <cstdio>
#include <mutex>
#include <vector>

#include "engine/base/AutoreleasePool.h"

namespace engine {

namespace {
// Live objects are counted per thread, each counter written by its own thread
// only (no locked instruction on every construction), and summed on demand.
// A counter stays registered after its thread ends: objects made there may
// still be destroyed elsewhere, and the sum stays right.
struct LiveCounter {
    std::atomic<long> count{0};
};
std::mutex gCountersMutex;
std::vector<LiveCounter*>* gCounters = nullptr; // reachable for the life of the process
thread_local LiveCounter* tCounter = nullptr;

LiveCounter* registerCounter() {
    auto* c = new LiveCounter();
    std::lock_guard<std::mutex> lock(gCountersMutex);
    if (!gCounters) gCounters = new std::vector<LiveCounter*>();
    gCounters->push_back(c);
    tCounter = c;
    return c;
}

void addLive(long delta) {
    LiveCounter* c = tCounter;
    if (!c) c = registerCounter();
    c->count.store(c->count.load(std::memory_order_relaxed) + delta, std::memory_order_relaxed);
}
} // namespace

EngineObject::EngineObject() {
    addLive(1);
}
EngineObject::~EngineObject() {
    addLive(-1);
}

long EngineObject::liveObjectCount() {
    std::lock_guard<std::mutex> lock(gCountersMutex);
    long sum = 0;
    if (gCounters)
        for (const LiveCounter* c : *gCounters)
            sum += c->count.load(std::memory_order_relaxed);
    return sum;
}

void EngineObject::makeImmortal() {
    refCount_ = kImmortal;
    addLive(-1); // never destroyed, so never counted
}

EngineObject* EngineObject::autorelease() {
    AutoreleasePool::current().addObject(this);
    return this;
}

} // namespace engine
