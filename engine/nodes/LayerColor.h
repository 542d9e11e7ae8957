#pragma once
// A layer filled with one colour. The colour's alpha becomes the node's opacity.
#include <string>

#include "engine/render/Renderer.h"
#include "engine/scene/Layer.h"

namespace engine {

class LayerColor : public Layer {
  public:
    static LayerColor* create();                     // transparent black, window size
    static LayerColor* create(const Color4B& color); // window size
    static LayerColor* create(const Color4B& color, float width, float height);

    bool init() override;
    virtual bool initWithColor(const Color4B& color);
    virtual bool initWithColor(const Color4B& color, float width, float height);

    void changeWidth(float w);
    void changeHeight(float h);
    void changeWidthAndHeight(float w, float h);

    void draw(Renderer* renderer, const AffineTransform& nodeToWorld) override;
    std::string getDebugInfo() const override; // "color r,g,b"
    std::string getDescription() const override { return "LayerColor"; }
};

} // namespace engine
