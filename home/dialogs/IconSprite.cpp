/*
 * Adds an icon record and a selection mark to the menu button. Selecting puts a new mark on as a
 * child, while unselecting only hides it, so a hidden mark stays attached until the next selection
 * replaces it.
 */
#include "home/dialogs/IconSprite.h"

IconSprite* IconSprite::createWithNormal(engine::Node* normal, engine::Node* pressed, Callback callback,
                                         IconData* icon) {
    return engine::createWith<IconSprite>(
        [&](IconSprite* s) { return s->initWithNormal(normal, pressed, std::move(callback), icon); });
}

IconSprite::~IconSprite() = default;

bool IconSprite::initWithNormal(engine::Node* normal, engine::Node* pressed, Callback callback,
                                IconData* icon) {
    // Icons do not wobble when pressed.
    if (!OVMenuItemSprite::initWithNormal(normal, pressed, std::move(callback), false)) return false;
    icon_ = icon;
    setCascadeOpacityEnabled(true);
    return true;
}

void IconSprite::selectedAction() {
    if (!icon_) return;
    // The old mark goes first, even a hidden one, so repeated selections never stack marks.
    if (mark_) {
        removeChild(mark_, true);
        mark_ = nullptr;
    }
    mark_ = engine::Sprite::createWithSpriteFrameName(kMarkFrame);
    if (mark_) {
        // The point 15% in from the mark's left edge lands on the button's middle: a mark 100 wide
        // reaches 15 left and 85 right.
        mark_->setAnchorPoint({0.15f, 0});
        mark_->setPosition(getContentSize().width / 2, 0);
        addChild(mark_, kMarkZ);
    }
    didSelected_ = true;
}

void IconSprite::unselectedAction() {
    if (!didSelected_) return;
    if (mark_) mark_->setVisible(false);
    didSelected_ = false;
}

std::string IconSprite::getKey() const {
    return icon_ ? icon_->getKey() : std::string();
}
