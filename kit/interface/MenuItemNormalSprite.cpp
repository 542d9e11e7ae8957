/*
 * Builds a button from one picture, or from a normal and a disabled one, and ties an idle wobble
 * to its press state. The create functions end in the four-argument init, which starts the wobble;
 * selected() stops it and unselected() starts it again. idleAction_ holds the started wobble so
 * that it can be stopped later.
 */
#include "kit/interface/MenuItemNormalSprite.h"

#include "kit/interface/OVMenuItemSprite.h"

namespace orvantis {

MenuItemNormalSprite* MenuItemNormalSprite::create(engine::Node* image, float idleNumber) {
    return create(image, Callback{}, idleNumber);
}

MenuItemNormalSprite* MenuItemNormalSprite::create(engine::Node* image, Callback callback, float idleNumber) {
    return engine::createWith<MenuItemNormalSprite>(
        [&](MenuItemNormalSprite* item) { return item->init(image, std::move(callback), idleNumber); });
}

MenuItemNormalSprite* MenuItemNormalSprite::create(engine::Node* normal, engine::Node* disabled,
                                                   Callback callback, float idleNumber) {
    return engine::createWith<MenuItemNormalSprite>([&](MenuItemNormalSprite* item) {
        return item->init(normal, disabled, std::move(callback), idleNumber);
    });
}

bool MenuItemNormalSprite::init(engine::Node* image, Callback callback, float idleNumber) {
    return init(image, nullptr, std::move(callback), idleNumber);
}

bool MenuItemNormalSprite::init(engine::Node* normal, engine::Node* disabled, Callback callback,
                                float idleNumber) {
    // No picture is passed for the pressed state: selected() shows the press by scale.
    if (!initWithNormalSprite(normal, nullptr, disabled, std::move(callback))) return false;
    setCascadeOpacityEnabled(true);
    // Must precede the start, which reads it; the default of -1 would start nothing.
    idleNumber_ = idleNumber;
    startRepeatForeverAction();
    return true;
}

void MenuItemNormalSprite::activate() {
    engine::Ref<MenuItemNormalSprite> keep(this); // the handler may remove the item
    MenuItemSprite::activate();
    stopRepeatForeverAction();
}

void MenuItemNormalSprite::selected() {
    MenuItemSprite::selected();
    stopRepeatForeverAction();
    setScale(kPressedScale);
}

void MenuItemNormalSprite::unselected() {
    MenuItemSprite::unselected();
    // An absolute value, so a scale the caller gave the item is lost on release.
    setScale(1.0f);
    startRepeatForeverAction();
}

void MenuItemNormalSprite::startRepeatForeverAction() {
    if (idleNumber_ <= 0) return;
    // Without this a second start would overwrite idleAction_ and leave the earlier wobble running
    // with nothing to stop it.
    stopRepeatForeverAction();
    engine::RepeatForever* idle = OVMenuItemSprite::idleWobbleAction(idleNumber_);
    if (!idle) return;
    runAction(idle);
    idleAction_ = idle;
}

void MenuItemNormalSprite::stopRepeatForeverAction() {
    if (!idleAction_) return;
    stopAction(idleAction_.get());
    idleAction_.reset();
}

} // namespace orvantis
