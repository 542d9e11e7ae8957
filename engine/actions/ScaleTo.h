#pragma once
// Scaling to a value or by a factor, uniform or per axis. Start scales are
// read when the action starts.
#include "engine/actions/Action.h"

namespace engine {

class ScaleTo : public ActionInterval {
  public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool initWithDuration(float duration, float scaleX, float scaleY);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override;

  protected:
    float argX_ = 1, argY_ = 1; // the asked scale (ScaleTo) or factor (ScaleBy)
    float startScaleX_ = 1, startScaleY_ = 1;
    float endScaleX_ = 1, endScaleY_ = 1;
};

class ScaleBy : public ScaleTo {
  public:
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);

    // The end is start times the factor.
    void startWithTarget(Node* target) override;
    Action* clone() const override;
    Action* reverse() const override;
};

} // namespace engine
