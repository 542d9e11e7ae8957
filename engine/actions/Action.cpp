/*
 * Turns frame time into progress for actions: an interval maps elapsed time to 0..1, and an
 * instant does its work in a single update. An action is started on a target, stepped until
 * isDone(), then stopped. stepWithCarry() does the timing, and step() on intervals and instants
 * only drops the leftover time it returns.
 */
#include "engine/actions/Action.h"

#include <cmath>
#include <cstdio>

#include "engine/scene/Node.h"

namespace engine {

Action::Action() = default;
Action::~Action() = default;

void Action::startWithTarget(Node* target) {
    originalTarget_ = target;
    target_ = target;
}

void Action::stop() {
    target_ = nullptr;
}

bool Action::isDone() const {
    return true;
}

void Action::step(float) {}

void Action::update(float) {}

Action* Action::clone() const {
    return nullptr;
}

Action* Action::reverse() const {
    return nullptr;
}

void FiniteTimeAction::setDuration(float duration) {
    // A negative or NaN duration means "at once".
    duration_ = (duration > 0) ? duration : 0;
}

// Fallback for kinds without their own carry: a finished step reports no leftover time.
double FiniteTimeAction::stepWithCarry(double dt) {
    step(static_cast<float>(dt));
    return isDone() ? 0.0 : -1.0;
}

bool ActionInterval::initWithDuration(float duration) {
    setDuration(duration);
    elapsed_ = 0;
    surplus_ = 0;
    done_ = false;
    firstTick_ = true;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
    surplus_ = 0;
    done_ = false;
    firstTick_ = true;
}

void ActionInterval::step(float dt) {
    stepWithCarry(dt);
}

double ActionInterval::stepWithCarry(double dt) {
    if (!(dt >= 0)) dt = 0; // negative or NaN
    // Further steps after the end repeat the same surplus and do not call update() again.
    if (done_) return surplus_;
    firstTick_ = false;
    elapsed_ += dt;
    const double duration = duration_;
    // With duration 0.5 and elapsed 0.48, a step of 0.03 finishes with a surplus of 0.01. The
    // surplus must be taken before elapsed_ is clamped.
    if (duration <= 0 || elapsed_ + kTimeEpsilon >= duration) {
        done_ = true;
        surplus_ = elapsed_ > duration ? elapsed_ - duration : 0.0;
        elapsed_ = duration;
        update(1.0f);
        return surplus_;
    }
    update(static_cast<float>(elapsed_ / duration));
    return -1.0;
}

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float dt) {
    stepWithCarry(dt);
}

double ActionInstant::stepWithCarry(double dt) {
    if (!(dt >= 0)) dt = 0;
    // An instant uses no time, so the whole step is handed on.
    if (done_) return dt;
    done_ = true;
    update(1.0f);
    return dt;
}

} // namespace engine
