/*
 * Each update displaces the target from the position saved at the start, with a new random draw
 * per axis, and stopping writes that saved position back.
 */
#include "kit/interface/OVShake.h"

#include "engine/scene/Node.h"
#include "kit/foundation/OVRandomHelper.h"

using namespace engine;

namespace orvantis {

OVShake* OVShake::create(float duration, float strength) {
    return createWithStrength(duration, strength, strength);
}

OVShake* OVShake::createWithStrength(float duration, float strengthX, float strengthY) {
    return createWith<OVShake>(
        [&](OVShake* s) { return s->initWithDuration(duration, strengthX, strengthY); });
}

bool OVShake::initWithDuration(float duration, float strengthX, float strengthY) {
    if (!ActionInterval::initWithDuration(duration)) return false;
    strengthX_ = strengthX;
    strengthY_ = strengthY;
    return true;
}

float OVShake::shakeRangeRand(float low, float high) {
    return low + (high - low) * OVRandomHelper::random0_1();
}

void OVShake::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) initialPosition_ = target->getPosition();
}

void OVShake::update(float t) {
    if (!target_) return;
    const float r1 = OVRandomHelper::random0_1();
    const float r2 = OVRandomHelper::random0_1();
    // Offsets count from the saved position, not the current one, so they do not add up from
    // update to update. With strength 10, a draw of 0.75 and t = 0.5 the offset is (15 - 10) * 0.5
    // = 2.5.
    target_->setPosition(initialPosition_ + Vec2((2 * strengthX_ * r1 - strengthX_) * t,
                                                 (2 * strengthY_ * r2 - strengthY_) * t));
}

void OVShake::stop() {
    // Done before the base class stops, because it needs target_.
    if (target_) target_->setPosition(initialPosition_);
    ActionInterval::stop();
}

} // namespace orvantis
