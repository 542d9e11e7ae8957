/*
 * Runs several actions on one target at once, handing each the same elapsed time. A part's running
 * flag is set when it starts and cleared when it finishes or is stopped, so it is ended once per
 * start. Because starting or finishing a part may stop the whole group, the start and update loops
 * test stopped_ between parts.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace engine {

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return createWith<Spawn>([&](Spawn* s) { return s->initWithActions(actions); });
}

bool Spawn::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
    parts_.clear();
    float longest = 0;
    for (FiniteTimeAction* a : actions) {
        if (!a) continue;
        parts_.push_back({Ref<FiniteTimeAction>(a), false});
        longest = std::max(longest, a->getDuration());
    }
    if (parts_.empty()) return false;
    return ActionInterval::initWithDuration(longest);
}

void Spawn::startWithTarget(Node* target) {
    CompositeAction::startWithTarget(target);
    stopped_ = false;
    if (!target) return;
    for (Part& p : parts_) {
        // Set before the start call, so that a stop() made from within it also reaches this part.
        p.running = true;
        p.action->startWithTarget(target);
        if (stopped_) return;
    }
}

void Spawn::stop() {
    for (Part& p : parts_) {
        if (!p.running) continue;
        p.running = false;
        p.action->stop();
    }
    CompositeAction::stop();
}

void Spawn::updateTime(double seconds) {
    Ref<Spawn> keep(this);
    for (Part& p : parts_) {
        if (stopped_ || !getTarget()) return;
        if (!p.running) continue;
        FiniteTimeAction* a = p.action.get();
        // With parts of 1 and 3 seconds at time 2, the first is finished and the second driven to
        // 2; later updates skip the first.
        if (seconds + kTimeEpsilon >= a->getDuration()) {
            Ref<FiniteTimeAction> hold(a);
            p.running = false;
            finish(a);
        } else {
            driveTo(a, seconds);
        }
    }
}

Action* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (const Part& p : parts_) {
        auto* c = static_cast<FiniteTimeAction*>(p.action->clone());
        // One part without a copy fails the whole clone, as create() would otherwise skip the null
        // and run a smaller group.
        if (!c) return nullptr;
        copies.push_back(c);
    }
    return Spawn::create(copies);
}

Action* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> copies;
    for (const Part& p : parts_) {
        auto* r = static_cast<FiniteTimeAction*>(p.action->reverse());
        if (!r) return nullptr;
        copies.push_back(r);
    }
    return Spawn::create(copies);
}

} // namespace engine
