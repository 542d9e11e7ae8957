/*
 * Hides and shows a node in equal slices of the progress, then puts back the visibility it read at
 * the start.
 */
#include "engine/actions/Blink.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

Blink* Blink::create(float duration, int blinks) {
    return createWith<Blink>([&](Blink* a) { return a->initWithDuration(duration, blinks); });
}

bool Blink::initWithDuration(float duration, int blinks) {
    if (!ActionInterval::initWithDuration(duration)) return false;
    // At least one, because update() divides by it.
    times_ = blinks > 0 ? blinks : 1;
    return true;
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) originalVisible_ = target->isVisible();
}

void Blink::stop() {
    if (Node* target = getTarget()) target->setVisible(originalVisible_);
    ActionInterval::stop();
}

void Blink::update(float t) {
    Node* target = getTarget();
    if (!target) return;
    const float slice = 1.0f / times_;
    const float m = std::fmod(t, slice);
    // Each slice starts hidden and ends visible: with 4 blinks a slice is 0.25, so t = 0.3 leaves
    // 0.05 (hidden) and t = 0.4 leaves 0.15 (visible).
    target->setVisible(m > slice / 2);
}

} // namespace engine
