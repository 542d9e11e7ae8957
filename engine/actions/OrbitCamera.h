#pragma once
// Card-style turns. There is no 3D camera here: turning about the vertical
// axis (angle Z) narrows the node's x scale by cos(angle), turning about the
// horizontal axis (angle X) its y scale, which is what the turn looks like
// from the front. Radius values are kept for callers but change nothing.
#include "engine/actions/Action.h"

namespace engine {

class OrbitCamera : public ActionInterval {
  public:
    static OrbitCamera* create(float duration, float radius, float deltaRadius, float angleZ,
                               float deltaAngleZ, float angleX, float deltaAngleX);
    bool initWithDuration(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                          float angleX, float deltaAngleX);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override;
    Action* reverse() const override;

  protected:
    float radius_ = 1, deltaRadius_ = 0;
    float angleZ_ = 0, deltaAngleZ_ = 0;
    float angleX_ = 0, deltaAngleX_ = 0;
    float baseScaleX_ = 1, baseScaleY_ = 1;
};

// Half a turn about the vertical axis.
class FlipX3D : public OrbitCamera {
  public:
    static FlipX3D* create(float duration);
    Action* clone() const override { return FlipX3D::create(duration_); }
};

// Half a turn about the horizontal axis.
class FlipY3D : public OrbitCamera {
  public:
    static FlipY3D* create(float duration);
    Action* clone() const override { return FlipY3D::create(duration_); }
};

} // namespace engine
