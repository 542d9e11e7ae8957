/*
 * An interval with an empty update(): it takes up its duration and leaves the target untouched, so
 * its reverse is an equal wait.
 */
#pragma once
// Waits.
#include "engine/actions/Action.h"

namespace engine {

class DelayTime : public ActionInterval {
  public:
    static DelayTime* create(float duration);
    void update(float) override {}
    Action* clone() const override { return DelayTime::create(duration_); }
    Action* reverse() const override { return DelayTime::create(duration_); }
};

} // namespace engine
