#include "engine/base/EngineObject.h"

#include <atomic>
#include <cassert>
#include <cstdio>

#include "engine/base/AutoreleasePool.h"

namespace engine {

namespace {
std::atomic<long> gLive{0};
}

EngineObject::EngineObject() {
    gLive.fetch_add(1, std::memory_order_relaxed);
}
EngineObject::~EngineObject() {
    gLive.fetch_sub(1, std::memory_order_relaxed);
}

long EngineObject::liveObjectCount() {
    return gLive.load(std::memory_order_relaxed);
}

void EngineObject::retain() {
    assert(refCount_ > 0 && "retain of a dead object");
    ++refCount_;
}

void EngineObject::release() {
    assert(refCount_ > 0 && "release of a dead object");
    if (--refCount_ == 0) delete this;
}

EngineObject* EngineObject::autorelease() {
    AutoreleasePool::current().addObject(this);
    return this;
}

} // namespace engine
