/*
 * Runs the level-up bonus box from its drop into the window to the unloading of its pictures.
 * Control passes along a chain of timed actions: the box lands, the open button appears, opening
 * it turns up the reward card, and offer() then puts up a plain claim and a doubled one for
 * watching a video. Either claim adds the gold first and plays the flying coins afterwards, and
 * then the card, the box and the dialog close in that order. claimState_ decides which presses and
 * video reports still count, while opened_ and closing_ keep the opening and the closing from
 * running twice. The buttons and their grey pictures are made when first needed and then shown or
 * hidden in place.
 */
#include "rewards/MysteryBoxLayer.h"

#include <algorithm>

#include "engine/actions/ActionEase.h"
#include "engine/actions/BezierBy.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/NotificationCenter.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/nodes/TextureCache.h"
#include "kit/bridge/OVAdController.h"
#include "kit/bridge/OVGameCommon.h"
#include "kit/bridge/OVUmengHelper.h"
#include "kit/foundation/OVLanguageHelper.h"
#include "kit/foundation/OVResValue.h"
#include "kit/foundation/OVResolutionHelper.h"
#include "model/DataSource.h"
#include "model/GameData.h"
#include "model/GameUser.h"
#include "rewards/RewardPieces.h"

using engine::Node;
using engine::Size;
using engine::Vec2;
using orvantis::OVMenuItemSprite;

namespace {

// A place measured down from the top of the window, written for the 768-wide
// art of resolution types 8, 7 and 6 (divided by the content scale when read)
// and, undivided, for type 4, whose screens read it in place of type 7's.
struct Place {
    // The order is 8, 7, 4, 6, and the initialisers below depend on it: in box, 413 belongs to
    // type 4 and 593 to type 6.
    float t8, t7, t4, t6;
};

// The box's layout. Lengths and scales other than the places are read per
// screen class as one value for types 6, 7 and 8.
constexpr struct {
    Place box{753, 693, 413, 593};
    Place card{390, 347, 197, 277};
    Place coins{370, 325, 183, 255};
    Place claim{1040, 950, 574, 836};
    Place open{1040, 980, 592, 887};
    Place video{1180, 1109, 673, 985};
    float boxScale = 1.1f;
    float boxStartAbove = 100; // the box waits this far above the window
    float boxBounce = 40;
    float bigLightScale = 3.5f;
    float lightScale = 2.5f;
    float cardRaise = 50; // the card waits this far above the box's place
    float cardGrownScale = 1.2f;
    float captionDrop = 3;        // captions and the loading icon sit this far below a face's middle
    float videoCaptionGap = 25;   // between the video icon and its caption
    float russianCaptionDrop = 2; // the Russian caption sits lower
    float coinScale = 0.6f;
    int boxZ = 2;
    int lightZ = 1;
    int cardZ = 2;
    int buttonZ = 2;     // open and claim, in the menu
    int videoItemZ = 0;  // video claim, in the menu
    int pictureZ = 0;    // loading and disabled pictures, in the container
    int firstCoinZ = 10; // later coins lie below earlier ones
} kLayout;

// The box's timings, in seconds.
constexpr struct {
    float bigLightDelay = 0.2f;
    float bigLightFade = 0.3f;
    float lightGrow = 0.2f;
    float lightFade = 0.4f;
    float lightSquash = 0.1f;
    float bigLightTurn = 5;
    float boxDrop = 0.2f;
    float boxRise = 0.1f;
    float boxSettle = 0.2f;
    float openItemDelay = 0.6f;
    float openItemFade = 0.2f;
    float itemFadeOut = 0.2f;
    float loadingTurn = 2.5f;
    float cardDelay = 0.3f;
    float cardWait = 0.13f;
    float cardGrow = 0.2f;
    float cardHold = 0.1f;
    float cardRest = 0.25f;
    float cardShrink = 0.08f;
    float openedDelay = 0.8f;
    float openDoneDelay = 0.07f;
    float coinStagger = 0.1f;
    float coinFlight = 0.5f;
    float coinLinger = 0.01f;
    float claimDone = 1.7f; // seven coins x 0.1 s, plus 1 s
    float cardStagger = 0.1f;
    float hide = 0.15f;
    float dismissDelay = 0.15f;
} kTiming;

constexpr const char* kBigLightFrame = "MysteryBoxLayer/yellowLightBig.png";
constexpr const char* kLightFrame = "MysteryBoxLayer/yellowLight.png";
constexpr const char* kButtonFrame = "MysteryBoxLayer/claimBG.png";
constexpr const char* kCoinFrame = "MysteryBoxLayer/gold.png";
constexpr const char* kOpenCaption = "MysteryBoxLayer/open";
constexpr const char* kClaimCaption = "MysteryBoxLayer/claim";
constexpr const char* kVideoCaption = "MysteryBoxLayer/claimX2";
constexpr const char* kEvent = "LevelUpBonus";
constexpr engine::Color3B kDisabledTint{120, 120, 120};
// Tag of the fade that hides the open or claim button.
constexpr int kFadeOutTag = 41;

float fromTop(const Place& p) {
    if (orvantis::OVResolutionHelper::sharedResolutionHelper()->getResolutionType() == 4) return p.t4;
    return orvantis::resNumber(p.t8, p.t7, p.t6);
}

float res(float all) {
    return orvantis::resNumber(all);
}

GameUser* gameUser() {
    return DataSource::sharedDataSource()->getGameUser();
}

} // namespace

MysteryBoxLayer* MysteryBoxLayer::create(int levelUpCount) {
    return engine::createWith<MysteryBoxLayer>([&](MysteryBoxLayer* box) { return box->init(levelUpCount); });
}

MysteryBoxLayer::~MysteryBoxLayer() {
    // A notification must not reach a box that has been destroyed.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
}

int MysteryBoxLayer::rewardFor(int currentLevel, int levelUpCount) {
    // A negative level is raised to 0 first, as the cast to unsigned would turn it into a huge
    // level.
    const unsigned level = static_cast<unsigned>(std::max(currentLevel, 0));
    int reward = GameData::getLevelUpRewards(level);
    // Two or more level-ups pay for two levels: the one reached and the one below.
    if (levelUpCount >= 2) reward += GameData::getLevelUpRewards(level <= 1 ? 0 : level - 1);
    // At level 5, a count of 1 pays the reward of level 5, while a count of 2 or of 7 pays those
    // of levels 5 and 4. At level 0 the lower level stays 0 instead of wrapping below it.
    return reward;
}

Vec2 MysteryBoxLayer::boxPlace() const {
    const Size size = getVisibleSize();
    // The layout measures down from the top while y grows upwards, hence the subtraction from the
    // height.
    return {size.width / 2, size.height - fromTop(kLayout.box)};
}

bool MysteryBoxLayer::init(int levelUpCount) {
    // Has to come before the sprites below, which are looked up by frame name in this cache.
    // unloadResources() takes the same files out again.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kFramesFile, kTextureFile);
    if (!LayerAlertBase::init()) return false;
    setAnimationType(orvantis::kAlertAnimationTypeTop);
    levelUpCount_ = levelUpCount;
    cards_ = engine::EngineArray::create();

    const Size size = getVisibleSize();
    Node* container = getBackgroundContainer();
    const Vec2 place = boxPlace();

    box_ = engine::SkeletonAnimation::createWithFile(kSkeletonFile, kAtlasFile);
    if (!box_) return false;
    box_->setScale(res(kLayout.boxScale));
    box_->setCascadeOpacityEnabled(true);
    const float boxHeight = box_->getContentSize().height * box_->getScaleY();
    // The box waits wholly above the window, out of sight, until showMysteryBoxItem() drops it.
    box_->setPosition(size.width / 2, size.height + boxHeight + res(kLayout.boxStartAbove));
    // Blends the standing animation into the opening one over 0.1 s, so the box does not jump when
    // it is opened.
    box_->setMix(kStanding, kOpening, 0.1f);
    container->addChild(box_, kLayout.boxZ);

    bigLight_ = engine::Sprite::createWithSpriteFrameName(kBigLightFrame);
    light_ = engine::Sprite::createWithSpriteFrameName(kLightFrame);
    if (!bigLight_ || !light_) return false;
    bigLight_->setPosition(place);
    bigLight_->setOpacity(0);
    bigLight_->setScale(res(kLayout.bigLightScale));
    // The big light turns from the start, unseen at opacity 0; showInNode() only has to fade it
    // in.
    bigLight_->runAction(engine::RepeatForever::create(engine::RotateBy::create(kTiming.bigLightTurn, 360)));
    container->addChild(bigLight_, kLayout.lightZ);
    light_->setPosition(place);
    light_->setScale(0);
    light_->setOpacity(0);
    container->addChild(light_, kLayout.lightZ);

    // The reward is worked out once and kept. The card's digits and both claims use this number,
    // so a level change while the box is up does not make them differ.
    reward_ = rewardFor(gameUser()->getCurrentLevel(), levelUpCount);
    MySteryBoxProduct* card = MySteryBoxProduct::create(MySteryBoxProductTypeGold, 0, reward_);
    if (!card) return false;
    card->setPosition(place.x, place.y + res(kLayout.cardRaise));
    // At scale 0 the card cannot be seen, though it already stands in place for
    // showRewardsProduct() to grow it.
    card->setScale(0);
    container->addChild(card, kLayout.cardZ);
    cards_->addObject(card);
    return true;
}

MySteryBoxProduct* MysteryBoxLayer::getCard() const {
    return cards_ ? cards_->objectAtIndexAs<MySteryBoxProduct>(0) : nullptr;
}

void MysteryBoxLayer::onEnter() {
    LayerAlertBase::onEnter();
    // Paired with the removal in onExit(), so a box that leaves the scene and enters it again is
    // not registered twice.
    RewardPieces::observeVideoAds(this, &MysteryBoxLayer::videoAdsCompleted,
                                  &MysteryBoxLayer::videoAdsDidShow, &MysteryBoxLayer::videoAdsDidDismiss,
                                  &MysteryBoxLayer::videoAdsDidCache);
}

void MysteryBoxLayer::onExit() {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    LayerAlertBase::onExit();
}

// --- Showing -------------------------------------------------------------

void MysteryBoxLayer::showInNode(Node* parent, int z, bool flag) {
    // A box already up (or going) keeps its show; only a first show starts the glows.
    if (getIsShowing() || getIsDismissing() || !parent || getParent()) return;
    LayerAlertBase::showInNode(parent, z, flag);
    // The tag and the glows are set only once the box really hangs under this parent.
    if (getParent() != parent) return;
    setTag(kTag);

    bigLight_->runAction(engine::Sequence::create({engine::DelayTime::create(kTiming.bigLightDelay),
                                                   engine::FadeTo::create(kTiming.bigLightFade, 255)}));
    const float x = res(kLayout.lightScale);
    // The spawn lasts as long as its longer part, the 0.4 s fade, although the growth ends at 0.2
    // s. Three squashes of 0.1 s follow, each closer to the even scale x, so the light is at rest
    // after 0.7 s.
    light_->runAction(engine::Sequence::create(
        {engine::Spawn::create({engine::EaseBackInOut::create(engine::ScaleTo::create(kTiming.lightGrow, x)),
                                engine::FadeTo::create(kTiming.lightFade, 255)}),
         engine::ScaleTo::create(kTiming.lightSquash, 1.1f * x, 0.9f * x),
         engine::ScaleTo::create(kTiming.lightSquash, 1.03f * x, 0.97f * x),
         engine::ScaleTo::create(kTiming.lightSquash, x)}));
}

void MysteryBoxLayer::showActionDone() {
    LayerAlertBase::showActionDone();
    showMysteryBoxItem();
    // The drop, rise and settling take 0.2 + 0.1 + 0.2 = 0.5 s, so the button arrives 0.1 s after
    // the box has come to rest. Lengthening the drop means lengthening this delay as well.
    runAction(engine::Sequence::create({engine::DelayTime::create(kTiming.openItemDelay),
                                        engine::CallFunc::create([this] { showMysteryBoxDone(); })}));
}

void MysteryBoxLayer::showMysteryBoxItem() {
    const float bounce = res(kLayout.boxBounce);
    // The rise and the settling are equal and opposite moves, so the box ends exactly at
    // boxPlace().
    box_->runAction(engine::Sequence::create(
        {engine::EaseSineIn::create(engine::MoveTo::create(kTiming.boxDrop, boxPlace())),
         engine::MoveBy::create(kTiming.boxRise, {0, bounce}),
         engine::EaseSineOut::create(engine::MoveBy::create(kTiming.boxSettle, {0, -bounce}))}));
}

void MysteryBoxLayer::showMysteryBoxDone() {
    box_->setAnimation(0, kStanding, true);
    showOpenItem();
    // showOpenItem() leaves the button fully opaque, so it is made clear only after that call and
    // then faded in.
    openItem_->setOpacity(0);
    openItem_->runAction(engine::FadeTo::create(kTiming.openItemFade, 255));
}

// --- Buttons -------------------------------------------------------------

Node* MysteryBoxLayer::buttonNode(const char* caption, bool disabled) {
    engine::Sprite* face = engine::Sprite::createWithSpriteFrameName(kButtonFrame);
    if (!face) return nullptr;
    // Without this the fades run on the button would leave the caption opaque.
    face->setCascadeOpacityEnabled(true);
    engine::Sprite* text = RewardPieces::captionSprite(caption);
    if (text) {
        const Size size = face->getContentSize();
        text->setPosition(size.width / 2, size.height / 2 - res(kLayout.captionDrop));
        face->addChild(text, 1);
    }
    if (disabled) {
        // The face and the caption are tinted separately, because only opacity is set to pass down
        // to the caption here.
        face->setColor(kDisabledTint);
        if (text) text->setColor(kDisabledTint);
    }
    return face;
}

engine::Sprite* MysteryBoxLayer::videoClaimSprite(bool disabled) {
    const bool russian = orvantis::OVLanguageHelper::getCurrentLanguage() == orvantis::kOVLanguageRussian;
    return RewardPieces::videoButtonFace(
        kVideoCaption, res(kLayout.videoCaptionGap), russian ? res(kLayout.russianCaptionDrop) : 0,
        res(kLayout.captionDrop), disabled ? std::optional(kDisabledTint) : std::nullopt);
}

void MysteryBoxLayer::reveal(Node* node) {
    if (!node) return;
    // A fade still running ends in a Hide, which would make the node vanish again moments after it
    // was shown. The opacity is set back to full because a fade cut short leaves it somewhere in
    // between.
    node->stopActionByTag(kFadeOutTag);
    node->setVisible(true);
    node->setOpacity(255);
    // Undoes the disabling done by fadeOutItem(); the grey pictures are no menu items and need
    // none of this.
    if (auto* item = engine::objectCast<OVMenuItemSprite>(node)) item->setEnabled(true);
}

void MysteryBoxLayer::hide(Node* node) {
    if (!node) return;
    // Stops the fade but leaves the opacity where it was, as reveal() restores it.
    node->stopActionByTag(kFadeOutTag);
    node->setVisible(false);
}

void MysteryBoxLayer::fadeOutItem(OVMenuItemSprite* item) {
    // The tag shows that a fade is already running, so a second call neither restarts it nor
    // queues another. A missing or hidden button needs no fade.
    if (!item || !item->isVisible() || item->getActionByTag(kFadeOutTag)) return;
    // Disabled at once and not at the end, so the button takes no press during the 0.2 s in which
    // it can still be seen.
    item->setEnabled(false);
    engine::Action* fade =
        engine::Sequence::create({engine::FadeTo::create(kTiming.itemFadeOut, 0), engine::Hide::create()});
    fade->setTag(kFadeOutTag);
    item->runAction(fade);
}

void MysteryBoxLayer::showOpenItem() {
    const Size size = getVisibleSize();
    if (openItem_) {
        reveal(openItem_);
    } else {
        // The face is built twice because the normal and the pressed state each need a node of
        // their own.
        openItem_ = OVMenuItemSprite::createWithNormal(buttonNode(kOpenCaption, false),
                                                       RewardPieces::pressed(buttonNode(kOpenCaption, false)),
                                                       this, &MysteryBoxLayer::openAction, false);
        openItem_->setPosition(size.width / 2, size.height - fromTop(kLayout.open));
        getMenu()->addChild(openItem_, kLayout.buttonZ);
    }
    fadeOutItem(claimItem_);
    hide(videoClaimItem_);
    hide(loadingSprite_);
    hide(disabledClaimSprite_);
    hide(disabledVideoSprite_);
}

void MysteryBoxLayer::showClaimItem() {
    RewardPieces::report(kEvent, "Display_Claim");
    const Size size = getVisibleSize();
    if (claimItem_) {
        reveal(claimItem_);
    } else {
        claimItem_ = OVMenuItemSprite::createWithNormal(
            buttonNode(kClaimCaption, false), RewardPieces::pressed(buttonNode(kClaimCaption, false)), this,
            &MysteryBoxLayer::claimAction, false);
        claimItem_->setPosition(size.width / 2, size.height - fromTop(kLayout.claim));
        getMenu()->addChild(claimItem_, kLayout.buttonZ);
    }
    // The open button fades while the grey video picture goes at once, as the live button or the
    // loading picture is about to take its place.
    fadeOutItem(openItem_);
    hide(disabledVideoSprite_);
}

void MysteryBoxLayer::showVideoClaimItem() {
    // offer() can run several times for one box, for instance whenever a video is cached, so the
    // flag keeps this report to one per box.
    if (!videoOfferReported_) {
        videoOfferReported_ = true;
        RewardPieces::report(kEvent, "Display_ClaimX2");
    }
    const Size size = getVisibleSize();
    if (videoClaimItem_) {
        reveal(videoClaimItem_);
    } else {
        videoClaimItem_ = OVMenuItemSprite::createWithData(
            videoClaimSprite(false), RewardPieces::pressed(videoClaimSprite(false)), this,
            &MysteryBoxLayer::videoClaimAction, 20, false, orvantis::kItemsActionWobble);
        videoClaimItem_->setPosition(size.width / 2, size.height - fromTop(kLayout.video));
        getMenu()->addChild(videoClaimItem_, kLayout.videoItemZ);
    }
    fadeOutItem(openItem_);
    // The loading picture and the video button share one place on the screen, so showing either of
    // them has to hide the other.
    hide(loadingSprite_);
    hide(disabledClaimSprite_);
    hide(disabledVideoSprite_);
}

void MysteryBoxLayer::showLoadingSprite() {
    const Size size = getVisibleSize();
    if (loadingSprite_) {
        reveal(loadingSprite_);
    } else if ((loadingSprite_ = videoClaimSprite(true))) {
        loadingSprite_->setColor(kDisabledTint);
        if (engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(RewardPieces::kLoadingFrame)) {
            const Size face = loadingSprite_->getContentSize();
            icon->setPosition(face.width / 2, face.height / 2 - res(kLayout.captionDrop));
            icon->runAction(
                engine::RepeatForever::create(engine::RotateBy::create(kTiming.loadingTurn, 360)));
            loadingSprite_->addChild(icon, 2);
        }
        loadingSprite_->setPosition(size.width / 2, size.height - fromTop(kLayout.video));
        getBackgroundContainer()->addChild(loadingSprite_, kLayout.pictureZ);
    }
    hide(videoClaimItem_);
    fadeOutItem(openItem_);
    hide(disabledVideoSprite_);
}

void MysteryBoxLayer::showDisabledClaimSprite() {
    const Size size = getVisibleSize();
    if (disabledClaimSprite_) {
        reveal(disabledClaimSprite_);
    } else if ((disabledClaimSprite_ = buttonNode(kClaimCaption, true))) {
        disabledClaimSprite_->setPosition(size.width / 2, size.height - fromTop(kLayout.claim));
        // The grey copy goes into the container and not into the menu, so it cannot be pressed. It
        // stands exactly where the claim button stood, which makes the button seem to turn grey as
        // it fades.
        getBackgroundContainer()->addChild(disabledClaimSprite_, kLayout.pictureZ);
    }
    hide(loadingSprite_);
    hide(videoClaimItem_);
    fadeOutItem(claimItem_);
    fadeOutItem(openItem_);
}

void MysteryBoxLayer::showDisabledVideoSprite() {
    const Size size = getVisibleSize();
    if (disabledVideoSprite_) {
        reveal(disabledVideoSprite_);
    } else if ((disabledVideoSprite_ = videoClaimSprite(true))) {
        disabledVideoSprite_->setPosition(size.width / 2, size.height - fromTop(kLayout.video));
        getBackgroundContainer()->addChild(disabledVideoSprite_, kLayout.pictureZ);
    }
    hide(loadingSprite_);
    hide(videoClaimItem_);
    // startClaimAction() calls showDisabledClaimSprite() just before this method, so these fades
    // are normally running already and both calls return without effect.
    fadeOutItem(claimItem_);
    fadeOutItem(openItem_);
}

// --- Opening -------------------------------------------------------------

void MysteryBoxLayer::openAction(engine::EngineObject*) {
    playGameSoundEffect(SoundEffectButton);
    // The layer stays locked through the opening, until showMysteryBoxOpenDone() unlocks it.
    layerIsLock();
    fadeOutItem(openItem_);
    showMysteryBoxOpen();
}

void MysteryBoxLayer::showMysteryBoxOpen() {
    if (opened_) return;
    // Set when the opening starts, so a second call cannot start another chain. claimAction() and
    // offer() do nothing before this point.
    opened_ = true;
    box_->setAnimation(0, kOpening, false);
    // The card starts at 0.3 s, the box changes to its open loop at 1.1 s, and the buttons are
    // offered at 1.17 s.
    runAction(
        engine::Sequence::create({engine::DelayTime::create(kTiming.cardDelay),
                                  engine::CallFunc::create([this] { showRewardsProduct(); }),
                                  engine::DelayTime::create(kTiming.openedDelay),
                                  engine::CallFunc::create([this] { box_->setAnimation(0, kOpened, true); }),
                                  engine::DelayTime::create(kTiming.openDoneDelay),
                                  engine::CallFunc::create([this] { showMysteryBoxOpenDone(); })}));
}

void MysteryBoxLayer::showRewardsProduct() {
    playGameSoundEffect(SoundEffectOpenGiftBox);
    MySteryBoxProduct* card = getCard();
    if (!card) return;
    const Size size = getVisibleSize();
    // The fringe height moves the card further down on screens that have a notch, so the notch
    // does not cover it.
    const Vec2 shown{size.width / 2,
                     size.height - fromTop(kLayout.card) - orvantis::OVGameCommon::getiPhoneXFringeHeight()};
    // The card is in place and fully grown at 0.33 s and starts to turn. The turn takes 0.3 s,
    // which fits into the 0.35 s of hold and rest, so the card shrinks to its final scale only
    // once its front is flat. All is done at 0.76 s, just before the box's open loop begins at 0.8
    // s on the same clock.
    card->runAction(engine::Sequence::create(
        {engine::DelayTime::create(kTiming.cardWait),
         engine::Spawn::create({engine::ScaleTo::create(kTiming.cardGrow, kLayout.cardGrownScale),
                                engine::MoveTo::create(kTiming.cardGrow, shown)}),
         engine::CallFunc::create([card] { card->showProductAction(); }),
         engine::DelayTime::create(kTiming.cardHold), engine::DelayTime::create(kTiming.cardRest),
         engine::ScaleTo::create(kTiming.cardShrink, 1.0f)}));
}

void MysteryBoxLayer::showMysteryBoxOpenDone() {
    // The buttons are put up before the layer is unlocked, so the first press it accepts finds
    // them ready.
    offer();
    layerUnlock();
}

void MysteryBoxLayer::offer() {
    // May be called again at any time after the opening: the show methods reuse what they have
    // made, so a repeat only brings the buttons into line with whether an ad is ready.
    if (!opened_) return;
    showClaimItem();
    if (orvantis::OVAdController::isVideoAdAvailable()) {
        showVideoClaimItem();
    } else {
        showLoadingSprite();
        // Once a video has been cached, videoAdsDidCache() calls offer() again, which replaces the
        // loading picture with the video button.
        orvantis::OVAdController::prepareVideos();
    }
}

// --- Claiming ------------------------------------------------------------

void MysteryBoxLayer::claimAction(engine::EngineObject*) {
    // Paid once: a press that reaches a box already paying does nothing.
    if (claimState_ != MysteryBoxClaimStateIdle || !opened_) return;
    playGameSoundEffect(SoundEffectButton);
    layerIsLock();
    // Leaving the idle state before the gold is added shuts both buttons, as each of them checks
    // for idle first. The plain claim therefore rules out the doubled one.
    claimState_ = MysteryBoxClaimStateClaimed;
    gameUser()->addGoldNumber(reward_);
    orvantis::OVUmengHelper::goldExpendEvent(orvantis::kGoldExpendLevelUp, reward_);
    reward_ = 0;
    startClaimAction();
}

void MysteryBoxLayer::videoClaimAction(engine::EngineObject*) {
    if (claimState_ != MysteryBoxClaimStateIdle) return;
    playGameSoundEffect(SoundEffectButton);
    if (orvantis::OVAdController::showVideoAd()) {
        // The state changes only when an ad has really started. From here the video reports decide
        // what happens, and the lock holds until the ad is dismissed.
        claimState_ = MysteryBoxClaimStateVideoShowing;
        // A fresh video: whatever an earlier one reported counts no more.
        completionTaken_ = false;
        RewardPieces::report(kEvent, "Press_ClaimX2");
        layerIsLock();
    } else {
        claimState_ = MysteryBoxClaimStateIdle;
        // The ad did not start, so the offer is drawn up afresh; if no ad is ready any more, the
        // loading picture replaces the button.
        offer();
    }
}

// The video reports count only while the box's own video is on screen
// (claim state 1): a late or repeated report of any other moment pays nothing.
void MysteryBoxLayer::videoAdsDidShow(engine::EngineObject*) {
    if (claimState_ != MysteryBoxClaimStateVideoShowing) return;
    completionTaken_ = false;
}

void MysteryBoxLayer::videoAdsCompleted(engine::EngineObject*) {
    // Two guards: the state rejects reports that do not belong to this box's video, and the flag
    // rejects a second report for the same one.
    if (completionTaken_ || claimState_ != MysteryBoxClaimStateVideoShowing) return;
    completionTaken_ = true;
    layerIsLock();
    // The doubled sum replaces the plain reward and is not added to it: a reward of 50 pays 100 in
    // all. With the state no longer idle, the claim button cannot pay the first 50 as well.
    const int doubled = 2 * reward_;
    gameUser()->addGoldNumber(doubled);
    orvantis::OVUmengHelper::goldExpendEvent(orvantis::kGoldExpendLevelUpVideo, doubled);
    reward_ = 0;
    // Differs from Claimed on purpose: layerDismiss() and dismiss() act only on Claimed, so the
    // box cannot close until claimActionDone() has moved the state on.
    claimState_ = MysteryBoxClaimStateVideoCompleted;
    RewardPieces::report(kEvent, "VideoCompleted");
    startClaimAction();
}

void MysteryBoxLayer::videoAdsDidDismiss(engine::EngineObject*) {
    if (!completionTaken_ && claimState_ == MysteryBoxClaimStateVideoShowing) {
        // Closed before the end: nothing is paid and the offer comes back.
        claimState_ = MysteryBoxClaimStateIdle;
        offer();
        completionTaken_ = false;
    }
    // Runs in both cases. After a completed video this is all that happens here, as the gold has
    // been paid and the coins have been started by videoAdsCompleted().
    layerUnlock();
}

void MysteryBoxLayer::videoAdsDidCache(engine::EngineObject*) {
    // Outside the idle state a claim or a video is under way, and new buttons would cover the grey
    // pictures or invite a second claim.
    if (claimState_ == MysteryBoxClaimStateIdle && opened_) offer();
}

void MysteryBoxLayer::startClaimAction() {
    // The grey pictures go up first, so no button can be pressed while the coins fly.
    showDisabledClaimSprite();
    showDisabledVideoSprite();

    Node* container = getBackgroundContainer();
    const Size size = getVisibleSize();
    // targetGoldPos_ is in world coordinates, while the coins are children of the container, so it
    // is converted into the container's space.
    const Vec2 target = container->convertToNodeSpace(targetGoldPos_);
    const Vec2 start{size.width / 2, size.height - fromTop(kLayout.coins)};
    const engine::BezierConfig path = RewardPieces::coinPath(start, target);
    for (int k = 0; k < kCoinCount; ++k) {
        engine::Sprite* coin = engine::Sprite::createWithSpriteFrameName(kCoinFrame);
        if (!coin) continue;
        coin->setPosition(start);
        // z falls from 10 by one for each coin, so the coin that leaves first stays on top of
        // those that follow.
        container->addChild(coin, kLayout.firstCoinZ - k);
        // Coin k leaves after k x 0.1 s and flies for 0.5 s: coin 3 starts at 0.3 s and lands at
        // 0.8 s. The change of gold is posted once per coin, although the whole sum was added
        // before the first one left. RemoveSelf has to stay last, as the steps before it run on
        // the coin itself.
        coin->runAction(engine::Sequence::create(
            {engine::DelayTime::create(kTiming.coinStagger * static_cast<float>(k)),
             engine::Spawn::create({engine::BezierTo::create(kTiming.coinFlight, path),
                                    engine::ScaleTo::create(kTiming.coinFlight, kLayout.coinScale)}),
             engine::CallFunc::create([this] { playGameSoundEffect(SoundEffectCoins); }),
             engine::DelayTime::create(kTiming.coinLinger),
             engine::CallFunc::create(&RewardPieces::postGoldChanged), engine::RemoveSelf::create()}));
    }
    // Of seven coins the last leaves at 0.6 s and is gone by about 1.11 s, so at 1.7 s the box
    // closes with no coin still in flight. More coins or a longer stagger need a longer wait.
    runAction(engine::Sequence::create({engine::DelayTime::create(kTiming.claimDone),
                                        engine::CallFunc::create([this] { claimActionDone(); })}));
}

void MysteryBoxLayer::claimActionDone() {
    // Changes nothing after a plain claim. After a video it moves the state on from
    // VideoCompleted, without which dismiss() would refuse to close the box.
    claimState_ = MysteryBoxClaimStateClaimed;
    hiddenRewardsProduct();
}

// --- Closing -------------------------------------------------------------

void MysteryBoxLayer::layerDismiss() {
    // Before the reward is claimed a request to close is ignored, so the player cannot lose the
    // reward by closing the box.
    if (claimState_ == MysteryBoxClaimStateClaimed) hiddenRewardsProduct();
}

void MysteryBoxLayer::hiddenRewardsProduct() {
    // Both claimActionDone() and layerDismiss() lead here, and the second may come while the coins
    // still fly; whichever is first closes the box, and the other does nothing.
    if (closing_) return;
    closing_ = true;
    const std::size_t count = cards_ ? cards_->count() : 0;
    for (std::size_t i = 0; i < count; ++i) {
        auto* card = cards_->objectAtIndexAs<Node>(i);
        if (!card) continue;
        card->runAction(
            engine::Sequence::create({engine::DelayTime::create(kTiming.cardStagger * static_cast<float>(i)),
                                      engine::Spawn::create({engine::ScaleTo::create(kTiming.hide, 0),
                                                             engine::FadeOut::create(kTiming.hide)})}));
    }
    // The wait grows with the number of cards. With the single card made in init() the box starts
    // to shrink at 0.1 s, shortly before the card is gone at 0.15 s; with no card it starts
    // without any wait.
    runAction(
        engine::Sequence::create({engine::DelayTime::create(kTiming.cardStagger * static_cast<float>(count)),
                                  engine::CallFunc::create([this] { hiddenRewardsProductDone(); })}));
}

void MysteryBoxLayer::hiddenRewardsProductDone() {
    // These three need no null check, because init() fails when one of them cannot be made.
    for (Node* node : {static_cast<Node*>(box_), static_cast<Node*>(bigLight_), static_cast<Node*>(light_)})
        node->runAction(engine::Spawn::create(
            {engine::ScaleTo::create(kTiming.hide, 0), engine::FadeOut::create(kTiming.hide)}));
    // The box came in with the top animation set in init(); the type has to change before
    // dismiss() runs, so that it leaves with a fade.
    setAnimationType(orvantis::kAlertAnimationTypeFade);
    // The wait equals the 0.15 s shrink above, so the box and its lights are gone when the dialog
    // itself starts to leave.
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(kTiming.dismissDelay), engine::CallFunc::create([this] { dismiss(); })}));
}

void MysteryBoxLayer::dismiss() {
    if (claimState_ != MysteryBoxClaimStateClaimed || getIsShowing() || getIsDismissing()) return;
    LayerAlertBase::dismiss(true);
    // The buttons shrink only if the base class has really begun to dismiss, so they do not vanish
    // from a dialog that stays up.
    if (!getIsDismissing()) return;
    for (Node* node :
         {static_cast<Node*>(claimItem_), static_cast<Node*>(videoClaimItem_), disabledClaimSprite_,
          disabledVideoSprite_, static_cast<Node*>(openItem_), loadingSprite_}) {
        // Several of these may never have been made: with an ad ready from the start, for example,
        // there is no loading picture.
        if (!node) continue;
        node->runAction(engine::Spawn::create(
            {engine::FadeOut::create(kTiming.itemFadeOut), engine::ScaleTo::create(kTiming.itemFadeOut, 0)}));
    }
}

void MysteryBoxLayer::dismissActionDone() {
    LayerAlertBase::dismissActionDone();
    engine::NotificationCenter::getInstance()->postNotification(
        RewardPieces::kNotificationGameOverCheckViewData);
    // Comes last, after the base class has finished its own part and the notification has gone
    // out.
    unloadResources();
}

void MysteryBoxLayer::unloadResources() {
    // Both the frames and their texture are dropped to free the memory; the next box loads them
    // again at the start of its init().
    engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(kFramesFile);
    engine::TextureCache::getInstance()->removeTextureForKey(kTextureFile);
}
