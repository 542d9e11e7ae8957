#pragma once
// Draws its children only where its stencil node leaves marks (alpha above the
// threshold), or only outside them when inverted. Without a stencil the
// children draw unclipped.
#include <string>

#include "engine/base/EngineObject.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {

class ClippingNode : public Node {
  public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);

    bool init() override;
    bool initWithStencil(Node* stencil);

    Node* getStencil() const { return stencil_.get(); }
    void setStencil(Node* stencil);
    // 1 (the default) keeps every drawn pixel of the stencil.
    float getAlphaThreshold() const { return alphaThreshold_; }
    void setAlphaThreshold(float t) { alphaThreshold_ = t; }
    bool isInverted() const { return inverted_; }
    void setInverted(bool i) { inverted_ = i; }

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;

    void visit(Renderer* renderer, const AffineTransform& parentToWorld, bool parentDirty) override;
    std::string getDebugInfo() const override;
    std::string getDescription() const override { return "ClippingNode"; }

  private:
    Ref<Node> stencil_;
    float alphaThreshold_ = 1;
    bool inverted_ = false;
};

} // namespace engine
