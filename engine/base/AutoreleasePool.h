#pragma once
// Autorelease pools: a stack; the director (or a test driver) drains the bottom
// pool at the end of every frame.
#include <vector>

namespace engine {

class EngineObject;

class AutoreleasePool {
  public:
    AutoreleasePool();  // pushes itself on the stack
    ~AutoreleasePool(); // drains and pops
    AutoreleasePool(const AutoreleasePool&) = delete;
    AutoreleasePool& operator=(const AutoreleasePool&) = delete;

    void addObject(EngineObject* obj);
    // Releases everything added so far (and whatever is added while releasing).
    void drain();
    std::size_t size() const { return objects_.size(); }

    // The pool on top of the stack (a process-wide pool is made on first use).
    static AutoreleasePool& current();
    // Drains the current pool: the end-of-frame step.
    static void drainCurrent();

  private:
    std::vector<EngineObject*> objects_;
    std::vector<EngineObject*> draining_;
};

} // namespace engine
