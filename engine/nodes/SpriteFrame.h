#pragma once
// A region of a texture that a sprite shows: its rectangle in texture pixels,
// whether the packer stored it turned, the offset of the trimmed region from
// the centre of the untrimmed picture, and the untrimmed (source) size.
#include <string>

#include "engine/base/EngineObject.h"
#include "engine/base/Geometry.h"
#include "engine/nodes/Texture2D.h"
#include "engine/render/Renderer.h"

namespace engine {

class SpriteFrame : public EngineObject {
  public:
    // The whole texture, or a region of it, untrimmed.
    static SpriteFrame* createWithTexture(Texture2D* texture);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, Vec2 offset,
                                          Size originalSize);
    // Loads (or finds) the texture of the file through the texture cache;
    // a missing file gives a placeholder texture, never null.
    static SpriteFrame* create(const std::string& textureFile, const Rect& rect);
    // A frame on a placeholder texture for the missing frame or picture `name`.
    static SpriteFrame* createPlaceholder(const std::string& name);

    Texture2D* getTexture() const { return texture_.get(); }
    // In texture pixels; for a rotated frame the size is the upright one.
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    Vec2 getOffset() const { return offset_; }
    Size getOriginalSize() const { return originalSize_; }
    bool isPlaceholder() const { return texture_ && texture_->isPlaceholder(); }

    // The name the frame is known by (cache name, or file name for a file frame).
    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }

    SpriteFrame* clone() const;

    // The quad that shows this frame in a box of node space the way a sprite of
    // that content size shows it: the trimmed region centred, moved by its offset.
    QuadCommand quadIn(const Size& box, const AffineTransform& nodeToWorld, Color4B color) const;

  private:
    bool initWith(Texture2D* texture, const Rect& rect, bool rotated, Vec2 offset, Size originalSize);

    Ref<Texture2D> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
    std::string name_;
};

} // namespace engine
