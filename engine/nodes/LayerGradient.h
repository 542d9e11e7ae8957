/*
 * Keeps the gradient's colours, end opacities and direction apart from the node's own colour and
 * opacity. The setters for these only store a value, and draw reads it afresh each time, so a
 * change shows at the next draw with no rebuild. Setting the node's colour does not alter the
 * gradient, while the node's opacity still fades both ends.
 */
#pragma once
// A layer filled with a two-colour gradient running along a vector from the
// start colour to the end colour; the default (0, -1) puts the start at the top.
#include <string>

#include "engine/nodes/LayerColor.h"

namespace engine {

class LayerGradient : public LayerColor {
  public:
    static LayerGradient* create();
    static LayerGradient* create(const Color4B& start, const Color4B& end);
    static LayerGradient* create(const Color4B& start, const Color4B& end, Vec2 along);

    bool init() override;
    // The two-colour creator leaves out the last argument and so relies on this default direction.
    virtual bool initWithColor(const Color4B& start, const Color4B& end, Vec2 along = {0, -1});

    void setStartColor(const Color3B& c) { startColor_ = c; }
    Color3B getStartColor() const { return startColor_; }
    void setEndColor(const Color3B& c) { endColor_ = c; }
    Color3B getEndColor() const { return endColor_; }
    void setStartOpacity(uint8_t o) { startOpacity_ = o; }
    uint8_t getStartOpacity() const { return startOpacity_; }
    void setEndOpacity(uint8_t o) { endOpacity_ = o; }
    uint8_t getEndOpacity() const { return endOpacity_; }
    void setVector(Vec2 v) { along_ = v; }
    Vec2 getVector() const { return along_; }
    void setCompressedInterpolation(bool c) { compressed_ = c; }
    bool isCompressedInterpolation() const { return compressed_; }

    void draw(Renderer* renderer, const AffineTransform& nodeToWorld) override;
    std::string getDebugInfo() const override;
    std::string getDescription() const override { return "LayerGradient"; }

  private:
    using LayerColor::initWithColor;
    Color3B startColor_;
    Color3B endColor_;
    // Opacity of each end before the node's displayed opacity scales it.
    uint8_t startOpacity_ = 255;
    uint8_t endOpacity_ = 255;
    Vec2 along_{0, -1};
    bool compressed_ = true;
};

} // namespace engine
