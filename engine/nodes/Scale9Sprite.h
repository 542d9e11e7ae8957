#pragma once
// A nine-slice sprite: the corners keep their size, the edges stretch along
// one axis and the centre along both, to fill the preferred size.
#include <string>

#include "engine/nodes/Sprite.h"

namespace engine {

class Scale9Sprite : public Node {
  public:
    static Scale9Sprite* create();
    static Scale9Sprite* create(const std::string& file);
    static Scale9Sprite* create(const std::string& file, const Rect& rect, const Rect& capInsets);
    static Scale9Sprite* create(const Rect& capInsets, const std::string& file);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = {});
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name, const Rect& capInsets = {});

    bool init() override;
    bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);

    void setSpriteFrame(SpriteFrame* frame);
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    // Insets in the frame's points; an empty rect means a third of each side.
    void setCapInsets(const Rect& insets);
    Rect getCapInsets() const { return capInsets_; }
    void setPreferredSize(const Size& s) { setContentSize(s); }
    Size getPreferredSize() const { return getContentSize(); }
    Size getOriginalSize() const { return frame_ ? frame_->getOriginalSize() : Size{}; }
    void setInsetLeft(float v);
    void setInsetRight(float v);
    void setInsetTop(float v);
    void setInsetBottom(float v);

    void draw(Renderer* renderer, const AffineTransform& nodeToWorld) override;
    std::string getDebugInfo() const override;
    std::string getDescription() const override { return "Scale9Sprite"; }

  private:
    Rect effectiveInsets() const;

    Ref<SpriteFrame> frame_;
    Rect capInsets_;
    float insetLeft_ = 0, insetRight_ = 0, insetTop_ = 0, insetBottom_ = 0;
};

} // namespace engine
