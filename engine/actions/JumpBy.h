/*
 * Declares a timed hop by a displacement and a variant that is given an end position instead. The
 * variant overrides the start but inherits update, so both follow the same path code.
 */
#pragma once
// Jumps: parabolic hops on the way to a displacement. They stack like moves.
#include "engine/actions/Action.h"
#include "engine/actions/StackedMove.h"
#include "engine/base/Geometry.h"

namespace engine {

class JumpBy : public ActionInterval {
  public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
    bool initWithDuration(float duration, const Vec2& delta, float height, int jumps);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override;
    Action* reverse() const override;

  protected:
    Vec2 delta_;
    float height_ = 0;
    int jumps_ = 1;
    StackedMove move_;
};

class JumpTo : public JumpBy {
  public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
    void startWithTarget(Node* target) override;
    Action* clone() const override;
    // An end position alone does not tell where the jump came from, so callers get null.
    Action* reverse() const override { return nullptr; }

  private:
    Vec2 endPosition_;
};

} // namespace engine
