#pragma once
// Base of actions made of other actions (sequence, spawn, repeat). They work on
// seconds kept in double rather than on the float progress, so that surplus time
// passes exactly from one part to the next and many short parts add up on frame
// boundaries.
#include "engine/actions/Action.h"

namespace engine {

class CompositeAction : public ActionInterval {
  public:
    double stepWithCarry(double dt) override;
    void update(float t) override;
    void stop() override;

    // Brings the action to `seconds` since its start (0..duration).
    virtual void updateTime(double seconds) = 0;

  protected:
    // Moves a part to `seconds` of its own time: composites get the exact time,
    // other actions their progress.
    static void driveTo(FiniteTimeAction* part, double seconds);
    // A part that reaches its end: update(1), then stop.
    static void finish(FiniteTimeAction* part);

    // Set by stop(): a callback of a part stopped us, so the rest must not run.
    bool stopped_ = false;

  private:
    bool inStep_ = false;
};

} // namespace engine
