/*
 * Declares the wrappers that drive an interval action along a curve. ActionEase holds the inner
 * action and forwards start, stop and progress to it; concrete classes supply ease() and their
 * copies. Two middle classes store the rate or period that some curves need, and a macro declares
 * the concrete classes, since they differ only in name, base and creation arguments.
 */
#pragma once
// Eased actions: each wraps an interval action and bends its progress with one
// of the curves of EaseFunctions.h (rate, sine, exponential, back, elastic,
// bounce; in, out and in-out). Every curve ends at exactly 1.
#include "engine/actions/Action.h"

namespace engine {

class ActionEase : public ActionInterval {
  public:
    // Must succeed before the action is started, because starting and stopping use the inner
    // action without a null check.
    bool initWithAction(ActionInterval* action);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    // The curve.
    virtual float ease(float t) const = 0;

    ActionInterval* getInnerAction() const { return inner_.get(); }

  protected:
    // Keeps the inner action alive as long as the wrapper; null until initWithAction() succeeds.
    Ref<ActionInterval> inner_;
};

// Curves with a rate (t^rate and its kin).
class EaseRateAction : public ActionEase {
  public:
    bool initWithAction(ActionInterval* action, float rate);
    float getRate() const { return rate_; }
    void setRate(float rate) { rate_ = rate; }

  protected:
    // Replaced by the value given to initWithAction().
    float rate_ = 2;
};

// Holds the period of the elastic curves, which clone() and reverse() pass on unchanged.
class EaseElastic : public ActionEase {
  public:
    bool initWithAction(ActionInterval* action, float period);
    float getPeriod() const { return period_; }
    void setPeriod(float period) { period_ = period; }

  protected:
    // The same value as the default argument of the elastic create() methods.
    float period_ = 0.3f;
};

// The variable part is pasted right after the action parameter, so an extra parameter has to bring
// its own comma. That is why the uses below have two commas in a row: "EaseIn, EaseRateAction, ,
// float rate" yields create(ActionInterval* action, float rate).
#define ENGINE_DECLARE_EASE(Name, Base, ...)                                                                 \
    class Name : public Base {                                                                               \
      public:                                                                                                \
        static Name* create(ActionInterval* action __VA_ARGS__);                                             \
        float ease(float t) const override;                                                                  \
        Action* clone() const override;                                                                      \
        Action* reverse() const override;                                                                    \
    };

ENGINE_DECLARE_EASE(EaseIn, EaseRateAction, , float rate)
ENGINE_DECLARE_EASE(EaseOut, EaseRateAction, , float rate)
ENGINE_DECLARE_EASE(EaseInOut, EaseRateAction, , float rate)
ENGINE_DECLARE_EASE(EaseSineIn, ActionEase)
ENGINE_DECLARE_EASE(EaseSineOut, ActionEase)
ENGINE_DECLARE_EASE(EaseSineInOut, ActionEase)
ENGINE_DECLARE_EASE(EaseExponentialIn, ActionEase)
ENGINE_DECLARE_EASE(EaseExponentialOut, ActionEase)
ENGINE_DECLARE_EASE(EaseExponentialInOut, ActionEase)
ENGINE_DECLARE_EASE(EaseBackIn, ActionEase)
ENGINE_DECLARE_EASE(EaseBackOut, ActionEase)
ENGINE_DECLARE_EASE(EaseBackInOut, ActionEase)
ENGINE_DECLARE_EASE(EaseElasticIn, EaseElastic, , float period = 0.3f)
ENGINE_DECLARE_EASE(EaseElasticOut, EaseElastic, , float period = 0.3f)
ENGINE_DECLARE_EASE(EaseElasticInOut, EaseElastic, , float period = 0.3f)
ENGINE_DECLARE_EASE(EaseBounceIn, ActionEase)
ENGINE_DECLARE_EASE(EaseBounceOut, ActionEase)
ENGINE_DECLARE_EASE(EaseBounceInOut, ActionEase)

#undef ENGINE_DECLARE_EASE

} // namespace engine
