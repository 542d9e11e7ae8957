#include "engine/base/AutoreleasePool.h"

#include "engine/base/EngineObject.h"

namespace engine {

namespace {
// The pool below every other one; it lives for the whole process and stays
// reachable through this pointer, so what it holds at exit is not a leak.
AutoreleasePool* gProcessPool = nullptr;

std::vector<AutoreleasePool*>& poolStack() {
    static std::vector<AutoreleasePool*> stack;
    return stack;
}
} // namespace

AutoreleasePool::AutoreleasePool() {
    objects_.reserve(256);
    poolStack().push_back(this);
}

AutoreleasePool::~AutoreleasePool() {
    drain();
    auto& stack = poolStack();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        if (*it == this) {
            stack.erase(std::next(it).base());
            break;
        }
    }
}

void AutoreleasePool::addObject(EngineObject* obj) {
    if (obj) objects_.push_back(obj);
}

void AutoreleasePool::drain() {
    // Releasing may autorelease more objects into this pool: loop until empty.
    // The two vectors swap so that no allocation happens once warm.
    while (!objects_.empty()) {
        draining_.swap(objects_);
        for (EngineObject* obj : draining_)
            obj->release();
        draining_.clear();
    }
}

AutoreleasePool& AutoreleasePool::current() {
    auto& stack = poolStack();
    if (stack.empty() && !gProcessPool) gProcessPool = new AutoreleasePool();
    return *stack.back();
}

void AutoreleasePool::drainCurrent() {
    current().drain();
}

} // namespace engine
