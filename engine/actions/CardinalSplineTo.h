#pragma once
// Paths through control points: cardinal splines with a tension, Catmull-Rom
// splines (tension 0.5). They stack with other movement of the node.
#include <vector>

#include "engine/actions/Action.h"
#include "engine/actions/StackedMove.h"
#include "engine/base/Geometry.h"

namespace engine {

// Control points of a path.
class PointArray : public EngineObject {
  public:
    static PointArray* create(std::size_t capacity = 0);
    static PointArray* create(std::vector<Vec2> points);
    bool init() { return true; }

    void addControlPoint(const Vec2& p) { points_.push_back(p); }
    Vec2 getControlPointAtIndex(std::ptrdiff_t index) const; // clamped to the ends
    std::size_t count() const { return points_.size(); }
    const std::vector<Vec2>& getControlPoints() const { return points_; }
    PointArray* clone() const;
    PointArray* reverse() const;

  private:
    std::vector<Vec2> points_;
};

// Points in the parent's space.
class CardinalSplineTo : public ActionInterval {
  public:
    static CardinalSplineTo* create(float duration, PointArray* points, float tension);
    bool initWithDuration(float duration, PointArray* points, float tension);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override;
    Action* reverse() const override;
    PointArray* getPoints() const { return points_.get(); }

  protected:
    // Puts the node at a point of the path, keeping what others moved it by.
    virtual void updatePosition(const Vec2& pathPoint);

    Ref<PointArray> points_;
    float tension_ = 0;
    float deltaT_ = 0;
    StackedMove move_;
};

// Points relative to where the node starts.
class CardinalSplineBy : public CardinalSplineTo {
  public:
    static CardinalSplineBy* create(float duration, PointArray* points, float tension);
    void startWithTarget(Node* target) override;
    Action* clone() const override;
    Action* reverse() const override;

  protected:
    void updatePosition(const Vec2& pathPoint) override;
    Vec2 startPosition_;
};

class CatmullRomTo : public CardinalSplineTo {
  public:
    static CatmullRomTo* create(float duration, PointArray* points);
    Action* clone() const override;
};

class CatmullRomBy : public CardinalSplineBy {
  public:
    static CatmullRomBy* create(float duration, PointArray* points);
    Action* clone() const override;
};

} // namespace engine
