// The lucky wheel itself: the sectors on the wheel, the weighted draw, the
// frame-by-frame spin (driven by LuckySpinMotion), the stop that counts and
// credits the prize, and the reveal.
#include <cmath>
#include <numbers>
#include <string>

#include "engine/actions/BezierBy.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "kit/bridge/OVUmengHelper.h"
#include "kit/foundation/OVNumber.h"
#include "kit/foundation/OVRandomHelper.h"
#include "kit/foundation/OVResValue.h"
#include "kit/foundation/OVResolutionHelper.h"
#include "model/DataSource.h"
#include "model/GameSound.h"
#include "rewards/LuckySpinLayer.h"

using engine::Size;
using engine::Vec2;
using orvantis::resNumber;

namespace {

// Layout of the wheel in the 768-wide art's units; W and H are the panel's size.
struct WheelLayout {
    float belowCentre = 4;    // the wheel's centre at (W / 2, H / 2 - this)
    Vec2 pointerOffset{1, 1}; // the pointer stands this far from the wheel's centre
    Vec2 pointerAnchor{0.5f, 0.36f};
    float sectorRadius = 155; // sector centres from the wheel's centre
    float prizeAbove = 170;   // the prize picture starts this far above the wheel's centre
    float numberBelow = 120;  // the prize number this far below it
};
constexpr WheelLayout kLayout{};

constexpr const char* kPointerFrame = "LuckySpinLayer/spinPointer.png";
constexpr const char* kCircleLightFrame = "LuckySpinLayer/circleLight.png";
constexpr const char* kPrizeNumberPrefix = "LuckySpinLayer/bounsNum/";
constexpr const char* kSpinKey = "LuckySpinLayer.spin";

// Full-screen pictures are scaled 1.6 on resolution types 6, 7 and 8.
constexpr float kLargeScreenScale = 1.6f;

// The reveal, in seconds.
constexpr float kPrizeAppear = 0.2f;
constexpr float kPrizeAppearScale = 0.5f;
constexpr float kPrizePause = 0.1f;
constexpr float kPrizeFall = 0.6f;
constexpr std::uint8_t kPrizeStartOpacity = 5;
constexpr float kUnableFadeIn = 0.4f;
constexpr float kLightDelay = 0.4f;
constexpr float kLightGrow = 0.3f;
constexpr float kLightScale = 2.5f;
constexpr float kNumberDelay = 0.4f;
constexpr float kNumberGrow = 0.3f;
constexpr float kRevealDuration = 1.0f;
constexpr float kPulse = 0.4f;
constexpr float kPulseScale = 0.9f;
constexpr float kLightTurn = 4.0f;
constexpr int kPrizeZ = 10;
constexpr int kNumberZ = 11;
constexpr int kLightZ = 9;
constexpr int kUnableZ = 5;

float pictureScale() {
    const orvantis::OVResolutionType type =
        orvantis::OVResolutionHelper::sharedResolutionHelper()->getResolutionType();
    return type >= 6 && type <= 8 ? kLargeScreenScale : 1.0f;
}

// A node the size of a picture file scaled by screen class, the picture at its lower-left corner.
engine::Node* pictureNode(const char* file) {
    // Null comes back only when the node itself cannot be made. A picture that fails to load
    // leaves an empty node, so the caller still has something to place.
    engine::Node* node = engine::Node::create();
    engine::Sprite* picture = engine::Sprite::create(file);
    if (!node || !picture) return node;
    const float scale = pictureScale();
    picture->setScale(scale);
    picture->setAnchorPoint({0, 0});
    picture->setPosition(0, 0);
    node->addChild(picture, 0);
    // The picture carries the scale, not the node, so the node's size has to be multiplied by
    // hand: a 400-wide picture at 1.6 gives a node 640 wide. Children laid out from that size,
    // such as the sectors, then need no correction of their own.
    node->setContentSize(picture->getContentSize() * scale);
    // Lets a fade run on the node reach the picture inside it, which showSpinUnableSprite() relies
    // on.
    node->setCascadeOpacityEnabled(true);
    return node;
}

} // namespace

Vec2 LuckySpinLayer::wheelCentre() const {
    // Subtracting moves the point down, as y grows upwards. The wheel, the pointer, the prize
    // picture and its light all take their places from here, so they stay aligned when the layout
    // changes.
    return {panelSize_.width / 2, panelSize_.height / 2 - resNumber(kLayout.belowCentre)};
}

void LuckySpinLayer::initContents() {
    wheelNode_ = pictureNode(kWheelTexture);
    if (!wheelNode_) return;
    wheelNode_->setAnchorPoint({0.5f, 0.5f});
    wheelNode_->setPosition(wheelCentre());
    contentNode_->addChild(wheelNode_.get(), 2);
    if (engine::Sprite* pointer = engine::Sprite::createWithSpriteFrameName(kPointerFrame)) {
        pointer->setAnchorPoint(kLayout.pointerAnchor);
        pointer->setPosition(wheelCentre() + orvantis::resPoint(kLayout.pointerOffset));
        // A child of the panel and not of the wheel, so it stands still while the wheel turns; z 3
        // puts it above the wheel at 2.
        contentNode_->addChild(pointer, 3);
    }
    // Needs wheelNode_ in place: the sectors become its children and are laid out from its size.
    initBonusItems();
    checkRefreshView();
}

void LuckySpinLayer::initBonusItems() {
    if (spinItems_)
        spinItems_->removeAllObjects();
    else
        spinItems_ = engine::EngineArray::create();
    if (!wheelNode_) return;
    const Size wheel = wheelNode_->getContentSize();
    const float radius = resNumber(kLayout.sectorRadius);
    for (unsigned i = 0; i < SpinItem::kSectorCount; ++i) {
        SpinItem* item = SpinItem::create(i);
        if (!item) continue;
        // Measured clockwise from 12 o'clock; each sector's top faces outward.
        const float theta = 45.0f * static_cast<float>(i) + 22.5f;
        const float radians = theta * std::numbers::pi_v<float> / 180.0f;
        item->setRotation(theta);
        // Sine goes to x and cosine to y because the angle starts at 12 o'clock. Sector 0, at 22.5
        // degrees, lies up and to the right; sector 2, at 112.5 degrees, has sine 0.92 and cosine
        // -0.38, so it lies to the right and below the centre.
        item->setPosition(wheel.width / 2 + radius * std::sin(radians),
                          wheel.height / 2 + radius * std::cos(radians));
        wheelNode_->addChild(item, 2);
        spinItems_->addObject(item);
    }
}

int LuckySpinLayer::randomBonus() {
    if (!spinItems_ || spinItems_->count() == 0) return -1;
    unsigned sum = 0;
    for (engine::EngineObject* object : *spinItems_) {
        auto* item = engine::objectCast<SpinItem>(object);
        if (!item) continue;
        // The weights are laid end to end on a number line. Weights 10, 20 and 30 give the ranges
        // 1 to 10, 11 to 30 and 31 to 60, so a draw of 25 picks the second sector, and a sector's
        // chance is its weight divided by the sum of 60.
        item->setStartNum(sum + 1);
        sum += static_cast<unsigned>(item->getWeight());
        item->setEndNum(sum);
    }
    // 1 to sum, both included: the upper bound of the range is excluded.
    const int r = orvantis::OVRandomHelper::randomIntBetween(1, static_cast<int>(sum) + 1);
    for (engine::EngineObject* object : *spinItems_) {
        auto* item = engine::objectCast<SpinItem>(object);
        if (!item) break;
        if (item->checkInWeightRange(static_cast<unsigned>(r))) return static_cast<int>(item->getIndex());
    }
    return -1;
}

void LuckySpinLayer::startSpinAction() {
    if (isSpinning_) return;
    isSpinning_ = true;
    currentStatus_ = LuckySpinStatusSpinning;
    // The prize is settled here, before the wheel moves; the spin merely carries the drawn sector
    // to the pointer.
    bonusIndex_ = randomBonus();
    if (bonusIndex_ < 0) {
        isSpinning_ = false;
        return;
    }
    // The menu stays off through the spin and the reveal, until bonusActionDone() turns it on
    // again.
    menu_->setEnabled(false);
    // Starting from the current angle lets a spin go on from where the last one ended. The seven
    // whole turns leave room for the full speed profile: even from rest at 338 to sector 7 at 2543
    // there are 2205 degrees, and speeding up and braking take about 2131 of them.
    motion_.start(bonusIndex_, wheelNode_ ? wheelNode_->getRotation() : 0);
    schedule([this](float dt) { updateSpinRotation(dt); }, kSpinKey);
}

void LuckySpinLayer::updateSpinRotation(float dt) {
    if (!wheelNode_) return;
    const LuckySpinMotion::Frame frame = motion_.step(wheelNode_->getRotation(), dt);
    // Written before the stop check because the last frame carries a new angle as well: on sector
    // 0 the wheel goes from 2858 to 338, which looks the same and keeps the next spin's start
    // within one turn.
    wheelNode_->setRotation(frame.rotation);
    if (!frame.stopped) return;
    // Must come before the prize is handled, or the next frame would step a wheel at rest and pay
    // again.
    unschedule(kSpinKey);
    stopSpinAction();
}

void LuckySpinLayer::playSoundEffect(engine::EngineObject* object) {
    // The callback receives an engine object, so the sound's id travels boxed in an OVNumber; an
    // object of another type plays nothing.
    if (auto* number = engine::objectCast<orvantis::OVNumber>(object))
        GameSound::sharedGameSound()->playEffect(static_cast<SoundEffect>(number->intValue()), false);
}

void LuckySpinLayer::stopSpinAction() {
    SpinItem* item = spinItems_ && bonusIndex_ >= 0
                         ? spinItems_->objectAtIndexAs<SpinItem>(static_cast<std::size_t>(bonusIndex_))
                         : nullptr;
    // With no sector to pay for, the reveal is skipped and the dialog is released at once.
    if (!item) {
        bonusActionDone();
        return;
    }
    GameUser* user = DataSource::sharedDataSource()->getGameUser();
    // Only a video spin adds to the user's spin count and sets the next cool time. The flag of the
    // spin's kind is cleared here, so it cannot carry over into the next spin.
    if (isVideoSpin_) {
        currentStatus_ = LuckySpinStatusVideoPrize;
        user->addLuckySpinCount(1);
        user->setNextLuckySpinCoolTimes();
        isVideoSpin_ = false;
    } else if (isGoldSpin_) {
        currentStatus_ = LuckySpinStatusGoldPrize;
        isGoldSpin_ = false;
    }
    const int prize = static_cast<int>(item->getBonusNumber());
    // The gold is credited before the reveal starts, so the animations below only show a prize
    // that is already paid.
    user->addGoldNumber(prize);
    orvantis::OVUmengHelper::goldExpendEvent(orvantis::kGoldExpendLuckyWheel, prize);

    const Vec2 centre = wheelCentre();
    if (engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(item->getBonusFrameName())) {
        const Vec2 start{panelSize_.width / 2, centre.y + resNumber(kLayout.prizeAbove)};
        // Both x values are half the panel's width, so dx is 0 and both control points fall on the
        // centre. The picture drops straight down, fast at first and slowing as it lands: halfway
        // through the time only an eighth of the distance is left.
        const float dx = centre.x - start.x;
        engine::BezierConfig path;
        path.endPosition = centre;
        path.controlPoint_1 = {start.x + dx / 4, centre.y};
        path.controlPoint_2 = {centre.x - dx / 4, centre.y};
        picture->setScale(0);
        picture->setOpacity(kPrizeStartOpacity);
        picture->setAnchorPoint({0.5f, 0.5f});
        picture->setPosition(start);
        contentNode_->addChild(picture, kPrizeZ, kPrizePictureTag);
        picture->runAction(engine::Sequence::create(
            {engine::DelayTime::create(0),
             engine::CallFuncO::create([this](engine::EngineObject* o) { playSoundEffect(o); },
                                       orvantis::OVNumber::create(SoundEffectOpenGiftBox)),
             engine::Spawn::create({engine::FadeTo::create(kPrizeAppear, 255),
                                    engine::ScaleTo::create(kPrizeAppear, kPrizeAppearScale)}),
             engine::DelayTime::create(kPrizePause),
             engine::Spawn::create(
                 {engine::BezierTo::create(kPrizeFall, path), engine::ScaleTo::create(kPrizeFall, 1.0f)})}));
    }
    showSpinUnableSprite();
    if (engine::Sprite* light = engine::Sprite::createWithSpriteFrameName(kCircleLightFrame)) {
        light->setScale(0);
        light->setOpacity(0);
        light->setAnchorPoint({0.5f, 0.5f});
        light->setPosition(centre);
        contentNode_->addChild(light, kLightZ, kCircleLightTag);
        light->runAction(
            engine::Sequence::create({engine::DelayTime::create(kLightDelay),
                                      engine::Spawn::create({engine::ScaleTo::create(kLightGrow, kLightScale),
                                                             engine::FadeTo::create(kLightGrow, 255)})}));
    }
    // The number waits 0.4 s and grows for 0.3 s, the same times as the light, so both are
    // complete at 0.7 s while the picture is still falling.
    if (auto* number = orvantis::OVLabelSpriteFrame::create(std::to_string(prize).c_str(), kPrizeNumberPrefix,
                                                            kSheetTexture)) {
        number->setCharacterOffset({0, 0});
        number->setOpacity(0);
        number->setScale(0);
        number->setAnchorPoint({0.5f, 0.5f});
        number->setPosition(panelSize_.width / 2, centre.y - resNumber(kLayout.numberBelow));
        contentNode_->addChild(number, kNumberZ, kPrizeNumberTag);
        number->runAction(
            engine::Sequence::create({engine::DelayTime::create(kNumberDelay),
                                      engine::Spawn::create({engine::FadeTo::create(kNumberGrow, 255),
                                                             engine::ScaleTo::create(kNumberGrow, 1.0f)})}));
    }
    // Must outlast the longest reveal, the picture's 0.2 + 0.1 + 0.6 = 0.9 s. If it ended sooner,
    // the pulse begun in bonusActionDone() would work against the picture's own scaling.
    runAction(engine::Sequence::create({engine::DelayTime::create(kRevealDuration),
                                        engine::CallFunc::create([this] { bonusActionDone(); })}));
}

void LuckySpinLayer::showSpinUnableSprite() {
    // A cover left from an earlier spin goes first, so that repeated spins do not stack covers.
    if (spinUnableNode_) spinUnableNode_->removeFromParent();
    spinUnableNode_ = pictureNode(kUnableTexture);
    if (!spinUnableNode_) return;
    spinUnableNode_->setAnchorPoint({0.5f, 0.5f});
    spinUnableNode_->setPosition(panelSize_.width / 2,
                                 panelSize_.height / 2 - resNumber(kLayout.belowCentre));
    spinUnableNode_->setOpacity(0);
    // z 5 covers the wheel at 2 and the pointer at 3, but stays under the light at 9, the prize at
    // 10 and the number at 11.
    contentNode_->addChild(spinUnableNode_, kUnableZ);
    spinUnableNode_->runAction(engine::FadeTo::create(kUnableFadeIn, 255));
}

void LuckySpinLayer::bonusActionDone() {
    isSpinning_ = false;
    bonusIndex_ = -1;
    // Looked up by tag because the reveal keeps no pointer to its pictures; one that could not be
    // made is simply not found.
    if (engine::Node* prize = contentNode_->getChildByTag(kPrizePictureTag))
        prize->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::ScaleTo::create(kPulse, kPulseScale), engine::ScaleTo::create(kPulse, 1.0f)})));
    // After each full turn the angle is set back to 0, so it does not keep growing while the
    // dialog stays open.
    if (engine::Node* light = contentNode_->getChildByTag(kCircleLightTag))
        light->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::RotateBy::create(kLightTurn, 360), engine::RotateTo::create(0, 0)})));
    menu_->setEnabled(true);
    checkRefreshView();
}
