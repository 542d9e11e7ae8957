/*
 * Draws a sprite partly, by a percentage, without drawing the sprite as a node of its own. The
 * setters clamp their input, and draw combines the sprite's quad with the timer's transform,
 * colour and progress into one command for the renderer. For a bar the visible part is computed
 * here by getBarRect; for a radial wipe only the centre and angles are passed on.
 */
#include "engine/nodes/ProgressTimer.h"

#include <algorithm>
#include <cmath>

#include "engine/base/EngineString.h"

namespace engine {

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    return createWith<ProgressTimer>([&](ProgressTimer* p) { return p->initWithSprite(sprite); });
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    if (!sprite || !Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    sprite_ = sprite;
    // The timer takes over the sprite's size at this moment; a null sprite leaves an empty box,
    // and draw then does nothing.
    setContentSize(sprite ? sprite->getContentSize() : Size{});
}

void ProgressTimer::setPercentage(float p) {
    if (!(p > 0)) p = 0; // NaN too
    percentage_ = std::min(p, 100.f);
}

void ProgressTimer::setMidpoint(Vec2 m) {
    midpoint_ = {std::clamp(m.x, 0.f, 1.f), std::clamp(m.y, 0.f, 1.f)};
}

void ProgressTimer::setBarChangeRate(Vec2 r) {
    barChangeRate_ = {std::clamp(r.x, 0.f, 1.f), std::clamp(r.y, 0.f, 1.f)};
}

Rect ProgressTimer::getBarRect() const {
    if (!sprite_) return {};
    const Rect q = sprite_->getQuadRect();
    const float alpha = percentage_ / 100.f;
    // On an axis that changes, the shown share grows with the percentage; on
    // one that does not, it stays whole. The share is centred on the midpoint
    // and pushed back inside when it would stick out.
    auto span = [&](float mid, float rate, float& lo, float& hi) {
        // At 25% with rate 1 half is 0.125, so midpoint 0.5 shows 0.375..0.625, and midpoint 0
        // gives -0.125..0.125, which is pushed to 0..0.25. With rate 0 half is 0.5 and the whole
        // axis shows.
        float half = ((1.f - rate) + alpha * rate) / 2;
        lo = mid - half;
        hi = mid + half;
        if (lo < 0) {
            hi -= lo;
            lo = 0;
        }
        // Rate and percentage are clamped, so the span is at most 1 wide and this push does not
        // force the low end out again.
        if (hi > 1) {
            lo -= hi - 1;
            hi = 1;
        }
    };
    float x0, x1, y0, y1;
    span(midpoint_.x, barChangeRate_.x, x0, x1);
    span(midpoint_.y, barChangeRate_.y, y0, y1);
    return {q.origin.x + x0 * q.size.width, q.origin.y + y0 * q.size.height, (x1 - x0) * q.size.width,
            (y1 - y0) * q.size.height};
}

void ProgressTimer::draw(Renderer* renderer, const AffineTransform& nodeToWorld) {
    if (!renderer || !sprite_ || !sprite_->getSpriteFrame()) return;
    ProgressCommand cmd;
    cmd.sprite = sprite_->makeQuad(nodeToWorld);
    // The timer's own displayed colour and opacity replace whatever colour the sprite's quad came
    // with.
    cmd.sprite.color = Color4B(getDisplayedColor(), getDisplayedOpacity());
    cmd.percentage = percentage_;
    if (type_ == Type::BAR) {
        cmd.kind = ProgressCommand::Kind::Bar;
        cmd.visibleRect = getBarRect();
    } else {
        cmd.kind = ProgressCommand::Kind::Radial;
        const Rect q = cmd.sprite.rect;
        cmd.center = {q.origin.x + midpoint_.x * q.size.width, q.origin.y + midpoint_.y * q.size.height};
        cmd.startDegrees = 0;
        // One percent is 3.6 degrees: 25% sweeps 90 degrees, or -90 when reversed.
        cmd.sweepDegrees = (reverse_ ? -3.6f : 3.6f) * percentage_;
    }
    renderer->drawProgress(cmd);
}

std::string ProgressTimer::getDebugInfo() const {
    return formatString("%s %g%%", type_ == Type::BAR ? "bar" : "radial", percentage_);
}

} // namespace engine
