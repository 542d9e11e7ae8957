/*
 * Declares a wrapper that holds a reference to an interval action, scales the time it is given and
 * is done when that action is.
 */
#pragma once
// Runs an interval action faster or slower than frame time.
#include "engine/actions/Action.h"

namespace engine {

class Speed : public Action {
  public:
    static Speed* create(ActionInterval* action, float speed); // null -> null
    bool initWithAction(ActionInterval* action, float speed);

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return inner_->isDone(); }
    Action* clone() const override;
    Action* reverse() const override;

    float getSpeed() const { return speed_; }
    // Zero, negative and NaN speeds all become 0, which gives the inner action steps of no time.
    void setSpeed(float speed) { speed_ = speed > 0 ? speed : 0; }
    ActionInterval* getInnerAction() const { return inner_.get(); }

  private:
    Ref<ActionInterval> inner_;
    float speed_ = 1;
};

} // namespace engine
