#pragma once
// A node that shows a sprite frame (or a whole texture). A missing picture or
// frame never gives a null sprite: it shows a placeholder of a plausible size.
#include <string>

#include "engine/base/EngineObject.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/nodes/Texture2D.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite : public Node {
  public:
    static Sprite* create();                        // no picture, zero size
    static Sprite* create(const std::string& file); // whole picture of a file
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame); // null frame -> null
    // From the sprite-frame cache; a missing name gives a placeholder sprite.
    static Sprite* createWithSpriteFrameName(const std::string& name);

    bool init() override;
    virtual bool initWithFile(const std::string& file);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    virtual bool initWithSpriteFrameName(const std::string& name);

    // Shows another frame; the content size becomes the frame's original size.
    virtual void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& name); // cache look-up; missing -> placeholder
    void setDisplayFrame(SpriteFrame* frame) { setSpriteFrame(frame); }
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    bool isFrameDisplayed(const SpriteFrame* frame) const;

    void setTexture(Texture2D* texture); // whole texture as the frame
    Texture2D* getTexture() const { return frame_ ? frame_->getTexture() : nullptr; }
    Rect getTextureRect() const { return frame_ ? frame_->getRect() : Rect{}; }
    void setTextureRect(const Rect& rect); // a region of the current texture, untrimmed

    void setFlipX(bool f) { flipX_ = f; }
    void setFlipY(bool f) { flipY_ = f; }
    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }
    void setFlippedX(bool f) { flipX_ = f; }
    void setFlippedY(bool f) { flipY_ = f; }
    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }

    // Kept for callers that set it; colours are handed to the renderer unmultiplied.
    void setOpacityModifyRGB(bool v) { opacityModifyRGB_ = v; }
    bool isOpacityModifyRGB() const { return opacityModifyRGB_; }

    // Where the picture lands in node space (the trimmed region around its offset).
    Rect getQuadRect() const;
    // The quad this sprite would draw with the given transform and displayed colour.
    QuadCommand makeQuad(const AffineTransform& nodeToWorld) const;

    void draw(Renderer* renderer, const AffineTransform& nodeToWorld) override;
    std::string getDebugInfo() const override; // frame name or file name; "placeholder" marked
    std::string getDescription() const override { return "Sprite"; }

  protected:
    Ref<SpriteFrame> frame_;
    bool flipX_ = false;
    bool flipY_ = false;
    bool opacityModifyRGB_ = false;
};

} // namespace engine
