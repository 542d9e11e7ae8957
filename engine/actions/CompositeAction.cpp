/*
 * Drives composites on seconds held in double. A step goes through the base step into update(),
 * which then takes elapsed_ as it is, while an update() from elsewhere scales its float progress
 * by the duration. Both ways end in updateTime(); driveTo() and finish() pass time on to the
 * parts.
 */
#include "engine/actions/CompositeAction.h"

namespace engine {

double CompositeAction::stepWithCarry(double dt) {
    Ref<CompositeAction> keep(this); // a part's callback may stop and release us
    stopped_ = false;
    inStep_ = true;
    double carry = ActionInterval::stepWithCarry(dt);
    inStep_ = false;
    return carry;
}

void CompositeAction::update(float t) {
    if (inStep_) {
        // Called from our own step: the elapsed time is exact.
        updateTime(elapsed_);
        return;
    }
    updateTime(static_cast<double>(t) * getDuration());
}

void CompositeAction::stop() {
    stopped_ = true;
    ActionInterval::stop();
}

void CompositeAction::driveTo(FiniteTimeAction* part, double seconds) {
    if (auto* c = dynamic_cast<CompositeAction*>(part)) {
        Ref<CompositeAction> keep(c);
        // finish() ends with stop(), which sets this flag; a part that runs again must not look
        // stopped.
        c->stopped_ = false;
        c->updateTime(seconds);
        return;
    }
    const double d = part->getDuration();
    // A part of no length counts as complete; 0.5 s of a 2 s part gives 0.25.
    double t = d > 0 ? seconds / d : 1.0;
    if (t < 0) t = 0;
    if (t > 1) t = 1;
    part->update(static_cast<float>(t));
}

void CompositeAction::finish(FiniteTimeAction* part) {
    if (auto* c = dynamic_cast<CompositeAction*>(part)) {
        Ref<CompositeAction> keep(c);
        c->stopped_ = false;
        c->updateTime(c->getDuration());
    } else {
        part->update(1.0f);
    }
    part->stop();
}

} // namespace engine
