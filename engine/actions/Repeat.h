#pragma once
// Repetition: a fixed number of times, or forever. Time past the end of one
// cycle goes into the next, so cycles never drift against frame time.
#include "engine/actions/CompositeAction.h"

namespace engine {

class Repeat : public CompositeAction {
  public:
    // Null action gives null; zero times finishes at once without running it.
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    bool initWithAction(FiniteTimeAction* action, unsigned times);

    void startWithTarget(Node* target) override;
    void stop() override;
    void updateTime(double seconds) override;
    Action* clone() const override;
    Action* reverse() const override;

    FiniteTimeAction* getInnerAction() const { return inner_.get(); }
    unsigned getTimes() const { return times_; }

  private:
    Ref<FiniteTimeAction> inner_;
    unsigned times_ = 0;
    unsigned cycle_ = 0;
    bool innerRunning_ = false;
};

class RepeatForever : public ActionInterval {
  public:
    static RepeatForever* create(ActionInterval* action); // null -> null
    bool initWithAction(ActionInterval* action);

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    double stepWithCarry(double dt) override;
    bool isDone() const override { return false; }
    Action* clone() const override;
    Action* reverse() const override;

    ActionInterval* getInnerAction() const { return inner_.get(); }

  private:
    Ref<ActionInterval> inner_;
    bool stopped_ = false;
};

} // namespace engine
