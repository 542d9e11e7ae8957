/*
 * Draws a sprite frame stretched to the node's content size while keeping its corners undistorted.
 * The factories all end in initWithSpriteFrame, which stores the cap insets and takes the frame's
 * original size as the first content size. At draw time effectiveInsets picks the centre slice,
 * and draw cuts the frame and the box into three columns and three rows around it and sends a quad
 * for each slice that has an area. Placeholder and rotated frames skip the slicing and go out as
 * one quad.
 */
#include "engine/nodes/Scale9Sprite.h"

#include <algorithm>

#include "engine/base/EngineString.h"
#include "engine/nodes/AssetInventory.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/nodes/TextureCache.h"

namespace engine {

Scale9Sprite* Scale9Sprite::create() {
    return createDefault<Scale9Sprite>();
}

Scale9Sprite* Scale9Sprite::create(const std::string& file) {
    return createWithSpriteFrame(SpriteFrame::createWithTexture(TextureCache::getInstance()->addImage(file)));
}

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& rect, const Rect& capInsets) {
    return createWithSpriteFrame(SpriteFrame::create(file, rect), capInsets);
}

Scale9Sprite* Scale9Sprite::create(const Rect& capInsets, const std::string& file) {
    return createWithSpriteFrame(SpriteFrame::createWithTexture(TextureCache::getInstance()->addImage(file)),
                                 capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    return createWith<Scale9Sprite>(
        [&](Scale9Sprite* s) { return s->initWithSpriteFrame(frame, capInsets); });
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
    if (name.empty()) return nullptr;
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    // Noted before the placeholder is substituted, so the inventory records whether the real frame
    // was found.
    AssetInventory::note(AssetInventory::Kind::Frame, name, frame != nullptr);
    if (!frame) frame = SpriteFrame::createPlaceholder(name);
    return createWithSpriteFrame(frame, capInsets);
}

bool Scale9Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    if (!frame || !init()) return false;
    capInsets_ = capInsets;
    setSpriteFrame(frame);
    return true;
}

void Scale9Sprite::setSpriteFrame(SpriteFrame* frame) {
    // A null frame is ignored and the current frame and size stay.
    if (!frame) return;
    frame_ = frame;
    // Changing the frame also resets the preferred size, so a caller that wants its own size must
    // set it after this call.
    setContentSize(frame->getOriginalSize());
}

void Scale9Sprite::setCapInsets(const Rect& insets) {
    capInsets_ = insets;
}

void Scale9Sprite::setInsetLeft(float v) {
    insetLeft_ = v;
    // effectiveInsets prefers a non-empty cap rect, so the rect has to be cleared for the side
    // insets to take effect. The other three side setters do the same.
    capInsets_ = Rect{};
}
void Scale9Sprite::setInsetRight(float v) {
    insetRight_ = v;
    capInsets_ = Rect{};
}
void Scale9Sprite::setInsetTop(float v) {
    insetTop_ = v;
    capInsets_ = Rect{};
}
void Scale9Sprite::setInsetBottom(float v) {
    insetBottom_ = v;
    capInsets_ = Rect{};
}

// The centre slice in the frame's own points (y down from its top edge).
Rect Scale9Sprite::effectiveInsets() const {
    Size s = frame_ ? frame_->getRect().size : Size{};
    // An explicit rect wins over the side insets, and it counts only if both its width and height
    // are positive. setCapInsets leaves the side insets stored, so they apply again once the rect
    // is empty.
    if (capInsets_.size.width > 0 && capInsets_.size.height > 0) return capInsets_;
    // One positive side is enough to leave the default of thirds; the sides not set then count as
    // 0. In a frame 40 wide, left 8 and right 4 leave a centre 28 wide.
    if (insetLeft_ > 0 || insetRight_ > 0 || insetTop_ > 0 || insetBottom_ > 0)
        return {insetLeft_, insetTop_, std::max(0.f, s.width - insetLeft_ - insetRight_),
                std::max(0.f, s.height - insetTop_ - insetBottom_)};
    return {s.width / 3, s.height / 3, s.width / 3, s.height / 3};
}

void Scale9Sprite::draw(Renderer* renderer, const AffineTransform& nodeToWorld) {
    if (!renderer || !frame_) return;
    const Size box = getContentSize();
    QuadCommand q;
    q.transform = nodeToWorld;
    q.texture = frame_->getTexture();
    q.color = Color4B(getDisplayedColor(), getDisplayedOpacity());
    const Rect tr = frame_->getRect();
    if (frame_->isPlaceholder() || frame_->isRotated()) {
        // One stretched quad: a placeholder has no corners to keep.
        q.rect = Rect({0, 0}, box);
        q.textureRect = tr;
        q.rotated = frame_->isRotated();
        renderer->drawQuad(q);
        return;
    }
    const Rect in = effectiveInsets();
    float left = in.origin.x, top = in.origin.y;
    // What remains beyond the centre slice. A frame 30 wide with a centre at 10 that is 10 wide
    // has a right column of 10; insets reaching past the frame give 0 instead of a negative width.
    float right = std::max(0.f, tr.size.width - in.getMaxX());
    float bottom = std::max(0.f, tr.size.height - in.getMaxY());
    // When the box is smaller than the corners, the corners shrink to fit.
    float sx = left + right > box.width && left + right > 0 ? box.width / (left + right) : 1.f;
    // With top and bottom of 10 each in a box 10 high sy is 0.5, so the rows become 5, 0 and 5.
    // The second test avoids dividing by zero when there are no corners.
    float sy = top + bottom > box.height && top + bottom > 0 ? box.height / (top + bottom) : 1.f;
    const float colW[3] = {left * sx, std::max(0.f, box.width - (left + right) * sx), right * sx};
    const float rowH[3] = {bottom * sy, std::max(0.f, box.height - (top + bottom) * sy),
                           top * sy}; // bottom up
    // Texture slices use the unshrunk insets, so corners that do not fit are scaled down and not
    // cropped.
    const float texX[3] = {tr.origin.x, tr.origin.x + left, tr.origin.x + tr.size.width - right};
    const float texW[3] = {left, std::max(0.f, tr.size.width - left - right), right};
    // Texture y runs down while the node's y runs up, so row 0, the lowest on screen, reads from
    // the far end of the frame rect.
    const float texY[3] = {tr.origin.y + tr.size.height - bottom, tr.origin.y + top,
                           tr.origin.y}; // bottom up
    const float texH[3] = {bottom, std::max(0.f, tr.size.height - top - bottom), top};
    float y = 0;
    for (int r = 0; r < 3; ++r) {
        float x = 0;
        for (int c = 0; c < 3; ++c) {
            // Slices without area on screen or in the texture are not sent, but x and y still
            // advance past them so the others keep their place.
            if (colW[c] > 0 && rowH[r] > 0 && texW[c] > 0 && texH[r] > 0) {
                q.rect = {x, y, colW[c], rowH[r]};
                q.textureRect = {texX[c], texY[r], texW[c], texH[r]};
                renderer->drawQuad(q);
            }
            x += colW[c];
        }
        y += rowH[r];
    }
}

std::string Scale9Sprite::getDebugInfo() const {
    if (!frame_) return {};
    const Size& s = getContentSize();
    return formatString("%s %gx%g%s", frame_->getName().c_str(), s.width, s.height,
                        frame_->isPlaceholder() ? " (placeholder)" : "");
}

} // namespace engine
