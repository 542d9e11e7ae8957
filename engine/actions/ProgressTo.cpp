/*
 * Drives a progress timer's percentage in a straight line over the action's run. ProgressTo reads
 * its start percentage from the timer when it starts, while ProgressFromTo has both ends fixed at
 * creation. The cast at start leaves timer_ null for a null target or another kind of node, and
 * update then does nothing.
 */
#include "engine/actions/ProgressTo.h"

#include "engine/nodes/ProgressTimer.h"

namespace engine {

ProgressTo* ProgressTo::create(float duration, float percent) {
    return createWith<ProgressTo>([&](ProgressTo* a) { return a->initWithDuration(duration, percent); });
}

bool ProgressTo::initWithDuration(float duration, float percent) {
    if (!ActionInterval::initWithDuration(duration)) return false;
    to_ = percent;
    return true;
}

void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    timer_ = dynamic_cast<ProgressTimer*>(target);
    from_ = timer_ ? timer_->getPercentage() : 0;
}

void ProgressTo::update(float t) {
    // The end value is written directly at t == 1, as the interpolation could miss it by a
    // rounding error. getTarget() is tested too because timer_ keeps its old value until the next
    // start.
    if (timer_ && getTarget()) timer_->setPercentage(t == 1.0f ? to_ : from_ + (to_ - from_) * t);
}

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercent, float toPercent) {
    return createWith<ProgressFromTo>(
        [&](ProgressFromTo* a) { return a->initWithDuration(duration, fromPercent, toPercent); });
}

bool ProgressFromTo::initWithDuration(float duration, float fromPercent, float toPercent) {
    if (!ActionInterval::initWithDuration(duration)) return false;
    from_ = fromPercent;
    to_ = toPercent;
    return true;
}

void ProgressFromTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    timer_ = dynamic_cast<ProgressTimer*>(target);
}

void ProgressFromTo::update(float t) {
    if (timer_ && getTarget()) timer_->setPercentage(t == 1.0f ? to_ : from_ + (to_ - from_) * t);
}

} // namespace engine
