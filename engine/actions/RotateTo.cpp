/*
 * Turns a node to an angle by the shorter way, or by a signed amount. Both actions capture the
 * rotation when they start and set start plus a fraction of the difference at each update, so the
 * result does not depend on step size. Rotation set by other code in the meantime is overwritten,
 * unlike with the stacking moves.
 */
#include "engine/actions/RotateTo.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

RotateTo* RotateTo::create(float duration, float angle) {
    return createWith<RotateTo>([&](RotateTo* a) { return a->initWithDuration(duration, angle); });
}

bool RotateTo::initWithDuration(float duration, float angle) {
    if (!ActionInterval::initWithDuration(duration)) return false;
    dstAngle_ = angle;
    return true;
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    startAngle_ = std::fmod(target->getRotation(), 360.0f);
    float diff = std::fmod(dstAngle_ - startAngle_, 360.0f);
    // fmod leaves the difference between -360 and 360, so one fold is enough. From 350 to 10 it is
    // -340, which becomes 20, and the node ends at 370, the same heading as 10.
    if (diff > 180) diff -= 360;
    if (diff < -180) diff += 360;
    diffAngle_ = diff;
}

void RotateTo::update(float t) {
    if (Node* target = getTarget()) target->setRotation(startAngle_ + diffAngle_ * t);
}

Action* RotateTo::clone() const {
    return RotateTo::create(duration_, dstAngle_);
}

RotateBy* RotateBy::create(float duration, float deltaAngle) {
    return createWith<RotateBy>([&](RotateBy* a) { return a->initWithDuration(duration, deltaAngle); });
}

bool RotateBy::initWithDuration(float duration, float deltaAngle) {
    if (!ActionInterval::initWithDuration(duration)) return false;
    deltaAngle_ = deltaAngle;
    return true;
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Neither the start nor the amount is reduced modulo 360, so an amount of 720 makes two full
    // turns.
    if (target) startAngle_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (Node* target = getTarget()) target->setRotation(startAngle_ + deltaAngle_ * t);
}

Action* RotateBy::clone() const {
    return RotateBy::create(duration_, deltaAngle_);
}
Action* RotateBy::reverse() const {
    return RotateBy::create(duration_, -deltaAngle_);
}

} // namespace engine
