/*
 * Wraps an interval action and multiplies each step's time by a factor before passing it on.
 */
#include "engine/actions/Speed.h"

namespace engine {

Speed* Speed::create(ActionInterval* action, float speed) {
    return createWith<Speed>([&](Speed* s) { return s->initWithAction(action, speed); });
}

bool Speed::initWithAction(ActionInterval* action, float speed) {
    if (!action) return false;
    inner_ = action;
    setSpeed(speed);
    return true;
}

void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void Speed::stop() {
    if (inner_->getTarget()) inner_->stop();
    Action::stop();
}

void Speed::step(float dt) {
    Ref<Speed> keep(this);
    // A step of 0.1 at speed 2 advances the inner action by 0.2. The leftover time that comes back
    // is not used.
    inner_->stepWithCarry(static_cast<double>(dt) * speed_);
}

Action* Speed::clone() const {
    auto* c = static_cast<ActionInterval*>(inner_->clone());
    return c ? Speed::create(c, speed_) : nullptr;
}

Action* Speed::reverse() const {
    // Only the inner action is reversed; the speed stays the same.
    auto* r = static_cast<ActionInterval*>(inner_->reverse());
    return r ? Speed::create(r, speed_) : nullptr;
}

} // namespace engine
