/*
 * Builds one cell of the prize ring from its index, then lets callers switch its light and pulse.
 * init takes the size from the background, reads gold and weight from two parallel tables, and
 * places the icon and digits against that size. The win range isn't derived here: a caller sets it
 * and then tests draws against it.
 */
#include "rewards/SpinBoxItem.h"

#include "engine/actions/Repeat.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/EngineString.h"
#include "kit/foundation/OVResValue.h"

namespace {

// The prizes by ring index, clockwise from the top-left cell: gold and draw weight.
constexpr unsigned kBonusGold[SpinBoxItem::kRingSize] = {25, 70, 30, 85, 40, 100, 50, 120};
// Entry i belongs to entry i of the gold table: index 7 pays 120 with weight 1, index 2 pays 30
// with weight 35.
constexpr int kBonusWeight[SpinBoxItem::kRingSize] = {20, 9, 35, 3, 20, 2, 10, 1};

// Places on the item, measured down from its top edge.
constexpr float kIconFromTop = 59;
constexpr float kLabelFromTop = 102;
// The winner's pulse.
constexpr float kPulseScale = 0.9f;
constexpr float kPulseHalf = 0.4f;

} // namespace

unsigned SpinBoxItem::bonusNumberOf(unsigned index) {
    return index < kRingSize ? kBonusGold[index] : 0;
}

int SpinBoxItem::weightOf(unsigned index) {
    return index < kRingSize ? kBonusWeight[index] : 0;
}

SpinBoxItem* SpinBoxItem::create(unsigned index) {
    return engine::createWith<SpinBoxItem>([index](SpinBoxItem* item) { return item->init(index); });
}

bool SpinBoxItem::init(unsigned index) {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    setCascadeOpacityEnabled(true);
    // The background is optional: without it init still succeeds, but the icon and digits are
    // placed against the size Node::init left.
    if (engine::Sprite* background = engine::Sprite::createWithSpriteFrameName(kBackgroundFrame)) {
        const engine::Size size = background->getContentSize();
        background->setPosition(size.width / 2, size.height / 2);
        addChild(background, -1);
        setContentSize(size);
        visiableSize_ = size;
    }
    index_ = index;
    // Needs index_, and must run before initBonusLabel, which prints bonusNumber_.
    bonusFit();
    initIconSprite();
    initBonusLabel();
    return true;
}

void SpinBoxItem::bonusFit() {
    // Index 3 gives kind 4, 85 gold and weight 3; index 8 gives kind 0 and zeros.
    bonusType_ = index_ < kRingSize ? static_cast<SpinBoxBonusType>(index_ + 1) : SpinBoxBonusTypeNone;
    bonusNumber_ = bonusNumberOf(index_);
    weight_ = weightOf(index_);
}

void SpinBoxItem::initIconSprite() {
    // A failed load leaves icon_ null, so a later call tries again; an icon already made isn't
    // added twice.
    if (icon_) return;
    icon_ = engine::Sprite::createWithSpriteFrameName(getIconFramName());
    if (!icon_) return;
    const engine::Size size = getContentSize();
    icon_->setPosition(size.width / 2, size.height - orvantis::resNumber(kIconFromTop));
    addChild(icon_, 1);
}

void SpinBoxItem::initBonusLabel() {
    if (label_) return;
    const std::string text = std::to_string(bonusNumber_);
    label_ = orvantis::OVLabelSpriteFrame::create(text.c_str(), kDigitPrefix, kDigitTexture);
    if (!label_) return;
    const engine::Size size = getContentSize();
    label_->setAnchorPoint({0.5f, 1});
    label_->setPosition(size.width / 2, size.height - orvantis::resNumber(kLabelFromTop));
    addChild(label_, 1);
}

void SpinBoxItem::showLightBgSprite() {
    if (!light_) {
        light_ = engine::Sprite::createWithSpriteFrameName(kLightFrame);
        if (!light_) return;
        const engine::Size size = getContentSize();
        light_->setPosition(size.width / 2, size.height / 2);
        // Layer 0 lies between the background at -1 and the icon and digits at 1.
        addChild(light_, 0);
    }
    light_->setVisible(true);
}

void SpinBoxItem::hiddenLightBgSprite() {
    if (light_) light_->setVisible(false);
}

void SpinBoxItem::showSelectedAction() {
    // Ends an earlier pulse, so that repeated calls don't leave two scaling the item at once.
    stopActionByTag(kSelectedActionTag);
    engine::Action* pulse = engine::RepeatForever::create(engine::Sequence::create(
        {engine::ScaleTo::create(kPulseHalf, kPulseScale), engine::ScaleTo::create(kPulseHalf, 1.0f)}));
    pulse->setTag(kSelectedActionTag);
    runAction(pulse);
}

void SpinBoxItem::stopSelectedAction() {
    stopActionByTag(kSelectedActionTag);
    // The pulse can stop anywhere between 0.9 and 1, so full size is restored here.
    setScale(1);
}

void SpinBoxItem::setWeightRange(unsigned start, unsigned end) {
    startNum_ = start;
    endNum_ = end;
}

bool SpinBoxItem::checkInWeightRange(unsigned n) const {
    // Both ends count: 21 to 29 matches nine values. A start above the end matches nothing.
    return startNum_ <= n && n <= endNum_;
}

std::string SpinBoxItem::getIconFramName() const {
    return engine::formatString("LuckySpinLayer/bonusItem%u.png", index_ + 1);
}

std::string SpinBoxItem::getBonusFrameName() const {
    return engine::formatString("LuckySpinLayer/bigItem%u.png", index_ + 1);
}
