/*
 * Declares two interval actions that set a progress timer's percentage, one from wherever the
 * timer stands and one between two given values.
 */
#pragma once
// Progress-timer percentages over time. Targets that are not progress timers
// are left alone.
#include "engine/actions/Action.h"

namespace engine {

class ProgressTimer;

class ProgressTo : public ActionInterval {
  public:
    static ProgressTo* create(float duration, float percent);
    bool initWithDuration(float duration, float percent);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    // Passes on the end value alone; the clone reads its own start percentage when it starts.
    Action* clone() const override { return ProgressTo::create(duration_, to_); }

  private:
    float to_ = 100, from_ = 0;
    // Not owned: a plain pointer to the target, looked up again at each start.
    ProgressTimer* timer_ = nullptr;
};

class ProgressFromTo : public ActionInterval {
  public:
    static ProgressFromTo* create(float duration, float fromPercent, float toPercent);
    bool initWithDuration(float duration, float fromPercent, float toPercent);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override { return ProgressFromTo::create(duration_, from_, to_); }
    // 20 to 80 becomes 80 to 20 over the same duration.
    Action* reverse() const override { return ProgressFromTo::create(duration_, to_, from_); }

  private:
    float from_ = 0, to_ = 100;
    ProgressTimer* timer_ = nullptr;
};

} // namespace engine
