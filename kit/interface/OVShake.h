#pragma once
// Jitters a node around where it stood when the shake started: at progress t
// each axis is off by a fresh random amount within +-strength * t, so the
// jitter grows from nothing to the full strength. Stopping, also at the end,
// puts the node back. It cannot be copied or reversed.
#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"

namespace orvantis {

class OVShake : public engine::ActionInterval {
  public:
    static OVShake* create(float duration, float strength);
    static OVShake* createWithStrength(float duration, float strengthX, float strengthY);
    virtual bool initWithDuration(float duration, float strengthX, float strengthY);

    void startWithTarget(engine::Node* target) override;
    void stop() override;
    void update(float t) override;

    // low + (high - low) * a fresh random value in [0, 1]; the shake does not use it.
    static float shakeRangeRand(float low, float high);

  private:
    float strengthX_ = 0;
    float strengthY_ = 0;
    engine::Vec2 initialPosition_;
};

} // namespace orvantis
