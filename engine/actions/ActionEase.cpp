/*
 * Bends the progress of a wrapped interval. The wrapper keeps the time: its inherited stepping
 * calls update(), which passes the eased value straight to the inner action's update(). Start and
 * stop are forwarded so that both hold the same target. The macros and the hand-written rate
 * classes add creation, the curve, and copies that also copy the inner action.
 */
#include "engine/actions/ActionEase.h"

#include "engine/actions/EaseFunctions.h"

namespace engine {

// Fails on null, so later methods can use inner_ unchecked once this has succeeded. The duration
// is read here once; changing the inner action's duration afterwards does not change the
// wrapper's.
bool ActionEase::initWithAction(ActionInterval* action) {
    if (!action) return false;
    inner_ = action;
    return ActionInterval::initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The inner action needs its target before the first update. Starting it also resets its own
    // clock, which then stays at zero because the wrapper never steps it.
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    // The check skips an inner action that was never started or has already been stopped, so its
    // stop() does not run twice.
    if (inner_->getTarget()) inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    // The inner update can run code that releases this action; the extra reference keeps it alive
    // until the call returns.
    Ref<ActionEase> keep(this);
    // Only update() is driven, so the inner action's isDone() does not turn true here. Back and
    // elastic curves can pass values below 0 or above 1, which the inner action has to accept.
    inner_->update(ease(t));
}

// The rate is stored as given, with no range check, and is kept even when a null action makes the
// call fail.
bool EaseRateAction::initWithAction(ActionInterval* action, float rate) {
    rate_ = rate;
    return ActionEase::initWithAction(action);
}

bool EaseElastic::initWithAction(ActionInterval* action, float period) {
    period_ = period;
    return ActionEase::initWithAction(action);
}

namespace {

// Makes the inner copy that a cloned or reversed wrapper needs, so that the two wrappers do not
// share one running state. Null passes through for inner actions that cannot be copied or
// reversed. The cast is unchecked: an interval's clone() and reverse() must return an action of
// type T.
template <class T> T* innerCopy(const ActionInterval* inner, bool reversed) {
    Action* a = reversed ? inner->reverse() : inner->clone();
    return static_cast<T*>(a);
}

} // namespace

// Plain curves: create, curve, clone and reverse (the reverse of an in-curve is the out-curve).
#define ENGINE_DEFINE_EASE(Name, Reverse, Curve)                                                             \
    Name* Name::create(ActionInterval* action) {                                                             \
        return createWith<Name>([&](Name* e) { return e->initWithAction(action); });                         \
    }                                                                                                        \
    float Name::ease(float t) const {                                                                        \
        return Curve(t);                                                                                     \
    }                                                                                                        \
    Action* Name::clone() const {                                                                            \
        auto* c = innerCopy<ActionInterval>(inner_.get(), false);                                            \
        return c ? Name::create(c) : nullptr;                                                                \
    }                                                                                                        \
    Action* Name::reverse() const {                                                                          \
        auto* r = innerCopy<ActionInterval>(inner_.get(), true);                                             \
        return r ? Reverse::create(r) : nullptr;                                                             \
    }

// Curves with a parameter (rate or period) that clone and reverse carry along.
#define ENGINE_DEFINE_EASE_P(Name, Reverse, Curve, Param)                                                    \
    Name* Name::create(ActionInterval* action, float p) {                                                    \
        return createWith<Name>([&](Name* e) { return e->initWithAction(action, p); });                      \
    }                                                                                                        \
    float Name::ease(float t) const {                                                                        \
        return Curve(t, Param);                                                                              \
    }                                                                                                        \
    Action* Name::clone() const {                                                                            \
        auto* c = innerCopy<ActionInterval>(inner_.get(), false);                                            \
        return c ? Name::create(c, Param) : nullptr;                                                         \
    }                                                                                                        \
    Action* Name::reverse() const {                                                                          \
        auto* r = innerCopy<ActionInterval>(inner_.get(), true);                                             \
        return r ? Reverse::create(r, Param) : nullptr;                                                      \
    }

// The reverse of a rate curve keeps the curve and inverts the rate, as t^(1/r) undoes t^r.
EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    return createWith<EaseIn>([&](EaseIn* e) { return e->initWithAction(action, rate); });
}
float EaseIn::ease(float t) const {
    return ease::rateIn(t, rate_);
}
Action* EaseIn::clone() const {
    // Copy the inner action first: without a copy there is nothing to wrap, and the result is
    // null.
    auto* c = innerCopy<ActionInterval>(inner_.get(), false);
    return c ? EaseIn::create(c, rate_) : nullptr;
}
Action* EaseIn::reverse() const {
    auto* r = innerCopy<ActionInterval>(inner_.get(), true);
    // A rate of 2 becomes 0.5, and reversing again brings back 2. Rate 0 has no inverse, so the
    // result is null rather than a division by zero.
    return r && rate_ != 0 ? EaseIn::create(r, 1 / rate_) : nullptr;
}

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    return createWith<EaseOut>([&](EaseOut* e) { return e->initWithAction(action, rate); });
}
float EaseOut::ease(float t) const {
    // The rate is read on each update, so setRate() on a running action changes the rest of its
    // course.
    return ease::rateOut(t, rate_);
}
Action* EaseOut::clone() const {
    auto* c = innerCopy<ActionInterval>(inner_.get(), false);
    return c ? EaseOut::create(c, rate_) : nullptr;
}
Action* EaseOut::reverse() const {
    auto* r = innerCopy<ActionInterval>(inner_.get(), true);
    // Stays an EaseOut with the inverted rate, 4 becoming 0.25, unlike the macro-made in and out
    // classes, which swap with each other.
    return r && rate_ != 0 ? EaseOut::create(r, 1 / rate_) : nullptr;
}

// Each line names the class, the class its reverse() creates, the curve and, for the _P form, the
// member passed to it. In and out name each other, so a reversed EaseSineIn is an EaseSineOut,
// while in-out classes name themselves. EaseInOut therefore keeps its rate when reversed instead
// of inverting it. A new pair must name each other in both lines, or reversing twice would not
// return to the first class.
ENGINE_DEFINE_EASE_P(EaseInOut, EaseInOut, ease::rateInOut, rate_)
ENGINE_DEFINE_EASE(EaseSineIn, EaseSineOut, ease::sineIn)
ENGINE_DEFINE_EASE(EaseSineOut, EaseSineIn, ease::sineOut)
ENGINE_DEFINE_EASE(EaseSineInOut, EaseSineInOut, ease::sineInOut)
ENGINE_DEFINE_EASE(EaseExponentialIn, EaseExponentialOut, ease::exponentialIn)
ENGINE_DEFINE_EASE(EaseExponentialOut, EaseExponentialIn, ease::exponentialOut)
ENGINE_DEFINE_EASE(EaseExponentialInOut, EaseExponentialInOut, ease::exponentialInOut)
ENGINE_DEFINE_EASE(EaseBackIn, EaseBackOut, ease::backIn)
ENGINE_DEFINE_EASE(EaseBackOut, EaseBackIn, ease::backOut)
ENGINE_DEFINE_EASE(EaseBackInOut, EaseBackInOut, ease::backInOut)
ENGINE_DEFINE_EASE_P(EaseElasticIn, EaseElasticOut, ease::elasticIn, period_)
ENGINE_DEFINE_EASE_P(EaseElasticOut, EaseElasticIn, ease::elasticOut, period_)
ENGINE_DEFINE_EASE_P(EaseElasticInOut, EaseElasticInOut, ease::elasticInOut, period_)
ENGINE_DEFINE_EASE(EaseBounceIn, EaseBounceOut, ease::bounceIn)
ENGINE_DEFINE_EASE(EaseBounceOut, EaseBounceIn, ease::bounceOut)
ENGINE_DEFINE_EASE(EaseBounceInOut, EaseBounceInOut, ease::bounceInOut)

#undef ENGINE_DEFINE_EASE
#undef ENGINE_DEFINE_EASE_P

} // namespace engine
