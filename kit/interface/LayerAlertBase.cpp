/*
 * Builds a modal dialog from a dimming shadow, a container with the background, and a menu, and
 * runs its show and dismiss animations. init creates these parts; showInNode locks the menu, adds
 * the dialog to a parent and ends in showActionDone; dismiss locks the menu again and ends in
 * dismissActionDone, which removes the dialog. isShowing_ and isDismissing_ bar both calls while
 * either is under way. Shadow and container are animated apart, and one callback finishes the
 * step.
 */
#include "kit/interface/LayerAlertBase.h"

#include <algorithm>

#include "engine/actions/ActionEase.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/core/Director.h"
#include "kit/foundation/OVResValue.h"
#include "kit/foundation/OVResolutionHelper.h"

namespace orvantis {

using engine::Size;
using engine::Vec2;

namespace {

// The extra touch area of small buttons, written for the 768-wide and 1536-wide art.
constexpr float kNodeRectMargin = 40;
// How far right of the centre the icon or text of a button picture stands.
constexpr Vec2 kIconOffset{3, 3};
constexpr Vec2 kTextOffset{2, 3};

Size winSize() {
    return engine::Director::getInstance()->getWinSize();
}

} // namespace

LayerAlertBase::~LayerAlertBase() {
    // A container kept alive elsewhere must not call back into a gone dialog.
    if (container_) container_->stopAllActions();
}

float LayerAlertBase::backgroundScale() {
    // The content scale of types 6, 7, 8 (1.6) and 10 (2.0); 1 elsewhere.
    return OVResolutionHelper::getBackgroundContentScale();
}

bool LayerAlertBase::init() {
    if (!Layer::init()) return false;
    const Size win = winSize();
    // With the anchor respected and centred, showInNode can place the dialog by giving the middle
    // of the window.
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(win);

    // Starts fully transparent; the show fades it in, or showActionDone sets its opacity directly.
    shadow_ = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), win.width, win.height);
    if (!shadow_) return false;
    shadow_->setIgnoreAnchorPointForPosition(false);
    shadow_->setAnchorPoint({0.5f, 0.5f});
    shadow_->setPosition(win.width / 2, win.height / 2);
    addChild(shadow_, kShadowZ);

    container_ = engine::Node::create();
    if (!container_) return false;
    // getBGSprite, getBackgroundSize and getBackgroundPosition are asked during init, before the
    // menu exists, so an override must not use the menu.
    if (engine::Sprite* sprite = getBGSprite()) {
        placeBackgroundSprite(sprite);
    } else {
        container_->setContentSize(getBackgroundSize());
        visibleSize_ = container_->getContentSize();
    }
    container_->setAnchorPoint({0.5f, 0.5f});
    container_->setPosition(getBackgroundPosition());
    // Lets one opacity on the container fade the background and the menu together; the menu gets
    // the flag as well, to pass the fade on to its buttons.
    container_->setCascadeOpacityEnabled(true);
    addChild(container_.get(), kContainerZ);

    menu_ = engine::Menu::create();
    if (!menu_) return false;
    // Origin on origin, so button positions are measured from the container's lower left corner.
    menu_->setAnchorPoint({0, 0});
    menu_->setPosition(0, 0);
    menu_->setCascadeOpacityEnabled(true);
    container_->addChild(menu_, kMenuZ);

    // The barrier: the menu, drawn later, is asked first; every other touch
    // that begins while the dialog is on the stage ends here.
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

// Claims each touch that gets this far; a touch not claimed here would not be swallowed and would
// go on to what lies behind.
bool LayerAlertBase::onTouchBegan(engine::Touch*, engine::Event*) {
    return true;
}

void LayerAlertBase::placeBackgroundSprite(engine::Sprite* sprite) {
    const float scale = backgroundScale();
    sprite->setScale(scale);
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(0, 0);
    container_->addChild(sprite, kBackgroundSpriteZ);
    backgroundSprite_ = sprite;
    // The picture starts at the container's lower left corner, so the container needs the scaled
    // size: a 400 by 300 picture at scale 1.6 gives 640 by 480.
    const Size size = sprite->getContentSize() * scale;
    container_->setContentSize(size);
    visibleSize_ = size;
}

// A range test that relies on the enum values running from 1 to 6 without a gap; a type added
// after Fade needs a new upper bound here and a case in both switches.
bool LayerAlertBase::isAnimatedType() const {
    return animationType_ >= kAlertAnimationTypeScale && animationType_ <= kAlertAnimationTypeFade;
}

int LayerAlertBase::getShadowOpacity() {
    return kDefaultShadowOpacity;
}

void LayerAlertBase::showInNode(engine::Node* parent, int z, bool) {
    // Without a parent nothing could ever finish the show.
    if (isShowing_ || isDismissing_ || !parent) return;
    isShowing_ = true;
    layerIsLock();
    const Size win = winSize();
    setPosition(win.width / 2, win.height / 2);
    parent->addChild(this, z);
    if (!isAnimation_ || !isAnimatedType()) {
        showActionDone();
        return;
    }

    const float w = getContentSize().width;
    const float h = getContentSize().height;
    const float W = win.width;
    const float H = win.height;
    // The cast alone would wrap: 300 would become 44 instead of 255.
    const auto shadowTo = static_cast<std::uint8_t>(std::clamp(getShadowOpacity(), 0, 255));
    auto done = engine::CallFunc::create([this] {
        // Holds the dialog until the callback returns, in case showActionDone leads to its
        // release.
        engine::Ref<LayerAlertBase> keep(this);
        showActionDone();
    });
    auto slideIn = [&](Vec2 from, Vec2 to) {
        shadow_->runAction(engine::FadeTo::create(kSlideDuration, shadowTo));
        container_->setPosition(from);
        container_->runAction(engine::Sequence::create(
            {engine::EaseExponentialOut::create(engine::MoveTo::create(kSlideDuration, to)), done}));
    };
    switch (animationType_) {
    case kAlertAnimationTypeScale:
        shadow_->runAction(engine::FadeTo::create(kPopShowDuration, shadowTo));
        // Scaling works around the container's centre anchor, so its position from init stays. The
        // ease overshoots full size before it settles at 1.
        container_->setScale(kPopSpeckScale);
        container_->runAction(engine::Sequence::create(
            {engine::EaseBackOut::create(engine::ScaleTo::create(kPopShowDuration, 1.0f)), done}));
        break;
    case kAlertAnimationTypeLeft:
        // With the dialog as large as a 768 by 1024 window, the container's centre goes from x
        // -384, wholly off the left edge, to 384, while y stays 512.
        slideIn({-w / 2, H / 2}, {W / 2, H / 2});
        break;
    case kAlertAnimationTypeTop:
        slideIn({w / 2, H + h / 2}, {w / 2, h / 2});
        break;
    case kAlertAnimationTypeRight:
        slideIn({W + w / 2, H / 2}, {W / 2, H / 2});
        break;
    case kAlertAnimationTypeBottom:
        slideIn({w / 2, h / 2 - H}, {w / 2, h / 2});
        break;
    case kAlertAnimationTypeFade:
        shadow_->setOpacity(0);
        shadow_->runAction(engine::FadeTo::create(kFadeShadowDuration, shadowTo));
        // Without a background sprite the container is visible at once and only the shadow fades.
        if (backgroundSprite_) {
            container_->setOpacity(0);
            container_->runAction(engine::FadeTo::create(kFadeContainerDuration, 255));
        }
        // The delay runs on the dialog itself, so the end is reached with or without a container
        // fade.
        runAction(engine::Sequence::create({engine::DelayTime::create(kFadeShowDelay), done}));
        break;
    }
}

// Each way of showing has to end here: until then the menu stays disabled and isShowing_ turns
// down a dismiss.
void LayerAlertBase::showActionDone() {
    if (shadow_) shadow_->setOpacity(static_cast<std::uint8_t>(std::clamp(getShadowOpacity(), 0, 255)));
    layerUnlock();
    isShowing_ = false;
}

// A request that comes while the dialog is still being shown is dropped, not kept for later.
void LayerAlertBase::dismiss(bool animated) {
    // A dialog that is not (or no longer) in a parent has nothing to close: a
    // late second close must not finish it twice.
    if (isShowing_ || isDismissing_ || !getParent()) return;
    isDismissing_ = true;
    layerIsLock();
    // Off the stage the animation would never run.
    if (!animated || !isAnimatedType() || !isRunning()) {
        dismissActionDone();
        return;
    }

    const Size win = winSize();
    const float w = getContentSize().width;
    const float h = getContentSize().height;
    const float W = win.width;
    const float H = win.height;
    const float y = getPositionY();
    auto done = engine::CallFunc::create([this] {
        // Keeps the dialog alive while dismissActionDone removes it, since that removal also
        // cleans up the actions this callback belongs to.
        engine::Ref<LayerAlertBase> keep(this);
        dismissActionDone();
    });
    auto slideOut = [&](engine::ActionInterval* move) {
        shadow_->runAction(engine::FadeTo::create(kSlideDuration, 0));
        container_->runAction(engine::Sequence::create({move, done}));
    };
    switch (animationType_) {
    case kAlertAnimationTypeScale:
        shadow_->runAction(engine::FadeTo::create(kPopDismissShadowDuration, 0));
        // Shrinking and fading run side by side, and done waits for both; the shadow keeps its own
        // duration.
        container_->runAction(engine::Sequence::create(
            {engine::Spawn::create(
                 {engine::EaseBackIn::create(engine::ScaleTo::create(kPopDismissDuration, kPopSpeckScale)),
                  engine::FadeTo::create(kPopDismissDuration, 0)}),
             done}));
        break;
    case kAlertAnimationTypeLeft:
        slideOut(engine::EaseExponentialOut::create(engine::MoveTo::create(kSlideDuration, {-w / 2, y})));
        break;
    case kAlertAnimationTypeTop:
        // In a 768 by 1024 window this goes to y 2048, farther than the 1536 where the show
        // begins; the ease starts slowly and leaves fast.
        slideOut(engine::EaseExponentialIn::create(engine::MoveTo::create(kSlideDuration, {w / 2, H + h})));
        break;
    case kAlertAnimationTypeRight:
        slideOut(engine::EaseExponentialOut::create(engine::MoveTo::create(kSlideDuration, {W + w / 2, y})));
        break;
    case kAlertAnimationTypeBottom:
        slideOut(
            engine::EaseExponentialIn::create(engine::MoveTo::create(kSlideDuration, {w / 2, h / 2 - H})));
        break;
    case kAlertAnimationTypeFade:
        shadow_->runAction(engine::FadeTo::create(kFadeShadowDuration, 0));
        if (backgroundSprite_) container_->runAction(engine::FadeTo::create(kFadeContainerDuration, 0));
        runAction(engine::Sequence::create({engine::DelayTime::create(kFadeDismissDelay), done}));
        break;
    }
}

void LayerAlertBase::dismissActionDone() {
    // The parent lets the dialog go here; keep it until the end of the frame so
    // that the caller (an override, a button handler) may go on using it.
    retain();
    autorelease();
    if (container_) container_->setOpacity(0);
    // Cleared before the removal, so code that the removal triggers sees no dismissal under way.
    // The menu stays disabled until the next show ends.
    isDismissing_ = false;
    removeFromParentAndCleanup(true);
}

// Disables the buttons alone; onTouchBegan still claims touches, so nothing behind the dialog gets
// them during an animation.
void LayerAlertBase::layerIsLock() {
    if (menu_) menu_->setEnabled(false);
}

void LayerAlertBase::layerUnlock() {
    if (menu_) menu_->setEnabled(true);
}

Size LayerAlertBase::getBackGroundContentSize() {
    return container_ ? container_->getContentSize() : Size();
}

Size LayerAlertBase::getBackgroundSize() {
    return winSize();
}

Vec2 LayerAlertBase::getBackgroundPosition() {
    const Size win = winSize();
    return {win.width / 2, win.height / 2};
}

engine::Node* LayerAlertBase::redefineNodeRect(const char* frameName, bool pressed) {
    if (!frameName) return nullptr;
    const float margin =
        resNumber(OVResChoice<float>{kNodeRectMargin, kNodeRectMargin, kNodeRectMargin, kNodeRectMargin});
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frameName);
    engine::Node* node = engine::Node::create();
    if (!sprite || !node) return nullptr;
    if (pressed) sprite->setScale(kPressedScale);
    const Size picture = sprite->getContentSize();
    // The margin is added after scaling and split between both sides: a 60 by 60 picture at scale
    // 1 with a margin of 40 gives a 100 by 100 node, 20 more on each side.
    node->setContentSize(
        {picture.width * sprite->getScaleX() + margin, picture.height * sprite->getScaleY() + margin});
    sprite->setPosition(node->getContentSize().width / 2, node->getContentSize().height / 2);
    node->addChild(sprite, 1);
    node->setCascadeOpacityEnabled(true);
    return node;
}

engine::Node* LayerAlertBase::buttonBGNode(const char* backgroundFrame, const char* frontFrame, bool pressed,
                                           Vec2 offset) {
    if (!backgroundFrame || !frontFrame) return nullptr;
    const Vec2 shift = resPoint(offset);
    engine::Sprite* background = engine::Sprite::createWithSpriteFrameName(backgroundFrame);
    engine::Sprite* front = engine::Sprite::createWithSpriteFrameName(frontFrame);
    if (!background || !front) return nullptr;
    background->setCascadeOpacityEnabled(true);
    front->setCascadeOpacityEnabled(true);
    front->setAnchorPoint({0.5f, 0.5f});
    const Size size = background->getContentSize();
    front->setPosition(size.width / 2 + shift.x, size.height / 2);
    background->addChild(front, 1);
    // Cascading was turned on for opacity only, so both pictures get the tint themselves.
    if (pressed) {
        front->setColor(kPressedTint);
        background->setColor(kPressedTint);
    }
    return background;
}

engine::Node* LayerAlertBase::buttonBGNodeOfIcon(const char* backgroundFrame, const char* iconFrame,
                                                 bool pressed) {
    return buttonBGNode(backgroundFrame, iconFrame, pressed, kIconOffset);
}

engine::Node* LayerAlertBase::buttonBGNodeOfText(const char* backgroundFrame, const char* textFrame,
                                                 bool pressed) {
    return buttonBGNode(backgroundFrame, textFrame, pressed, kTextOffset);
}

void LayerAlertBase::changeBackgroundSprite(engine::EngineString* textureFile) {
    if (!textureFile || !container_) return;
    // The old sprite goes before the new one is tried. If the file cannot be loaded, the container
    // keeps its old size without a picture, and the null pointer tells the fade to leave the
    // container alone.
    if (backgroundSprite_) {
        container_->removeChild(backgroundSprite_, true);
        backgroundSprite_ = nullptr;
    }
    if (engine::Sprite* sprite = engine::Sprite::create(textureFile->getString()))
        placeBackgroundSprite(sprite);
}

void LayerAlertBase::playGameSoundEffect(SoundEffect effect) {
    if (GameSound* sound = GameSound::sharedGameSound()) sound->playEffect(effect, false);
}

} // namespace orvantis
