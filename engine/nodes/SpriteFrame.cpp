/*
 * Makes frames that pair a shared texture with a region of it, and works out the quad for showing
 * one in a box. The factories all lead to the longest createWithTexture and from there to
 * initWith, which refuses a null texture.
 */
#include "engine/nodes/SpriteFrame.h"

#include "engine/nodes/TextureCache.h"

namespace engine {

bool SpriteFrame::initWith(Texture2D* texture, const Rect& rect, bool rotated, Vec2 offset,
                           Size originalSize) {
    if (!texture) return false;
    texture_ = texture;
    rect_ = rect;
    rotated_ = rotated;
    offset_ = offset;
    originalSize_ = originalSize;
    // The texture's key is only the starting name; createPlaceholder and clone set theirs
    // afterwards, because this line would overwrite an earlier one.
    name_ = texture->getKey();
    return true;
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture) {
    // Checked here as well as in initWith, since the size is read first.
    if (!texture) return nullptr;
    Size s = texture->getContentSize();
    return createWithTexture(texture, Rect({0, 0}, s), false, {}, s);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    return createWithTexture(texture, rect, false, {}, rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, Vec2 offset,
                                            Size originalSize) {
    return createWith<SpriteFrame>(
        [&](SpriteFrame* f) { return f->initWith(texture, rect, rotated, offset, originalSize); });
}

SpriteFrame* SpriteFrame::create(const std::string& textureFile, const Rect& rect) {
    return createWithTexture(TextureCache::getInstance()->addImage(textureFile), rect);
}

SpriteFrame* SpriteFrame::createPlaceholder(const std::string& name) {
    SpriteFrame* f = createWithTexture(Texture2D::createPlaceholder(name));
    if (f) f->setName(name);
    return f;
}

// The copy has its own rectangle and name but shares the texture.
SpriteFrame* SpriteFrame::clone() const {
    SpriteFrame* f = createWithTexture(texture_.get(), rect_, rotated_, offset_, originalSize_);
    if (f) f->setName(name_);
    return f;
}

QuadCommand SpriteFrame::quadIn(const Size& box, const AffineTransform& nodeToWorld, Color4B color) const {
    QuadCommand q;
    q.transform = nodeToWorld;
    // A 30x20 region with offset (4,0) in a 50x50 box lands at x = 4 + 10 = 14 and y = 0 + 15 =
    // 15. The region is not scaled to fill the box.
    q.rect = {offset_.x + (box.width - rect_.size.width) / 2,
              offset_.y + (box.height - rect_.size.height) / 2, rect_.size.width, rect_.size.height};
    q.texture = texture_.get();
    q.textureRect = rect_;
    q.rotated = rotated_;
    q.color = color;
    return q;
}

} // namespace engine
