#pragma once
// Moves. Moves stack: each step adds its own displacement on top of wherever
// other code (or another move) has put the node since the previous step.
#include "engine/actions/Action.h"
#include "engine/actions/StackedMove.h"
#include "engine/base/Geometry.h"

namespace engine {

class MoveBy : public ActionInterval {
  public:
    static MoveBy* create(float duration, const Vec2& delta);
    bool initWithDuration(float duration, const Vec2& delta);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override;
    Action* reverse() const override;

  protected:
    Vec2 delta_;
    StackedMove move_;
};

class MoveTo : public MoveBy {
  public:
    static MoveTo* create(float duration, const Vec2& position);
    bool initWithDuration(float duration, const Vec2& position);

    // The displacement is taken from where the node stands when the move starts.
    void startWithTarget(Node* target) override;
    Action* clone() const override;
    Action* reverse() const override { return nullptr; }

  private:
    Vec2 endPosition_;
};

} // namespace engine
