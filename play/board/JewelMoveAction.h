#pragma once
// The flight of a merging jewel: a cardinal spline (tension 0.2) through the path's points,
// walked at an equal share of the time per segment. On start it also fades its target out
// between 46 % and 63 % of the flight, so the jewel is gone before it lands.
#include "engine/actions/Action.h"
#include "engine/actions/CardinalSplineTo.h"
#include "engine/base/Geometry.h"

class JewelMoveAction : public engine::ActionInterval {
  public:
    static constexpr float kTension = 0.2f;
    static constexpr float kFadeStart = 0.46f;    // share of the duration before the fade
    static constexpr float kFadeDuration = 0.17f; // share of the duration the fade takes

    // An autoreleased action along the points (retained), or null for no points or a failed set-up.
    static JewelMoveAction* create(float duration, engine::PointArray* points);
    // The spline point between p1 and p2 at local time t in [0, 1] (s = 0.4).
    static engine::Vec2 cardinalSplinePoint(engine::Vec2 p0, engine::Vec2 p1, engine::Vec2 p2,
                                            engine::Vec2 p3, float t);

    ~JewelMoveAction() override;

    void startWithTarget(engine::Node* target) override;
    void update(float t) override;

    virtual bool initWithDuration(float duration, engine::PointArray* points);
    // Puts the target there outright and remembers it.
    virtual void updatePosition(engine::Vec2 position);
    virtual engine::PointArray* getPoints() const { return points_.get(); }
    virtual void setPoints(engine::PointArray* points) { points_ = points; }

    engine::Vec2 getEndPosition() const { return endPosition_; }
    engine::Vec2 getPreviousPosition() const { return previousPosition_; }

  protected:
    JewelMoveAction() = default;
    template <class T, class Init> friend T* engine::createWith(Init&&);

  private:
    using engine::ActionInterval::initWithDuration;

    engine::Ref<engine::PointArray> points_;
    float deltaT_ = 0;
    engine::Vec2 previousPosition_{};
    engine::Vec2 accumulatedDiff_{};
    engine::Vec2 endPosition_{};
};
