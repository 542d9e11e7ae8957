/*
 * Sends a value moving from one number to another to the target, which receives it with the key.
 */
#include "engine/actions/ActionTween.h"

#include "engine/scene/Node.h"

namespace engine {

ActionTween* ActionTween::create(float duration, const std::string& key, float from, float to) {
    return createWith<ActionTween>(
        [&](ActionTween* a) { return a->initWithDuration(duration, key, from, to); });
}

bool ActionTween::initWithDuration(float duration, const std::string& key, float from, float to) {
    if (!ActionInterval::initWithDuration(duration)) return false;
    key_ = key;
    from_ = from;
    to_ = to;
    return true;
}

void ActionTween::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // A target that is not an ActionTweenDelegate gives null, and the action then runs its time
    // without effect.
    delegate_ = dynamic_cast<ActionTweenDelegate*>(target);
}

void ActionTween::update(float t) {
    if (!delegate_ || !getTarget()) return;
    // From 10 to 20, t = 0.25 sends 12.5. The end value is sent as is, free of rounding.
    delegate_->updateTweenAction(t == 1.0f ? to_ : from_ + (to_ - from_) * t, key_);
}

} // namespace engine
