#pragma once
// Per-frame updates and timers, keyed by target. Each frame runs the updates
// (priority ascending, ties in order of scheduling), then the timers (targets
// in order of first scheduling). What is scheduled during a frame runs from
// the next one; what is unscheduled during a frame does not run again.
// The scheduler does not retain targets: owners unschedule themselves before
// they go (Node does in its destructor).
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Scheduler {
  public:
    static constexpr unsigned REPEAT_FOREVER = 0xfffffffeu;
    // Priority used for the action manager: before every other update.
    static constexpr int PRIORITY_SYSTEM = -2147483647 - 1;

    using Callback = std::function<void(float)>;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // A timer: first call `delay` seconds later when delay > 0, else one
    // interval later (every frame for interval 0); `repeat` extra calls after
    // the first. Scheduling an existing key of the target replaces it.
    // `paused` applies when the target has nothing scheduled yet.
    void schedule(Callback fn, void* target, float interval, unsigned repeat, float delay, bool paused,
                  const std::string& key);
    void schedule(Callback fn, void* target, float interval, bool paused, const std::string& key);
    void unschedule(const std::string& key, void* target);
    bool isScheduled(const std::string& key, void* target) const;

    // Per-frame update of a target; scheduling again replaces it.
    void scheduleUpdate(void* target, int priority, bool paused, Callback fn);
    void unscheduleUpdate(void* target);
    bool isUpdateScheduled(void* target) const;

    void unscheduleAllForTarget(void* target);
    // Everything of every target.
    void unscheduleAll();

    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(void* target) const;

    // dt < 0 or NaN counts as 0.
    void update(float dt);

    // Multiplies every dt (1 by default).
    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }

    std::size_t timerCount() const;
    std::size_t updateCount() const;

  private:
    struct Timer {
        std::string key;
        Callback fn;
        double interval = 0, delay = 0, elapsed = 0;
        unsigned repeat = 0, timesExecuted = 0;
        bool useDelay = false;
        bool dead = false;
        std::uint64_t addedIn = 0; // frame stamp: skipped in the frame it was added
    };
    struct UpdateEntry {
        void* target = nullptr;
        int priority = 0;
        Callback fn;
        bool dead = false;
        std::uint64_t seq = 0;
        std::uint64_t addedIn = 0;
    };
    struct TargetEntry {
        std::deque<Timer> timers; // deque: adding during a call keeps the running entry in place
        bool paused = false;
        bool hasUpdate = false;
    };

    TargetEntry& entryFor(void* target, bool paused);
    void compact();
    void fireTimer(Timer& t, void* target, double dt);

    std::unordered_map<void*, TargetEntry> targets_;
    std::vector<void*> targetOrder_;
    std::vector<void*> targetSnapshot_;
    std::deque<UpdateEntry> updates_; // sorted by (priority, seq) between passes
    std::uint64_t frame_ = 1;
    std::uint64_t seq_ = 0;
    bool updating_ = false;
    bool needsCompact_ = false;
    float timeScale_ = 1;
};

} // namespace engine
