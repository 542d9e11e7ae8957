#pragma once
// A call after a delay of game time that knows how late its frame reached it. A call scheduled
// from inside one that fires is timed from the moment that one was due, not from the frame it
// fired in, so a chain of steps (a demo's script) adds up exactly at any frame rate.
#include <functional>

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

class GuideDelayedCall : public engine::ActionInterval {
  public:
    // Runs `fn` on `node` after `delay` seconds, counted from when the call now firing was due
    // (from now outside any call). A delay already overrun fires on the next frame.
    static void runAfter(engine::Node* node, float delay, std::function<void()> fn);
    // How late the call now firing is, in seconds; 0 outside any call.
    static double currentLateness();

    void update(float t) override;

  protected:
    GuideDelayedCall() = default;
    template <class T, class Init> friend T* engine::createWith(Init&&);

  private:
    using engine::ActionInterval::initWithDuration;

    std::function<void()> fn_;
    double overrun_ = 0; // lateness already past the delay when it was scheduled
    bool fired_ = false;
};
