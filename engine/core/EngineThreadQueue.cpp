/*
 * Collects functions under a mutex and runs them in batches on the thread that calls runPending.
 */
#include "engine/core/EngineThreadQueue.h"

namespace engine {

EngineThreadQueue* EngineThreadQueue::getInstance() {
    static EngineThreadQueue queue;
    return &queue;
}

void EngineThreadQueue::post(std::function<void()> fn) {
    if (!fn) return;
    std::lock_guard<std::mutex> lock(mutex_);
    pending_.push_back(std::move(fn));
}

std::size_t EngineThreadQueue::runPending() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (pending_.empty()) return 0;
        // The swap takes the whole batch under the lock, and the functions run after its release,
        // so one of them can call post() without deadlocking.
        running_.swap(pending_);
    }
    std::size_t n = running_.size();
    for (auto& fn : running_)
        fn();
    running_.clear();
    return n;
}

std::size_t EngineThreadQueue::pendingCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return pending_.size();
}

void EngineThreadQueue::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    // A batch already swapped into running_ is not affected.
    pending_.clear();
}

} // namespace engine
