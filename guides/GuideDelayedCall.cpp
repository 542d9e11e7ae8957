/*
 * Shares the lateness of the firing call through one thread-local value, which update sets around
 * the callback and runAfter subtracts from new delays.
 */
#include "guides/GuideDelayedCall.h"

#include <utility>

namespace {
// The lateness of the call firing now (the engine runs every call on its one thread).
thread_local double firingLateness = 0;
} // namespace

void GuideDelayedCall::runAfter(engine::Node* node, float delay, std::function<void()> fn) {
    if (!node || !fn) return;
    // With a lateness of 0.03, a delay of 0.5 waits 0.47; a delay of 0.01 gives -0.02, so it waits
    // 0 and carries 0.02 as overrun.
    const double due = static_cast<double>(delay) - firingLateness;
    auto* call = engine::createWith<GuideDelayedCall>([&](GuideDelayedCall* c) {
        c->fn_ = std::move(fn);
        c->overrun_ = due < 0 ? -due : 0;
        return c->initWithDuration(due < 0 ? 0.0f : static_cast<float>(due));
    });
    if (call) node->runAction(call);
}

double GuideDelayedCall::currentLateness() {
    return firingLateness;
}

void GuideDelayedCall::update(float t) {
    if (t < 1.0f || fired_) return;
    fired_ = true;
    // Keeps this action alive if the callback makes its node drop it.
    engine::Ref<GuideDelayedCall> keep(this);
    const double outer = firingLateness;
    firingLateness = getSurplus() + overrun_;
    fn_();
    firingLateness = outer;
}
