/*
 * Keeps one cell's preview state and the ghost child that shows it. showHighLight() decides
 * whether the ghost must change and setTileColor() builds it, while hiddenHighLight() takes it
 * away. Both create() and init() end in setUp(), which resets the state before loading the frame.
 */
#include "play/board/TileSprite.h"

#include "engine/nodes/SpriteFrameCache.h"

TileSprite* TileSprite::create() {
    return engine::createWith<TileSprite>([](TileSprite* t) { return t->setUp(); });
}

std::string TileSprite::keyFromPos(int x, int y) {
    return JewelData::keyFromPos(x, y);
}

bool TileSprite::init() {
    // The sprite's own set-up calls init() again: answer that one with the plain sprite's.
    if (settingUp_) return engine::Sprite::init();
    return setUp();
}

bool TileSprite::setUp() {
    didShow_ = false;
    posX_ = 0;
    posY_ = 0;
    canShow_ = false;
    enable_ = true;
    curShowValue_ = JewelsValueEmpty;
    // Raised only around this call, so that the nested init() does not come back here and recurse.
    settingUp_ = true;
    const bool ok = initWithSpriteFrameName(kFrameName);
    settingUp_ = false;
    if (!ok) return false;
    setAnchorPoint({0.5f, 0.5f});
    setCascadeOpacityEnabled(true);
    return true;
}

std::string TileSprite::getKey() const {
    return keyFromPos(posX_, posY_);
}

void TileSprite::setGuideState() {
    enable_ = false;
    setColor({110, 110, 110});
}

// canShow_ is set even when the same value is already shown, so the board's mark is renewed
// without rebuilding the ghost. For a new value the old ghost must go first, since setTileColor()
// does nothing while one exists.
void TileSprite::showHighLight(JewelsValue value) {
    if (!enable_) return;
    canShow_ = true;
    if (didShow_) {
        if (value == curShowValue_) return;
        removeChildByTag(kGhostTag);
    } else {
        didShow_ = true;
    }
    setTileColor(value);
}

void TileSprite::setTileColor(JewelsValue value) {
    if (getChildByTag(kGhostTag)) return;
    // Stored before the name is checked, so a value without a ghost still counts as the one shown.
    curShowValue_ = value;
    const std::string name = JewelData::getJewelFileName(value);
    // The largest and the magic jewel are animations with no frame: no ghost for them.
    if (name.empty()) return;
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) return;
    engine::Sprite* ghost = engine::Sprite::createWithSpriteFrame(frame);
    if (!ghost) return;
    ghost->setOpacity(kGhostOpacity);
    ghost->setAnchorPoint({0.5f, 0.5f});
    const engine::Size& size = getContentSize();
    ghost->setPosition(size.width / 2, size.height / 2);
    addChild(ghost, 1, kGhostTag);
}

void TileSprite::hiddenHighLight() {
    if (!didShow_) return;
    didShow_ = false;
    canShow_ = false;
    removeChildByTag(kGhostTag);
}
