/*
 * Builds sprites from files, textures or named frames and turns the frame a sprite holds into a
 * quad for the renderer. The factories that take a picture hand it to an init method, which
 * refuses bad input, runs init() and ends in setSpriteFrame. That call keeps the frame and copies
 * its original size into the content size. getQuadRect later reads both back to place the region,
 * makeQuad adds flips and displayed colour, and draw sends the result.
 */
#include "engine/nodes/Sprite.h"

#include <cstdio>

#include "engine/nodes/AssetInventory.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/nodes/TextureCache.h"

namespace engine {

namespace {
// The placeholder is not put in the cache, so a missing name is noted, logged and built again at
// each request, and a sheet loaded later is picked up by the next one.
SpriteFrame* frameOrPlaceholder(const std::string& name) {
    if (SpriteFrame* f = SpriteFrameCache::getInstance()->getSpriteFrameByName(name)) {
        AssetInventory::note(AssetInventory::Kind::Frame, name, true);
        return f;
    }
    AssetInventory::note(AssetInventory::Kind::Frame, name, false);
    std::fprintf(stderr, "Sprite: no sprite frame %s, drawing a placeholder\n", name.c_str());
    return SpriteFrame::createPlaceholder(name);
}
} // namespace

Sprite* Sprite::create() {
    return createDefault<Sprite>();
}

Sprite* Sprite::create(const std::string& file) {
    return createWith<Sprite>([&](Sprite* s) { return s->initWithFile(file); });
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    return createWith<Sprite>([&](Sprite* s) {
        return s->initWithTexture(TextureCache::getInstance()->addImage(file), rect, false);
    });
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return createWith<Sprite>([&](Sprite* s) {
        // The null test has to come first, because the content size is read from the texture
        // before initWithTexture can make its own check.
        return texture && s->initWithTexture(texture, Rect({0, 0}, texture->getContentSize()), false);
    });
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    return createWith<Sprite>([&](Sprite* s) { return s->initWithTexture(texture, rect, rotated); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return createWith<Sprite>([&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    return createWith<Sprite>([&](Sprite* s) { return s->initWithSpriteFrameName(name); });
}

bool Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool Sprite::initWithFile(const std::string& file) {
    if (file.empty()) return false;
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture || !init()) return false;
    SpriteFrame* frame = SpriteFrame::createWithTexture(texture);
    if (!frame) return false;
    // A new frame is named after its texture's key; this replaces it with the file name as the
    // caller gave it, which getDebugInfo then shows.
    frame->setName(file);
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!texture || !init()) return false;
    // No offset and the region's own size as original size mean untrimmed, so the content box
    // equals the region.
    SpriteFrame* frame = SpriteFrame::createWithTexture(texture, rect, rotated, {}, rect.size);
    if (!frame) return false;
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame || !init()) return false;
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
    if (name.empty()) return false;
    return initWithSpriteFrame(frameOrPlaceholder(name));
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    frame_ = frame;
    // A null frame leaves the content size as it was, so the node keeps its layout while drawing
    // nothing.
    if (frame) setContentSize(frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& name) {
    // An empty name keeps the present frame, unlike an unknown name, which swaps in a placeholder.
    if (name.empty()) return;
    setSpriteFrame(frameOrPlaceholder(name));
}

bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    if (!frame || !frame_) return false;
    // Distinct frame objects count as the same picture when texture and rectangle agree, so a
    // clone matches; name, offset and rotation are not compared.
    return frame == frame_.get() ||
           (frame->getTexture() == frame_->getTexture() && frame->getRect() == frame_->getRect());
}

void Sprite::setTexture(Texture2D* texture) {
    if (!texture) {
        frame_.reset();
        return;
    }
    // A frame already on this texture stays, with its region and size.
    if (frame_ && frame_->getTexture() == texture) return;
    setSpriteFrame(SpriteFrame::createWithTexture(texture));
}

void Sprite::setTextureRect(const Rect& rect) {
    Texture2D* texture = getTexture();
    if (!texture) return;
    // The new frame takes its own reference to the texture before setSpriteFrame lets go of the
    // old frame, which may hold the last other one.
    SpriteFrame* frame = SpriteFrame::createWithTexture(texture, rect);
    if (frame) frame->setName(frame_ ? frame_->getName() : texture->getKey());
    setSpriteFrame(frame);
}

// Centres the region in the content box, then moves it by the offset. Content 100x80, region 60x40
// and offset (5,-3) give x = 5 + 20 = 25 and y = -3 + 20 = 17. With flipX the offset becomes -5
// and x is 15, since a mirrored picture has its trimmed margins swapped.
Rect Sprite::getQuadRect() const {
    if (!frame_) return {};
    Size size = frame_->getRect().size;
    Vec2 offset = frame_->getOffset();
    if (flipX_) offset.x = -offset.x;
    if (flipY_) offset.y = -offset.y;
    const Size& content = getContentSize();
    return {offset.x + (content.width - size.width) / 2, offset.y + (content.height - size.height) / 2,
            size.width, size.height};
}

// Without a frame the quad has an empty rectangle and no texture; draw leaves before that case,
// but direct callers can get it.
QuadCommand Sprite::makeQuad(const AffineTransform& nodeToWorld) const {
    QuadCommand q;
    q.transform = nodeToWorld;
    q.rect = getQuadRect();
    if (frame_) {
        q.texture = frame_->getTexture();
        q.textureRect = frame_->getRect();
        q.rotated = frame_->isRotated();
    }
    q.flipX = flipX_;
    q.flipY = flipY_;
    q.color = Color4B(getDisplayedColor(), getDisplayedOpacity());
    return q;
}

void Sprite::draw(Renderer* renderer, const AffineTransform& nodeToWorld) {
    if (!renderer || !frame_) return;
    renderer->drawQuad(makeQuad(nodeToWorld));
}

std::string Sprite::getDebugInfo() const {
    if (!frame_) return {};
    std::string info = frame_->getName();
    if (frame_->isPlaceholder()) info += " (placeholder)";
    return info;
}

} // namespace engine
