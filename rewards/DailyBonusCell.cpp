/*
 * Draws one day of the bonus cycle from two inputs, the zero-based index and the state. Each show
 * method removes its own part and builds it again from those two, so refreshView() can be called
 * whenever the state has changed. The background comes first in init() because its size becomes
 * the cell's size, from which the other parts take their positions. Parts are stacked by z order:
 * background, then title, light and arrow, then the gift, then the mark and the gold's plate, with
 * the gold amount on top.
 */
#include "rewards/DailyBonusCell.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/actions/ActionEase.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/nodes/Sprite.h"
#include "kit/foundation/OVLanguageFitString.h"
#include "kit/foundation/OVLanguageHelper.h"
#include "kit/foundation/OVResValue.h"

using engine::Vec2;
using orvantis::resNumber;

namespace {

// The daily gold of the seven days.
constexpr std::array<int, DailyBonusCell::kDayCount> kDailyGold{100, 200, 400, 500, 600, 800, 1000};

// Layout of a cell, in the 768-wide art's units (w, h: the background's size).
struct CellLayout {
    // Distances from the top are subtracted from the height because y grows upwards. In a cell 200
    // high, with resNumber() leaving 22 as it is, the title's centre is at y = 178. The light's
    // centre is 6 units below the gift's in all three variants: 93 against 87, 103 against 97, 108
    // against 102.
    float arrowGap = 5;             // arrow at (w + gap, h / 2)
    float titleFromTop = 22;        // title centre at (w / 2, h - this)
    float titleNumberGap = 8;       // between "day" and its number
    float giftFromTop = 87;         // gift centre on coin days
    float giftFromTopBox = 97;      // days 3 and 6
    float giftFromTopSeventh = 102; // day 7
    float giftBounce = 30;
    float markFromTop = 105;
    float goldFromTop = 136;
    float lightFromTop = 93;
    float lightFromTopBox = 103;
    float lightFromTopSeventh = 108;
};
constexpr CellLayout kLayout{};

// The gift's bounce on today's cell, in seconds.
constexpr float kBounceUp = 0.3f;
constexpr float kBouncePause = 0.05f;
constexpr float kBounceDown = 0.3f;
// A full round lasts 0.3 + 0.05 + 0.3 + 1 = 1.65 seconds.
constexpr float kBounceRest = 1.0f;

// Pictures by state (collected, today, waiting), for days 1 to 6 and for day 7.
constexpr std::array<const char*, 3> kBackgrounds{
    "DailyBonusLayer/collected.png", "DailyBonusLayer/collecting.png", "DailyBonusLayer/collectWait.png"};
// The seventh day uses one picture for both collected and waiting; the tint, the mark and the gift
// tell those two apart.
constexpr std::array<const char*, 3> kBackgroundsSeventh{"DailyBonusLayer/collectWait7.png",
                                                         "DailyBonusLayer/collecting7.png",
                                                         "DailyBonusLayer/collectWait7.png"};

// Gift pictures by state (collected, today, waiting).
constexpr std::array<const char*, 3> kCoinGifts{
    "DailyBonusLayer/giftCoinsGray.png", "DailyBonusLayer/giftCoins.png", "DailyBonusLayer/giftCoins.png"};
// All three boxes share the same picture once collected and differ only in the other two states.
constexpr std::array<const char*, 3> kBoxGifts3{"DailyBonusLayer/giftBox3_OpenGray.png",
                                                "DailyBonusLayer/giftBox3_Open.png",
                                                "DailyBonusLayer/giftBox3.png"};
constexpr std::array<const char*, 3> kBoxGifts6{"DailyBonusLayer/giftBox3_OpenGray.png",
                                                "DailyBonusLayer/giftBox6_Open.png",
                                                "DailyBonusLayer/giftBox6.png"};
constexpr std::array<const char*, 3> kBoxGifts7{"DailyBonusLayer/giftBox3_OpenGray.png",
                                                "DailyBonusLayer/giftBox7_Open.png",
                                                "DailyBonusLayer/giftBox7.png"};

constexpr const char* kArrowFrame = "DailyBonusLayer/directionArrow.png";
constexpr const char* kDayTextPrefix = "DailyBonusLayer/dayText";
constexpr const char* kDayNumberPrefix = "DailyBonusLayer/number/day";
constexpr const char* kMarkFrame = "DailyBonusLayer/rightIcon.png";
constexpr const char* kLightFrame = "DailyBonusLayer/light.png";
constexpr const char* kRedGoldBackground = "DailyBonusLayer/rewardsRedBg.png";
constexpr const char* kBlueGoldBackground = "DailyBonusLayer/rewardsBlueBg.png";

// Turns a state into the index of the picture arrays above, whose order is fixed as collected,
// today, waiting. Any value other than the first two counts as waiting, so the index stays below
// 3.
std::size_t stateRow(BonusCellState state) {
    switch (state) {
    case BonusCellStateCollected:
        return 0;
    case BonusCellStateToday:
        return 1;
    default:
        return 2;
    }
}

// Takes the pointer by reference so that the member is cleared too; otherwise the next rebuild
// would touch a node that its parent may already have freed.
void removeNode(engine::Node*& node) {
    if (!node) return;
    node->removeFromParent();
    node = nullptr;
}

bool isChinese() {
    const orvantis::OVLanguageType language = orvantis::OVLanguageHelper::getCurrentLanguage();
    return language == orvantis::kOVLanguageChineseSimplified ||
           language == orvantis::kOVLanguageChineseTraditional;
}

} // namespace

DailyBonusCell* DailyBonusCell::create(int index, BonusCellState state) {
    return engine::createWith<DailyBonusCell>([&](DailyBonusCell* c) { return c->init(index, state); });
}

// The index is zero-based: 2 gives the third day's 400, while -1 or 7 gives 0 instead of reading
// outside the array.
int DailyBonusCell::getDailyBounsNumber(int index) {
    if (index < 0 || index >= kDayCount) return 0;
    return kDailyGold[static_cast<std::size_t>(index)];
}

bool DailyBonusCell::init(int index, BonusCellState state) {
    if (!Node::init()) return false;
    setCascadeOpacityEnabled(true);
    index_ = index;
    state_ = state;
    showBackground();
    // Has to come before the other show methods, which read getContentSize(). Without a background
    // the size is not set here.
    if (background_) setContentSize(background_->getContentSize());
    showTitleSprite();
    showIconSprite();
    showCollectedSprite();
    showRewardsLabel();
    // The last cell of each row has no neighbour to point at.
    if (index_ != 3 && index_ != 6) {
        // The arrow starts just beyond the right edge, outside the cell's own size, so the host
        // has to leave room for it between cells. It does not depend on the state and is made only
        // here.
        const engine::Size size = getContentSize();
        arrow_ = engine::Sprite::createWithSpriteFrameName(kArrowFrame);
        if (arrow_) {
            arrow_->setAnchorPoint({0, 0.5f});
            arrow_->setPosition(size.width + resNumber(kLayout.arrowGap), size.height / 2);
            addChild(arrow_, 1);
        }
    }
    showLightSprite();
    return true;
}

// Rebuilds what depends on the state, in the same order as init(). The content size and the arrow
// are kept from init(), so neighbouring cells need no new layout.
void DailyBonusCell::refreshView() {
    showBackground();
    showTitleSprite();
    showIconSprite();
    showCollectedSprite();
    showRewardsLabel();
    showLightSprite();
}

void DailyBonusCell::showBackground() {
    removeNode(background_);
    const auto& frames = index_ == 6 ? kBackgroundsSeventh : kBackgrounds;
    background_ = engine::Sprite::createWithSpriteFrameName(frames[stateRow(state_)]);
    if (!background_) return;
    background_->setAnchorPoint({0, 0});
    background_->setPosition(0, 0);
    addChild(background_, 0);
}

// The word and the number are put in a node of their own, so the pair can be centred as one
// whatever its width.
void DailyBonusCell::showTitleSprite() {
    removeNode(titleNode_);
    const engine::Size size = getContentSize();
    engine::Node* node = engine::Node::create();
    // Picks the name of the day picture for the language; the number is drawn separately from
    // digit frames.
    orvantis::OVLanguageFitString* dayName = orvantis::OVLanguageFitString::create(kDayTextPrefix);
    engine::Sprite* day = dayName ? engine::Sprite::createWithSpriteFrameName(dayName->getString()) : nullptr;
    orvantis::OVLabelSpriteFrame* number = orvantis::OVLabelSpriteFrame::create(
        std::to_string(index_ + 1).c_str(), kDayNumberPrefix, kNumberTexture);
    // The old title is already gone here, so if a part cannot be made the cell simply has no
    // title.
    if (!node || !day || !number) return;
    node->setCascadeOpacityEnabled(true);
    const engine::Size daySize = day->getContentSize();
    const engine::Size numberSize = number->getContentSize();
    if (isChinese()) {
        // The Chinese picture leaves room for the number inside it.
        node->setContentSize(daySize);
        number->setAnchorPoint({0.5f, 0.5f});
        number->setPosition(daySize.width / 2, daySize.height / 2);
    } else {
        const float gap = resNumber(kLayout.titleNumberGap);
        // With a word 60 wide, a number 20 wide and a gap of 8, the node is 88 wide and the number
        // starts at 68. The height is the larger of the two, and both are centred on it.
        node->setContentSize(
            {daySize.width + numberSize.width + gap, std::max(daySize.height, numberSize.height)});
        number->setAnchorPoint({0, 0.5f});
        number->setPosition(daySize.width + gap, node->getContentSize().height / 2);
    }
    day->setAnchorPoint({0, 0.5f});
    day->setPosition(0, node->getContentSize().height / 2);
    node->addChild(day, 1);
    node->addChild(number, 1);
    // The tint goes on the word and the number, not on the node. Apart from collected days, only
    // the seventh day gets one, and only while it is today.
    if (state_ == BonusCellStateCollected) {
        day->setColor(kCollectedTint);
        number->setColor(kCollectedTint);
    } else if (index_ == 6 && state_ == BonusCellStateToday) {
        day->setColor(kSeventhTodayTint);
        number->setColor(kSeventhTodayTint);
    }
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(size.width / 2, size.height - resNumber(kLayout.titleFromTop));
    addChild(node, 1);
    titleNode_ = node;
}

// Starts from the coin picture and replaces it on indexes 2, 5 and 6, that is days 3, 6 and 7,
// together with the distance from the top that suits the box.
void DailyBonusCell::showIconSprite() {
    if (icon_) icon_->stopAllActions();
    removeNode(icon_);
    const engine::Size size = getContentSize();
    const std::size_t row = stateRow(state_);
    const char* frame = kCoinGifts[row];
    float fromTop = kLayout.giftFromTop;
    if (index_ == 2) {
        frame = kBoxGifts3[row];
        fromTop = kLayout.giftFromTopBox;
    } else if (index_ == 5) {
        frame = kBoxGifts6[row];
        fromTop = kLayout.giftFromTopBox;
    } else if (index_ == 6) {
        frame = kBoxGifts7[row];
        fromTop = kLayout.giftFromTopSeventh;
    }
    icon_ = engine::Sprite::createWithSpriteFrameName(frame);
    if (!icon_) return;
    const Vec2 place{size.width / 2, size.height - resNumber(fromTop)};
    icon_->setAnchorPoint({0.5f, 0.5f});
    icon_->setPosition(place);
    addChild(icon_, 2);
    if (state_ != BonusCellStateToday) return;
    // The rise is relative but the fall goes to the absolute place, so each round ends exactly
    // where it began. Only today's gift gets this far.
    auto* bounce = engine::Sequence::create(
        {engine::EaseSineIn::create(engine::MoveBy::create(kBounceUp, {0, resNumber(kLayout.giftBounce)})),
         engine::DelayTime::create(kBouncePause),
         engine::EaseBounceOut::create(engine::MoveTo::create(kBounceDown, place)),
         engine::DelayTime::create(kBounceRest)});
    icon_->runAction(engine::RepeatForever::create(bounce));
}

void DailyBonusCell::showCollectedSprite() {
    // Only a collected day gets the mark; other states leave an existing one alone.
    if (state_ != BonusCellStateCollected) return;
    removeNode(collectedMark_);
    const engine::Size size = getContentSize();
    collectedMark_ = engine::Sprite::createWithSpriteFrameName(kMarkFrame);
    if (!collectedMark_) return;
    // The anchor left of the middle shifts the mark to the right: a picture 50 wide has its centre
    // 5 to the right of the cell's centre. Its bottom edge, not its centre, sits at the given
    // height.
    collectedMark_->setAnchorPoint({0.4f, 0});
    collectedMark_->setPosition(size.width / 2, size.height - resNumber(kLayout.markFromTop));
    addChild(collectedMark_, 3);
}

// The amount and its plate share one position; the plate has z 3 and the amount z 4, so the number
// stays readable on it.
void DailyBonusCell::showRewardsLabel() {
    if (goldLabel_) {
        goldLabel_->removeFromParent();
        goldLabel_ = nullptr;
    }
    const engine::Size size = getContentSize();
    const Vec2 place{size.width / 2, size.height - resNumber(kLayout.goldFromTop)};
    const std::string text = "X" + std::to_string(getRewardsNumber());
    goldLabel_ = orvantis::OVLabelSpriteFrame::create(text.c_str(), kDayNumberPrefix, kNumberTexture);
    if (goldLabel_) {
        goldLabel_->setAnchorPoint({0.5f, 0.5f});
        goldLabel_->setPosition(place);
        if (state_ == BonusCellStateCollected) goldLabel_->setColor(kCollectedTint);
        // A gift box still to come keeps its amount a surprise.
        if (state_ == BonusCellStateWaiting && isGiftBoxDay()) goldLabel_->setVisible(false);
        addChild(goldLabel_, 4);
    }
    // Removed before the state is checked, so a plate from an earlier state does not remain. Only
    // gift box days have one, and not while they are waiting.
    removeNode(goldLabelBackground_);
    if (!isGiftBoxDay() || state_ == BonusCellStateWaiting) return;
    goldLabelBackground_ = engine::Sprite::createWithSpriteFrameName(
        state_ == BonusCellStateToday ? kRedGoldBackground : kBlueGoldBackground);
    if (!goldLabelBackground_) return;
    goldLabelBackground_->setAnchorPoint({0.5f, 0.5f});
    goldLabelBackground_->setPosition(place);
    addChild(goldLabelBackground_, 3);
}

// The old light goes first, whatever the state, so a day that is no longer today loses it on
// refresh. At z 1 it lies above the background and behind the gift, and it does not follow the
// gift's bounce.
void DailyBonusCell::showLightSprite() {
    removeNode(light_);
    if (state_ != BonusCellStateToday) return;
    const engine::Size size = getContentSize();
    float fromTop = kLayout.lightFromTop;
    if (index_ == 2 || index_ == 5) fromTop = kLayout.lightFromTopBox;
    if (index_ == 6) fromTop = kLayout.lightFromTopSeventh;
    light_ = engine::Sprite::createWithSpriteFrameName(kLightFrame);
    if (!light_) return;
    light_->setAnchorPoint({0.5f, 0.5f});
    light_->setPosition(size.width / 2, size.height - resNumber(fromTop));
    addChild(light_, 1);
}
