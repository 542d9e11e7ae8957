#pragma once
// Cubic Bezier paths. Like moves, they stack with other movement of the node.
#include "engine/actions/Action.h"
#include "engine/actions/StackedMove.h"
#include "engine/base/Geometry.h"

namespace engine {

struct BezierConfig {
    Vec2 endPosition;
    Vec2 controlPoint_1;
    Vec2 controlPoint_2;
};

// Control and end points relative to where the node starts.
class BezierBy : public ActionInterval {
  public:
    static BezierBy* create(float duration, const BezierConfig& config);
    bool initWithDuration(float duration, const BezierConfig& config);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override;
    Action* reverse() const override;

  protected:
    BezierConfig config_;
    StackedMove move_;
};

// Control and end points in the parent's space.
class BezierTo : public BezierBy {
  public:
    static BezierTo* create(float duration, const BezierConfig& config);
    bool initWithDuration(float duration, const BezierConfig& config);

    void startWithTarget(Node* target) override;
    Action* clone() const override;
    Action* reverse() const override { return nullptr; }

  private:
    BezierConfig toConfig_;
};

} // namespace engine
