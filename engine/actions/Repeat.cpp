/*
 * Replays an inner action on one target. Repeat works from the total time since its start:
 * updateTime finds the cycle that time falls in and finishes the cycles it passes on the way.
 * RepeatForever passes each step to the inner action and spends the leftover time on a fresh
 * cycle. Starting or finishing the inner action may stop the outer one, so both loops test
 * stopped_ and the target again before going on.
 */
#include "engine/actions/Repeat.h"

#include "engine/scene/Node.h"

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    return createWith<Repeat>([&](Repeat* r) { return r->initWithAction(action, times); });
}

bool Repeat::initWithAction(FiniteTimeAction* action, unsigned times) {
    if (!action) return false;
    inner_ = action;
    times_ = times;
    return ActionInterval::initWithDuration(static_cast<float>(double(action->getDuration()) * times));
}

void Repeat::startWithTarget(Node* target) {
    CompositeAction::startWithTarget(target);
    stopped_ = false;
    cycle_ = 0;
    innerRunning_ = false;
    if (!target || times_ == 0) return;
    inner_->startWithTarget(target);
    innerRunning_ = true;
}

void Repeat::stop() {
    if (innerRunning_) {
        // Cleared first, so a stop() that comes back in while the inner action stops does not stop
        // it twice.
        innerRunning_ = false;
        inner_->stop();
    }
    CompositeAction::stop();
}

void Repeat::updateTime(double seconds) {
    // Holds a reference to itself, as the calls below may lead to the last outside one being
    // dropped.
    Ref<Repeat> keep(this);
    const double d = inner_->getDuration();
    while (!stopped_ && cycle_ < times_) {
        Node* target = getTarget();
        if (!target) return;
        if (!innerRunning_) {
            inner_->startWithTarget(target);
            innerRunning_ = true;
            if (stopped_) return;
        }
        const double cycleStart = d * cycle_;
        // With cycles of 2 seconds and 5 elapsed, the cycles ending at 2 and 4 are finished and
        // the third is driven to 5 - 4 = 1.
        if (seconds + kTimeEpsilon < cycleStart + d) {
            driveTo(inner_.get(), seconds - cycleStart);
            return;
        }
        // The state moves on before finish(), so if that leads to stop(), the inner action is not
        // stopped again.
        innerRunning_ = false;
        ++cycle_;
        finish(inner_.get());
    }
}

Action* Repeat::clone() const {
    auto* c = static_cast<FiniteTimeAction*>(inner_->clone());
    return c ? Repeat::create(c, times_) : nullptr;
}

Action* Repeat::reverse() const {
    auto* r = static_cast<FiniteTimeAction*>(inner_->reverse());
    return r ? Repeat::create(r, times_) : nullptr;
}

RepeatForever* RepeatForever::create(ActionInterval* action) {
    return createWith<RepeatForever>([&](RepeatForever* r) { return r->initWithAction(action); });
}

bool RepeatForever::initWithAction(ActionInterval* action) {
    if (!action) return false;
    inner_ = action;
    return ActionInterval::initWithDuration(action->getDuration());
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    stopped_ = false;
    if (target) inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    stopped_ = true;
    if (inner_->getTarget()) inner_->stop();
    ActionInterval::stop();
}

void RepeatForever::step(float dt) {
    stepWithCarry(dt);
}

double RepeatForever::stepWithCarry(double dt) {
    // Written as a negation so that NaN becomes 0 as well as negative time.
    if (!(dt >= 0)) dt = 0;
    Ref<RepeatForever> keep(this);
    double carry = inner_->stepWithCarry(dt);
    // A cycle that takes no time runs once per step instead of looping forever here.
    const bool instantCycle = inner_->getDuration() <= ActionInterval::kTimeEpsilon;
    // A carry of zero or more means the cycle ended with that much time unused; a negative one
    // means it is still running.
    while (carry >= 0 && !stopped_ && getTarget()) {
        inner_->stop();
        inner_->startWithTarget(getTarget());
        if (stopped_ || instantCycle) break;
        carry = inner_->stepWithCarry(carry);
    }
    return -1.0;
}

Action* RepeatForever::clone() const {
    auto* c = static_cast<ActionInterval*>(inner_->clone());
    return c ? RepeatForever::create(c) : nullptr;
}

Action* RepeatForever::reverse() const {
    auto* r = static_cast<ActionInterval*>(inner_->reverse());
    return r ? RepeatForever::create(r) : nullptr;
}

} // namespace engine
