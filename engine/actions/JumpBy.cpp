/*
 * Moves a node along a straight line with a number of equal parabolic hops on top. update() works
 * out an offset from the start and move_ applies it. JumpTo shares all of this and only derives
 * delta_ when it starts.
 */
#include "engine/actions/JumpBy.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    return createWith<JumpBy>([&](JumpBy* a) { return a->initWithDuration(duration, delta, height, jumps); });
}

bool JumpBy::initWithDuration(float duration, const Vec2& delta, float height, int jumps) {
    if (!ActionInterval::initWithDuration(duration)) return false;
    delta_ = delta;
    height_ = height;
    jumps_ = jumps > 0 ? jumps : 1;
    return true;
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) move_.start(target);
}

void JumpBy::update(float t) {
    Node* target = getTarget();
    if (!target) return;
    // Progress within the current hop; 4 * frac * (1 - frac) is 0 at its ends and 1 in the middle.
    // With 2 jumps, height 50 and delta_.y 20, t = 0.25 gives 50 + 5 = 55.
    float frac = std::fmod(t * jumps_, 1.0f);
    float y = height_ * 4 * frac * (1 - frac) + delta_.y * t;
    Vec2 offset = t == 1.0f ? delta_ : Vec2(delta_.x * t, y);
    move_.place(target, offset);
}

Action* JumpBy::clone() const {
    return JumpBy::create(duration_, delta_, height_, jumps_);
}
Action* JumpBy::reverse() const {
    // Only the travel is negated; the height keeps its sign, so the hops still go the same way.
    return JumpBy::create(duration_, -delta_, height_, jumps_);
}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    return createWith<JumpTo>([&](JumpTo* a) {
        a->endPosition_ = position;
        return a->initWithDuration(duration, position, height, jumps);
    });
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    // Replaces the position that initWithDuration() stored in delta_. endPosition_ stays
    // unchanged, so a restart or a clone works from the same goal.
    if (target) delta_ = endPosition_ - target->getPosition();
}

Action* JumpTo::clone() const {
    return JumpTo::create(duration_, endPosition_, height_, jumps_);
}

} // namespace engine
