#pragma once
// Blinks a number of times; the node's visibility is restored when it stops.
#include "engine/actions/Action.h"

namespace engine {

class Blink : public ActionInterval {
  public:
    static Blink* create(float duration, int blinks);
    bool initWithDuration(float duration, int blinks);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Action* clone() const override { return Blink::create(duration_, times_); }
    Action* reverse() const override { return clone(); }

  private:
    int times_ = 1;
    bool originalVisible_ = true;
};

} // namespace engine
