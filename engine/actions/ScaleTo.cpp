/*
 * Scales a node to a value or by a factor on each axis. Starting fixes the start and end scales,
 * and the one update shared by both classes moves between them in a straight line. What was asked
 * for stays in argX_ and argY_, apart from the end scales, so clones and later starts work from
 * the original request.
 */
#include "engine/actions/ScaleTo.h"

#include "engine/scene/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return createWith<ScaleTo>([&](ScaleTo* a) { return a->initWithDuration(duration, scaleX, scaleY); });
}

bool ScaleTo::initWithDuration(float duration, float scaleX, float scaleY) {
    if (!ActionInterval::initWithDuration(duration)) return false;
    argX_ = scaleX;
    argY_ = scaleY;
    return true;
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    startScaleX_ = target->getScaleX();
    startScaleY_ = target->getScaleY();
    endScaleX_ = argX_;
    endScaleY_ = argY_;
}

void ScaleTo::update(float t) {
    Node* target = getTarget();
    if (!target) return;
    if (t == 1.0f) {
        target->setScale(endScaleX_, endScaleY_); // land exactly on the end value
        return;
    }
    target->setScale(startScaleX_ + (endScaleX_ - startScaleX_) * t,
                     startScaleY_ + (endScaleY_ - startScaleY_) * t);
}

Action* ScaleTo::clone() const {
    return ScaleTo::create(duration_, argX_, argY_);
}

ScaleBy* ScaleBy::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    return createWith<ScaleBy>([&](ScaleBy* a) { return a->initWithDuration(duration, scaleX, scaleY); });
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    if (!target) return;
    // Replaces the ends that the base start has just set to the bare factors: start 2 with factor
    // 1.5 ends at 3. The base has to run first, as it reads the start scales.
    endScaleX_ = startScaleX_ * argX_;
    endScaleY_ = startScaleY_ * argY_;
}

Action* ScaleBy::clone() const {
    return ScaleBy::create(duration_, argX_, argY_);
}

Action* ScaleBy::reverse() const {
    // A zero factor loses the original scale and has no inverse. Otherwise a factor of 4 is undone
    // by 0.25.
    if (argX_ == 0 || argY_ == 0) return nullptr;
    return ScaleBy::create(duration_, 1 / argX_, 1 / argY_);
}

} // namespace engine
