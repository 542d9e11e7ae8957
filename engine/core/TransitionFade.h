#pragma once
// Fades the outgoing scene to a colour over the first half, then the incoming
// scene from that colour over the second half.
#include "engine/core/TransitionScene.h"

namespace engine {

class TransitionFade : public TransitionScene {
  public:
    static TransitionFade* create(float duration, Scene* scene);
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color);
    bool initWithDuration(float duration, Scene* scene, const Color3B& color);

    const Color3B& getFadeColor() const { return color_; }
    // Opacity of the colour over the scenes now (0..255).
    std::uint8_t getOverlayOpacity() const { return overlay_; }

    void visit(Renderer* renderer, const AffineTransform& parentToWorld, bool parentDirty) override;

  protected:
    void onProgress(float t) override;
    bool showsOutScene() const override;

  private:
    Color3B color_ = Color3B::BLACK;
    std::uint8_t overlay_ = 0;
    float progress_ = 0;
};

} // namespace engine
