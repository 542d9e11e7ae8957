/*
 * Builds one sector of the wheel from its index. init fixes the content size first, since the icon
 * and digits are placed against it, then stores the index, reads the tables and adds the two
 * children. The draw range starts as 0 to 0 and is left for a caller to set.
 */
#include "rewards/SpinItem.h"

#include <array>
#include <string>

#include "engine/nodes/Sprite.h"
#include "kit/foundation/OVResValue.h"

namespace {

// The wheel's prizes and draw weights in index order; the weights add up to 100.
constexpr std::array<unsigned, SpinItem::kSectorCount> kBonusGold{20, 100, 30, 150, 40, 200, 60, 240};
constexpr std::array<int, SpinItem::kSectorCount> kWeights{20, 7, 30, 5, 20, 2, 15, 1};

constexpr engine::Size kSectorSize{156, 87};
constexpr float kIconScale = 1.28f;
constexpr const char* kGoldPrefix = "LuckySpinLayer/gold/";
constexpr const char* kNumberTexture = "MainMenu/LuckySpinLayer.pvr.ccz";

} // namespace

SpinItem* SpinItem::create(unsigned index) {
    return engine::createWith<SpinItem>([index](SpinItem* s) { return s->init(index); });
}

unsigned SpinItem::bonusNumberOf(unsigned index) {
    return index < kSectorCount ? kBonusGold[index] : 0;
}

int SpinItem::weightOf(unsigned index) {
    return index < kSectorCount ? kWeights[index] : 0;
}

bool SpinItem::init(unsigned index) {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    setCascadeOpacityEnabled(true);
    setContentSize(orvantis::resSize(kSectorSize));
    visiableSize_ = getContentSize();
    index_ = index;
    bonusFit();
    initIconSprite();
    initBonusLabel();
    return true;
}

void SpinItem::bonusFit() {
    // Index 3 gives kind 4, 150 gold and weight 5; index 8 gives kind 0 with no gold or weight.
    bonusType_ = index_ < kSectorCount ? static_cast<SpinBonusType>(index_ + 1) : SpinBonusTypeNone;
    bonusNumber_ = bonusNumberOf(index_);
    weight_ = weightOf(index_);
}

std::string SpinItem::getIconFramName() const {
    return "LuckySpinLayer/bonusItem" + std::to_string(index_ + 1) + ".png";
}

std::string SpinItem::getBonusFrameName() const {
    return "LuckySpinLayer/bigItem" + std::to_string(index_ + 1) + ".png";
}

void SpinItem::initIconSprite() {
    if (icon_) return;
    icon_ = engine::Sprite::createWithSpriteFrameName(getIconFramName());
    // init doesn't check for this: the sector is still created, without an icon, and icon_ stays
    // null.
    if (!icon_) return;
    const engine::Size size = getContentSize();
    icon_->setScale(kIconScale);
    // Anchored at its top centre, the enlarged icon hangs from the sector's top edge and grows
    // downwards only.
    icon_->setAnchorPoint({0.5f, 1});
    icon_->setPosition(size.width / 2, size.height);
    addChild(icon_, 1);
}

void SpinItem::initBonusLabel() {
    if (goldLabel_) return;
    goldLabel_ = orvantis::OVLabelSpriteFrame::create(std::to_string(bonusNumber_).c_str(), kGoldPrefix,
                                                      kNumberTexture);
    if (!goldLabel_) return;
    goldLabel_->setAnchorPoint({0.5f, 1});
    // With the anchor at the top, the digits straddle the sector's bottom edge: a label 20 high
    // runs from 10 down to -10.
    goldLabel_->setPosition(getContentSize().width / 2, goldLabel_->getContentSize().height / 2);
    addChild(goldLabel_, 1);
}

void SpinItem::setWeightRange(unsigned start, unsigned end) {
    startNum_ = start;
    endNum_ = end;
}
