#pragma once
// Scales a node like a scale-to and, when it stops (also at the end), puts
// back the scale the node had when it started.
#include "engine/actions/ScaleTo.h"

namespace orvantis {

class OVShakeScale : public engine::ScaleTo {
  public:
    static OVShakeScale* create(float duration, float scale);
    static OVShakeScale* createWithStrength(float duration, float scaleX, float scaleY);
    // The scale-to's own set-up.
    virtual bool initWithStrength(float duration, float scaleX, float scaleY);

    void startWithTarget(engine::Node* target) override;
    void stop() override;

  private:
    float restoreScaleX_ = 1;
    float restoreScaleY_ = 1;
};

} // namespace orvantis
