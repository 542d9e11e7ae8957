/*
 * Covers the scene shown by the base class with a window-sized colour rectangle of varying
 * opacity. The base class reports progress to onProgress(), which stores it together with the
 * opacity. showsOutScene() reads the same progress, so the scenes swap just when the colour is
 * opaque.
 */
#include "engine/core/TransitionFade.h"

#include "engine/core/Director.h"
#include "engine/render/Renderer.h"

namespace engine {

TransitionFade* TransitionFade::create(float duration, Scene* scene) {
    return create(duration, scene, Color3B::BLACK);
}

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    return createWith<TransitionFade>(
        [&](TransitionFade* t) { return t->initWithDuration(duration, scene, color); });
}

bool TransitionFade::initWithDuration(float duration, Scene* scene, const Color3B& color) {
    if (!TransitionScene::initWithDuration(duration, scene)) return false;
    color_ = color;
    return true;
}

void TransitionFade::onProgress(float t) {
    progress_ = t;
    // Up to full colour over the first half, back to clear over the second.
    const float a = t < 0.5f ? t * 2 : (1 - t) * 2;
    const float clamped = a < 0 ? 0 : (a > 1 ? 1 : a);
    // Adding 0.5 rounds to nearest: t = 0.25 gives 127.5, stored as 128, and t = 0.5 gives 255.
    overlay_ = static_cast<std::uint8_t>(clamped * 255.0f + 0.5f);
}

bool TransitionFade::showsOutScene() const {
    return progress_ < 0.5f;
}

void TransitionFade::visit(Renderer* renderer, const AffineTransform& parentToWorld, bool parentDirty) {
    // The scene is visited first so that the colour is drawn after it.
    TransitionScene::visit(renderer, parentToWorld, parentDirty);
    if (renderer && overlay_ > 0) {
        const Size win = Director::getInstance()->getWinSize();
        renderer->drawSolidRect(parentToWorld, Rect(0, 0, win.width, win.height), Color4B(color_, overlay_));
    }
}

} // namespace engine
