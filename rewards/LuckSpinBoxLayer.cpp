/*
 * Runs a small state machine around a ring of prizes and one row of buttons. spinStatus_ decides
 * what may happen: closing and starting a video need the idle state, and video reports count only
 * in the video state. A run draws its prize first, then spinAction moves the light by rescheduling
 * itself until it lands there. stopSpinAction credits the gold and sends the coins, and
 * bonusActionDone unlocks the layer and lets checkRefreshView pick the next button from
 * spinCount_. Row elements share one place, and showOnly switches between them.
 */
#include "rewards/LuckSpinBoxLayer.h"

#include <algorithm>

#include "engine/actions/BezierBy.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/NotificationCenter.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/nodes/TextureCache.h"
#include "kit/bridge/OVAdController.h"
#include "kit/bridge/OVUmengHelper.h"
#include "kit/foundation/OVLanguageHelper.h"
#include "kit/foundation/OVRandomHelper.h"
#include "kit/foundation/OVResValue.h"
#include "model/DataSource.h"
#include "model/GameUser.h"
#include "rewards/RewardPieces.h"

using engine::Node;
using engine::Size;
using engine::Vec2;
using orvantis::OVMenuItemSprite;

namespace {

// The box's layout, written for the 768-wide art and read as one value for
// resolution types 6, 7 and 8. Places from the top or right are measured
// from the background's top or right edge.
constexpr struct {
    float titleFromTop = 64;
    float closeFromRight = 45;
    float closeFromTop = 63;
    float grid = 460; // the grid's edge
    float gridFromTop = 430;
    float firstCellX = 73;
    float firstCellFromTop = 75;
    float cellStep = 156;
    float rowFromTop = 793; // the action row
    float faceDrop = 3;     // a face's row or caption sits this far below its middle
    float videoCaptionGap = 20;
    float russianAgainGap = 10;
    float portugueseAgainGap = 9;
    float coinHalfScale = 0.5f;
    std::uint8_t coinStartOpacity = 5;
    int titleZ = 1;
    int closeZ = 1;
    int gridZ = 1;
    int rowZ = 1; // action row elements, in the container or the menu
    int coinZ = 4;
} kLayout;

// The run and the coins, in seconds (and the steps of the slow-down).
constexpr struct {
    float firstStepDelay = 0.02f;
    float speedUp = -0.01f;
    float slowDown = 0.02f;
    float shortestStep = 0.04f;
    float slowDownStep = 50;
    float stepsAfterSlowDown = 10; // the light may stop from the step after these
    float coinStagger = 0.07f;
    float coinAppear = 0.3f;
    float coinFlight = 1.0f;
    float coinLinger = 0.05f;
    float bonusDone = 1.79f; // 0.49 + 1.0 + 0.3
    float loadingTurn = 2.5f;
} kTiming;

// The ring index of each grid cell, row by row from the top left; the centre (cell 4) holds no prize.
constexpr int kCellRing[9] = {0, 1, 2, 7, 0, 3, 6, 5, 4};
constexpr int kCentreCell = 4;

constexpr const char* kTitleCaption = "LuckySpinLayer/luckyGifts";
constexpr const char* kSpinCaption = "LuckySpinLayer/spin";
constexpr const char* kSpinAgainCaption = "LuckySpinLayer/spinAgain";
constexpr const char* kOkCaption = "LuckySpinLayer/ok";
constexpr const char* kCloseFrame = "CommonResources/close.png";
constexpr const char* kCoinFrame = "CommonResources/goldBig.png";
constexpr const char* kEvent = "LuckyGifts";
constexpr engine::Color3B kGrey{160, 160, 160};

float res(float all) {
    return orvantis::resNumber(all);
}

} // namespace

// Turns reading order into clockwise ring order, which the light follows: cell 5, at the right of
// the middle row, is ring 3, and cell 3, at its left, is ring 7. The bounds test keeps the table
// read inside its nine entries.
int LuckSpinBoxLayer::bonusIndexFit(int cell) {
    return cell >= 0 && cell <= 8 ? kCellRing[cell] : 0;
}

LuckSpinBoxLayer* LuckSpinBoxLayer::create() {
    return engine::createDefault<LuckSpinBoxLayer>();
}

LuckSpinBoxLayer::~LuckSpinBoxLayer() {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
}

bool LuckSpinBoxLayer::init() {
    // The frames must be in the cache before the base and the pieces below are built, because
    // sprites made by frame name are looked up there.
    loadResources();
    if (!LayerAlertBase::init()) return false;
    const Size size = getVisibleSize();

    // The title is optional: without its caption the box still opens, whereas a missing close item
    // makes init fail.
    if (engine::Sprite* title = RewardPieces::captionSprite(kTitleCaption)) {
        title->setPosition(size.width / 2, size.height - res(kLayout.titleFromTop));
        getBackgroundContainer()->addChild(title, kLayout.titleZ);
    }
    closeItem_ = OVMenuItemSprite::createWithNormal(redefineNodeRect(kCloseFrame, false),
                                                    redefineNodeRect(kCloseFrame, true), this,
                                                    &LuckSpinBoxLayer::closeButtonAction, true);
    if (!closeItem_) return false;
    closeItem_->setPosition(size.width - res(kLayout.closeFromRight),
                            size.height - res(kLayout.closeFromTop));
    getMenu()->addChild(closeItem_, kLayout.closeZ);

    initBonusItems();
    RewardPieces::report(kEvent, "Display");
    return true;
}

engine::Sprite* LuckSpinBoxLayer::getBGSprite() {
    return engine::Sprite::create(kBackgroundFile);
}

void LuckSpinBoxLayer::loadResources() {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kFramesFile, kTextureFile);
}

// Also drops the background texture, which loadResources does not load; it comes in through
// getBGSprite, from its own file.
void LuckSpinBoxLayer::unloadResources() {
    engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(kFramesFile);
    engine::TextureCache::getInstance()->removeTextureForKey(kTextureFile);
    engine::TextureCache::getInstance()->removeTextureForKey(kBackgroundFile);
}

// Can be called again: the old dictionary entries and grid node are dropped before new ones are
// made. Items are placed by grid cell but stored under their ring index, so the draw and the light
// can walk them by counting.
void LuckSpinBoxLayer::initBonusItems() {
    if (spinItems_)
        spinItems_->removeAllObjects();
    else
        spinItems_ = engine::EngineDictionary::create();
    // itemsNode_ is a plain pointer, and it is replaced a few lines below, before anything reads
    // it again.
    if (itemsNode_) itemsNode_->removeFromParent();

    const Size size = getVisibleSize();
    const float grid = res(kLayout.grid);
    itemsNode_ = Node::create();
    itemsNode_->setContentSize({grid, grid});
    itemsNode_->setCascadeOpacityEnabled(true);
    itemsNode_->setAnchorPoint({0.5f, 0.5f});
    itemsNode_->setPosition(size.width / 2, size.height - res(kLayout.gridFromTop));
    getBackgroundContainer()->addChild(itemsNode_, kLayout.gridZ);

    for (int cell = 0; cell < 9; ++cell) {
        if (cell == kCentreCell) continue;
        const int row = cell / 3;
        const int column = cell % 3;
        const int ring = bonusIndexFit(cell);
        SpinBoxItem* item = SpinBoxItem::create(static_cast<unsigned>(ring));
        if (!item) continue;
        // Rows count down from the top while y grows upwards, hence the subtraction. In art units,
        // cell 5 (row 1, column 2) gets x = 73 + 156 * 2 = 385 and y = 460 - 75 - 156 = 229.
        item->setPosition(res(kLayout.firstCellX) + res(kLayout.cellStep) * static_cast<float>(column),
                          grid - res(kLayout.firstCellFromTop) -
                              res(kLayout.cellStep) * static_cast<float>(row));
        itemsNode_->addChild(item);
        spinItems_->setObject(item, ring);
    }
}

// Accepts the -1 that lightIndex_ and bonusIndex_ hold before the first run and answers null, so
// callers test the item rather than the index.
SpinBoxItem* LuckSpinBoxLayer::getSpinItem(int index) const {
    if (index < 0 || !spinItems_) return nullptr;
    return spinItems_->objectForKeyAs<SpinBoxItem>(index);
}

// Observers are tied to being on the stage: onExit removes them and each new entry adds them
// again.
void LuckSpinBoxLayer::onEnter() {
    LayerAlertBase::onEnter();
    RewardPieces::observeVideoAds(this, &LuckSpinBoxLayer::videoAdsCompleted,
                                  &LuckSpinBoxLayer::videoAdsDidShow, &LuckSpinBoxLayer::videoAdsDidDismiss,
                                  &LuckSpinBoxLayer::videoAdsDidCache);
}

void LuckSpinBoxLayer::onEnterTransitionDidFinish() {
    LayerAlertBase::onEnterTransitionDidFinish();
    // The free run comes once, the first time the box is on the stage: a run
    // started (or done) has drawn its prize.
    if (bonusIndex_ >= 0) return;
    // The grey face goes up first, as startSpinAction does not touch the action row.
    showUnableSprite();
    startSpinAction();
}

void LuckSpinBoxLayer::onExit() {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    LayerAlertBase::onExit();
}

// --- Lock and closing ----------------------------------------------------

void LuckSpinBoxLayer::layerIsLock() {
    // didLock_ mirrors the base's lock state, so both overrides must keep calling the base and
    // setting the flag together.
    LayerAlertBase::layerIsLock();
    didLock_ = true;
}

void LuckSpinBoxLayer::layerUnlock() {
    LayerAlertBase::layerUnlock();
    didLock_ = false;
}

void LuckSpinBoxLayer::dismiss(bool animated) {
    if (spinStatus_ != kSpinStatusIdle) return;
    LayerAlertBase::dismiss(animated);
}

// Serves both the close button and the OK button. The click sounds even when dismiss then refuses
// because a run or video is still going on.
void LuckSpinBoxLayer::closeButtonAction(engine::EngineObject*) {
    playGameSoundEffect(SoundEffectButton);
    dismiss(true);
}

void LuckSpinBoxLayer::dismissActionDone() {
    LayerAlertBase::dismissActionDone();
    engine::NotificationCenter::getInstance()->postNotification(
        RewardPieces::kNotificationGameOverCheckViewData);
    // Unloading comes last, after the base has finished the dismissal and the observers of the
    // notification have been told.
    unloadResources();
}

// --- The action row ------------------------------------------------------

Vec2 LuckSpinBoxLayer::rowPlace() const {
    const Size size = getVisibleSize();
    return {size.width / 2, size.height - res(kLayout.rowFromTop)};
}

// Elements not yet built are skipped, and a null keep hides the whole row. Hidden elements stay
// attached, so they can be shown again without being rebuilt.
void LuckSpinBoxLayer::showOnly(Node* keep) {
    for (Node* node : {static_cast<Node*>(unableSprite_), static_cast<Node*>(loadingSprite_),
                       static_cast<Node*>(videoSpinItem_), static_cast<Node*>(videoSpinAgainItem_),
                       static_cast<Node*>(sureItem_)})
        if (node) node->setVisible(node == keep);
}

// Builds a new face on each call, because a button needs separate normal and pressed faces. Only
// the "again" caption has its own gaps: 10 for Russian and 9 for Portuguese, while other languages
// and the plain caption keep 20.
engine::Sprite* LuckSpinBoxLayer::videoSpinSprite(bool again, bool grey) {
    float gap = kLayout.videoCaptionGap;
    if (again) {
        const orvantis::OVLanguageType language = orvantis::OVLanguageHelper::getCurrentLanguage();
        if (language == orvantis::kOVLanguageRussian) gap = kLayout.russianAgainGap;
        if (language == orvantis::kOVLanguagePortuguese) gap = kLayout.portugueseAgainGap;
    }
    return RewardPieces::videoButtonFace(again ? kSpinAgainCaption : kSpinCaption, res(gap), 0,
                                         res(kLayout.faceDrop), grey ? std::optional(kGrey) : std::nullopt);
}

engine::Sprite* LuckSpinBoxLayer::sureSprite() {
    engine::Sprite* face = engine::Sprite::createWithSpriteFrameName(RewardPieces::kButtonBackgroundFrame);
    if (!face) return nullptr;
    face->setCascadeOpacityEnabled(true);
    // A missing caption leaves a bare button background, which still works as a face; only a
    // missing background gives null.
    if (engine::Sprite* caption = RewardPieces::captionSprite(kOkCaption)) {
        const Size size = face->getContentSize();
        caption->setPosition(size.width / 2, size.height / 2 - res(kLayout.faceDrop));
        face->addChild(caption, 1);
    }
    return face;
}

// Unlike the other row elements this one is rebuilt each time, since its caption depends on
// spinCount_: "spin" during the free run, "spin again" once a prize has been credited.
void LuckSpinBoxLayer::showUnableSprite() {
    if (unableSprite_) unableSprite_->removeFromParent();
    unableSprite_ = videoSpinSprite(spinCount_ > 0, true);
    if (unableSprite_) {
        unableSprite_->setPosition(rowPlace());
        getBackgroundContainer()->addChild(unableSprite_, kLayout.rowZ);
    }
    showOnly(unableSprite_);
}

void LuckSpinBoxLayer::showLoadingSprite() {
    if (!loadingSprite_) {
        loadingSprite_ = engine::Sprite::createWithSpriteFrameName(RewardPieces::kButtonBackgroundFrame);
        if (loadingSprite_) {
            loadingSprite_->setCascadeOpacityEnabled(true);
            loadingSprite_->setColor(kGrey);
            if (engine::Sprite* icon =
                    engine::Sprite::createWithSpriteFrameName(RewardPieces::kLoadingFrame)) {
                const Size size = loadingSprite_->getContentSize();
                icon->setPosition(size.width / 2, size.height / 2 - res(kLayout.faceDrop));
                // One turn of 360 degrees takes 2.5 seconds, then a zero-length RotateTo sets the
                // angle back to 0, so it does not keep growing over the repeats.
                icon->runAction(engine::RepeatForever::create(engine::Sequence::create(
                    {engine::RotateBy::create(kTiming.loadingTurn, 360), engine::RotateTo::create(0, 0)})));
                loadingSprite_->addChild(icon, 1);
            }
            loadingSprite_->setPosition(rowPlace());
            getBackgroundContainer()->addChild(loadingSprite_, kLayout.rowZ);
        }
    }
    showOnly(loadingSprite_);
}

// Makes either offer button; both share one handler, which works out from the state whether a
// video may start. The result can be null, and then the next show call tries again.
OVMenuItemSprite* LuckSpinBoxLayer::videoItem(bool again) {
    OVMenuItemSprite* item = OVMenuItemSprite::createWithData(
        videoSpinSprite(again, false), RewardPieces::pressed(videoSpinSprite(again, false)), this,
        &LuckSpinBoxLayer::videoSpinItemAction, 25, true, orvantis::kItemsActionWobble);
    if (item) {
        item->setPosition(rowPlace());
        getMenu()->addChild(item, kLayout.rowZ);
    }
    return item;
}

void LuckSpinBoxLayer::showVideoSpinItem() {
    if (!videoSpinItem_) videoSpinItem_ = videoItem(false);
    showOnly(videoSpinItem_);
}

void LuckSpinBoxLayer::showVideoSpinAgianItem() {
    // The offer can be shown several times, for example after a video closed early, but its
    // display is reported once per box.
    if (!didReportSpinAgain_) {
        didReportSpinAgain_ = true;
        RewardPieces::report(kEvent, "Display_SpinAgain");
    }
    if (!videoSpinAgainItem_) videoSpinAgainItem_ = videoItem(true);
    showOnly(videoSpinAgainItem_);
}

void LuckSpinBoxLayer::showSureItem() {
    if (!sureItem_) {
        sureItem_ = OVMenuItemSprite::createWithNormal(sureSprite(), RewardPieces::pressed(sureSprite()),
                                                       this, &LuckSpinBoxLayer::closeButtonAction, true);
        if (sureItem_) {
            sureItem_->setPosition(rowPlace());
            getMenu()->addChild(sureItem_, kLayout.rowZ);
        }
    }
    showOnly(sureItem_);
}

// Picks by runs done: two or more leave only OK, one offers "spin again", none offers "spin". An
// offer needs a video at hand; without one the spinner is shown and loading is requested, and
// videoAdsDidCache calls back here when a video arrives. It does not look at spinStatus_, so
// callers decide when a refresh is allowed.
void LuckSpinBoxLayer::checkRefreshView() {
    if (spinCount_ >= 2) {
        showSureItem();
    } else if (orvantis::OVAdController::isVideoAdAvailable()) {
        if (spinCount_ == 1)
            showVideoSpinAgianItem();
        else
            showVideoSpinItem();
    } else {
        showLoadingSprite();
        orvantis::OVAdController::prepareVideos();
    }
}

// --- Videos --------------------------------------------------------------

void LuckSpinBoxLayer::videoSpinItemAction(engine::EngineObject*) {
    // Only an idle box with a run left offers a video.
    if (spinStatus_ != kSpinStatusIdle || spinCount_ >= 2) return;
    playGameSoundEffect(SoundEffectButton);
    // When no video can be shown the status stays idle, which is what lets videoAdsDidCache bring
    // the button back later and keeps the box closable.
    if (!orvantis::OVAdController::showVideoAd()) {
        showLoadingSprite();
        orvantis::OVAdController::prepareVideos();
        return;
    }
    // The live button is swapped for the grey face so it cannot be tapped again during the video
    // or the run that follows.
    showUnableSprite();
    spinStatus_ = kSpinStatusVideo;
    // A fresh video: a completion reported for an earlier one counts no more.
    didCompleteVideo_ = false;
    RewardPieces::report(kEvent, "Press_SpinAgain");
}

// The reports concern the box only while its own video is on screen
// (spinStatus 2). Any other report (the panel's video that opened the box,
// one that comes late or twice) changes nothing: it must not cut the free
// run short, start a run nobody paid for or keep the box from closing.
void LuckSpinBoxLayer::videoAdsDidShow(engine::EngineObject*) {
    if (getIsShowing() || getIsDismissing() || spinStatus_ != kSpinStatusVideo) return;
    didCompleteVideo_ = false;
}

void LuckSpinBoxLayer::videoAdsCompleted(engine::EngineObject*) {
    if (getIsShowing() || getIsDismissing() || didCompleteVideo_ || spinStatus_ != kSpinStatusVideo) return;
    // Set before the run starts, so a repeated completion, or the dismissal that follows a
    // finished video, is turned away by the flag.
    didCompleteVideo_ = true;
    startSpinAction();
    RewardPieces::report(kEvent, "VideoCompleted");
}

void LuckSpinBoxLayer::videoAdsDidDismiss(engine::EngineObject*) {
    if (getIsShowing() || getIsDismissing() || didCompleteVideo_ || spinStatus_ != kSpinStatusVideo) return;
    // Closed before its end: no run, the offer comes back.
    layerUnlock();
    checkRefreshView();
    // Back to idle, so the box can be closed or another video started; spinCount_ is untouched, as
    // no run took place.
    spinStatus_ = kSpinStatusIdle;
    didCompleteVideo_ = false;
}

void LuckSpinBoxLayer::videoAdsDidCache(engine::EngineObject*) {
    if (getIsShowing() || getIsDismissing()) return;
    // Outside idle a refresh would put a live button in place of the grey face in the middle of a
    // run or video. After two runs there is nothing left to offer.
    if (spinStatus_ == kSpinStatusIdle && spinCount_ <= 1) checkRefreshView();
}

// --- A run ---------------------------------------------------------------

int LuckSpinBoxLayer::randomBonus() {
    if (!spinItems_ || spinItems_->count() == 0) return -1;
    const int count = static_cast<int>(spinItems_->count());
    unsigned sum = 0;
    for (int i = 0; i < count; ++i) {
        SpinBoxItem* item = getSpinItem(i);
        if (!item) continue;
        const unsigned start = sum + 1;
        // A zero or negative weight adds nothing to the sum, so that item's range ends before it
        // starts.
        sum += static_cast<unsigned>(std::max(item->getWeight(), 0));
        item->setWeightRange(start, sum);
    }
    // 1 to sum, both ends included.
    const int r = orvantis::OVRandomHelper::randomIntBetween(1, static_cast<int>(sum) + 1);
    for (int i = 0; i < count; ++i)
        if (SpinBoxItem* item = getSpinItem(i); item && item->checkInWeightRange(static_cast<unsigned>(r)))
            return static_cast<int>(item->getIndex());
    return -1;
}

// Starts a run by settling its prize at once; the light's walk only reveals it. isSpinning_ blocks
// a second start while the light is moving.
void LuckSpinBoxLayer::startSpinAction() {
    if (isSpinning_) return;
    isSpinning_ = true;
    stepDelay_ = kTiming.firstStepDelay;
    stepCount_ = 0;
    // Must come before the new draw, while bonusIndex_ still names the previous prize whose
    // highlight has to end.
    if (SpinBoxItem* last = getSpinItem(bonusIndex_)) last->stopSelectedAction();
    bonusIndex_ = randomBonus();
    if (bonusIndex_ < 0) {
        isSpinning_ = false;
        return;
    }
    spinStatus_ = kSpinStatusSpinning;
    layerIsLock();
    spinAction();
}

// One step of the light: the old item goes dark, the next one lights up, and the run either ends
// here or schedules the following step. lightIndex_ survives between runs, so a second run carries
// on from the last prize.
void LuckSpinBoxLayer::spinAction() {
    stepCount_ += 1;
    if (SpinBoxItem* lit = getSpinItem(lightIndex_)) lit->hiddenLightBgSprite();
    // Clockwise around the eight prizes; the last is followed by the first.
    lightIndex_ =
        lightIndex_ < 0 || lightIndex_ >= static_cast<int>(SpinBoxItem::kRingSize) - 1 ? 0 : lightIndex_ + 1;
    SpinBoxItem* item = getSpinItem(lightIndex_);
    if (item) item->showLightBgSprite();
    // Two conditions end the run: more than 50 + 10 steps, and the light standing on the drawn
    // prize. In the first run step 61 lights ring 4, so prize 4 stops there, while prize 3 needs a
    // further seven steps, to step 68.
    if (stepCount_ > slowDownStep_ + kTiming.stepsAfterSlowDown && lightIndex_ == bonusIndex_) {
        if (item) item->showSelectedAction();
        stopSpinAction();
        return;
    }
    // The floor of 0.04 wins from the first step, as 0.02 - 0.01 lies below it, so steps 1 to 49
    // wait 0.04 seconds each. From step 50 each wait grows by 0.02: 0.06 after step 50, 0.26 after
    // step 60.
    stepDelay_ = std::max(stepDelay_ + (stepCount_ < slowDownStep_ ? kTiming.speedUp : kTiming.slowDown),
                          kTiming.shortestStep);
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(stepDelay_), engine::CallFunc::create([this] { spinAction(); })}));
}

// Ends the run once, guarded by isSpinning_. The gold is credited before any coin moves, so the
// animation is only for show, and the spinning status stays until bonusActionDone.
void LuckSpinBoxLayer::stopSpinAction() {
    if (!isSpinning_) return;
    isSpinning_ = false;
    SpinBoxItem* item = getSpinItem(bonusIndex_);
    Node* container = getBackgroundContainer();
    if (item) {
        const int gold = static_cast<int>(item->getBonusNumber());
        DataSource::sharedDataSource()->getGameUser()->addGoldNumber(gold);
        ++spinCount_;
        orvantis::OVUmengHelper::goldExpendEvent(orvantis::kGoldExpendLuckySpinBox, gold);
        layerIsLock();

        // The coins are children of the container, so both ends of the path must be in its space:
        // the target starts as a window point, the item's position as a point inside itemsNode_.
        const Vec2 target = container->convertToNodeSpace(targetGoldPos_);
        const Vec2 start =
            container->convertToNodeSpace(itemsNode_->convertToWorldSpace(item->getPosition()));
        const engine::BezierConfig path = RewardPieces::coinPath(start, target);
        for (int k = 0; k < kCoinCount; ++k) {
            engine::Sprite* coin = engine::Sprite::createWithSpriteFrameName(kCoinFrame);
            if (!coin) continue;
            coin->setOpacity(kLayout.coinStartOpacity);
            coin->setScale(0);
            coin->setPosition(start);
            container->addChild(coin, kLayout.coinZ);
            // Coins start 0.07 seconds apart. The last waits 0.42, appears in 0.3 and flies for
            // 1.0, landing at 1.72 and vanishing at 1.77, just before bonusActionDone at 1.79. A
            // longer stagger, flight or coin count needs a later bonusDone.
            coin->runAction(engine::Sequence::create(
                {engine::DelayTime::create(kTiming.coinStagger * static_cast<float>(k)),
                 engine::Spawn::create({engine::FadeTo::create(kTiming.coinAppear, 255),
                                        engine::ScaleTo::create(kTiming.coinAppear, kLayout.coinHalfScale)}),
                 engine::Spawn::create({engine::BezierTo::create(kTiming.coinFlight, path),
                                        engine::ScaleTo::create(kTiming.coinFlight, 1.0f)}),
                 engine::CallFunc::create([this] { playGoldCoinsSound(); }),
                 engine::DelayTime::create(kTiming.coinLinger), engine::RemoveSelf::create()}));
        }
    }
    // Scheduled even when no item was found, since this is the step that unlocks the layer and
    // returns the box to idle.
    runAction(engine::Sequence::create({engine::DelayTime::create(kTiming.bonusDone),
                                        engine::CallFunc::create([this] { bonusActionDone(); })}));
}

void LuckSpinBoxLayer::bonusActionDone() {
    layerUnlock();
    checkRefreshView();
    spinStatus_ = kSpinStatusIdle;
    // Observers hear of the new gold only now, after the coins have landed, though the user's
    // total changed at the stop.
    RewardPieces::postGoldChanged();
}

// Runs once per coin as it lands, so a full prize plays the sound seven times.
void LuckSpinBoxLayer::playGoldCoinsSound() {
    playGameSoundEffect(SoundEffectCoins);
}
