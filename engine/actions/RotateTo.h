#pragma once
// Rotation in degrees, positive clockwise.
#include "engine/actions/Action.h"

namespace engine {

// Turns to an angle the short way: the start angle is reduced modulo 360 and
// the difference folded into [-180, 180].
class RotateTo : public ActionInterval {
  public:
    static RotateTo* create(float duration, float angle);
    bool initWithDuration(float duration, float angle);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override;

  private:
    float dstAngle_ = 0;
    float startAngle_ = 0;
    float diffAngle_ = 0;
};

class RotateBy : public ActionInterval {
  public:
    static RotateBy* create(float duration, float deltaAngle);
    bool initWithDuration(float duration, float deltaAngle);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override;
    Action* reverse() const override;

  private:
    float deltaAngle_ = 0;
    float startAngle_ = 0;
};

} // namespace engine
