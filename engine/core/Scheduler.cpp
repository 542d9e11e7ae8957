/*
 * Runs callbacks every frame or after intervals for targets known only by their pointer, which is
 * never dereferenced here. Scheduling calls file timers and updates under a target entry; update()
 * scales the frame time, runs the updates and then hands each timer to fireTimer(). Removal only
 * marks things dead, and compact() erases them outside a pass, so a running callback is not
 * destroyed under itself. The target map and targetOrder_ must list the same targets: entryFor()
 * adds to both and compact() prunes both.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {
// Slack for rounding in summed frame times: a 0.5 s timer that has reached 0.4999995 counts as due
// instead of waiting one more frame.
constexpr double kTimeEpsilon = 1e-6;

// The test must stay in the form v > 0: comparisons with NaN are false, so v < 0 ? 0 : v would let
// NaN through.
double cleanTime(float v) {
    return (v > 0) ? static_cast<double>(v) : 0.0;
} // NaN and negatives -> 0
} // namespace

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

// Finds or creates the entry of a target. `paused` is taken only when nothing live is scheduled;
// adding a second timer with paused = true to a running target does not pause it.
Scheduler::TargetEntry& Scheduler::entryFor(void* target, bool paused) {
    auto [it, inserted] = targets_.try_emplace(target);
    if (inserted) {
        it->second.paused = paused;
        targetOrder_.push_back(target);
    } else if (!it->second.hasUpdate && std::none_of(it->second.timers.begin(), it->second.timers.end(),
                                                     [](const Timer& t) { return !t.dead; })) {
        // An emptied entry left over from earlier in this frame: its pause state is stale.
        it->second.paused = paused;
    }
    return it->second;
}

void Scheduler::schedule(Callback fn, void* target, float interval, unsigned repeat, float delay, bool paused,
                         const std::string& key) {
    if (!fn || !target) {
        std::fprintf(stderr, "Scheduler::schedule: empty callback or null target for \"%s\" ignored\n",
                     key.c_str());
        return;
    }
    TargetEntry& e = entryFor(target, paused);
    // Each call kills the earlier timer of the same key, so at most one live match exists and the
    // search can stop there.
    for (Timer& t : e.timers) {
        if (!t.dead && t.key == key) {
            // Rescheduling: the old timer goes (its callback may be the one running now).
            t.dead = true;
            needsCompact_ = true;
            break;
        }
    }
    // A replacement starts from zero; neither the elapsed time nor the call count of the old timer
    // is kept.
    Timer t;
    t.key = key;
    t.fn = std::move(fn);
    t.interval = cleanTime(interval);
    t.delay = cleanTime(delay);
    t.useDelay = t.delay > 0;
    t.repeat = repeat;
    // update() skips entries stamped with its own frame number. 0 matches no pass, because frame_
    // starts at 1 and is incremented before each one.
    t.addedIn = updating_ ? frame_ : 0;
    e.timers.push_back(std::move(t));
    // Must follow the push_back: if the replaced timer was the target's only one, compacting
    // earlier would erase the entry that `e` refers to.
    if (!updating_ && needsCompact_) compact();
}

void Scheduler::schedule(Callback fn, void* target, float interval, bool paused, const std::string& key) {
    schedule(std::move(fn), target, interval, REPEAT_FOREVER, 0, paused, key);
}

void Scheduler::unschedule(const std::string& key, void* target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    for (Timer& t : it->second.timers) {
        if (!t.dead && t.key == key) {
            t.dead = true;
            needsCompact_ = true;
        }
    }
    if (!updating_ && needsCompact_) compact();
}

bool Scheduler::isScheduled(const std::string& key, void* target) const {
    auto it = targets_.find(target);
    if (it == targets_.end()) return false;
    for (const Timer& t : it->second.timers)
        if (!t.dead && t.key == key) return true;
    return false;
}

void Scheduler::scheduleUpdate(void* target, int priority, bool paused, Callback fn) {
    if (!fn || !target) {
        std::fprintf(stderr, "Scheduler::scheduleUpdate: empty callback or null target ignored\n");
        return;
    }
    // Has to run before hasUpdate is set, since entryFor() decides from the old state whether
    // `paused` applies.
    TargetEntry& e = entryFor(target, paused);
    for (UpdateEntry& u : updates_) {
        if (!u.dead && u.target == target) {
            u.dead = true;
            needsCompact_ = true;
        }
    }
    e.hasUpdate = true;
    UpdateEntry u;
    u.target = target;
    u.priority = priority;
    u.fn = std::move(fn);
    u.seq = ++seq_;
    u.addedIn = updating_ ? frame_ : 0;
    // Appending keeps indices of a running pass valid; the order is restored after it.
    updates_.push_back(std::move(u));
    // Sorting during a pass would move entries under the loop index in update(), so it waits for
    // the compact() at the end.
    if (updating_) {
        needsCompact_ = true;
    } else {
        compact();
    }
}

void Scheduler::unscheduleUpdate(void* target) {
    bool found = false;
    for (UpdateEntry& u : updates_) {
        if (!u.dead && u.target == target) {
            u.dead = true;
            found = true;
        }
    }
    if (!found) return;
    auto it = targets_.find(target);
    if (it != targets_.end()) it->second.hasUpdate = false;
    needsCompact_ = true;
    if (!updating_) compact();
}

bool Scheduler::isUpdateScheduled(void* target) const {
    auto it = targets_.find(target);
    return it != targets_.end() && it->second.hasUpdate;
}

// Sets flags only, so a callback may drop its own target. Later steps of the same pass test `dead`
// and skip what was marked.
void Scheduler::unscheduleAllForTarget(void* target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    for (Timer& t : it->second.timers)
        t.dead = true;
    if (it->second.hasUpdate) {
        for (UpdateEntry& u : updates_)
            if (u.target == target) u.dead = true;
        it->second.hasUpdate = false;
    }
    needsCompact_ = true;
    if (!updating_) compact();
}

void Scheduler::unscheduleAll() {
    for (auto& [target, e] : targets_) {
        for (Timer& t : e.timers)
            t.dead = true;
        e.hasUpdate = false;
    }
    for (UpdateEntry& u : updates_)
        u.dead = true;
    needsCompact_ = true;
    if (!updating_) compact();
}

// Timers of a paused target gather no time, so after resuming they continue from where they
// stopped. A target with nothing scheduled has no entry, and the pause is not remembered for it.
void Scheduler::pauseTarget(void* target) {
    auto it = targets_.find(target);
    if (it != targets_.end()) it->second.paused = true;
}

void Scheduler::resumeTarget(void* target) {
    auto it = targets_.find(target);
    if (it != targets_.end()) it->second.paused = false;
}

bool Scheduler::isTargetPaused(void* target) const {
    auto it = targets_.find(target);
    return it != targets_.end() && it->second.paused;
}

std::size_t Scheduler::timerCount() const {
    std::size_t n = 0;
    for (const auto& [target, e] : targets_)
        for (const Timer& t : e.timers)
            n += t.dead ? 0 : 1;
    return n;
}

std::size_t Scheduler::updateCount() const {
    std::size_t n = 0;
    for (const UpdateEntry& u : updates_)
        n += u.dead ? 0 : 1;
    return n;
}

// Adds dt and calls back once the due time is reached. With interval 0.5 and frames of 0.3, the
// second frame reaches 0.6, passes 0.6 to the callback and carries 0.1 over.
void Scheduler::fireTimer(Timer& t, void* target, double dt) {
    t.elapsed += dt;
    // The delay stands in for the first interval only: delay 2 with interval 0.5 is due at 2, 2.5,
    // 3 and so on.
    double due = t.useDelay ? t.delay : t.interval;
    if (t.elapsed + kTimeEpsilon < due) return;
    // Time past the due moment is carried, so a steady interval does not drift.
    // One call per frame at most: a long frame does not replay a backlog.
    double since = t.elapsed;
    t.elapsed -= due;
    // Firing within the epsilon leaves a tiny negative remainder, which is dropped.
    if (t.elapsed < 0) t.elapsed = 0;
    // Drops whole missed intervals but keeps the phase: 1.7 elapsed at interval 0.5 leaves 1.2,
    // then 0.2.
    if (t.interval > 0 && t.elapsed >= t.interval) t.elapsed = std::fmod(t.elapsed, t.interval);
    // Without this, time left over from a delay would be added to what the next per-frame call
    // reports.
    if (t.interval <= 0) t.elapsed = 0;
    t.useDelay = false;
    // Compared before the increment, so repeat = 2 gives three calls (counts 0, 1, 2) and repeat =
    // 0 gives one.
    const bool last = t.repeat != REPEAT_FOREVER && t.timesExecuted >= t.repeat;
    ++t.timesExecuted;
    // Marked before the callback runs, so isScheduled() already answers false inside the last
    // call.
    if (last) {
        t.dead = true;
        needsCompact_ = true;
    }
    // The callback may reschedule or unschedule this timer; the entry stays
    // in place (only marked) until the pass is over, so `fn` lives on.
    (void)target;
    (void)dt;
    t.fn(static_cast<float>(since));
}

void Scheduler::update(float rawDt) {
    if (updating_) {
        std::fprintf(stderr, "Scheduler::update: called from inside an update; ignored\n");
        return;
    }
    // A zero, negative or NaN scale stops time. Timers with interval 0 are still called then, with
    // 0, because they are due at once.
    double dt = cleanTime(rawDt) * (timeScale_ > 0 ? timeScale_ : 0);
    updating_ = true;
    ++frame_;
    const std::uint64_t frame = frame_;

    // Per-frame updates, in priority order.
    for (std::size_t i = 0; i < updates_.size(); ++i) {
        if (updates_[i].dead || updates_[i].addedIn == frame) continue;
        void* target = updates_[i].target;
        // The pause state is looked up for each entry, so a target paused by an earlier callback
        // is skipped in this same pass.
        auto it = targets_.find(target);
        if (it == targets_.end() || it->second.paused) continue;
        updates_[i].fn(static_cast<float>(dt));
    }

    // Timers, target by target.
    targetSnapshot_.assign(targetOrder_.begin(), targetOrder_.end());
    // Walks a copy because a callback that schedules a new target appends to targetOrder_, which
    // may reallocate.
    for (void* target : targetSnapshot_) {
        auto it = targets_.find(target);
        if (it == targets_.end()) continue;
        for (std::size_t i = 0; i < it->second.timers.size(); ++i) {
            // Re-read each time: a callback may add timers (reallocating) or pause the target.
            if (it->second.paused) break;
            Timer& t = it->second.timers[i];
            if (t.dead || t.addedIn == frame) continue;
            fireTimer(t, target, dt);
        }
    }

    updating_ = false;
    if (needsCompact_) compact();
}

// Erases dead entries and restores the update order. Call it only outside a pass, as it destroys
// callbacks and shifts indices.
void Scheduler::compact() {
    needsCompact_ = false;
    updates_.erase(
        std::remove_if(updates_.begin(), updates_.end(), [](const UpdateEntry& u) { return u.dead; }),
        updates_.end());
    // Priorities are compared, not subtracted: PRIORITY_SYSTEM is the lowest int, and a difference
    // could overflow.
    std::stable_sort(updates_.begin(), updates_.end(), [](const UpdateEntry& a, const UpdateEntry& b) {
        return a.priority != b.priority ? a.priority < b.priority : a.seq < b.seq;
    });
    for (auto it = targets_.begin(); it != targets_.end();) {
        auto& timers = it->second.timers;
        timers.erase(std::remove_if(timers.begin(), timers.end(), [](const Timer& t) { return t.dead; }),
                     timers.end());
        if (timers.empty() && !it->second.hasUpdate) {
            it = targets_.erase(it);
        } else {
            ++it;
        }
    }
    // Relies on the map having been pruned just above. A target removed here loses its place and
    // joins the end if scheduled again.
    targetOrder_.erase(std::remove_if(targetOrder_.begin(), targetOrder_.end(),
                                      [this](void* t) { return targets_.find(t) == targets_.end(); }),
                       targetOrder_.end());
}

} // namespace engine
