#pragma once
// Base classes of actions. Concrete actions live beside this file.
// Time is kept in double so that many short steps add up exactly on frame
// boundaries; a finished interval reports the time it overran so that
// sequences and repeats can carry it into their next part.
#include "engine/base/EngineObject.h"

namespace engine {

class Node;

class Action : public EngineObject {
  public:
    static constexpr int INVALID_TAG = -1;

    ~Action() override;

    // Called when the action manager starts the action on a target.
    virtual void startWithTarget(Node* target);
    // Called once when the action finishes or is stopped; clears the target.
    virtual void stop();
    virtual bool isDone() const;
    // Advances by dt seconds of frame time.
    virtual void step(float dt);
    // t runs from 0 to 1 over the action's life.
    virtual void update(float t);

    Node* getTarget() const { return target_; }
    void setTarget(Node* target) { target_ = target; }
    Node* getOriginalTarget() const { return originalTarget_; }
    void setOriginalTarget(Node* target) { originalTarget_ = target; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    // A fresh copy (autoreleased), or null for kinds that cannot copy.
    virtual Action* clone() const;
    // The reverse (autoreleased), or null for kinds that have none.
    virtual Action* reverse() const;

  protected:
    Action();

    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = INVALID_TAG;
};

// An action with a duration.
class FiniteTimeAction : public Action {
  public:
    float getDuration() const { return duration_; }
    void setDuration(float duration);

    // Advances by dt and returns the time past the action's end when this
    // step finished it (>= 0), or a negative value while it is not done.
    // Sequence and repeat use it to carry surplus time into the next part.
    virtual double stepWithCarry(double dt);

  protected:
    float duration_ = 0;
};

// Runs over time: t = elapsed / duration, clamped to 1. A zero duration
// finishes on the first step. Completion is update(1), then the manager's stop().
class ActionInterval : public FiniteTimeAction {
  public:
    // Steps closer than this to the end count as reaching it.
    static constexpr double kTimeEpsilon = 1e-6;

    bool initWithDuration(float duration);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    double stepWithCarry(double dt) override;
    bool isDone() const override { return done_; }

    // Time since start, in seconds.
    double getElapsed() const { return elapsed_; }
    // Time past the end on the step that finished it (0 before).
    double getSurplus() const { return surplus_; }
    bool isFirstTick() const { return firstTick_; }

  protected:
    double elapsed_ = 0;
    double surplus_ = 0;
    bool done_ = false;
    bool firstTick_ = true;
};

// Does its work on the first step (update(1)) and is done.
class ActionInstant : public FiniteTimeAction {
  public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    double stepWithCarry(double dt) override;
    bool isDone() const override { return done_; }

  protected:
    bool done_ = false;
};

} // namespace engine
