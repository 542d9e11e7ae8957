/*
 * Runs a daily gold claim from the opening of its dialog to its own closing, driven by timed
 * actions rather than by a state machine. Building the dialog fixes the day index once, and the
 * title, the cells and the claim are laid out from it; the bottom slot is then chosen from the
 * state of the server time. A press of the claim button credits the first half and starts a chain:
 * coin flight, announcement, double-reward show, second credit, second flight, second
 * announcement, close. The two flags for a running claim and for the second credit steer that
 * chain and keep other input out of it.
 */
#include "rewards/DailyBonusLayer.h"

#include <cstdio>
#include <string>

#include "engine/actions/ActionEase.h"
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
#include "engine/core/Director.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/nodes/TextureCache.h"
#include "kit/bridge/OVGameCommon.h"
#include "kit/bridge/OVUmengHelper.h"
#include "kit/foundation/OVDateKitHelper.h"
#include "kit/foundation/OVLanguageFitString.h"
#include "kit/foundation/OVLanguageHelper.h"
#include "kit/foundation/OVResValue.h"
#include "kit/interface/MenuItemNormalSprite.h"
#include "model/DataSource.h"

using engine::Vec2;
using orvantis::resNumber;
using orvantis::resPoint;

namespace {

// Layout of the dialog in the 768-wide art's units; W and H are the visible size.
struct DailyBonusLayout {
    float narrowing = 17;           // taken off the visible width
    Vec2 closeFromTopRight{42, 72}; // close button at (W - x, H - y)
    float subtitleFromTop = 189;    // "every day" at (W / 2, H - this)
    float cellX = 91;               // first cell's centre
    float cellStepX = 160;          // between cells of a row
    // Day 7 has index 6, so its column is 6 % 4 = 2, and this shift is added to that column's x.
    float seventhShift = 80;        // day 7 stands half a step further right
    float cellFromTop = 321;        // upper row's centre at H - this
    float cellStepY = 178;          // between the rows
    float slotFromTop = 667;        // loading, retry and countdown views
    float claimFromTop = 672;       // the claim button
    float captionDrop = 2;          // captions 2 below their picture's centre
    float titleFromTop = 74;        // title row's centre
    float titleGap = 27;            // between the gift icon and the title
    float titleNumberGap = 15;      // between the title and the day number
    float titleNumberEnglish = 210; // the number inside the English title
    float titleNumberRussian = 222; // the number inside the Russian title
    float titleNumberDropChinese = 3;
    float countdownSpacing = 2; // between the countdown's characters
    float claimIconX = 82;      // on the claim button's background
    float claimCaptionX = 239;
    Vec2 claimCloudFromTopRight{25, 0};
    Vec2 claimGiftFromTopRight{44, 2};
    Vec2 claimBadgeFromTopRight{10, 2};
    float claimGiftBoxScale = 0.55f; // a scale written as a layout value
    float claimGiftCoinsScale = 1;
    float coinTargetIn = 30;   // gold counter: the window's top right, this far in
    float coinTargetDown = 63; // ... and this far down (60 on resolution type 6)
    float coinTargetDownType6 = 60;
    float doubleShowAboveCentre = 50;
    float doubleLightScale = 2.7f;    // a scale written as a layout value
    float doubleLightHeight = 0.7f;   // light centre at 0.7 of the icon's height
    float doubleCaptionFromTop = 225; // 227 Russian, 221 Vietnamese and Portuguese
    float doubleCaptionFromTopRussian = 227;
    float doubleCaptionFromTopVietPort = 221;
};
constexpr DailyBonusLayout kLayout{};

constexpr orvantis::AlertAnimationType kAnimationType = orvantis::kAlertAnimationTypeTop;

constexpr const char* kCloseFrame = "CommonResources/close.png";
constexpr const char* kLoadingFrame = "CommonResources/loading.png";
constexpr const char* kCoinFrame = "CommonResources/goldBig.png";
constexpr const char* kSubtitlePrefix = "DailyBonusLayer/everyDay";
constexpr const char* kTitlePrefix = "DailyBonusLayer/title";
constexpr const char* kTitleIconFrame = "DailyBonusLayer/giftIcon.png";
constexpr const char* kTitleNumberPrefix = "DailyBonusLayer/number/TNum";
constexpr const char* kCountdownPrefix = "DailyBonusLayer/number/time";
constexpr const char* kGreyButtonFrame = "DailyBonusLayer/collectedButton.png";
constexpr const char* kRetryIconFrame = "DailyBonusLayer/retryIcon.png";
constexpr const char* kClaimCaptionPrefix = "DailyBonusLayer/claim";
constexpr const char* kClaimBackgroundFrame = "DailyBonusLayer/collectButton.png";
constexpr const char* kClaimIconFrame = "DailyBonusLayer/collectIcon.png";
constexpr const char* kClaimCloudFrame = "DailyBonusLayer/cloud.png";
constexpr const char* kClaimBadgeFrame = "DailyBonusLayer/doubleBadge.png";
constexpr const char* kDoubleIconFrame = "DailyBonusLayer/doubleRewards.png";
constexpr const char* kDoubleLightFrame = "DailyBonusLayer/doubleLight.png";
constexpr const char* kDoubleCaptionPrefix = "DailyBonusLayer/doubleText";

constexpr engine::Color3B kLoadingTint{100, 100, 100};
constexpr engine::Color3B kCountdownTint{160, 160, 160};
// Seconds for one full turn of the spinner, so it moves 144 degrees a second.
constexpr float kSpinnerTurn = 2.5f;
constexpr float kPressedScale = 0.93f;
constexpr float kRetryIdleOrder = 20;
constexpr float kClaimIdleOrder = 25;
// The timer is scheduled and unscheduled under this one key, so both places have to use it.
constexpr const char* kCountdownKey = "DailyBonusLayer.countdown";

// The coin flight, in seconds.
constexpr float kCoinAppear = 0.3f;
constexpr float kCoinFly = 0.8f;
constexpr float kCoinLinger = 0.05f;
// Out of 255, so a coin is almost invisible until its first fade.
constexpr std::uint8_t kCoinStartOpacity = 5;
constexpr float kCoinAppearScale = 0.5f;

// The double-reward show, in seconds: 0.2 + 0.8 + 0.2 + 0.12 = 1.32.
constexpr float kDoubleGrow = 0.2f;
constexpr float kDoubleHold = 0.8f;
constexpr float kDoubleSwell = 0.2f;
constexpr float kDoubleSwellScale = 1.1f;
constexpr float kDoubleVanish = 0.12f;
constexpr float kDoubleVanishScale = 0.5f;
constexpr int kDoubleZ = 50;

GameUser* gameUser() {
    return DataSource::sharedDataSource()->getGameUser();
}

orvantis::OVLanguageType language() {
    return orvantis::OVLanguageHelper::getCurrentLanguage();
}

bool isChinese(orvantis::OVLanguageType l) {
    return l == orvantis::kOVLanguageChineseSimplified || l == orvantis::kOVLanguageChineseTraditional;
}

// A sprite of the current language's frame of a picture with words.
engine::Sprite* languageSprite(const char* prefix) {
    // A null result is allowed to travel on: addCentred ignores a null child, so a missing picture
    // leaves a gap instead of stopping the view. Callers that tint the sprite or measure it test
    // it first.
    orvantis::OVLanguageFitString* name = orvantis::OVLanguageFitString::create(prefix);
    return name ? engine::Sprite::createWithSpriteFrameName(name->getString()) : nullptr;
}

// Takes the pointer by reference so that the member is null after the removal. hideBottomViews
// goes through the same members later and must not meet a node that has been removed.
template <class T> void removeNode(T*& node) {
    if (!node) return;
    node->removeFromParent();
    node = nullptr;
}

// Puts a child at its centre on a picture.
void addCentred(engine::Node* parent, engine::Node* child, Vec2 at, int z) {
    if (!parent || !child) return;
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(at);
    parent->addChild(child, z);
}

} // namespace

DailyBonusLayer* DailyBonusLayer::create() {
    return engine::createDefault<DailyBonusLayer>();
}

engine::Sprite* DailyBonusLayer::getBGSprite() {
    return engine::Sprite::create(kBackgroundTexture);
}

bool DailyBonusLayer::init() {
    // The sheet has to be loaded before the first sprite is made by frame name, and nearly all
    // pictures below come from it. unloadResources takes it out again when the dialog closes.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);
    if (!LayerAlertBase::init()) return false;
    setAnimationType(kAnimationType);
    cells_ = engine::EngineArray::create();
    const engine::Size visible = getVisibleSize();
    // Narrowed before anything is placed, because the title, the cells and the slot views all read
    // the visible size again. In art units the centre line moves 8.5 to the left.
    setVisibleSize({visible.width - resNumber(kLayout.narrowing), visible.height});
    // Has to run before the title and the cells are built: it may set the profile's day back to 0,
    // the title prints that day, and the cells are coloured by the dayIndex_ it stores.
    checkIsContinue();
    showTitleNode();

    const engine::Size size = getVisibleSize();
    auto* close = orvantis::MenuItemNormalSprite::create(redefineNodeRect(kCloseFrame, false), this,
                                                         &DailyBonusLayer::closeButtonAction, -1);
    if (close) {
        const Vec2 fromCorner = resPoint(kLayout.closeFromTopRight);
        close->setAnchorPoint({0.5f, 0.5f});
        close->setPosition(size.width - fromCorner.x, size.height - fromCorner.y);
        getMenu()->addChild(close, 1);
    }
    addCentred(getBackgroundContainer(), languageSprite(kSubtitlePrefix),
               {size.width / 2, size.height - resNumber(kLayout.subtitleFromTop)}, 1);
    showBonusItemsSprite();
    checkRefreshView();
    return true;
}

void DailyBonusLayer::onEnter() {
    // The observers live only between onEnter and onExit, so a server-time answer that arrives
    // while the dialog is off the scene does not reach it. init reads the state of the time
    // directly for what happened before.
    LayerAlertBase::onEnter();
    auto* center = engine::NotificationCenter::getInstance();
    center->addObserver(this, &DailyBonusLayer::didReceiveServerTime,
                        orvantis::kNotificationOVDateKitDidLoadServerTime);
    center->addObserver(this, &DailyBonusLayer::loadServerTimeFailed,
                        orvantis::kNotificationOVDateKitLoadServerTimeFailed);
}

void DailyBonusLayer::onExit() {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    LayerAlertBase::onExit();
}

void DailyBonusLayer::checkIsContinue() {
    GameUser* user = gameUser();
    // The profile's bonus time is the moment the bonus became due. With a bonus due at T, opening
    // at T + 86399 s keeps the day, and opening at T + 86400 s starts again from day 1.
    if (user->canCollectDailyBonus() &&
        user->getCurrentLocalServerTime() - user->getDialyBonusTime() >= kStreakLimit)
        user->setDailyDays(0);
    // A snapshot for the life of the dialog. A claim moves the profile's own day on, while this
    // index goes on naming the day being paid, which the second half, the cell and the coins'
    // start still need.
    dayIndex_ = user->getDailyDays();
}

// Builds icon, title and day number as one row whose content size covers them, so that centring
// the row centres the group. If one of the four nodes cannot be made, no title is shown and
// titleNode_ stays null.
void DailyBonusLayer::showTitleNode() {
    const engine::Size size = getVisibleSize();
    engine::Node* row = engine::Node::create();
    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(kTitleIconFrame);
    engine::Sprite* title = languageSprite(kTitlePrefix);
    orvantis::OVLabelSpriteFrame* number = orvantis::OVLabelSpriteFrame::create(
        std::to_string(gameUser()->getDailyDays() + 1).c_str(), kTitleNumberPrefix, kSheetTexture);
    if (!row || !icon || !title || !number) return;
    row->setCascadeOpacityEnabled(true);
    const engine::Size iconSize = icon->getContentSize();
    const float titleX = iconSize.width + resNumber(kLayout.titleGap);
    const float titleWidth = title->getContentSize().width;
    const orvantis::OVLanguageType l = language();
    if (l == orvantis::kOVLanguageEnglish || l == orvantis::kOVLanguageRussian) {
        // These titles have room for the number inside them.
        row->setContentSize({titleX + titleWidth, iconSize.height});
        // Centred on a fixed point measured from the row's left edge, so a wider digit grows
        // evenly to both sides. The number adds nothing to the row's width here.
        number->setAnchorPoint({0.5f, 0.5f});
        number->setPosition(resNumber(l == orvantis::kOVLanguageEnglish ? kLayout.titleNumberEnglish
                                                                        : kLayout.titleNumberRussian),
                            iconSize.height / 2);
    } else {
        const float gap = resNumber(kLayout.titleNumberGap);
        // The number stands after the title in these languages, so its width and the gap count
        // towards the row. Without them the group would sit too far to the right.
        row->setContentSize({titleX + titleWidth + number->getContentSize().width + gap, iconSize.height});
        number->setAnchorPoint({0, 0.5f});
        number->setPosition(titleX + titleWidth + gap,
                            iconSize.height / 2 -
                                (isChinese(l) ? resNumber(kLayout.titleNumberDropChinese) : 0));
    }
    const float rowHeight = row->getContentSize().height;
    // Icon and title hang from the row's top edge. The row is as high as the icon, so a title of
    // another height lines up with the icon at the top, not in the middle.
    icon->setAnchorPoint({0, 1});
    icon->setPosition(0, rowHeight);
    title->setAnchorPoint({0, 1});
    title->setPosition(titleX, rowHeight);
    row->addChild(icon);
    row->addChild(title);
    row->addChild(number);
    addCentred(getBackgroundContainer(), row, {size.width / 2, size.height - resNumber(kLayout.titleFromTop)},
               1);
    titleNode_ = row;
}

Vec2 DailyBonusLayer::cellPosition(int index) const {
    const engine::Size size = getVisibleSize();
    // Indexes 0 to 3 fill the upper row and 4 to 6 the lower one. Index 5 gives x = 91 + 160 * 1 =
    // 251 and y = 321 + 178 = 499 from the top; index 6 gives x = 91 + 160 * 2 + 80 = 491 on the
    // same row.
    const float x = kLayout.cellX + kLayout.cellStepX * static_cast<float>(index % 4) +
                    (index == 6 ? kLayout.seventhShift : 0);
    const float y = kLayout.cellFromTop + kLayout.cellStepY * static_cast<float>(index / 4);
    // The sum is made in art units and scaled once at the end. The y is counted down from the top
    // edge, since the container's origin is at the bottom.
    return {resNumber(x), size.height - resNumber(y)};
}

Vec2 DailyBonusLayer::getCurrentPosition() const {
    return cellPosition(dayIndex_);
}

void DailyBonusLayer::showBonusItemsSprite() {
    for (int i = 0; i < DailyBonusCell::kDayCount; ++i) {
        // With dayIndex_ 2, days 1 and 2 are collected, day 3 is today and days 4 to 7 are
        // waiting. Today's cell gets this state even while the bonus is not due yet; only the
        // bottom slot tells the difference.
        const BonusCellState state = i < dayIndex_    ? BonusCellStateCollected
                                     : i == dayIndex_ ? BonusCellStateToday
                                                      : BonusCellStateWaiting;
        DailyBonusCell* cell = DailyBonusCell::create(i, state);
        if (!cell) continue;
        addCentred(getBackgroundContainer(), cell, cellPosition(i), 2);
        cells_->addObject(cell);
    }
}

DailyBonusCell* DailyBonusLayer::cellAt(int index) const {
    // The negative test comes before the cast, because a negative int turned into size_t would
    // become a huge index.
    if (!cells_ || index < 0) return nullptr;
    return cells_->objectAtIndexAs<DailyBonusCell>(static_cast<std::size_t>(index));
}

// ---- the bottom slot ----

void DailyBonusLayer::checkRefreshView() {
    GameUser* user = gameUser();
    // A running request is tested first, so the spinner wins over whatever the profile holds from
    // earlier. The claim button is reached only with a loaded time and a bonus that is due.
    if (orvantis::OVDateKitHelper::sharedDateKitHelper()->isLoadingServerTime())
        showLoadingSprite();
    else if (!user->getIsLoadedServerTime())
        showRetryButton();
    else if (!user->canCollectDailyBonus())
        showBonusTimeSprite();
    else
        showClaimButton();
}

// Hides and does not remove. The claim and retry buttons call this through their own callbacks, so
// the pressed button has to stay alive until its callback returns. A show method removes only the
// old node of its own view. The countdown's timer is not stopped here.
void DailyBonusLayer::hideBottomViews() {
    for (engine::Node* view :
         {static_cast<engine::Node*>(claimButton_), static_cast<engine::Node*>(retryButton_), loadingSprite_,
          bonusTimeBackground_, static_cast<engine::Node*>(bonusTimeLabel_)})
        if (view) view->setVisible(false);
}

void DailyBonusLayer::showLoadingSprite() {
    hideBottomViews();
    // The old node goes before the new one is tried, so if the picture cannot be made the member
    // is null and the slot stays empty.
    removeNode(loadingSprite_);
    const engine::Size size = getVisibleSize();
    engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(kGreyButtonFrame);
    if (!picture) return;
    picture->setColor(kLoadingTint);
    const engine::Size p = picture->getContentSize();
    const Vec2 centre{p.width / 2, p.height / 2 - resNumber(kLayout.captionDrop)};
    if (engine::Sprite* caption = languageSprite(kClaimCaptionPrefix)) {
        // The caption gets the tint as well as the button picture, so both look dimmed together.
        // The spinner keeps its own colour and lies above them.
        caption->setColor(kLoadingTint);
        addCentred(picture, caption, centre, 1);
    }
    if (engine::Sprite* spinner = engine::Sprite::createWithSpriteFrameName(kLoadingFrame)) {
        addCentred(picture, spinner, centre, 2);
        spinner->runAction(engine::RepeatForever::create(engine::RotateBy::create(kSpinnerTurn, 360)));
    }
    addCentred(getBackgroundContainer(), picture,
               {size.width / 2, size.height - resNumber(kLayout.slotFromTop)}, 2);
    loadingSprite_ = picture;
}

void DailyBonusLayer::showRetryButton() {
    hideBottomViews();
    removeNode(retryButton_);
    const engine::Size size = getVisibleSize();
    engine::Sprite* normal = engine::Sprite::createWithSpriteFrameName(kGreyButtonFrame);
    // A second sprite of the same frame, because the normal and the pressed picture are two
    // separate nodes; only the pressed one is shrunk.
    engine::Sprite* pressed = engine::Sprite::createWithSpriteFrameName(kGreyButtonFrame);
    if (!normal || !pressed) return;
    pressed->setScale(kPressedScale);
    retryButton_ =
        orvantis::OVMenuItemSprite::createWithData(normal, pressed, this, &DailyBonusLayer::retryButtonAction,
                                                   kRetryIdleOrder, false, orvantis::kItemsActionWobble);
    if (!retryButton_) return;
    const engine::Size b = retryButton_->getContentSize();
    // The icon is a child of the menu item, not of one of its two pictures, so one icon serves
    // both states and does not shrink with the pressed one.
    addCentred(retryButton_, engine::Sprite::createWithSpriteFrameName(kRetryIconFrame),
               {b.width / 2, b.height / 2 - resNumber(kLayout.captionDrop)}, 1);
    addCentred(getMenu(), retryButton_, {size.width / 2, size.height - resNumber(kLayout.slotFromTop)}, 1);
}

void DailyBonusLayer::showBonusTimeSprite() {
    hideBottomViews();
    removeNode(bonusTimeBackground_);
    removeNode(bonusTimeLabel_);
    const engine::Size size = getVisibleSize();
    const Vec2 place{size.width / 2, size.height - resNumber(kLayout.slotFromTop)};
    if (engine::Sprite* background = engine::Sprite::createWithSpriteFrameName(kClaimBackgroundFrame)) {
        background->setColor(kCountdownTint);
        addCentred(getBackgroundContainer(), background, place, 2);
        bonusTimeBackground_ = background;
    }
    // Starts empty; the text comes from updateBonusTimes. Its layer 4 keeps it above the tinted
    // button picture on layer 2.
    bonusTimeLabel_ = orvantis::OVLabelSpriteFrame::create("", kCountdownPrefix, kSheetTexture);
    if (bonusTimeLabel_) {
        bonusTimeLabel_->setCharacterOffset({resNumber(kLayout.countdownSpacing), 0});
        addCentred(getBackgroundContainer(), bonusTimeLabel_, place, 4);
    }
    // The view can be rebuilt while the timer runs, for example when a new server time arrives.
    // The running timer then fills the new label at its next tick, and a second one is not
    // scheduled.
    if (countdownRunning_) return;
    // The flag and the timer are set before the first tick is called by hand. That tick may find
    // the wait already over, and it then has to be able to unschedule the timer and clear the
    // flag. Calling it at once also spares the label an empty first second.
    countdownRunning_ = true;
    schedule([this](float dt) { updateBonusTimes(dt); }, kCountdownPeriod, kCountdownKey);
    updateBonusTimes(0);
}

std::string DailyBonusLayer::countdownText(long long seconds) {
    // For 3725 seconds: hours = 1, minutes = 62 - 60 = 2, and the rest is 5, which gives
    // "01.02.05". The precision of 2 pads with zeros but does not cut, so 100 hours would show
    // three digits.
    const long long hours = seconds / 3600;
    const long long minutes = seconds / 60 - hours * 60;
    char text[64];
    std::snprintf(text, sizeof text, "%.2lld.%.2lld.%.2lld", hours, minutes, seconds % 60);
    return text;
}

// The tick's length is ignored. The time left is taken from the profile's clock at each tick, so
// late or missed ticks do not add up to an error.
void DailyBonusLayer::updateBonusTimes(float) {
    GameUser* user = gameUser();
    const double left = user->getDialyBonusTime() - user->getCurrentLocalServerTime();
    // While a claim is being paid the next bonus waits for the next opening: a second claim now
    // would pay its first half while the first claim's second half is still to come, and only one
    // second half would follow both.
    if (left <= 0 && collectingBonus_) {
        // The timer is left running here, so the label stays at "00.00.00" until the claim's chain
        // closes the dialog.
        if (bonusTimeLabel_) bonusTimeLabel_->setString(countdownText(0));
        return;
    }
    if (left <= 0) {
        // Stopped and cleared before the claim view is shown, so that the countdown started by the
        // following claim schedules a new timer.
        unschedule(kCountdownKey);
        countdownRunning_ = false;
        showClaimButton();
        return;
    }
    // The cast drops the fraction, so the last second before the claim view appears, such as 0.9
    // s, already reads "00.00.00".
    if (bonusTimeLabel_) bonusTimeLabel_->setString(countdownText(static_cast<long long>(left)));
}

// Builds one complete picture of the button. showClaimButton calls it twice, since a node has only
// one parent and the pressed state needs its own decorations. They are children of the face, so
// they shrink with it. A missing decoration is left out; a missing background gives null.
engine::Node* DailyBonusLayer::claimButtonFace() {
    engine::Sprite* face = engine::Sprite::createWithSpriteFrameName(kClaimBackgroundFrame);
    if (!face) return nullptr;
    face->setCascadeOpacityEnabled(true);
    const engine::Size s = face->getContentSize();
    const orvantis::OVLanguageType l = language();
    // How far the caption is lowered for a language, in art units; the others stay on the middle
    // line.
    float captionDrop = 0;
    if (isChinese(l))
        captionDrop = 1;
    else if (l == orvantis::kOVLanguageRussian)
        captionDrop = 3;
    else if (l == orvantis::kOVLanguageVietnamese)
        captionDrop = 2;
    addCentred(face, engine::Sprite::createWithSpriteFrameName(kClaimIconFrame),
               {resNumber(kLayout.claimIconX), s.height / 2}, 0);
    addCentred(face, languageSprite(kClaimCaptionPrefix),
               {resNumber(kLayout.claimCaptionX), s.height / 2 - resNumber(captionDrop)}, 1);
    const Vec2 cloud = resPoint(kLayout.claimCloudFromTopRight);
    addCentred(face, engine::Sprite::createWithSpriteFrameName(kClaimCloudFrame),
               {s.width - cloud.x, s.height - cloud.y}, 1);
    const char* giftFrame = "DailyBonusLayer/giftCoins.png";
    float giftScale = kLayout.claimGiftCoinsScale;
    // Indexes 2, 5 and 6 are the days with a gift box in DailyBonusCell too, so the two lists have
    // to change together. The box pictures are drawn at 0.55, the coins at full scale.
    if (dayIndex_ == 6 || dayIndex_ == 5 || dayIndex_ == 2) {
        giftFrame = dayIndex_ == 6   ? "DailyBonusLayer/giftBox7.png"
                    : dayIndex_ == 5 ? "DailyBonusLayer/giftBox6.png"
                                     : "DailyBonusLayer/giftBox3.png";
        giftScale = kLayout.claimGiftBoxScale;
    }
    if (engine::Sprite* gift = engine::Sprite::createWithSpriteFrameName(giftFrame)) {
        gift->setScale(resNumber(giftScale));
        const Vec2 at = resPoint(kLayout.claimGiftFromTopRight);
        addCentred(face, gift, {s.width - at.x, s.height - at.y}, 2);
    }
    const Vec2 badge = resPoint(kLayout.claimBadgeFromTopRight);
    addCentred(face, engine::Sprite::createWithSpriteFrameName(kClaimBadgeFrame),
               {s.width - badge.x, s.height - badge.y}, 2);
    return face;
}

void DailyBonusLayer::showClaimButton() {
    hideBottomViews();
    removeNode(claimButton_);
    const engine::Size size = getVisibleSize();
    engine::Node* normal = claimButtonFace();
    engine::Node* pressed = claimButtonFace();
    // Without both faces there is no button. The old one has been removed by then, so claimButton_
    // is null and the slot is empty.
    if (!normal || !pressed) return;
    pressed->setScale(kPressedScale);
    claimButton_ =
        orvantis::OVMenuItemSprite::createWithData(normal, pressed, this, &DailyBonusLayer::claimButtonAction,
                                                   kClaimIdleOrder, false, orvantis::kItemsActionWobble);
    addCentred(getMenu(), claimButton_, {size.width / 2, size.height - resNumber(kLayout.claimFromTop)}, 1);
}

// ---- notifications and buttons ----

void DailyBonusLayer::didReceiveServerTime(engine::EngineObject*) {
    // The profile has stored the new time already: it observes from its creation on.
    if (collectingBonus_) return;
    // Chooses the view again from the current state, so the answer can turn the spinner into the
    // countdown or the claim button. It is skipped during a claim, because it could replace the
    // countdown that the claim has put into the slot.
    checkRefreshView();
}

void DailyBonusLayer::loadServerTimeFailed(engine::EngineObject*) {
    if (collectingBonus_) return;
    // Goes straight to the retry view without asking the helper or the profile, so a failed
    // request offers a retry even if an earlier time had been loaded.
    showRetryButton();
}

void DailyBonusLayer::closeButtonAction(engine::EngineObject*) {
    // Ignored during a claim: the second half is credited by an action of this dialog, and closing
    // before that would leave it unpaid.
    if (collectingBonus_) return;
    playGameSoundEffect(SoundEffectButton);
    dismiss(true);
}

// Has no test for a running claim, because the chain ends by calling it while collectingBonus_ is
// still true. Callers from outside have to ask getCollectingBonus first.
void DailyBonusLayer::dismissAction() {
    dismiss(true);
}

void DailyBonusLayer::retryButtonAction(engine::EngineObject*) {
    playGameSoundEffect(SoundEffectButton);
    // The answer comes back through the two notifications observed since onEnter, and they replace
    // the spinner.
    orvantis::OVDateKitHelper::sharedDateKitHelper()->requestServerTime(kServerTimeTimeOut);
    showLoadingSprite();
}

void DailyBonusLayer::claimButtonAction(engine::EngineObject*) {
    if (collectingBonus_) return;
    // The index has to name an existing cell, since the amount to pay is taken from that cell. The
    // test for a negative value comes before the cast to an unsigned type.
    if (!cells_ || dayIndex_ < 0 || static_cast<std::size_t>(dayIndex_) >= cells_->count()) return;
    // A missing cell stops the claim before anything is credited or locked.
    DailyBonusCell* cell = cellAt(dayIndex_);
    if (!cell) return;
    playGameSoundEffect(SoundEffectButton);
    // From here on further claims, the close button and the server-time notifications are ignored.
    // The chain does not set the flag back; it ends with the dialog closing.
    collectingBonus_ = true;
    if (claimButton_) claimButton_->setEnabled(false);
    const int reward = DailyBonusCell::getDailyBounsNumber(cell->getIndexId());
    GameUser* user = gameUser();
    // The profile is changed in full before showBonusTimeSprite, whose first tick reads the next
    // bonus time from it. The gold is credited before the coins fly, so the flight only shows a
    // payment already made. For day 4, index 3, that is 500 now and 500 in the second half, with
    // 1000 in the event.
    user->setCollectedDailyBonus(true);
    user->addDailyDays();
    user->setNextDailyBonusTime();
    user->addGoldNumber(reward);
    // One event for both halves.
    orvantis::OVUmengHelper::goldExpendEvent(orvantis::kGoldExpendDailyBonusDoubled, 2 * reward);
    showBonusTimeSprite();
    showGoldRewards(getCurrentPosition());
}

// ---- the claim's timeline ----

void DailyBonusLayer::showGoldRewards(Vec2 start) {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const float down =
        orvantis::resNumber(kLayout.coinTargetDown, kLayout.coinTargetDown, kLayout.coinTargetDownType6);
    // The counter's place in window coordinates, lowered by the height of the screen's notch where
    // there is one.
    const Vec2 world{win.width - resNumber(kLayout.coinTargetIn),
                     win.height - down - orvantis::OVGameCommon::getiPhoneXFringeHeight()};
    engine::Node* container = getBackgroundContainer();
    // The coins are children of the container and `start` is already in its space, so the target
    // has to be converted before the two can be combined.
    const Vec2 target = container->convertToNodeSpace(world);
    const float dx = target.x - start.x;
    engine::BezierConfig path;
    path.endPosition = target;
    // Both control points lie at the target's height, at a quarter and three quarters of the way
    // across. From x 100 to x 500 they stand at 200 and 400, so a coin climbs early and reaches
    // the counter moving level.
    path.controlPoint_1 = {start.x + dx / 4, target.y};
    path.controlPoint_2 = {start.x + dx * 3 / 4, target.y};
    for (int k = 0; k < kCoinCount; ++k) {
        engine::Sprite* coin = engine::Sprite::createWithSpriteFrameName(kCoinFrame);
        if (!coin) continue;
        coin->setOpacity(kCoinStartOpacity);
        coin->setScale(0);
        addCentred(container, coin, start, 4);
        // Coin k waits 0.07 * k seconds, grows for 0.3, flies for 0.8 and lingers for 0.05. The
        // last one, k = 6, starts at 0.42 s and is gone at 1.57 s. The sound plays as a coin
        // arrives, so it is heard once for each.
        coin->runAction(engine::Sequence::create(
            {engine::DelayTime::create(kCoinStagger * static_cast<float>(k)),
             engine::Spawn::create({engine::FadeTo::create(kCoinAppear, 255),
                                    engine::ScaleTo::create(kCoinAppear, kCoinAppearScale)}),
             engine::Spawn::create(
                 {engine::BezierTo::create(kCoinFly, path), engine::ScaleTo::create(kCoinFly, 1.0f)}),
             engine::CallFunc::create([this] { playGameSoundEffect(SoundEffectCoins); }),
             engine::DelayTime::create(kCoinLinger), engine::RemoveSelf::create()}));
    }
    // The cell turns collected as the coins set off, not when they land. The second flight comes
    // through here as well and only redraws the same state.
    updateBonusCellState();
    // Runs on the dialog and not on a coin, so the chain goes on even if no coin could be made.
    // The delay is 0.07 * 7 + 1.2 = 1.69 s, a little after the last coin has gone.
    runAction(engine::Sequence::create({engine::DelayTime::create(kFlightDuration),
                                        engine::CallFunc::create([this] { rewardsActionDone(); })}));
}

void DailyBonusLayer::updateBonusCellState() {
    DailyBonusCell* cell = cellAt(dayIndex_);
    if (!cell) return;
    cell->setCellState(BonusCellStateCollected);
    cell->refreshView();
}

void DailyBonusLayer::rewardsActionDone() {
    // Runs at the end of both flights. The gold of a half is credited before its flight begins, so
    // an observer that reads the profile now finds the new sum.
    engine::NotificationCenter::getInstance()->postNotification(kNotificationDidCollectDailyBonus);
    // Tells the two flights apart: false after the first, which leads to the double-reward show,
    // and true after the second, which leads to the close. Without it the show and the credit
    // would repeat without end.
    if (secondCreditDone_) {
        runAction(engine::Sequence::create(
            {engine::DelayTime::create(kCloseDelay), engine::CallFunc::create([this] { dismissAction(); })}));
        return;
    }
    layerIsLock();
    showDoubleRewards();
}

void DailyBonusLayer::showDoubleRewards() {
    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(kDoubleIconFrame);
    // The show is only decoration. If its picture is missing, the second half is paid at once and
    // the chain goes on.
    if (!icon) {
        doubleRewardsDone();
        return;
    }
    const engine::Size size = getVisibleSize();
    const engine::Size i = icon->getContentSize();
    const orvantis::OVLanguageType l = language();
    // Light and caption are children of the icon, so they fade with it at the end of the show.
    icon->setCascadeOpacityEnabled(true);
    icon->setScale(0);
    icon->setVisible(false);
    if (engine::Sprite* light = engine::Sprite::createWithSpriteFrameName(kDoubleLightFrame)) {
        light->setScale(resNumber(kLayout.doubleLightScale));
        addCentred(icon, light, {i.width / 2, kLayout.doubleLightHeight * i.height}, -1);
    }
    float captionFromTop = kLayout.doubleCaptionFromTop;
    if (l == orvantis::kOVLanguageRussian) captionFromTop = kLayout.doubleCaptionFromTopRussian;
    if (l == orvantis::kOVLanguageVietnamese || l == orvantis::kOVLanguagePortuguese)
        captionFromTop = kLayout.doubleCaptionFromTopVietPort;
    addCentred(icon, languageSprite(kDoubleCaptionPrefix),
               {i.width / 2, i.height - resNumber(captionFromTop)}, 1);
    addCentred(getBackgroundContainer(), icon,
               {size.width / 2, size.height / 2 + resNumber(kLayout.doubleShowAboveCentre)}, kDoubleZ);
    // The dialog's second credit hangs on this sequence. The callback stands before RemoveSelf, so
    // the payment is made while the icon is still in the scene and its action still runs.
    icon->runAction(engine::Sequence::create(
        {engine::Show::create(),
         engine::CallFunc::create([this] { playGameSoundEffect(SoundEffectNewRecord); }),
         engine::EaseSineIn::create(engine::EaseBackOut::create(engine::ScaleTo::create(kDoubleGrow, 1.0f))),
         engine::DelayTime::create(kDoubleHold), engine::ScaleTo::create(kDoubleSwell, kDoubleSwellScale),
         engine::Spawn::create({engine::ScaleTo::create(kDoubleVanish, kDoubleVanishScale),
                                engine::FadeTo::create(kDoubleVanish, 0)}),
         engine::CallFunc::create([this] { doubleRewardsDone(); }), engine::RemoveSelf::create()}));
}

void DailyBonusLayer::doubleRewardsDone() {
    // Set before the second flight starts, because rewardsActionDone reads it when that flight
    // ends.
    secondCreditDone_ = true;
    DailyBonusCell* cell = cellAt(dayIndex_);
    // The amount comes from the same cell as the first half, and not from the profile's day, which
    // has moved on since. A missing cell adds 0, and the chain still runs to the close.
    gameUser()->addGoldNumber(cell ? DailyBonusCell::getDailyBounsNumber(cell->getIndexId()) : 0);
    showGoldRewards(getCurrentPosition());
}

// ---- closing ----

void DailyBonusLayer::dismissActionDone() {
    LayerAlertBase::dismissActionDone();
    unloadResources();
}

void DailyBonusLayer::unloadResources() {
    // Frames and textures are dropped together, so the dialog's art does not stay in memory
    // between openings. The next dialog loads the sheet again in init and the background in
    // getBGSprite.
    engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(kSheet);
    engine::TextureCache::getInstance()->removeTextureForKey(kSheetTexture);
    engine::TextureCache::getInstance()->removeTextureForKey(kBackgroundTexture);
}
