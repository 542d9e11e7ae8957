#pragma once
// Opacity changes. A fade interpolates from the opacity the node has when the
// fade starts.
#include <cstdint>

#include "engine/actions/Action.h"

namespace engine {

class FadeTo : public ActionInterval {
  public:
    static FadeTo* create(float duration, std::uint8_t opacity);
    bool initWithDuration(float duration, std::uint8_t opacity);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override;

  protected:
    std::uint8_t toOpacity_ = 255;
    std::uint8_t fromOpacity_ = 255;
};

class FadeIn : public FadeTo {
  public:
    static FadeIn* create(float duration); // to 255
    Action* clone() const override;
    Action* reverse() const override;
};

class FadeOut : public FadeTo {
  public:
    static FadeOut* create(float duration); // to 0
    Action* clone() const override;
    Action* reverse() const override;
};

} // namespace engine
