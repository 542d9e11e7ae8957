/*
 * Runs the dialog that opens the gift box the player picked, shows its gold and pays that gold
 * once a rewarded video has been watched. Setup lays out the row of boxes, a progress bar and a
 * track of small boxes; the end of the enter transition starts a timed sequence that opens the box
 * and then offers the video. Video notifications drive videoState_, and a completed video leads to
 * the payment, the coin flights and the filling bar. Gold is credited at once, while the coins and
 * bar only show it afterwards. Observers live from onEnter to onExit, and resources are released
 * after the dismissal.
 */
#include "rewards/OpenGiftBoxLayer.h"

#include <algorithm>
#include <string>

#include "engine/actions/BezierBy.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/EngineDictionary.h"
#include "engine/base/EngineString.h"
#include "engine/base/NotificationCenter.h"
#include "engine/core/Director.h"
#include "engine/nodes/ArmatureDataManager.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/nodes/TextureCache.h"
#include "kit/bridge/OVAdController.h"
#include "kit/bridge/OVGameCommon.h"
#include "kit/bridge/OVUmengHelper.h"
#include "kit/bridge/OVVideoAdCallback.h"
#include "kit/foundation/OVLanguageFitString.h"
#include "kit/foundation/OVLanguageHelper.h"
#include "kit/foundation/OVResValue.h"
#include "model/CurrentGameUser.h"
#include "model/DataSource.h"
#include "model/GameSound.h"
#include "model/GameUser.h"
#include "rewards/LoadingSpinner.h"

using engine::Size;
using engine::Vec2;
using orvantis::resNumber;

namespace {

constexpr const char* kSheet = "GameLayer/VideoGiftLayer.plist";
constexpr const char* kSheetTexture = "GameLayer/VideoGiftLayer.pvr.ccz";
constexpr const char* kArmatureFile = "GameLayer/JewelParticle/OpenGiftBox/OpenGiftBox.ExportJson";
constexpr const char* kArmatureTextures[] = {
    "GameLayer/JewelParticle/OpenGiftBox/OpenGiftBox_Star.png",
    "GameLayer/JewelParticle/OpenGiftBox/OpenGiftBox_Star1.png",
    "GameLayer/JewelParticle/OpenGiftBox/OpenGiftBox0.png",
};
constexpr const char* kBackgroundFile = "MainMenu/SettingLayerBG.pvr.ccz";
constexpr const char* kBoxArmature = "OpenGiftBox";
constexpr const char* kOpenAnimation = "Open";
constexpr const char* kOpenedAnimation = "AlwaysOpening";

constexpr const char* kTitlePrefix = "VideoGiftLayer/coinsGift";
constexpr const char* kGetCoinsPrefix = "VideoGiftLayer/getCoins";
constexpr const char* kGotCoinsPrefix = "VideoGiftLayer/didGetCoins";
constexpr const char* kCongratulationsPrefix = "VideoGiftLayer/Congratulations";
constexpr const char* kMoreBoxPrefix = "VideoGiftLayer/moreBox";
constexpr const char* kWatchPrefix = "VideoGiftLayer/watch";
constexpr const char* kCloseFrame = "CommonResources/close.png";
constexpr const char* kBoxFrame = "VideoGiftLayer/giftBox.png";
constexpr const char* kGoldFrame = "CommonResources/gold.png";
constexpr const char* kCoinFrame = "CommonResources/goldBig.png";
constexpr const char* kLineFrame = "VideoGiftLayer/line.png";
constexpr const char* kBarBackgroundFrame = "VideoGiftLayer/progressBG.png";
constexpr const char* kBarFrame = "VideoGiftLayer/progress.png";
constexpr const char* kVideoBackgroundFrame = "VideoGiftLayer/videoBG.png";
constexpr const char* kVideoIconFrame = "VideoGiftLayer/videoIcon.png";
constexpr const char* kDigitsPrefix = "VideoGiftLayer/number/";
constexpr const char* kSmallDigitsPrefix = "VideoGiftLayer/number/sm";

// Layout in the container (w x h), written alike for resolution types 8, 7 and 6.
// "Below top" values are subtracted from h; the column shift moves the centred pieces.
struct OpenGiftBoxLayout {
    // Added to half the width, so the title, pictures, bar and video offer share one column. With
    // a width of 640 and no scaling the column is at 320 - 10 = 310.
    float columnShift = -10;   // pieces centred at w/2 - 10
    Vec2 titleBelowTop{0, 69}; // x relative to the column
    Vec2 closeFromTopRight{60, 66};
    float rowFirstX = 142;
    float rowSpacing = 155;
    float rowBelowTop = 242;
    // Added to the picked box's position, unlike the "below top" values: five to the left and
    // sixty up.
    Vec2 rewardsFromBox{-5, 60}; // bottom centre of the rewards node
    float coinsPictureBelowTop = 334;
    float lineBelowTop = 379;
    float barBelowTop = 450;
    float trackFirstX = 123;
    float trackSpacing = 101;
    float trackBelowTop = 477;
    float descriptionBelowTop = 517;
    float videoBelowTop = 600;
    Vec2 extraCoinsFrom{510, 465}; // (x, h - y)
    Vec2 coinTarget{42, 96};       // window point (x, H - y - notch)
    float badgeRowDrop = 3;
};
constexpr OpenGiftBoxLayout kLayout{};

// The pieces that move with the language: the description's shift D, the
// remaining label's centre (Rx, h - Ry) and the badge text's centre Tx.
struct LanguageLayout {
    // Added to the column shift, not used in its place: Portuguese gives -10 + 19, so its picture
    // is centred 9 to the right of the middle, before resNumber.
    float descriptionShift;
    Vec2 remaining;
    // Measured from the left edge of the badge's row, where the video icon starts. It is the
    // centre of the text, so a wider text grows to both sides, also towards the icon.
    float badgeTextX;
};
LanguageLayout languageLayout(orvantis::OVLanguageType language) {
    switch (language) {
    case orvantis::kOVLanguageChineseSimplified:
    case orvantis::kOVLanguageChineseTraditional:
        return {5, {201, 517}, 165};
    case orvantis::kOVLanguageRussian:
        return {0, {120, 514}, 174};
    case orvantis::kOVLanguageVietnamese:
        return {5, {219, 514}, 168};
    case orvantis::kOVLanguagePortuguese:
        return {19, {101, 514}, 169};
    default:
        return {25, {122, 514}, 168};
    }
}

// Z-orders in the container.
constexpr int kPictureZ = 1;
constexpr int kRowZ = 2;
constexpr int kBarZ = 2;
constexpr int kTrackZ = 3;
// The coins have the highest order in the container, so they pass over the track, the bar and the
// row instead of vanishing behind them.
constexpr int kCoinZ = 4;
constexpr int kLabelZ = 2;
constexpr int kBadgeZ = 2;
// Used for the children of the menu, which are ordered among themselves and not with the
// container's pieces.
constexpr int kMenuItemZ = 1;

// The opening, in seconds after the enter transition.
constexpr float kOpenDelay = 0.3f;
constexpr float kRewardsShowDelay = 0.66f;
// This fade runs on the rewards node while the opening sequence goes on, so its length does not
// push back the steps after it.
constexpr float kRewardsFadeDuration = 0.2f;
constexpr float kVideoOfferDelay = 0.34f;
constexpr float kOpenedDelay = 1.0f;
// Counts from the moment the bar reaches its target, not from the opening.
constexpr float kExtraCoinsDelay = 0.2f;

// The video offer.
constexpr float kVideoButtonIdleNumber = 20;
constexpr float kPressedScale = 0.93f;
constexpr engine::Color3B kGreyTint{90, 90, 90};

// One coin's flight.
constexpr std::uint8_t kCoinStartOpacity = 5;
constexpr float kCoinFirstDelay = 0.3f;
constexpr float kCoinStagger = 0.07f;
constexpr float kCoinAppearDuration = 0.3f;
// A coin grows from scale 0 to this one while it fades in at its start, then goes on to the
// arrival scale during the flight.
constexpr float kCoinAppearScale = 0.5f;
constexpr float kCoinArrivalScale = 0.6f;
constexpr float kCoinRemoveDelay = 0.05f;

// Finds the frame for the current language from a prefix. A missing string is replaced before the
// lookup, so no null pointer is passed on as a name. Callers still have to check the sprite: the
// setup fails without it, while placeDescription merely shows no picture.
engine::Sprite* languageSprite(const char* prefix) {
    auto* fit = orvantis::OVLanguageFitString::create(prefix);
    const char* frame = fit ? fit->getString() : nullptr;
    return engine::Sprite::createWithSpriteFrameName(frame ? frame : "");
}

// Reports each step of the dialog under one event name, with the step as the attribute's value, so
// the steps stay grouped in the statistics.
void giftBoxEvent(const char* what) {
    engine::EngineDictionary* attributes = engine::EngineDictionary::create();
    attributes->setObject(engine::EngineString::create(what), "GiftBox");
    orvantis::OVUmengHelper::event("GiftBox", attributes);
}

void playEffect(SoundEffect effect) {
    GameSound::sharedGameSound()->playEffect(effect, false);
}

// Both counts become floats before the division; in integers a part-filled track would come out as
// 0. With a track of five, three boxes give 3 / 5 * 100 = 60.
float percentageOfCount(int count) {
    return static_cast<float>(count) / static_cast<float>(OpenGiftBoxLayer::kTrackLength) * 100.0f;
}

} // namespace

OpenGiftBoxLayer* OpenGiftBoxLayer::create(int pickedIndex, int gold) {
    return engine::createWith<OpenGiftBoxLayer>(
        [&](OpenGiftBoxLayer* layer) { return layer->init(pickedIndex, gold); });
}

OpenGiftBoxLayer::~OpenGiftBoxLayer() = default;

engine::Sprite* OpenGiftBoxLayer::getBGSprite() {
    return engine::Sprite::create(kBackgroundFile);
}

// Rejects a bad index before anything is loaded. The sheet and the armature data must be in their
// caches before buildLayout, which creates its sprites by frame name and the picked box by
// armature name. A missing user also makes it fail, since the track cannot be drawn without the
// saved count.
bool OpenGiftBoxLayer::init(int pickedIndex, int gold) {
    if (pickedIndex < 0 || pickedIndex >= kRowBoxCount) return false;
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(kArmatureFile);
    if (!LayerAlertBase::init()) return false;
    GameUser* user = currentGameUser();
    if (!user) return false;
    pickedIndex_ = pickedIndex;
    gold_ = gold;
    // Taken before the correction below, so it holds the saved value as found. payCompletedVideo
    // and barReachedTarget compare shownCount_ with it to tell whether the track has moved since
    // the opening.
    countAtOpen_ = user->getOpenGiftWatchingCount();
    setAnimationType(orvantis::kAlertAnimationTypeTop);

    int count = countAtOpen_;
    // Only a count beyond the track is corrected, and the correction is saved too. With a track of
    // five, a saved 7 becomes 4, while a saved 5 stays and shows a full track.
    if (count > kTrackLength) {
        // A count past the track's end cannot be shown: one box short of the extra gold.
        count = kTrackLength - 1;
        user->setOpenGiftWatchingCount(count);
    }
    shownCount_ = count;
    return buildLayout(count);
}

// Gives the place of a box in the row, counted from the left at 0. Before scaling, indexes 0, 1
// and 2 have x = 142, 297 and 452. The rewards node and the coins of the box's gold start from the
// same point, so a change here moves them along with the box.
Vec2 OpenGiftBoxLayer::rowBoxPosition(int index) const {
    const float h = getVisibleSize().height;
    return {resNumber(kLayout.rowFirstX + kLayout.rowSpacing * static_cast<float>(index)),
            h - resNumber(kLayout.rowBelowTop)};
}

// Builds all the pieces for the given count and returns false as soon as a required one cannot be
// made. Pieces that change later are kept in members; the others are only handed to the container.
// The video offer is not built here, because it depends on whether a video is ready when the box
// has opened.
bool OpenGiftBoxLayer::buildLayout(int count) {
    engine::Node* container = getBackgroundContainer();
    const float w = getVisibleSize().width;
    const float h = getVisibleSize().height;
    const float column = w / 2 + resNumber(kLayout.columnShift);
    const LanguageLayout language = languageLayout(orvantis::OVLanguageHelper::getCurrentLanguage());

    engine::Sprite* title = languageSprite(kTitlePrefix);
    if (!title) return false;
    title->setPosition(column + resNumber(kLayout.titleBelowTop.x), h - resNumber(kLayout.titleBelowTop.y));
    container->addChild(title, kPictureZ);

    closeButton_ = orvantis::OVMenuItemSprite::createWithNormal(redefineNodeRect(kCloseFrame, false),
                                                                redefineNodeRect(kCloseFrame, true), this,
                                                                &OpenGiftBoxLayer::closeButtonAction, true);
    if (!closeButton_) return false;
    closeButton_->setPosition(w - resNumber(kLayout.closeFromTopRight.x),
                              h - resNumber(kLayout.closeFromTopRight.y));
    getMenu()->addChild(closeButton_, kMenuItemZ);

    for (int i = 0; i < kRowBoxCount; ++i) {
        engine::Node* box = nullptr;
        // Only the picked box is an armature, since it alone plays animations; the others are
        // still pictures at their places in the row.
        if (i == pickedIndex_) {
            boxArmature_ = engine::Armature::create(kBoxArmature);
            box = boxArmature_;
        } else {
            box = engine::Sprite::createWithSpriteFrameName(kBoxFrame);
        }
        if (!box) return false;
        box->setPosition(rowBoxPosition(i));
        container->addChild(box, kRowZ);
    }

    // The gold above the picked box, hidden until the box has opened.
    rewardsNode_ = engine::Node::create();
    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(kGoldFrame);
    auto* amount =
        orvantis::OVLabelSpriteFrame::create(std::to_string(gold_).c_str(), kDigitsPrefix, kSheetTexture);
    if (!rewardsNode_ || !icon || !amount) return false;
    // The node draws nothing itself, so its opacity has to cascade to the icon and the number.
    // Without this the gold would be visible from the start, and the fade in openBox would change
    // nothing.
    rewardsNode_->setCascadeOpacityEnabled(true);
    const Size iconSize = icon->getContentSize();
    const Size amountSize = amount->getContentSize();
    // The icon and the number stand side by side, so the widths add up while the height is the
    // larger of the two. An icon of 40 x 40 and a number of 60 x 30 give 100 x 40, with both
    // centred at height 20.
    const Size rewardsSize{iconSize.width + amountSize.width, std::max(iconSize.height, amountSize.height)};
    rewardsNode_->setContentSize(rewardsSize);
    icon->setAnchorPoint({0, 0.5f});
    icon->setPosition(0, rewardsSize.height / 2);
    rewardsNode_->addChild(icon);
    amount->setAnchorPoint({0, 0.5f});
    amount->setPosition(iconSize.width, rewardsSize.height / 2);
    rewardsNode_->addChild(amount);
    rewardsNode_->setAnchorPoint({0.5f, 0});
    rewardsNode_->setPosition(rowBoxPosition(pickedIndex_) + orvantis::resPoint(kLayout.rewardsFromBox));
    rewardsNode_->setOpacity(0);
    container->addChild(rewardsNode_.get(), kRowZ);

    getCoinsPicture_ = languageSprite(kGetCoinsPrefix);
    gotCoinsPicture_ = languageSprite(kGotCoinsPrefix);
    engine::Sprite* line = engine::Sprite::createWithSpriteFrameName(kLineFrame);
    engine::Sprite* barBackground = engine::Sprite::createWithSpriteFrameName(kBarBackgroundFrame);
    progressBar_ = engine::ProgressTimer::create(engine::Sprite::createWithSpriteFrameName(kBarFrame));
    if (!getCoinsPicture_ || !gotCoinsPicture_ || !line || !barBackground || !progressBar_) return false;
    const float coinsY = h - resNumber(kLayout.coinsPictureBelowTop);
    getCoinsPicture_->setPosition(column, coinsY);
    container->addChild(getCoinsPicture_.get(), kPictureZ);
    gotCoinsPicture_->setPosition(column, coinsY);
    // Both pictures stand at the same place from the start; the payment only swaps which one is
    // visible.
    gotCoinsPicture_->setVisible(false);
    container->addChild(gotCoinsPicture_.get(), kPictureZ);
    line->setPosition(column, h - resNumber(kLayout.lineBelowTop));
    container->addChild(line, kPictureZ);
    const float barY = h - resNumber(kLayout.barBelowTop);
    barBackground->setPosition(column, barY);
    container->addChild(barBackground, kPictureZ);

    progressBar_->setType(engine::ProgressTimer::Type::BAR);
    // The midpoint at the left and a change rate along x alone make the bar grow from left to
    // right at full height.
    progressBar_->setMidpoint({0, 0});
    progressBar_->setBarChangeRate({1, 0});
    progressBar_->setCascadeOpacityEnabled(true);
    progressBar_->setAnchorPoint({0.5f, 0.5f});
    progressBar_->setPosition(column, barY);
    progressBar_->setPercentage(percentageOfCount(count));
    targetPercentage_ = percentageOfCount(count);
    container->addChild(progressBar_.get(), kBarZ);

    trackBoxes_ = engine::EngineArray::create();
    if (!trackBoxes_) return false;
    for (int j = 0; j < kTrackLength; ++j) {
        // Boxes below the count are done and the rest locked: with a count of 3 in a track of
        // five, indexes 0 to 2 are done, and 3 and 4 locked.
        VideoGiftBox* box = VideoGiftBox::create(j, j < count ? GiftBoxStateDone : GiftBoxStateLocked);
        if (!box) return false;
        box->setAnchorPoint({0.5f, 0});
        box->setPosition(resNumber(kLayout.trackFirstX + kLayout.trackSpacing * static_cast<float>(j)),
                         h - resNumber(kLayout.trackBelowTop));
        container->addChild(box, kTrackZ);
        trackBoxes_->addObject(box);
    }

    placeDescription(count);
    // A full track has no boxes left to count, so the label is not made and remainingLabel_ stays
    // null. Later code has to check it before use.
    if (count < kTrackLength) {
        remainingLabel_ = orvantis::OVLabelSpriteFrame::create(std::to_string(kTrackLength - count).c_str(),
                                                               kSmallDigitsPrefix, kSheetTexture);
        if (!remainingLabel_) return false;
        remainingLabel_->setPosition(resNumber(language.remaining.x), h - resNumber(language.remaining.y));
        container->addChild(remainingLabel_.get(), kLabelZ);
    }
    return true;
}

// Used for the first layout and again when the payment fills the track, so the earlier picture is
// taken out first. The congratulations replace the "more boxes" picture once the count reaches the
// track length. If the new sprite cannot be made, the dialog goes on without a description.
void OpenGiftBoxLayer::placeDescription(int count) {
    const float w = getVisibleSize().width;
    const float h = getVisibleSize().height;
    const LanguageLayout language = languageLayout(orvantis::OVLanguageHelper::getCurrentLanguage());
    if (descriptionPicture_) descriptionPicture_->removeFromParent();
    descriptionPicture_ = languageSprite(count > kTrackLength - 1 ? kCongratulationsPrefix : kMoreBoxPrefix);
    if (!descriptionPicture_) return;
    descriptionPicture_->setPosition(w / 2 + resNumber(kLayout.columnShift + language.descriptionShift),
                                     h - resNumber(kLayout.descriptionBelowTop));
    getBackgroundContainer()->addChild(descriptionPicture_.get(), kPictureZ);
}

VideoGiftBox* OpenGiftBoxLayer::getTrackBox(int index) const {
    // The negative check has to come before the cast, because -1 as an unsigned size would become
    // a huge index.
    if (!trackBoxes_ || index < 0) return nullptr;
    return trackBoxes_->objectAtIndexAs<VideoGiftBox>(static_cast<std::size_t>(index));
}

// ---- showing and closing ----

void OpenGiftBoxLayer::showActionDone() {
    LayerAlertBase::showActionDone();
    // Set after the base's own step, so that this opacity is the last one applied here.
    if (getShadow()) getShadow()->setOpacity(kShownShadowOpacity);
}

void OpenGiftBoxLayer::onEnter() {
    LayerAlertBase::onEnter();
    auto* center = engine::NotificationCenter::getInstance();
    center->addObserver(this, &OpenGiftBoxLayer::videoAdsDidShow, orvantis::kNotificationVideoAdsDidShow);
    center->addObserver(this, &OpenGiftBoxLayer::videoAdsCompleted, orvantis::kNotificationVideoAdsCompleted);
    center->addObserver(this, &OpenGiftBoxLayer::videoAdsDidDismiss,
                        orvantis::kNotificationVideoAdsDidDismiss);
    center->addObserver(this, &OpenGiftBoxLayer::videoAdsDidCache, orvantis::kNotificationVideoAdsDidCache);
    giftBoxEvent("Display_OpenGiftBox");
}

void OpenGiftBoxLayer::onExit() {
    // A video that ends after the dialog has gone pays nothing.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    LayerAlertBase::onExit();
}

void OpenGiftBoxLayer::onEnterTransitionDidFinish() {
    LayerAlertBase::onEnterTransitionDidFinish();
    // The flag lets the box open only once, even if the layer enters the scene again.
    if (opened_) return;
    opened_ = true;
    runAction(
        engine::Sequence::create({engine::DelayTime::create(kOpenDelay), engine::CallFunc::create([this] {
                                      engine::Ref<OpenGiftBoxLayer> keep(this);
                                      openBox();
                                  })}));
}

// Locks the menu and runs the opening on one clock. Counted from this call, the sound and the
// gold's fade come at 0.66 s, the video offer at 0.66 + 0.34 = 1 s and openingDone at 2 s. Each
// delay counts from the step before, so a change to one moves all the later steps.
void OpenGiftBoxLayer::openBox() {
    layerIsLock();
    if (boxArmature_) boxArmature_->getAnimation()->play(kOpenAnimation, -1, 0);
    runAction(engine::Sequence::create({
        engine::DelayTime::create(kRewardsShowDelay),
        engine::CallFunc::create([this] {
            playEffect(SoundEffectOpenGiftBox);
            rewardsNode_->runAction(engine::FadeTo::create(kRewardsFadeDuration, 255));
        }),
        engine::DelayTime::create(kVideoOfferDelay),
        engine::CallFunc::create([this] {
            // A video that has already begun or paid keeps the offer away.
            if (videoState_ == VideoStateIdle) offerVideo();
        }),
        engine::DelayTime::create(kOpenedDelay),
        engine::CallFunc::create([this] { openingDone(); }),
    }));
}

// Ends the lock taken by openBox. If a video is playing at this moment, the unlock is left to
// videoAdsDidDismiss.
void OpenGiftBoxLayer::openingDone() {
    if (boxArmature_) boxArmature_->getAnimation()->play(kOpenedAnimation, -1, 1);
    // The menu stays locked while a video plays or the dialog goes.
    if (videoState_ != VideoStatePlaying && !getIsDismissing()) layerUnlock();
}

void OpenGiftBoxLayer::closeButtonAction(engine::EngineObject*) {
    playGameSoundEffect(SoundEffectButton);
    dismiss(true);
}

void OpenGiftBoxLayer::dismissActionDone() {
    // Holds the layer through the whole method, since the base's step may give up the last other
    // reference while members are still needed below.
    engine::Ref<OpenGiftBoxLayer> keep(this);
    LayerAlertBase::dismissActionDone();
    auto* center = engine::NotificationCenter::getInstance();
    // Gold already paid reaches the counters even when its coins were cut short.
    if (unannouncedPayouts_ > 0) {
        // Cleared before the post. One notification is enough however many flights were pending:
        // with both the box's coins and the extra coins cut short, the counter drops from 2 to 0
        // and the balance is announced once.
        unannouncedPayouts_ = 0;
        center->postNotification(kNotificationGoldNumChanged);
    }
    center->postNotification(kNotificationStartCheckGiftBoxEnable);
    // Released only now that the closing animation is over, because the dialog's sprites draw from
    // this sheet until then.
    engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(kSheet);
    auto* textures = engine::TextureCache::getInstance();
    textures->removeTextureForKey(kSheetTexture);
    engine::ArmatureDataManager::getInstance()->removeArmatureFileInfo(kArmatureFile);
    for (const char* texture : kArmatureTextures)
        textures->removeTextureForKey(texture);
}

// ---- the video offer ----

engine::Node* OpenGiftBoxLayer::videoBadge(bool grey) {
    const LanguageLayout language = languageLayout(orvantis::OVLanguageHelper::getCurrentLanguage());
    engine::Sprite* background = engine::Sprite::createWithSpriteFrameName(kVideoBackgroundFrame);
    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(kVideoIconFrame);
    engine::Sprite* text = languageSprite(kWatchPrefix);
    engine::Node* row = engine::Node::create();
    if (!background || !icon || !text || !row) return nullptr;
    background->setCascadeOpacityEnabled(true);
    const float textX = resNumber(language.badgeTextX);
    // The text is centred on textX, so only half its width lies beyond that point. With textX at
    // 168 and a text 100 wide, the row is 168 + 50 = 218 wide.
    const Size rowSize{textX + text->getContentSize().width / 2, icon->getContentSize().height};
    row->setContentSize(rowSize);
    const float middle = rowSize.height / 2 - resNumber(kLayout.badgeRowDrop);
    icon->setAnchorPoint({0, 0.5f});
    icon->setPosition(0, middle);
    row->addChild(icon);
    text->setPosition(textX, middle);
    row->addChild(text);
    row->setAnchorPoint({0.5f, 0.5f});
    row->setPosition(background->getContentSize().width / 2, background->getContentSize().height / 2);
    row->setCascadeOpacityEnabled(true);
    background->addChild(row);
    if (grey) {
        // Only the opacity is set to cascade here, so the tint is given to each sprite separately.
        background->setColor(kGreyTint);
        icon->setColor(kGreyTint);
        text->setColor(kGreyTint);
    }
    return background;
}

// Shared by the button and the waiting badge, so that one takes the other's exact place when they
// swap.
Vec2 OpenGiftBoxLayer::videoPosition() const {
    return {getVisibleSize().width / 2 + resNumber(kLayout.columnShift),
            getVisibleSize().height - resNumber(kLayout.videoBelowTop)};
}

// Replaces any earlier button, as the offer can be made several times in one dialog: after the
// opening, after a cached video and after a video closed early. It hides the waiting badge, just
// as showWaitingBadge hides the button, so the two do not show on top of each other.
void OpenGiftBoxLayer::showVideoButton() {
    if (videoButton_) videoButton_->removeFromParent();
    engine::Node* selected = videoBadge(false);
    if (selected) selected->setScale(kPressedScale);
    videoButton_ = orvantis::OVMenuItemSprite::createWithData(
        videoBadge(false), selected, this, &OpenGiftBoxLayer::videoButtonAction, kVideoButtonIdleNumber,
        false, orvantis::kItemsActionWobble);
    if (videoButton_) {
        videoButton_->setPosition(videoPosition());
        getMenu()->addChild(videoButton_.get(), kMenuItemZ);
    }
    if (waitingBadge_) waitingBadge_->setVisible(false);
}

void OpenGiftBoxLayer::showWaitingBadge() {
    if (waitingBadge_) waitingBadge_->removeFromParent();
    waitingBadge_ = LoadingSpinner::addTo(videoBadge(true));
    if (waitingBadge_) {
        waitingBadge_->setPosition(videoPosition());
        getBackgroundContainer()->addChild(waitingBadge_, kBadgeZ);
    }
    if (videoButton_) videoButton_->setVisible(false);
}

// Shows the button if a video is ready; otherwise it shows the waiting badge and asks for videos
// to be prepared. A later cache notification calls this again through videoAdsDidCache, which
// turns the badge into the button without a tap by the player.
void OpenGiftBoxLayer::offerVideo() {
    if (orvantis::OVAdController::isVideoAdAvailable()) {
        showVideoButton();
    } else {
        showWaitingBadge();
        orvantis::OVAdController::prepareVideos();
    }
}

void OpenGiftBoxLayer::videoButtonAction(engine::EngineObject*) {
    // A dialog on its way out must not start a video nobody would pay.
    if (getIsDismissing() || rewarded_) return;
    playGameSoundEffect(SoundEffectButton);
    // The state becomes playing and the menu is locked only if the video really starts. On failure
    // the state goes back to idle, so that the next cache notification can renew the offer.
    if (videoTicket_.startVideo()) {
        giftBoxEvent("Press_Watch");
        showWaitingBadge();
        videoState_ = VideoStatePlaying;
        layerIsLock();
    } else {
        videoState_ = VideoStateIdle;
        orvantis::OVAdController::prepareVideos();
    }
}

void OpenGiftBoxLayer::videoAdsDidShow(engine::EngineObject*) {
    // The ticket keeps out videos started elsewhere, whose notifications arrive here too. A
    // completed state is kept, so a late "did show" cannot reopen a finished payment.
    if (videoState_ != VideoStateCompleted && videoTicket_.isCurrent()) videoState_ = VideoStatePlaying;
}

void OpenGiftBoxLayer::videoAdsDidCache(engine::EngineObject*) {
    // Ignored while a video plays and after the payment, when a new offer would be wrong.
    if (videoState_ == VideoStateIdle) offerVideo();
}

void OpenGiftBoxLayer::videoAdsDidDismiss(engine::EngineObject*) {
    // After a completed video the state is no longer playing, so no new offer appears and only the
    // menu is unlocked. An early close leaves the ticket alone, so a completion reported
    // afterwards can still pay.
    if (videoState_ == VideoStatePlaying) {
        // Closed before its end: the offer is back.
        videoState_ = VideoStateIdle;
        offerVideo();
    }
    layerUnlock();
}

void OpenGiftBoxLayer::videoAdsCompleted(engine::EngineObject*) {
    // Only this dialog's own video pays, and only once.
    if (rewarded_ || videoState_ == VideoStateCompleted || !videoTicket_.isCurrent()) return;
    engine::Ref<OpenGiftBoxLayer> keep(this);
    payCompletedVideo();
}

// Pays the box's gold and moves the track on by one box. With a track of five and a saved count of
// 2, shownCount_ becomes 3, the label shows 2 and the bar's target goes from 40 to 60. Without a
// user it returns before anything is marked as paid.
void OpenGiftBoxLayer::payCompletedVideo() {
    GameUser* user = currentGameUser();
    if (!user) return;
    // The flag, the ticket and the state are all settled before any gold is added, so a repeated
    // completion finds the payment already taken.
    rewarded_ = true;
    videoTicket_.drop();
    videoState_ = VideoStateCompleted;
    user->addOpenGiftWatchingCount(1);
    user->addVideoPlayCountOfGift(1);
    shownCount_ = user->getOpenGiftWatchingCount();
    if (remainingLabel_) remainingLabel_->setString(std::to_string(kTrackLength - shownCount_));

    isLock_ = true;
    if (gold_ >= 1) {
        user->addGoldNumber(gold_);
        orvantis::OVUmengHelper::goldExpendEvent(orvantis::kGoldExpendGiftBox, gold_);
        // Cleared once credited, so the same amount cannot be added again. The coins below fly
        // whether or not there was gold to pay.
        gold_ = 0;
    }
    flyCoins(rowBoxPosition(pickedIndex_), kBoxFlightDuration);

    targetPercentage_ = percentageOfCount(shownCount_);
    // The bar is not set directly but filled by update; the check on filling_ keeps a running fill
    // from being started twice.
    if (progressBar_->getPercentage() < targetPercentage_ && !filling_) startFilling();

    getCoinsPicture_->setVisible(false);
    gotCoinsPicture_->setVisible(true);
    if (waitingBadge_) waitingBadge_->setVisible(false);
    // A video closed early and completed late left the button up: nothing more is on offer.
    if (videoButton_) videoButton_->setVisible(false);
    if (shownCount_ > kTrackLength - 1) {
        placeDescription(shownCount_);
        if (remainingLabel_) remainingLabel_->setVisible(false);
    }
    giftBoxEvent("Completed");

    // The fifth box pays its extra gold and starts the track again here, at the
    // completion, so that closing the dialog before the bar is full loses nothing;
    // the bar only shows it. A track found full at the opening pays no extra.
    if (shownCount_ >= kTrackLength && shownCount_ != countAtOpen_) {
        // Only the saved count starts again. shownCount_ keeps the full value, so the bar still
        // runs to the end and the last box still lights up. From a saved 4 in a track of five, the
        // bar fills from 80 to 100 while the saved count is already 0.
        user->setOpenGiftWatchingCount(0);
        user->addGoldNumber(kExtraGold);
        orvantis::OVUmengHelper::goldExpendEvent(orvantis::kGoldExpendGiftBox, kExtraGold);
        giftBoxEvent("ExtraGold");
        extraCoinsToShow_ = true;
    }
}

// ---- the track ----

void OpenGiftBoxLayer::startFilling() {
    filling_ = true;
    scheduleUpdate();
}

// Moves the bar by rate times elapsed time, so its speed does not depend on the frame rate. The
// minimum stops it exactly on the target: at 59 with a step of 3 and a target of 60, the result is
// 60, and the comparison below ends the fill.
void OpenGiftBoxLayer::update(float dt) {
    if (!filling_) return;
    const float next = std::min(progressBar_->getPercentage() + kBarFillRate * dt, targetPercentage_);
    progressBar_->setPercentage(next);
    if (next >= targetPercentage_) barReachedTarget();
}

// Stops the per-frame updates and marks the box just earned. The count is one more than the index,
// so a count of 4 marks the box at index 3. The extra coins follow after a short pause, if any are
// due.
void OpenGiftBoxLayer::barReachedTarget() {
    filling_ = false;
    unscheduleUpdate();
    if (shownCount_ == countAtOpen_) return;
    if (VideoGiftBox* box = getTrackBox(std::max(shownCount_ - 1, 0))) box->setBoxState(GiftBoxStateCurrent);
    runAction(engine::Sequence::create({engine::DelayTime::create(kExtraCoinsDelay),
                                        engine::CallFunc::create([this] { showExtraCoins(); })}));
}

void OpenGiftBoxLayer::showExtraCoins() {
    if (!extraCoinsToShow_) return;
    // Cleared first, so the extra flight is shown once. The gold itself was credited in
    // payCompletedVideo; this is only its picture.
    extraCoinsToShow_ = false;
    isLock_ = true;
    const float h = getVisibleSize().height;
    flyCoins({resNumber(kLayout.extraCoinsFrom.x), h - resNumber(kLayout.extraCoinsFrom.y)},
             kExtraFlightDuration);
}

// ---- coins ----

void OpenGiftBoxLayer::flyCoins(Vec2 from, float flightTime) {
    engine::Node* container = getBackgroundContainer();
    const Size win = engine::Director::getInstance()->getWinSize();
    const Vec2 targetInWindow{resNumber(kLayout.coinTarget.x),
                              win.height - resNumber(kLayout.coinTarget.y) -
                                  orvantis::OVGameCommon::getiPhoneXFringeHeight()};
    // The target is given in window coordinates, but the coins are children of the container, so
    // it has to be converted to the container's space first.
    const Vec2 target = container->convertToNodeSpace(targetInWindow);
    // Both control points lie at the target's height, a quarter and three quarters of the way
    // across. From x = 300 to x = 100 they are at 250 and 150, so a coin climbs early and then
    // glides in almost level.
    const engine::BezierConfig path{target,
                                    {from.x + (target.x - from.x) / 4, target.y},
                                    {from.x + (target.x - from.x) * 3 / 4, target.y}};
    for (int k = 0; k < kCoinCount; ++k) {
        engine::Sprite* coin = engine::Sprite::createWithSpriteFrameName(kCoinFrame);
        if (!coin) continue;
        coin->setOpacity(kCoinStartOpacity);
        coin->setScale(0);
        coin->setPosition(from);
        container->addChild(coin, kCoinZ);
        // Each coin starts 0.07 s after the one before. The coin with k = 3 waits 0.3 + 0.21 =
        // 0.51 s, starts moving at 0.81 s and lands flightTime later. Each removes itself after
        // its sound, so no list of coins is kept.
        coin->runAction(engine::Sequence::create({
            engine::DelayTime::create(kCoinFirstDelay + kCoinStagger * static_cast<float>(k)),
            engine::Spawn::create({engine::FadeTo::create(kCoinAppearDuration, 255),
                                   engine::ScaleTo::create(kCoinAppearDuration, kCoinAppearScale)}),
            engine::Spawn::create({engine::BezierTo::create(flightTime, path),
                                   engine::ScaleTo::create(flightTime, kCoinArrivalScale)}),
            engine::CallFunc::create([] { playEffect(SoundEffectCoins); }),
            engine::DelayTime::create(kCoinRemoveDelay),
            engine::RemoveSelf::create(),
        }));
    }
    ++unannouncedPayouts_;
    runAction(engine::Sequence::create({engine::DelayTime::create(kPayoutLockDuration),
                                        engine::CallFunc::create([this] { payoutEnded(); })}));
}

// Ends one flight's lock and announces the balance, so the counter changes after the coins have
// been sent and not at the moment of payment. The check keeps the counter from going below zero if
// dismissActionDone has already cleared it.
void OpenGiftBoxLayer::payoutEnded() {
    isLock_ = false;
    if (unannouncedPayouts_ > 0) --unannouncedPayouts_;
    engine::NotificationCenter::getInstance()->postNotification(kNotificationGoldNumChanged);
}
