/*
 * Shows one jewel as a node holding either a still picture or, for JewelsValueMax and
 * JewelsValueMagic, an animated armature. initWithData builds that child and takes the node's size
 * from it, and the overlays added later are placed by that size. Cell and value are read from the
 * attached record, with fallbacks when there is none. Overlays that stay are found again by tag,
 * while the brief merge effects remove themselves. The merge effect also depends on moveDirection_
 * and delayTimes_, which must be set before it is started.
 */
#include "play/board/JewelSprite.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/EngineString.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "kit/foundation/OVResValue.h"
#include "model/DataSource.h"
#include "model/GameData.h"
#include "play/board/JewelMergePath.h"

using engine::Vec2;

using orvantis::resNumber;
using orvantis::resPoint;

namespace {

constexpr const char* kShadowFrame = "GameLayer/jewelShadow.png";
constexpr const char* kDirectionLightFrame = "GameLayer/directionLight.png";
constexpr const char* kQuestionMarkFrame = "CommonResources/questionMark.png";
constexpr const char* kHammerTipsFrame = "BottomLayer/hammerTips.png";

const engine::Color3B kGrey{120, 120, 120};
const engine::Color3B kWhite{255, 255, 255};

// The snap of a quarter-turn angle: -90, -180, -270 or -360 (below -360 unchanged).
float snapAngle(float a) {
    // Angles from 0 down to -360 go to the next quarter turn below, and exact quarter turns stay,
    // except that 0 becomes -90. So -100 gives -180.
    if (a >= -90 && a <= 0) return -90;
    if (a >= -180) return -180;
    if (a >= -270) return -270;
    if (a >= -360) return -360;
    return a;
}

} // namespace

JewelSprite* JewelSprite::createWithData(JewelData* data) {
    return engine::createWith<JewelSprite>([&](JewelSprite* s) { return s->initWithData(data); });
}

JewelSprite::~JewelSprite() = default;

bool JewelSprite::initWithData(JewelData* data) {
    if (!engine::Node::init()) return false;
    // Lets the fade in removeSelf reach the picture and the other children, not just this node.
    setCascadeOpacityEnabled(true);
    // Must come before getValue, which reads the value from the stored record.
    setJewelData(data);
    const JewelsValue value = getValue();
    const std::string fileName = data ? data->getJewelSpriteFileName() : JewelData::getJewelFileName(value);
    if (value == JewelsValueMax || value == JewelsValueMagic) {
        // A repeated set-up replaces the earlier armature instead of stacking a second one.
        if (armature_) armature_->removeFromParent();
        armature_ = engine::Armature::create(fileName);
        if (armature_) {
            // The size has to be set before centre() is used, since centre() is half of it.
            setContentSize(armature_->getContentSize());
            armature_->setAnchorPoint({0.5f, 0.5f});
            armature_->setPosition(centre());
            addChild(armature_.get(), 0);
            // The record is not null here: without one the value would be JewelsValueEmpty and the
            // other branch would run.
            const std::string action = data->getArmatureActionName();
            if (!action.empty() && armature_->getAnimation()) armature_->getAnimation()->play(action, -1, 1);
        }
    } else {
        if (picture_) picture_->removeFromParent();
        // A jewel without a record still gets a node; the empty value has no picture to show.
        picture_ = fileName.empty() ? nullptr : engine::Sprite::createWithSpriteFrameName(fileName);
        if (picture_) {
            setContentSize(picture_->getContentSize());
            picture_->setCascadeOpacityEnabled(true);
            picture_->setAnchorPoint({0.5f, 0.5f});
            picture_->setPosition(centre());
            addChild(picture_.get(), 0);
        }
    }
    if (value == JewelsValueMax) {
        // Exactly one largest jewel in the player's life carries the hint.
        GameUser* user =
            DataSource::sharedDataSource() ? DataSource::sharedDataSource()->getGameUser() : nullptr;
        // The user's flag is set as soon as the icon is due, not when the player reacts to it, so
        // the next largest jewel gets none. Without a user there is no hint at all.
        if (user && !user->getDidGuideMaxJewel()) {
            isGuideMaxJewel_ = true;
            user->setDidGuideMaxJewel(true);
            showHelpIcon();
        }
    }
    return true;
}

int JewelSprite::getPosX() const {
    return jewelData_ ? jewelData_->getPosX() : 0;
}

int JewelSprite::getPosY() const {
    return jewelData_ ? jewelData_->getPosY() : 0;
}

JewelsValue JewelSprite::getValue() const {
    return jewelData_ ? jewelData_->getValue() : JewelsValueEmpty;
}

// Shares its formula with the merge paths, so a resting jewel sits exactly on the path points of
// its cell when both use the game's tile size.
Vec2 JewelSprite::positionWithPos(int x, int y) {
    return JewelMergePath::cellCentre(x, y, GameData::getGameTileSize());
}

Vec2 JewelSprite::centre() const {
    const engine::Size& size = getContentSize();
    return {size.width / 2, size.height / 2};
}

void JewelSprite::selected() {
    // An existing shadow or a missing record ends the call, so selecting twice adds one shadow. It
    // goes in at order -1, behind the picture at 0.
    if (getChildByTag(kSelectedShadowTag) || !jewelData_) return;
    const std::string name = jewelData_->getSelectedJewelSpriteFileName();
    if (name.empty()) return;
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) return;
    engine::Sprite* shadow = engine::Sprite::createWithSpriteFrame(frame);
    if (!shadow) return;
    const Vec2 offset = resPoint({3, 9});
    shadow->setColor({0, 0, 0});
    shadow->setOpacity(35);
    shadow->setAnchorPoint({0.5f, 0.5f});
    shadow->setPosition(centre().x + offset.x, centre().y - offset.y);
    addChild(shadow, -1, kSelectedShadowTag);
}

void JewelSprite::unSelected() {
    removeChildByTag(kSelectedShadowTag);
}

void JewelSprite::rotation() {
    // Ends a turn still in progress, along with any other action on the sprite. If it stopped at
    // -40, the new target is -130, snapped to -180, so the interrupted turn is made up as well.
    stopAllActions();
    float a = getRotation() - 90;
    // Keeps the angle within one full turn: from -360 the next step is -450, which becomes -90.
    if (a < -360) a += 360;
    runAction(engine::RotateTo::create(kRotationDuration, snapAngle(a)));
}

// Gives the angle that rotation() would aim for without moving the sprite, or with subtract90
// false just the snapped angle. For example, -180 gives -270 with the flag and -180 without it.
float JewelSprite::fitRotationAngle(float angle, bool subtract90) {
    if (subtract90) angle -= 90;
    if (angle < -360) angle += 360;
    return snapAngle(angle);
}

void JewelSprite::showEliminateParticle() {
    showShadow();
    // The delay is fixed when the action is built, but moveDirection_ is read only when the light
    // is due. The action runs on the jewel itself, so stopAllActions before that moment cancels
    // the light.
    runAction(engine::Sequence::create({engine::DelayTime::create(0), engine::DelayTime::create(delayTimes_),
                                        engine::CallFunc::create([this] { showWhiteLight(); })}));
}

void JewelSprite::showShadow() {
    engine::Sprite* shadow = engine::Sprite::createWithSpriteFrameName(kShadowFrame);
    if (!shadow) return;
    shadow->setAnchorPoint({0.5f, 0.5f});
    shadow->setPosition(centre());
    shadow->setOpacity(150);
    shadow->setScale(resNumber(1.9f));
    addChild(shadow, 4);
    // The shadow carries no tag and is not looked up again, so it has to take itself out of the
    // tree after its 0.23 s fade.
    shadow->runAction(
        engine::Sequence::create({engine::FadeTo::create(0.23f, 0), engine::RemoveSelf::create()}));
}

void JewelSprite::showShadowFuntion() {
    showShadow();
}

void JewelSprite::showWhiteLight() {
    // A jewel with no flight direction, such as one that stays in place, gets the shadow but no
    // light.
    if (moveDirection_ == MoveDirectionNone) return;
    engine::Sprite* light = engine::Sprite::createWithSpriteFrameName(kDirectionLightFrame);
    if (!light) return;
    const Vec2 startScale = resPoint({2.7f, 1.5f});
    const Vec2 endScale = resPoint({2.5f, 0.8f});
    light->setAnchorPoint({0.5f, 0.5f});
    light->setPosition(centre());
    light->setScale(startScale.x, startScale.y);
    // The picture points up and down; a sideways flight turns it.
    if (moveDirection_ == MoveDirectionLeft || moveDirection_ == MoveDirectionRight) light->setRotation(90);
    addChild(light, 3);
    light->runAction(engine::Sequence::create(
        {engine::Spawn::create(
             {engine::FadeTo::create(0.27f, 0), engine::ScaleTo::create(0.27f, endScale.x, endScale.y)}),
         engine::RemoveSelf::create()}));
}

// The jewel stays in the tree during the 0.1 s fade, and removeSelfDone detaches it afterwards.
void JewelSprite::removeSelf() {
    runAction(engine::Sequence::create(
        {engine::FadeTo::create(0.1f, 0), engine::CallFunc::create([this] { removeSelfDone(); })}));
}

void JewelSprite::removeSelfDone() {
    stopAllActions();
    removeFromParent();
}

void JewelSprite::showHelpIcon() {
    if (getChildByTag(kHelpIconTag)) return;
    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(kQuestionMarkFrame);
    if (!icon) return;
    const engine::Size& size = getContentSize();
    icon->setAnchorPoint({0.5f, 0.5f});
    // The icon sits near the upper right corner: at (86, 82) on a jewel of 100 by 100. Order 4
    // puts it above the picture and the direction light.
    icon->setPosition(0.86f * size.width, 0.82f * size.height);
    addChild(icon, 4, kHelpIconTag);
}

void JewelSprite::removeHelpIcon() {
    // Only the jewel that was given the first-time hint passes, and clearing the flag makes later
    // calls do nothing.
    if (!isGuideMaxJewel_) return;
    isGuideMaxJewel_ = false;
    removeChildByTag(kHelpIconTag);
}

void JewelSprite::updateTouchedRecycledState(bool touched) {
    // White is the neutral tint, so it brings back the picture's own colours after the grey.
    const engine::Color3B& colour = touched ? kGrey : kWhite;
    if (armature_) armature_->setColor(colour);
    if (picture_) picture_->setColor(colour);
}

void JewelSprite::lastBonusAction() {
    // Stops only an earlier pulse, by its tag, and leaves other actions running. The pulse takes
    // 0.1 + 0.3 + 0.3 = 0.7 s, and since its scales are absolute, a restarted one still ends at
    // 1.0.
    stopActionByTag(kLastBonusActionTag);
    engine::Action* pulse = engine::Sequence::create(
        {engine::DelayTime::create(0.1f), engine::EaseSineIn::create(engine::ScaleTo::create(0.3f, 1.2f)),
         engine::EaseSineIn::create(engine::ScaleTo::create(0.3f, 1.0f))});
    if (!pulse) return;
    pulse->setTag(kLastBonusActionTag);
    runAction(pulse);
}

void JewelSprite::showHammer() {
    if (engine::objectCast<engine::Sprite>(getChildByTag(kHammerTipsTag))) return;
    engine::Sprite* tips = engine::Sprite::createWithSpriteFrameName(kHammerTipsFrame);
    if (!tips) return;
    tips->setAnchorPoint({0.5f, 0.5f});
    tips->setPosition(centre());
    addChild(tips, tips->getLocalZOrder(), kHammerTipsTag);
    // One blink takes 0.2 + 0.5 + 0.1 + 0.5 = 1.3 s and repeats until hiddenHammer removes the
    // tip.
    tips->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::DelayTime::create(0.2f), engine::FadeOut::create(0.5f),
                                  engine::DelayTime::create(0.1f), engine::FadeIn::create(0.5f)})));
}

void JewelSprite::hiddenHammer() {
    engine::Node* tips = getChildByTag(kHammerTipsTag);
    // Having no tip is normal, so the board can call this on every jewel.
    if (!tips) return;
    tips->stopAllActions();
    tips->removeFromParent();
}

std::string JewelSprite::getDebugInfo() const {
    if (!jewelData_) return "no jewel";
    return engine::formatString("%s value %d", jewelData_->getKey().c_str(), static_cast<int>(getValue()));
}
