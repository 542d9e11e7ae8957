#pragma once
// Functions to run on the engine thread at the next frame. post() may be
// called from any thread; runPending() runs on the engine thread (the director
// calls it once per frame, after the scheduler).
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class EngineThreadQueue {
  public:
    static EngineThreadQueue* getInstance();

    void post(std::function<void()> fn);
    // Runs what was queued before the call; functions queued while running wait for the next call.
    std::size_t runPending();
    std::size_t pendingCount() const;
    void clear();

  private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
    std::vector<std::function<void()>> running_;
};

} // namespace engine
