/*
 * Builds the props bar and keeps its buttons in step with the game, the user's unlocks and the
 * guide flags. init lays out the menu, the recycle button and the bin area, then calls the same
 * show methods the host can call again later: they create a button if it is missing and otherwise
 * refresh it. Presses pass a lock check, play a click and go to the delegate, so no rule of play
 * is decided here. Delayed effects are tagged actions run on the bar or on the gift box, and a
 * state change cancels them by tag. The gift box and the ring each have their own cycle of
 * showing, hiding and reporting back.
 */
#include "play/BottomLayer.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/EngineDictionary.h"
#include "engine/base/EngineString.h"
#include "engine/base/NotificationCenter.h"
#include "engine/core/Director.h"
#include "engine/nodes/ArmatureDataManager.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "kit/bridge/OVUmengHelper.h"
#include "kit/foundation/OVResValue.h"
#include "model/CurrentGameUser.h"
#include "model/DataSource.h"
#include "model/GameUser.h"

using engine::Vec2;
using orvantis::resNumber;
using orvantis::resPoint;
using orvantis::resSize;

namespace {

// The bar's layout as written for the 768-wide art (resolution types 8, 7 and 6); the numbers
// marked "plain" are in design units.
constexpr struct {
    float height = 125;
    Vec2 recycleFromLeftTop{73, 69}; // its x places the recycle button
    // Hangs from the bar's top edge, so at 130 high on a 125 high bar it reaches 5 below the bar's
    // bottom.
    engine::Size binArea{134, 130};
    // Measured from the bar's right edge to the button's centre: on a bar 768 wide with unscaled
    // numbers the hammer stands at 582 and the undo button at 700.
    float hammerFromRight = 186;
    float revokeFromRight = 68;
    // Added to the bar's height, so the box's centre rides at 125 + 120 = 245 above the bar's
    // bottom, before scaling.
    float giftBoxAboveBar = 120;
    float giftBoxRestX = 73;
    // Measured from the gift box's own corner, because the badge is its child; the two insets
    // below are from the bar's corner.
    Vec2 giftBadgeFromTopRight{10, 20};
    Vec2 ringFromTopRight{108, 69};
    // Against the ring's inset this is 108 - 74 = 34 to the right of the ring's centre and 69 - 24
    // = 45 above it.
    Vec2 questionMarkFromTopRight{74, 24};
    float giftBoxPressedScale = 0.93f; // plain
} kLayout;

// The gift box's wobble while it waits (plain).
constexpr struct {
    // Degrees to either side of upright.
    float angle = 10;
    // Seconds for one swing. A full round is 0.5 + 0.5 + 0.1 = 1.1 s, so the 7 s wait holds a
    // little over six rounds.
    float swing = 0.5f;
    float pause = 0.1f;
} kWobble;

// Order among the bar's own children. The two constants after it order buttons inside the menu, so
// the two sets are not compared with each other.
enum ZOrder : int {
    kBinAreaZ = 1,
    kMenuZ = 2,
    kRingZ = 3,
    kQuestionMarkZ = 4,
};
// The hammer is drawn over the undo button where the two overlap.
constexpr int kPropButtonZ = 1;
constexpr int kRevokeButtonZ = 0;

} // namespace

BottomLayer* BottomLayer::create(GameData* game) {
    return engine::createWith<BottomLayer>([&](BottomLayer* bar) { return bar->init(game); });
}

// The ring is reference counted and may outlive the bar if something else holds it, so its pointer
// back to the bar has to be cleared here.
BottomLayer::~BottomLayer() {
    if (ring_) ring_->setDelegate(nullptr);
    delegate_ = nullptr;
}

// Runs at the start of init, so the sheets and armatures are registered before any button is
// built.
void BottomLayer::loadResources() {
    auto* frames = engine::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile(kSheet);
    frames->addSpriteFramesWithFile(kPriceSheet);
    auto* armatures = engine::ArmatureDataManager::getInstance();
    armatures->addArmatureFileInfo(kRecycledArmatureFile);
    armatures->addArmatureFileInfo(kMagicJewelArmatureFile);
}

// A false result makes create answer null. The menu and the bin area are required; a prop button
// that cannot be made is tolerated, which is why the other methods test the button pointers.
bool BottomLayer::init(GameData* game) {
    loadResources();
    if (!engine::Layer::init()) return false;
    setIgnoreAnchorPointForPosition(false);
    game_ = game;

    // The bar spans the whole window width, and the content size must be set before any button is
    // made, because makePropButton and the show methods place buttons from it.
    const float width = engine::Director::getInstance()->getWinSize().width;
    const float height = resNumber(kLayout.height);
    setContentSize({width, height});
    menu_ = engine::Menu::create();
    if (!menu_) return false;
    menu_->setAnchorPoint({0, 0});
    menu_->setPosition(0, 0);
    addChild(menu_.get(), kMenuZ);

    // Needs menu_, since the button becomes its child. For a locked prop the button is still
    // created, but hidden and disabled.
    recycleButton_ = makePropButton(PropIDRecycle, &BottomLayer::recycleButtonAction,
                                    resPoint(kLayout.recycleFromLeftTop).x, kPropButtonZ);
    if (recycleButton_) {
        if (recycleButton_->isUnlock()) {
            GameUser* user = currentGameUser();
            if (user && !user->getDidGuideRecycled()) recycleButton_->showRedPointSprite();
            checkRecycledJumpAction();
            updateRecyclePriceLabel();
        } else {
            recycleButton_->setEnabled(false);
            recycleButton_->setVisible(false);
        }
    }

    binArea_ = engine::Node::create();
    if (!binArea_) return false;
    binArea_->setContentSize(resSize(kLayout.binArea));
    binArea_->setCascadeOpacityEnabled(true);
    binArea_->setAnchorPoint({0.5f, 1});
    // With the anchor at the middle of the top edge, half the width as x puts the area's left side
    // on the bar's left side: unscaled, it covers x from 0 to 134.
    binArea_->setPosition(binArea_->getContentSize().width / 2, height);
    addChild(binArea_, kBinAreaZ);

    showHammersItem();
    showRevokeItem();
    return true;
}

// Answers null when the sprite cannot be made. The menu owns the button and the caller keeps a
// plain pointer, valid as long as the menu holds it.
PropSprite* BottomLayer::makePropButton(PropID id, void (BottomLayer::*handler)(engine::EngineObject*),
                                        float x, int z) {
    PropSprite* button = PropSprite::createWithID(id, this, handler);
    if (!button) return nullptr;
    button->setCascadeOpacityEnabled(true);
    button->setAnchorPoint({0.5f, 0.5f});
    button->setPosition(x, getContentSize().height - button->getContentSize().height / 2);
    menu_->addChild(button, z);
    return button;
}

// Null for an id without a button on this bar, and also for one whose button was not built.
PropSprite* BottomLayer::getPropButton(PropID id) const {
    switch (id) {
    case PropIDRecycle:
        return recycleButton_;
    case PropIDHammers:
        return hammerButton_;
    case PropIDRevoke:
        return revokeButton_;
    }
    return nullptr;
}

// ---- presses ------------------------------------------------------------------------------

void BottomLayer::recycleButtonAction(engine::EngineObject*) {
    if (isLock_) return;
    playEffect(SoundEffectButton);
    if (delegate_) delegate_->bottomLayerRecycleButtonAction();
}

void BottomLayer::hammersButtonAction(engine::EngineObject*) {
    if (isLock_) return;
    playEffect(SoundEffectButton);
    if (delegate_) delegate_->bottomLayerHammerAction();
}

void BottomLayer::revokeButtonAction(engine::EngineObject*) {
    if (isLock_) return;
    playEffect(SoundEffectButton);
    if (delegate_) delegate_->bottomLayerRevokeAction();
}

// The disabled menu stops touches on the prop buttons and on the gift box, which is a menu child
// as well. The flag also stops handlers called directly, and is passed on to a ring created while
// the bar is locked. setIsLock changes the flag alone.
void BottomLayer::bottomLayerIsLock() {
    if (menu_) menu_->setEnabled(false);
    if (ring_) ring_->layerIsLock();
    isLock_ = true;
}

void BottomLayer::bottomLayerIsUnlock() {
    if (menu_) menu_->setEnabled(true);
    if (ring_) ring_->layerIsUnlock();
    isLock_ = false;
}

// ---- recycle --------------------------------------------------------------------------------

void BottomLayer::showRecycleItem() {
    if (!recycleButton_ || !recycleButton_->isUnlock()) return;
    recycleButton_->showNormalSprite();
    checkRecycledJumpAction();
}

// Counterpart of showRecycleItem, which brings the icon back and checks again whether it should
// jump.
void BottomLayer::hiddenRecycleItem() {
    if (!recycleButton_) return;
    recycleButton_->hiddenNormalSprite();
    // A jump due to start would show the icon over the bin animation.
    stopActionByTag(kRecycleJumpDelayTag);
    stopRecycledJumpAction();
}

// Without a game the price shown is 0, as for the hammer and undo labels.
void BottomLayer::updateRecyclePriceLabel() {
    if (recycleButton_) recycleButton_->updatePropPrice(game_ ? game_->getRecyclePrice() : 0);
}

// The button's position is relative to the menu, so the menu does the conversion, not the bar.
Vec2 BottomLayer::getRecyclePosition() const {
    if (!recycleButton_ || !recycleButton_->getParent()) return {};
    return recycleButton_->getParent()->convertToWorldSpace(recycleButton_->getPosition());
}

// Called again whenever the board may have changed. When a jump is wanted it starts a 1 s wait,
// unless the icon is already jumping; when it is not wanted, it cancels both the wait and the
// jump. The wait runs on the bar under its own tag, so it can be stopped without touching the gift
// box sequence.
void BottomLayer::checkRecycledJumpAction() {
    if (!recycleButton_ || !recycleButton_->isUnlock()) return;
    if (game_ && game_->checkJumpAction()) {
        if (isJumping_) return;
        auto* wait =
            engine::Sequence::create({engine::DelayTime::create(kRecycleJumpDelay),
                                      engine::CallFunc::create([this] { startRecycledJumpAction(); })});
        wait->setTag(kRecycleJumpDelayTag);
        runAction(wait);
        return;
    }
    // A jump that was still to start is not wanted either.
    stopActionByTag(kRecycleJumpDelayTag);
    if (isJumping_) stopRecycledJumpAction();
}

// The conditions are tested again because up to a second has passed: the bin may have been opened
// or a jump begun meanwhile. isJumping_ becomes true here, not when the wait is queued.
void BottomLayer::startRecycledJumpAction() {
    if (!recycleButton_ || isJumping_ || didOpen_) return;
    recycleButton_->startRecycledIconJumpAction();
    isJumping_ = true;
}

void BottomLayer::stopRecycledJumpAction() {
    isJumping_ = false;
    if (recycleButton_) recycleButton_->stopRecycledIconJumpAction();
}

// More than a query: a hit sets didOpen_, which keeps new jumps from starting until
// setDidOpen(false). A miss leaves the flag as it was.
bool BottomLayer::recycledContainsTouchPoint(Vec2 point) {
    if (!binArea_ || !recycleButton_ || !recycleButton_->isUnlock()) return false;
    // The bounding box is in the bar's coordinates, as the bin area is its child, so the world
    // point is converted to the bar's space first.
    if (!binArea_->getBoundingBox().containsPoint(convertToNodeSpace(point))) return false;
    didOpen_ = true;
    return true;
}

// ---- hammer and undo ----------------------------------------------------------------------

void BottomLayer::showHammersItem() {
    // Created even while the prop is locked, so that a later call after the unlock only has to
    // reveal it. The price is set at creation; later changes need updateHammerGoldLabel.
    if (!hammerButton_) {
        hammerButton_ =
            makePropButton(PropIDHammers, &BottomLayer::hammersButtonAction,
                           getContentSize().width - resNumber(kLayout.hammerFromRight), kPropButtonZ);
        if (!hammerButton_) return;
        updateHammerGoldLabel();
    }
    if (hammerButton_->isUnlock()) {
        hammerButton_->setEnabled(true);
        hammerButton_->setVisible(true);
        hammerButton_->showNormalSprite();
        GameUser* user = currentGameUser();
        if (user && !user->getDidGuideHammmers()) {
            hammerButton_->showRedPointSprite();
        } else {
            hammerButton_->hiddenRedPointSprite();
        }
        // Back to the unselected state, without which showHammersSelected would return early the
        // next time.
        didSelectedHammer_ = false;
    } else {
        hammerButton_->setEnabled(false);
        hammerButton_->setVisible(false);
    }
}

// The button takes no presses while selected; showHammersItem enables it again and restores its
// normal look.
void BottomLayer::showHammersSelected() {
    if (!hammerButton_ || !hammerButton_->isUnlock() || didSelectedHammer_) return;
    didSelectedHammer_ = true;
    hammerButton_->setEnabled(false);
    hammerButton_->showFitSprite();
}

void BottomLayer::updateHammerGoldLabel() {
    if (hammerButton_) hammerButton_->updatePropPrice(game_ ? game_->getHammersPrice() : 0);
}

// Has three outcomes: hidden while the prop is locked, pressable when the game has a move to undo,
// and visible but disabled when it has not. Call it again after anything that changes whether undo
// is possible.
void BottomLayer::showRevokeItem() {
    if (!revokeButton_) {
        revokeButton_ =
            makePropButton(PropIDRevoke, &BottomLayer::revokeButtonAction,
                           getContentSize().width - resNumber(kLayout.revokeFromRight), kRevokeButtonZ);
        if (!revokeButton_) return;
    }
    if (!revokeButton_->isUnlock()) {
        revokeButton_->setEnabled(false);
        revokeButton_->setVisible(false);
        return;
    }
    revokeButton_->setVisible(true);
    if (game_ && game_->checkRevokeIsEnable()) {
        revokeButton_->setEnabled(true);
        GameUser* user = currentGameUser();
        if (user && !user->getDidGuideRevoke()) {
            revokeButton_->showRedPointSprite();
        } else {
            revokeButton_->hiddenRedPointSprite();
        }
        revokeButton_->showNormalSprite();
    } else {
        revokeButton_->setEnabled(false);
        revokeButton_->showFitSprite();
    }
    // Unlike the hammer's, this price is refreshed on each call that finds the prop unlocked.
    updateRevokeGoldLabel();
}

void BottomLayer::updateRevokeGoldLabel() {
    if (revokeButton_) revokeButton_->updatePropPrice(game_ ? game_->getRevokePrice() : 0);
}

// Without a user, or without that prop, the answer is false and no guide is asked for.
bool BottomLayer::propCheckIsGuide(PropID id) const {
    GameUser* user = currentGameUser();
    Prop* prop = user ? user->getPropWithID(id) : nullptr;
    return prop && prop->getPropState() == PropStateUnlocked && !prop->getDidForcedGuide();
}

void BottomLayer::hiddenPropRedPoint(PropID id) {
    if (PropSprite* button = getPropButton(id)) button->hiddenRedPointSprite();
}

// ---- video gift box -----------------------------------------------------------------------

void BottomLayer::showVideoGiftBox() {
    // A box that is still sliding out or waiting for removal also counts as present, so a new one
    // has to wait until removeGiftBox has cleared the pointer.
    if (giftBox_ || !menu_) return;
    engine::Sprite* normal = engine::Sprite::createWithSpriteFrameName(kGiftBoxFrame);
    // The pressed look is the same frame at 0.93 of its size, so the box shrinks slightly under
    // the finger.
    engine::Sprite* pressed = engine::Sprite::createWithSpriteFrameName(kGiftBoxFrame);
    if (pressed) pressed->setScale(kLayout.giftBoxPressedScale);
    giftBox_ = orvantis::OVMenuItemSprite::createWithNormal(normal, pressed, this,
                                                            &BottomLayer::videoGiftAction, true);
    if (!giftBox_) return;
    const engine::Size box = giftBox_->getContentSize();
    giftBox_->setAnchorPoint({0.5f, 0.5f});
    // The anchor is the centre, so minus half the width puts the box just outside the bar's left
    // edge, ready to slide in.
    giftBox_->setPosition(-box.width / 2, getContentSize().height + resNumber(kLayout.giftBoxAboveBar));
    menu_->addChild(giftBox_);
    if (engine::Sprite* badge = engine::Sprite::createWithSpriteFrameName(kGiftBoxBadgeFrame)) {
        const Vec2 inset = resPoint(kLayout.giftBadgeFromTopRight);
        badge->setAnchorPoint({0.5f, 0.5f});
        badge->setPosition(box.width - inset.x, box.height - inset.y);
        giftBox_->addChild(badge);
    }

    // The slide starts at once and its length becomes the first delay. Counted from here, the box
    // arrives at 0.5 s, wobbles until 7.5 s, then slides out and is gone at about 7.7 s.
    const float push = pushVideoGiftBoxAction();
    auto* life = engine::Sequence::create({
        engine::DelayTime::create(push),
        engine::CallFunc::create([this] { videoWaitingAction(); }),
        engine::DelayTime::create(kGiftBoxWaitDuration),
        engine::CallFunc::create([this] { hiddenVideoGiftBox(); }),
    });
    // The tag lets forceHiddenVideoGiftBox cancel the rest of this life, so the timed exit does
    // not follow a forced one.
    life->setTag(kGiftBoxSequenceTag);
    runAction(life);

    auto* attributes = engine::EngineDictionary::create();
    attributes->setObject(engine::EngineString::create("Display"), "GiftBox");
    orvantis::OVUmengHelper::event("GiftBox", attributes);
}

float BottomLayer::pushVideoGiftBoxAction() {
    if (!giftBox_) return 0;
    giftBox_->runAction(engine::MoveTo::create(kGiftBoxPushDuration,
                                               {resNumber(kLayout.giftBoxRestX), giftBox_->getPositionY()}));
    return kGiftBoxPushDuration;
}

// Repeats until the box's actions are stopped in removeGiftBox, so the box still wobbles while it
// slides out. The first swing starts upright; later ones go from -10 to 10 degrees.
void BottomLayer::videoWaitingAction() {
    if (!giftBox_) return;
    giftBox_->runAction(engine::RepeatForever::create(engine::Sequence::create({
        engine::RotateTo::create(kWobble.swing, kWobble.angle),
        engine::RotateTo::create(kWobble.swing, -kWobble.angle),
        engine::DelayTime::create(kWobble.pause),
    })));
}

// Runs on the box under its own tag, because a forced hide may arrive during these 0.2 s and must
// stop it before its callback fires.
void BottomLayer::hiddenVideoGiftBox() {
    if (!giftBox_) return;
    auto* out = engine::Sequence::create({
        engine::MoveTo::create(kGiftBoxHideDuration,
                               {-giftBox_->getContentSize().width, giftBox_->getPositionY()}),
        engine::CallFunc::create([this] { hiddenVideoGifBoxActionDone(); }),
    });
    out->setTag(kGiftBoxHideTag);
    giftBox_->runAction(out);
}

// The menu's child reference may be the last one, so the pointer is cleared right after the
// removal. Null here is also what allows the next box.
void BottomLayer::removeGiftBox() {
    if (!giftBox_) return;
    giftBox_->stopAllActions();
    giftBox_->removeFromParent();
    giftBox_ = nullptr;
}

// End of the timed exit. The box is removed before the notification goes out, so an observer
// already finds the bar without one.
void BottomLayer::hiddenVideoGifBoxActionDone() {
    engine::Ref<BottomLayer> self(this); // an observer may take the bar away
    removeGiftBox();
    engine::NotificationCenter::getInstance()->postNotification(kStartCheckGiftBoxNotification);
    giftBoxIsHiddening_ = false;
}

// The flag makes repeated calls harmless until one of the two done callbacks clears it. Both the
// life sequence and a running slide out are stopped, so the start notification of the timed exit
// is not posted too.
void BottomLayer::forceHiddenVideoGiftBox() {
    if (giftBoxIsHiddening_) return;
    giftBoxIsHiddening_ = true;
    stopActionByTag(kGiftBoxSequenceTag);
    if (!giftBox_) return;
    giftBox_->setEnabled(false);
    giftBox_->stopActionByTag(kGiftBoxHideTag);
    giftBox_->runAction(engine::Sequence::create({
        engine::FadeTo::create(0, 0),
        engine::DelayTime::create(kGiftBoxForcedHideDelay),
        engine::CallFunc::create([this] { forcehiddenVideoGiftBoxActionDone(); }),
    }));
}

// End of the forced exit. It posts the stop notification where the timed exit posts the start one,
// and postNotification_ silences only this one.
void BottomLayer::forcehiddenVideoGiftBoxActionDone() {
    engine::Ref<BottomLayer> self(this); // an observer may take the bar away
    removeGiftBox();
    if (postNotification_)
        engine::NotificationCenter::getInstance()->postNotification(kStopCheckGiftBoxNotification);
    giftBoxIsHiddening_ = false;
}

// The bar holds itself because the delegate may drop it during the call, and the forced hide
// afterwards still uses its members.
void BottomLayer::videoGiftAction(engine::EngineObject*) {
    engine::Ref<BottomLayer> self(this);
    playEffect(SoundEffectButton);
    if (delegate_) delegate_->bottomLayerVideoGiftBoxAction();
    forceHiddenVideoGiftBox();
}

// ---- magic-jewel ring -----------------------------------------------------------------------

void BottomLayer::showMagicJewelProgress() {
    const float percentage = game_ ? game_->getMagicJewelPercentage() : 0;
    const engine::Size size = getContentSize();
    if (!ring_) {
        ring_ = MagicJewelProgress::create(percentage);
        if (!ring_) return;
        ring_->setDelegate(this);
        const Vec2 at = resPoint(kLayout.ringFromTopRight);
        ring_->setAnchorPoint({0.5f, 0.5f});
        ring_->setPosition(size.width - at.x, size.height - at.y);
        // A ring made while the bar is locked missed bottomLayerIsLock, so it is locked here.
        if (isLock_) ring_->layerIsLock();
        addChild(ring_.get(), kRingZ);
    } else {
        ring_->setVisible(true);
        ring_->setTargetPercentage(percentage);
        ring_->reloadProgerss();
    }
    GameUser* user = currentGameUser();
    if (!user || user->getDidGuideMagicJewel()) return;
    if (!questionMark_) {
        questionMark_ = engine::Sprite::createWithSpriteFrameName(kQuestionMarkFrame);
        if (!questionMark_) return;
        const Vec2 at = resPoint(kLayout.questionMarkFromTopRight);
        questionMark_->setAnchorPoint({0.5f, 0.5f});
        questionMark_->setPosition(size.width - at.x, size.height - at.y);
        addChild(questionMark_.get(), kQuestionMarkZ);
    }
    questionMark_->setVisible(true);
}

void BottomLayer::hiddenMagicJewelProgress() {
    if (ring_) ring_->setVisible(false);
    if (questionMark_) questionMark_->setVisible(false);
}

// The ring shows progress towards a magic jewel, so it is hidden once the game reports one due.
void BottomLayer::checkShowMagicJewelViewData() {
    if (game_ && game_->checkMagicJewelIsEnable()) {
        hiddenMagicJewelProgress();
    } else {
        showMagicJewelProgress();
    }
}

Vec2 BottomLayer::getMagicJewelPosition() const {
    return ring_ ? convertToWorldSpace(ring_->getPosition()) : Vec2();
}

// Uses the percentage stored through setTargetPercentage, not the game's current one, so the
// caller sets it first; it starts at 0.
void BottomLayer::showGetMagicJewelParticle() {
    if (!ring_) return;
    ring_->setTargetPercentage(targetPercentage_);
    ring_->showGetMagicJewelParticle();
}

void BottomLayer::stopParticale(engine::Armature* armature) {
    if (!armature) return;
    if (armature->getAnimation()) armature->getAnimation()->stop();
    armature->removeFromParent();
}

// Records the guide as done, so showMagicJewelProgress does not bring the question mark back.
// There is no test of isLock_ here, as locking is passed to the ring itself.
void BottomLayer::magicJewelProgressButtonAction() {
    if (GameUser* user = currentGameUser()) user->setDidGuideMagicJewel(true);
    if (questionMark_) {
        questionMark_->stopAllActions();
        questionMark_->setVisible(false);
    }
    if (delegate_) delegate_->bottomLayerMagicJewelItemsAction();
}

// didCallBack_ keeps two ends in a row from both being reported. With a jewel due, the first end
// sets it and calls the delegate; the next finds it set, clears it and reports nothing; a third
// would report again.
void BottomLayer::magicJewelProgressParticleDone() {
    if (game_ && game_->checkMagicJewelIsEnable() && !didCallBack_) {
        didCallBack_ = true;
        if (delegate_) delegate_->bottomLayerMagicJewelIsFullAcrion();
        // Asked again because the delegate may have used up the jewel, in which case the ring
        // returns with fresh progress.
        if (game_->checkMagicJewelIsEnable()) {
            hiddenMagicJewelProgress();
        } else {
            showMagicJewelProgress();
        }
        return;
    }
    didCallBack_ = false;
}

void BottomLayer::playEffect(SoundEffect effect) {
    GameSound::sharedGameSound()->playEffect(effect, false);
}
