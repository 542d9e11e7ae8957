/*
 * The scaling itself is left to ScaleTo; this class saves the target's two scales at the start and
 * writes them back in stop.
 */
#include "kit/interface/OVShakeScale.h"

#include "engine/scene/Node.h"

using namespace engine;

namespace orvantis {

OVShakeScale* OVShakeScale::create(float duration, float scale) {
    return createWithStrength(duration, scale, scale);
}

OVShakeScale* OVShakeScale::createWithStrength(float duration, float scaleX, float scaleY) {
    return createWith<OVShakeScale>(
        [&](OVShakeScale* s) { return s->initWithStrength(duration, scaleX, scaleY); });
}

bool OVShakeScale::initWithStrength(float duration, float scaleX, float scaleY) {
    return ScaleTo::initWithDuration(duration, scaleX, scaleY);
}

void OVShakeScale::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    if (!target) return;
    // The axes are saved separately, so a node stretched unevenly, say 1 by 2, gets exactly that
    // shape back.
    restoreScaleX_ = target->getScaleX();
    restoreScaleY_ = target->getScaleY();
}

void OVShakeScale::stop() {
    if (target_) target_->setScale(restoreScaleX_, restoreScaleY_);
    ScaleTo::stop();
}

} // namespace orvantis
