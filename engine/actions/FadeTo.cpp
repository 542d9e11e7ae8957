/*
 * Interpolates a node's opacity from the value read at the start to a fixed goal. FadeIn and
 * FadeOut only set that goal to 255 or 0 and keep their own type in clone(); each is the other's
 * reverse.
 */
#include "engine/actions/FadeTo.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
    return createWith<FadeTo>([&](FadeTo* a) { return a->initWithDuration(duration, opacity); });
}

bool FadeTo::initWithDuration(float duration, std::uint8_t opacity) {
    if (!ActionInterval::initWithDuration(duration)) return false;
    toOpacity_ = opacity;
    return true;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) fromOpacity_ = target->getOpacity();
}

void FadeTo::update(float t) {
    Node* target = getTarget();
    if (!target) return;
    float v = fromOpacity_ + (float(toOpacity_) - float(fromOpacity_)) * t;
    // Rounds to the nearest step, so 255 to 0 at t = 0.5 gives 128. The clamp is for eased
    // progress above 1: 0 to 255 at t = 1.2 gives 306, which would wrap to 50.
    long r = std::lround(v);
    if (r < 0) r = 0;
    if (r > 255) r = 255;
    target->setOpacity(static_cast<std::uint8_t>(r));
}

Action* FadeTo::clone() const {
    return FadeTo::create(duration_, toOpacity_);
}

FadeIn* FadeIn::create(float duration) {
    return createWith<FadeIn>([&](FadeIn* a) { return a->initWithDuration(duration, 255); });
}
Action* FadeIn::clone() const {
    return FadeIn::create(duration_);
}
Action* FadeIn::reverse() const {
    // Fades to 0, not back to the opacity the node had before the fade in.
    return FadeOut::create(duration_);
}

FadeOut* FadeOut::create(float duration) {
    return createWith<FadeOut>([&](FadeOut* a) { return a->initWithDuration(duration, 0); });
}
Action* FadeOut::clone() const {
    return FadeOut::create(duration_);
}
Action* FadeOut::reverse() const {
    return FadeIn::create(duration_);
}

} // namespace engine
