#pragma once
// A node whose sprite children all draw from one texture. Here it is a plain
// parent that keeps the texture and a capacity hint; children draw themselves.
#include <string>

#include "engine/nodes/Sprite.h"
#include "engine/render/BlendFunc.h"

namespace engine {

class SpriteBatchNode : public Node {
  public:
    static constexpr unsigned kDefaultCapacity = 29;

    static SpriteBatchNode* create(const std::string& file, unsigned capacity = kDefaultCapacity);
    static SpriteBatchNode* createWithTexture(Texture2D* texture, unsigned capacity = kDefaultCapacity);

    bool initWithTexture(Texture2D* texture, unsigned capacity);
    Texture2D* getTexture() const { return texture_.get(); }
    void setTexture(Texture2D* t) { texture_ = t; }
    unsigned getCapacity() const { return capacity_; }

    void setOpacityModifyRGB(bool v) { opacityModifyRGB_ = v; }
    bool isOpacityModifyRGB() const { return opacityModifyRGB_; }
    void setBlendFunc(const BlendFunc& blend) { blendFunc_ = blend; }
    const BlendFunc& getBlendFunc() const { return blendFunc_; }

    std::string getDebugInfo() const override;
    std::string getDescription() const override { return "SpriteBatchNode"; }

  private:
    Ref<Texture2D> texture_;
    unsigned capacity_ = kDefaultCapacity;
    bool opacityModifyRGB_ = false;
    BlendFunc blendFunc_;
};

} // namespace engine
