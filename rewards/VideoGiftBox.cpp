/*
 * Shows one box of the track as a grey or coloured picture, with a light for the current state and
 * a badge on the last box. init adds a hidden sprite that gives the node its size, then hands the
 * state to setBoxState, which gets its pictures from picture() and starts the light.
 */
#include "rewards/VideoGiftBox.h"

#include "engine/actions/FadeTo.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/Sequence.h"
#include "kit/foundation/OVResValue.h"
#include "kit/interface/OVLabelSpriteFrame.h"

using engine::Size;
using orvantis::resNumber;

namespace {

constexpr const char* kLastFrame = "VideoGiftLayer/giftMid.png";
constexpr const char* kSmallFrame = "VideoGiftLayer/giftBoxSm.png";
constexpr const char* kLastGreyFrame = "VideoGiftLayer/giftMidGray.png";
constexpr const char* kSmallGreyFrame = "VideoGiftLayer/giftBoxSmGray.png";
constexpr const char* kLastLightFrame = "VideoGiftLayer/lineLight.png";
constexpr const char* kSmallLightFrame = "VideoGiftLayer/lineLightSm.png";
constexpr const char* kBadgeFrame = "VideoGiftLayer/goldBG.png";
constexpr const char* kGoldFrame = "CommonResources/gold.png";
constexpr const char* kDigitsPrefix = "VideoGiftLayer/number/sm";
constexpr const char* kDigitsTexture = "GameLayer/VideoGiftLayer.pvr.ccz";
constexpr const char* kExtraGoldText = "500";

constexpr int kPictureZ = 1;
constexpr int kBadgeZ = 2;
constexpr int kLightZ = 0;
// The gold badge of the last box, in the 768-wide art's units.
constexpr float kBadgeGoldScale = 0.7f;
constexpr float kBadgeGoldX = 20;
constexpr float kBadgeTextGap = 14;
constexpr engine::Vec2 kBadgeAnchor{0.5f, 0.7f};

} // namespace

VideoGiftBox* VideoGiftBox::create(int index, GiftBoxState state) {
    return engine::createWith<VideoGiftBox>([&](VideoGiftBox* b) { return b->init(index, state); });
}

VideoGiftBox::~VideoGiftBox() = default;

bool VideoGiftBox::init(int index, GiftBoxState state) {
    if (!engine::Node::init()) return false;
    setCascadeOpacityEnabled(true);
    // isLast() reads the index and picks the frames and the badge below, so this comes first.
    setIndex(index);
    // The picture gives the size; the state's own pictures are drawn over it.
    engine::Sprite* sizing = engine::Sprite::createWithSpriteFrameName(isLast() ? kLastFrame : kSmallFrame);
    if (!sizing) return false;
    const Size size = sizing->getContentSize();
    setContentSize(size);
    sizing->setPosition(size.width / 2, size.height / 2);
    sizing->setVisible(false);
    addChild(sizing);
    setBoxState(state);
    // setBoxState returns nothing, so the picture is asked for again: one already made comes back
    // as it is, and null means it could not be created.
    if (!picture(state == GiftBoxStateLocked)) return false;
    return !isLast() || addGoldBadge();
}

engine::Sprite* VideoGiftBox::picture(bool grey) {
    engine::Ref<engine::Sprite>& slot = grey ? grey_ : normal_;
    if (!slot) {
        const char* frame =
            grey ? (isLast() ? kLastGreyFrame : kSmallGreyFrame) : (isLast() ? kLastFrame : kSmallFrame);
        slot = engine::Sprite::createWithSpriteFrameName(frame);
        if (!slot) return nullptr;
        const Size size = getContentSize();
        slot->setPosition(size.width / 2, size.height / 2);
        addChild(slot.get(), kPictureZ);
    }
    return slot.get();
}

void VideoGiftBox::setBoxState(GiftBoxState state) {
    boxState_ = state;
    const bool grey = state == GiftBoxStateLocked;
    if (engine::Sprite* shown = picture(grey)) shown->setVisible(true);
    // Reads the member rather than calling picture(), so a picture not needed yet isn't made just
    // to be hidden.
    if (engine::Sprite* other = grey ? normal_.get() : grey_.get()) other->setVisible(false);
    if (state == GiftBoxStateCurrent) showLight();
}

void VideoGiftBox::showLight() {
    // Setting the current state again restarts the light; without this the old sprite would stay a
    // child beside the new one.
    if (light_) light_->removeFromParent();
    light_ = engine::Sprite::createWithSpriteFrameName(isLast() ? kLastLightFrame : kSmallLightFrame);
    if (!light_) return;
    const Size size = getContentSize();
    light_->setPosition(size.width / 2, size.height / 2);
    addChild(light_.get(), kLightZ);
    // One full turn in 3 seconds, then a fade of 0.2. The light stays a child afterwards, only
    // transparent, until another replaces it.
    light_->runAction(engine::Sequence::create(
        {engine::RotateBy::create(kLightTurnDuration, 360), engine::FadeOut::create(kLightFadeDuration)}));
}

bool VideoGiftBox::addGoldBadge() {
    engine::Sprite* badge = engine::Sprite::createWithSpriteFrameName(kBadgeFrame);
    engine::Sprite* gold = engine::Sprite::createWithSpriteFrameName(kGoldFrame);
    auto* text = orvantis::OVLabelSpriteFrame::create(kExtraGoldText, kDigitsPrefix, kDigitsTexture);
    // Checked before the first addChild, so a failure leaves no part of the badge on the box.
    if (!badge || !gold || !text) return false;
    badge->setCascadeOpacityEnabled(true);
    const float middle = badge->getContentSize().height / 2;
    gold->setScale(kBadgeGoldScale);
    gold->setPosition(resNumber(kBadgeGoldX), middle);
    badge->addChild(gold);
    text->setAnchorPoint({0, 0.5f});
    text->setPosition(gold->getPositionX() + resNumber(kBadgeTextGap), middle);
    badge->addChild(text);
    badge->setAnchorPoint(kBadgeAnchor);
    // The height used is half the badge's, not the box's. With the anchor at 0.7, a badge 40 high
    // has its anchor at 20 and runs from -8 to 32, so a fifth of it hangs below the box.
    badge->setPosition(getContentSize().width / 2, middle);
    addChild(badge, kBadgeZ);
    return true;
}

std::string VideoGiftBox::getDebugInfo() const {
    switch (boxState_) {
    case GiftBoxStateLocked:
        return "locked";
    case GiftBoxStateCurrent:
        return "current";
    case GiftBoxStateDone:
        return "done";
    }
    // Reached by a value outside the enum: 7 gives "state 7".
    return "state " + std::to_string(static_cast<int>(boxState_));
}
