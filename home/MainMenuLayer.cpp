/*
 * Builds the home screen and keeps its badges, stars and gold counter up to date while it is
 * shown. init loads the frame sheets, then adds the background, the gold counter, the menu and its
 * buttons in an order the later steps depend on, and finally starts two keyed timers and the star
 * chains. Those callbacks ask the current game user for its state and add, hide or replace child
 * nodes to match. isSceneShowing_ and isLeavingScene_ gate work during the first second and after
 * the records button is pressed, and unloadResources stops the timers before the scene is
 * replaced.
 */
#include "home/MainMenuLayer.h"

#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/TransitionFade.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/nodes/TextureCache.h"
#include "home/HistoryRecordLayer.h"
#include "home/dialogs/HomeDialogCommon.h"
#include "home/dialogs/RateUsLayer.h"
#include "home/dialogs/SettingLayer.h"
#include "kit/bridge/OVAdController.h"
#include "kit/bridge/OVGameCommon.h"
#include "kit/foundation/OVLanguageFitSprite.h"
#include "kit/foundation/OVRandomHelper.h"
#include "kit/foundation/OVResValue.h"
#include "kit/foundation/OVResolutionHelper.h"
#include "kit/interface/LayerAlertBase.h"
#include "model/CurrentGameUser.h"
#include "model/DataSource.h"
#include "model/GameSound.h"
#include "model/HRData.h"
#include "rewards/DailyBonusLayer.h"
#include "rewards/LuckySpinLayer.h"

using engine::Node;
using engine::Size;
using engine::Sprite;
using engine::Vec2;
using orvantis::OVMenuItemSprite;
using orvantis::resNumber;

namespace {

// One layout row of the 768-wide art: its distance below the top on types 8, 7 and 6.
struct Row {
    float t8, t7, t6;
    // The braces in MainMenuLayout must keep the order type 8, 7, 6. The logo row {325, 245, 219},
    // for instance, hands 325 over as the type 8 distance and 219 as the type 6 one.
    float read() const { return resNumber(t8, t7, t6); }
};

// The home screen's layout, written for the 768-wide art (every number goes through the
// resolution helper).
struct MainMenuLayout {
    Row logo{325, 245, 219};
    Row gold{63, 63, 60};
    Row level{633, 516, 495};
    Row play{930, 792, 736};
    Row records{1096, 954, 894};
    Row bottomButtons{1336, 1160, 1062};
    float goldGap = 10;
    float goldRightInset = 10;
    // The settings button stands this far from the left edge; the lucky wheel mirrors it.
    float settingX = 143;
    // The daily-bonus and rating buttons share this x.
    float sharedPlaceX = 465;
    // The records button's title and high score, in from its right edge and down from its top.
    float recordsTextInset = 43;
    float recordsTitleBelowTop = 32;
    float recordsScoreBelowTop = 64;
};
constexpr MainMenuLayout kLayout{};

// Red dots sit at this fraction of their button's size.
constexpr Vec2 kRedPointPlace{0.9f, 0.75f};
// Turned by, not to: the engine's turn-to takes the short way, which for whole turns is none.
constexpr float kWheelTurn = 720;
constexpr float kWheelTurnDuration = 3;
constexpr Vec2 kPointerAnchor{0.5f, 0.38f};
// The background is scaled on the screen classes drawn for the 768-wide art.
constexpr float kBackgroundScale = 1.6f;
const engine::Color3B kPressedTint = orvantis::LayerAlertBase::kPressedTint;
const engine::Color3B kNoRecordsTint{140, 140, 140};

// Rising stars.
constexpr float kStarFirstDelay = 6;
constexpr float kStarNextDelay = 3;
constexpr float kStarMinScale = 0.6f;
constexpr float kStarMinOpacity = 0.4f;
// A flight takes 15 * r seconds but at least 8, so each r up to about 0.53 gives the same 8
// seconds, while r = 0.8 gives 12.
constexpr float kStarDurationPerR = 15;
constexpr float kStarMinDuration = 8;
// The end height is r as a fraction of the window height, held between 0.1 and 0.6.
constexpr float kStarMaxRise = 0.6f;
constexpr float kStarMinRise = 0.1f;
constexpr float kStarTurn = 2000; // from 0, so by as much as to

// schedule and unschedule find a timer by its key, so the two keys must differ and each must be
// the same in both calls.
constexpr const char* kDailyBonusTimerKey = "MainMenuDailyBonus";
constexpr const char* kLuckSpinTimerKey = "MainMenuLuckSpin";

constexpr const char* kLogoFrame = "MainMenuLayer/logo.png";
constexpr const char* kCoinFrame = "CommonResources/goldBig.png";
constexpr const char* kPlayFrame = "MainMenuLayer/startGame.png";
constexpr const char* kPlayIconFrame = "MainMenuLayer/startGameIcon.png";
constexpr const char* kRecordsFrame = "MainMenuLayer/recordBg.png";
// A prefix and not a complete frame name: it goes through languageFitSprite, which finds the
// picture for the current language.
constexpr const char* kRecordsTitlePrefix = "MainMenuLayer/myRewords";
constexpr const char* kItemFrame = "MainMenuLayer/itemBG.png";
constexpr const char* kGearFrame = "MainMenuLayer/gearIcon.png";
constexpr const char* kDailyBonusIconFrame = "MainMenuLayer/dailyBonusIcon.png";
constexpr const char* kRateUsIconFrame = "MainMenuLayer/reateUs.png";
constexpr const char* kSpinFrame = "MainMenuLayer/spinItem.png";
constexpr const char* kSpinPointerFrame = "MainMenuLayer/spinPointer.png";
constexpr const char* kRedPointFrame = "MainMenuLayer/redPoint.png";
constexpr const char* kStarFrame = "CommonResources/triangleStar.png";

std::string numberText(int value) {
    return std::to_string(value);
}

void clickSound() {
    GameSound::sharedGameSound()->playEffect(SoundEffectButton, false);
}

// Scales the node it is given and returns the same node, so callers pass a freshly built second
// picture and not the one used for the normal state. Null passes through.
Node* pressedCopy(Node* node) {
    if (node) node->setScale(orvantis::LayerAlertBase::kPressedScale);
    return node;
}

// Tints a picture and the pictures on it.
void tintAll(Node* node, const engine::Color3B& color) {
    if (!node) return;
    node->setColor(color);
    for (Node* child : node->getChildren())
        child->setColor(color);
}

// The current language's frame of a prefix. Without the language's art cached the
// language-fitted sprite has nothing to show, so the frame's placeholder stands in.
Sprite* languageFitSprite(const char* prefix) {
    if (Sprite* sprite = orvantis::OVLanguageFitSprite::createWithPrefixFrameName(prefix)) return sprite;
    return HomeDialogCommon::languagePicture(prefix);
}

} // namespace

engine::Scene* MainMenuLayer::scene(bool flag) {
    engine::Scene* scene = engine::Scene::create();
    if (!scene) return nullptr;
    // If the layer can't be created the scene is still returned, empty. A non-null result
    // therefore doesn't prove that a home layer exists.
    if (MainMenuLayer* layer = create(flag)) scene->addChild(layer);
    return scene;
}

MainMenuLayer* MainMenuLayer::create(bool flag) {
    return engine::createWith<MainMenuLayer>([flag](MainMenuLayer* l) { return l->init(flag); });
}

// The level badge holds this layer as its delegate. The pointer is cleared here, in the derived
// destructor, which runs before the base class is torn down, so a badge that outlives the layer
// can't call back into a destroyed object.
MainMenuLayer::~MainMenuLayer() {
    if (levelNode_) levelNode_->setDelegate(nullptr);
}

// Turns a distance from the top into a y coordinate that counts up from the bottom. In a window
// 1366 high, a distance of 325 gives 1041 without a notch and 997 with one of 44, so a notch moves
// all rows placed through here down by the same amount.
float MainMenuLayer::top(float fromTop) const {
    return winSize_.height - fromTop - orvantis::OVGameCommon::getiPhoneXFringeHeight();
}

void MainMenuLayer::loadResources() {
    auto* frames = engine::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile(kMainMenuSheet);
    frames->addSpriteFramesWithFile(kCommonSheet);
    frames->addSpriteFramesWithFile(kNumberSheet);
}

bool MainMenuLayer::init(bool flag) {
    // Must come before the show methods: they look pictures up by frame name, and a frame that
    // isn't cached leaves them without a sprite.
    loadResources();
    if (!OVAdLayer::init()) return false;
    winSize_ = engine::Director::getInstance()->getWinSize();
    sceneFlag_ = flag;

    // Without a user init fails here, before any button is built. showRecordsItem relies on this
    // and uses the user without checking it.
    GameUser* user = currentGameUser();
    if (!user) return false;
    // The profile's daily resets run each time the home screen is built.
    user->checkOpenGiftBoxEnable();
    user->checkVideoAdsOfDay();

    if (Sprite* background = Sprite::create(kBackgroundTexture)) {
        const orvantis::OVResolutionType type =
            orvantis::OVResolutionHelper::sharedResolutionHelper()->getResolutionType();
        if (type == 6 || type == 7 || type == 8) background->setScale(kBackgroundScale);
        background->setAnchorPoint({0.5f, 0.5f});
        background->setPosition(winSize_.width / 2, winSize_.height / 2);
        addChild(background, 0);
    }
    showTopInfoNode();
    showGoldNode();

    // The menu has to exist before the calls below it. levelLabelPartition reads its z-order, and
    // the button methods add their items to menu_ without a null check.
    menu_ = engine::Menu::create();
    if (!menu_) return false;
    // With the position and the anchor at zero, the menu's coordinates match the layer's, so items
    // can be placed with winSize_ and top() directly.
    menu_->setPosition(0, 0);
    menu_->setAnchorPoint({0, 0});
    addChild(menu_, 1);

    levelLabelPartition();
    showPlayItem();
    showRecordsItem();
    showSettingItem();

    // The rating and the daily bonus share one place on the screen. Today's collected state picks
    // which of them is built first; the timer below can swap them later.
    if (user->getCollectedDailyBonus())
        showRateUsButton();
    else
        showDailyBonusButton();
    // The flag mirrors whether the daily-bonus timer is scheduled. The timer also starts when the
    // rating button is showing, so the bonus button can return once a new bonus becomes
    // collectable.
    if (!isUpdatingDailyBonus_) {
        isUpdatingDailyBonus_ = true;
        schedule([this](float dt) { updateDailyBonusState(dt); }, kDailyBonusInterval, kDailyBonusTimerKey);
    }

    showLuckySpinItem();
    showTriangleStar();
    setKeypadEnabled(true);
    schedule([this](float dt) { updateLuckSpinItemStatus(dt); }, kLuckSpinInterval, kLuckSpinTimerKey);
    // Starts the one-second lock. The first tick of the lucky-wheel timer comes after two seconds,
    // when the lock has normally ended.
    sceneShowAction();
    return true;
}

void MainMenuLayer::showTopInfoNode() {
    // Removing the old logo first lets this method run again without stacking two logos.
    if (logo_) logo_->removeFromParent();
    logo_ = Sprite::createWithSpriteFrameName(kLogoFrame);
    if (!logo_) return;
    logo_->setAnchorPoint({0.5f, 0.5f});
    logo_->setPosition(winSize_.width / 2, top(kLayout.logo.read()));
    addChild(logo_, 2);
}

void MainMenuLayer::showGoldNode() {
    GameUser* user = currentGameUser();
    Sprite* coin = Sprite::createWithSpriteFrameName(kCoinFrame);
    goldLabel_ = orvantis::OVLabelSpriteFrame::create(numberText(user ? user->getGoldNumber() : 0).c_str(),
                                                      kNumberPrefix, kNumberTexture);
    goldNode_ = Node::create();
    if (!coin || !goldLabel_ || !goldNode_) return;
    goldLabel_->setCharacterOffset({0, 0});
    const float gap = resNumber(kLayout.goldGap);
    const Size coinSize = coin->getContentSize();
    const Size labelSize = goldLabel_->getContentSize();
    goldNode_->setCascadeOpacityEnabled(true);
    // The node is as wide as coin, gap and number together. With a coin of 60, a gap of 10 and a
    // number of 100 it is 170 wide: the coin's centre lies at 140 and the number's right edge at
    // 100.
    goldNode_->setContentSize({coinSize.width + gap + labelSize.width, coinSize.height});
    const Size nodeSize = goldNode_->getContentSize();
    coin->setAnchorPoint({0.5f, 0.5f});
    coin->setPosition(nodeSize.width - coinSize.width / 2, nodeSize.height / 2);
    goldNode_->addChild(coin, 3);
    // The number grows to the left of the coin.
    goldLabel_->setAnchorPoint({1.0f, 0.5f});
    goldLabel_->setPosition(nodeSize.width - coinSize.width - gap, nodeSize.height / 2);
    goldNode_->addChild(goldLabel_, 3);
    // The centre anchor is why half the node's width is subtracted below, which leaves the right
    // edge at the inset. Later changes of the number don't resize the node; the label's right
    // anchor keeps the gap to the coin.
    goldNode_->setAnchorPoint({0.5f, 0.5f});
    goldNode_->setPosition(winSize_.width - nodeSize.width / 2 - resNumber(kLayout.goldRightInset),
                           top(kLayout.gold.read()));
    addChild(goldNode_, 2);
}

void MainMenuLayer::levelLabelPartition() {
    // One badge per layer: a second call keeps the existing one and its progress.
    if (levelNode_) return;
    // The menu's z-order stands as the touch priority, which the badge only keeps.
    levelNode_ = LevelProgressNode::create(menu_ ? menu_->getLocalZOrder() : 1);
    if (!levelNode_) return;
    levelNode_->setIsOnMainMenu(true);
    // Routes the badge's help button to LevelProgressHelpButtonAction. The destructor undoes this
    // link.
    levelNode_->setDelegate(this);
    levelNode_->setAnchorPoint({0.5f, 0.5f});
    levelNode_->setPosition(winSize_.width / 2, top(kLayout.level.read()));
    addChild(levelNode_, 2);
}

Node* MainMenuLayer::playButtonBgNode() {
    Sprite* button = Sprite::createWithSpriteFrameName(kPlayFrame);
    Sprite* icon = Sprite::createWithSpriteFrameName(kPlayIconFrame);
    // A missing icon still gives a usable plain button. A missing button picture gives null,
    // whether or not the icon was found.
    if (!button || !icon) return button;
    const Size size = button->getContentSize();
    icon->setPosition(size.width / 2, size.height / 2);
    button->addChild(icon, 1);
    return button;
}

void MainMenuLayer::showPlayItem() {
    // The picture is built twice because a node can have just one parent, and the item needs
    // separate nodes for its normal and pressed states.
    playItem_ = OVMenuItemSprite::createWithData(playButtonBgNode(), pressedCopy(playButtonBgNode()), this,
                                                 &MainMenuLayer::playButtonAction, kPlayIdleNumber, true,
                                                 orvantis::kItemsActionWobble);
    if (!playItem_) return;
    playItem_->setAnchorPoint({0.5f, 0.5f});
    playItem_->setPosition(winSize_.width / 2, top(kLayout.play.read()));
    menu_->addChild(playItem_, 2);
}

Node* MainMenuLayer::historyBGNode(bool hasRecords) {
    GameUser* user = currentGameUser();
    Sprite* background = Sprite::createWithSpriteFrameName(kRecordsFrame);
    if (!background) return nullptr;
    const Size size = background->getContentSize();
    const float inset = resNumber(kLayout.recordsTextInset);

    if (Sprite* title = languageFitSprite(kRecordsTitlePrefix)) {
        title->setAnchorPoint({1.0f, 0.5f});
        title->setPosition(size.width - inset, size.height - resNumber(kLayout.recordsTitleBelowTop));
        background->addChild(title, 1);
    }
    if (auto* score = orvantis::OVLabelSpriteFrame::create(
            numberText(user ? user->getHighScore() : 0).c_str(), kNumberPrefix, kNumberTexture)) {
        score->setAnchorPoint({1.0f, 1.0f});
        score->setPosition(size.width - inset, size.height - resNumber(kLayout.recordsScoreBelowTop));
        background->addChild(score, 1);
    }
    // The history is kept sorted by score: its first record is the best game.
    HRData* holder = nullptr;
    // hasRecords comes from the caller and means the array held at least one record, which makes
    // index 0 valid here.
    if (hasRecords && user && user->getHistoryRecordArray()) {
        if (auto* best = user->getHistoryRecordArray()->objectAtIndexAs<GameData>(0))
            holder = best->getHRDatas();
    }
    // With no record to show, a new HRData supplies the icon name, so the button has a picture
    // even before the first finished game.
    if (!holder) holder = HRData::create();
    if (Sprite* icon = holder ? Sprite::createWithSpriteFrameName(holder->getSmIconString()) : nullptr) {
        icon->setAnchorPoint({0.5f, 0.5f});
        // Half the icon's own width from the left puts its left edge exactly on the button's left
        // edge: an icon 80 wide is centred at x = 40.
        icon->setPosition(icon->getContentSize().width / 2, size.height / 2);
        background->addChild(icon, 1);
    }
    // Has to come last, after the title, score and icon are added, because tintAll colours the
    // children present at the time of the call.
    if (!hasRecords) tintAll(background, kNoRecordsTint);
    return background;
}

void MainMenuLayer::showRecordsItem() {
    GameUser* user = currentGameUser();
    engine::EngineArray* history = user->getHistoryRecordArray();
    const bool hasRecords = history && history->count() > 0;
    GameData* current = user->getCurrentGame();
    // A finished game that is still the current one is moved into the history before the pictures
    // are built, so their score and best record are read after the save.
    if (current && current->getIsGameOver()) user->saveHistoryRecordData();

    Node* normal = historyBGNode(hasRecords);
    Node* selected = pressedCopy(historyBGNode(hasRecords));
    // With records the button gets the idle wobble. Without them it is a plain item, greyed by
    // historyBGNode and disabled, so historyRecordAction can't be reached by a tap.
    if (hasRecords) {
        recordsItem_ =
            OVMenuItemSprite::createWithData(normal, selected, this, &MainMenuLayer::historyRecordAction,
                                             kRecordsIdleNumber, true, orvantis::kItemsActionWobble);
    } else {
        recordsItem_ = OVMenuItemSprite::createWithNormal(normal, selected, this,
                                                          &MainMenuLayer::historyRecordAction, true);
        if (recordsItem_) recordsItem_->setEnabled(false);
    }
    if (!recordsItem_) return;
    recordsItem_->setAnchorPoint({0.5f, 0.5f});
    recordsItem_->setPosition(winSize_.width / 2, top(kLayout.records.read()));
    menu_->addChild(recordsItem_, 2);
}

engine::Sprite* MainMenuLayer::buttonNodeOfIcon(const char* background, const char* icon, bool pressed) {
    if (!background || !icon) return nullptr;
    Sprite* base = Sprite::createWithSpriteFrameName(background);
    Sprite* front = Sprite::createWithSpriteFrameName(icon);
    if (!base || !front) return nullptr;
    // Cascading lets a fade of the button carry over to the icon on it; without it the icon would
    // stay opaque while its background fades.
    base->setCascadeOpacityEnabled(true);
    front->setCascadeOpacityEnabled(true);
    const Size size = base->getContentSize();
    front->setPosition(size.width / 2, size.height / 2);
    base->addChild(front, 1);
    if (pressed) tintAll(base, kPressedTint);
    return base;
}

void MainMenuLayer::showSettingItem() {
    settingItem_ =
        OVMenuItemSprite::createWithNormal(buttonNodeOfIcon(kItemFrame, kGearFrame, false),
                                           pressedCopy(buttonNodeOfIcon(kItemFrame, kGearFrame, true)), this,
                                           &MainMenuLayer::settingButtonAction, true);
    if (!settingItem_) return;
    settingItem_->setAnchorPoint({0.5f, 0.5f});
    settingItem_->setPosition(resNumber(kLayout.settingX), top(kLayout.bottomButtons.read()));
    menu_->addChild(settingItem_, 1);
}

// Builds either occupant of the shared place: same background, position and z-order, with just the
// icon and the handler differing. It doesn't hide the other occupant, so the two show methods must
// do that themselves.
OVMenuItemSprite* MainMenuLayer::sharedPlaceItem(const char* icon,
                                                 void (MainMenuLayer::*handler)(engine::EngineObject*)) {
    OVMenuItemSprite* item = OVMenuItemSprite::createWithNormal(
        buttonNodeOfIcon(kItemFrame, icon, false), pressedCopy(buttonNodeOfIcon(kItemFrame, icon, true)),
        this, handler, true);
    if (!item) return nullptr;
    item->setAnchorPoint({0.5f, 0.5f});
    item->setPosition(resNumber(kLayout.sharedPlaceX), top(kLayout.bottomButtons.read()));
    menu_->addChild(item, 1);
    return item;
}

void MainMenuLayer::showDailyBonusButton() {
    // The old item is removed and a new one built, so repeated calls leave one bonus button. The
    // rating button is merely hidden; showRateUsButton removes it when it builds the next one.
    if (dailyBonusItem_) dailyBonusItem_->removeFromParent();
    dailyBonusItem_ = sharedPlaceItem(kDailyBonusIconFrame, &MainMenuLayer::dailyBonusButtonAction);
    if (rateUsItem_) rateUsItem_->setVisible(false);
    GameUser* user = currentGameUser();
    // The new item carries no dot yet, so it is added again here when the bonus can be collected
    // now.
    if (user && user->canCollectDailyBonus()) showDailyBonusIcon();
}

void MainMenuLayer::showRateUsButton() {
    if (rateUsItem_) rateUsItem_->removeFromParent();
    rateUsItem_ = sharedPlaceItem(kRateUsIconFrame, &MainMenuLayer::rateUsButtonAction);
    if (dailyBonusItem_) {
        dailyBonusItem_->setVisible(false);
        dailyBonusItem_->removeChildByTag(kDailyBonusDotTag);
    }
}

// Places the dot by the item's size: on a button of 100 by 80 it lands at (90, 60). It doesn't
// look for an existing dot, so callers check the tag first; the same tag is later used to remove
// it.
void MainMenuLayer::addRedPoint(Node* item, int tag) {
    Sprite* dot = Sprite::createWithSpriteFrameName(kRedPointFrame);
    if (!item || !dot) return;
    const Size size = item->getContentSize();
    dot->setAnchorPoint({0.5f, 0.5f});
    dot->setPosition(kRedPointPlace.x * size.width, kRedPointPlace.y * size.height);
    item->addChild(dot, 0, tag);
}

void MainMenuLayer::showDailyBonusIcon() {
    if (!dailyBonusItem_ || dailyBonusItem_->getChildByTag(kDailyBonusDotTag)) return;
    addRedPoint(dailyBonusItem_, kDailyBonusDotTag);
}

// Polls once a second until the bonus can be collected, then stops its own timer and puts the
// bonus button with its dot in the shared place. Clearing the flag along with the timer keeps
// unloadResources from unscheduling it a second time.
void MainMenuLayer::updateDailyBonusState(float) {
    GameUser* user = currentGameUser();
    if (!user || !user->canCollectDailyBonus()) return;
    unschedule(kDailyBonusTimerKey);
    isUpdatingDailyBonus_ = false;
    showDailyBonusButton();
}

// Runs after a bonus was collected. The gold is refreshed in any case, but the swap to the rating
// button waits until the profile itself reports the bonus as collected.
void MainMenuLayer::dailyBonusCollected(engine::EngineObject*) {
    GameUser* user = currentGameUser();
    if (!user) return;
    if (goldLabel_) goldLabel_->setString(numberText(user->getGoldNumber()));
    // The timer is not restarted here: the next build of the screen does it.
    if (user->getCollectedDailyBonus()) showRateUsButton();
}

void MainMenuLayer::goldNumberChanged(engine::EngineObject*) {
    GameUser* user = currentGameUser();
    if (user && goldLabel_) goldLabel_->setString(numberText(user->getGoldNumber()));
}

// Each call returns a separate wheel with its own endless turn, so the normal and pressed pictures
// both spin. If the wheel or the pointer is missing, the bare background is returned.
Node* MainMenuLayer::spinItemNode() {
    Sprite* base = Sprite::createWithSpriteFrameName(kItemFrame);
    Sprite* wheel = Sprite::createWithSpriteFrameName(kSpinFrame);
    Sprite* pointer = Sprite::createWithSpriteFrameName(kSpinPointerFrame);
    if (!base || !wheel || !pointer) return base;
    base->setCascadeOpacityEnabled(true);
    const Size size = base->getContentSize();
    wheel->setPosition(size.width / 2, size.height / 2);
    base->addChild(wheel, 1);
    // Each round eases through two full turns in three seconds, then RotateTo with zero duration
    // sets the angle back to 0. The picture looks the same at 720 and 0 degrees, so the reset
    // can't be seen and the angle doesn't grow from round to round.
    wheel->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::EaseBackInOut::create(engine::RotateBy::create(kWheelTurnDuration, kWheelTurn)),
         engine::RotateTo::create(0, 0)})));
    // The anchor lies below the middle of the picture, at 0.38 of its height, and that point is
    // put on the wheel's centre. The pointer's picture therefore sits slightly higher than a
    // centred one would.
    pointer->setAnchorPoint(kPointerAnchor);
    pointer->setPosition(size.width / 2, size.height / 2);
    base->addChild(pointer, 2);
    return base;
}

void MainMenuLayer::showLuckySpinItem() {
    luckySpinItem_ = OVMenuItemSprite::createWithNormal(spinItemNode(), pressedCopy(spinItemNode()), this,
                                                        &MainMenuLayer::luckySpinItemAction, true);
    if (!luckySpinItem_) return;
    luckySpinItem_->setAnchorPoint({0.5f, 0.5f});
    luckySpinItem_->setPosition(winSize_.width - resNumber(kLayout.settingX),
                                top(kLayout.bottomButtons.read()));
    menu_->addChild(luckySpinItem_);
}

void MainMenuLayer::updateLuckSpinItemStatus(float) {
    // Ticks during the opening lock or after leaving has begun change nothing; the dot is brought
    // up to date by the next tick that passes.
    if (isSceneShowing_ || isLeavingScene_ || !luckySpinItem_) return;
    GameUser* user = currentGameUser();
    if (user && user->checkLuckySpinEnable()) {
        // A dot that shows stays while spins are left, even when the video stops being ready.
        if (engine::objectCast<Sprite>(luckySpinItem_->getChildByTag(kLuckySpinDotTag))) return;
        if (!orvantis::OVAdController::isVideoAdAvailable()) return;
        // Reached when spins are left, no dot shows yet and a video is ready. All three are needed
        // to add a dot, whereas losing the spins alone removes it.
        addRedPoint(luckySpinItem_, kLuckySpinDotTag);
    } else {
        luckySpinItem_->removeChildByTag(kLuckySpinDotTag);
    }
}

// Starts twenty independent chains, each after its own random delay of up to six seconds so the
// stars don't rise as one row. Each chain keeps one star at a time, which bounds the number on
// screen at twenty.
void MainMenuLayer::showTriangleStar() {
    for (int i = 0; i < kStarCount; ++i) {
        const float delay = orvantis::OVRandomHelper::random0_1() * kStarFirstDelay;
        runAction(engine::Sequence::create({engine::DelayTime::create(delay),
                                            engine::CallFunc::create([this] { triangleStars(nullptr); })}));
    }
}

// One link of a chain: it removes the star that has finished, makes a new one and ends by
// scheduling itself with that star. If the star's picture is missing it returns before scheduling,
// and that chain stops.
void MainMenuLayer::triangleStars(Node* previous) {
    if (previous) previous->removeFromParent();
    // A single r sets size, opacity, duration and height, so larger stars are also brighter,
    // slower and rise higher. For r = 0.5 the scale is 0.6, the opacity 127, the flight 8 seconds
    // and the end half the window height; for r = 0.05 the scale is 0.6, the opacity 102 and the
    // end a tenth of the height.
    const float r = orvantis::OVRandomHelper::random0_1();
    Sprite* star = Sprite::createWithSpriteFrameName(kStarFrame);
    if (!star) return;
    const float x = winSize_.width * orvantis::OVRandomHelper::random0_1();
    star->setAnchorPoint({0.5f, 0.5f});
    // Half a height below zero hides the star just under the bottom edge, so it rises into view
    // instead of popping up.
    star->setPosition(x, -star->getContentSize().height / 2);
    star->setScale(std::max(r, kStarMinScale));
    star->setOpacity(static_cast<std::uint8_t>(255 * std::max(r, kStarMinOpacity)));
    addChild(star);

    const float duration = std::max(kStarDurationPerR * r, kStarMinDuration);
    const float rise = std::max(std::min(r, kStarMaxRise) * winSize_.height, kStarMinRise * winSize_.height);
    const float wait = orvantis::OVRandomHelper::random0_1() * kStarNextDelay;
    // Shrinking, rising, fading and turning run together for the same duration, so the star has
    // vanished when it reaches its end height. The random wait of up to three seconds follows
    // while it is invisible, and then the callback replaces it.
    star->runAction(engine::Sequence::create(
        {engine::Spawn::create(
             {engine::ScaleTo::create(duration, 0), engine::MoveTo::create(duration, {x, rise}),
              engine::FadeOut::create(duration), engine::RotateBy::create(duration, kStarTurn)}),
         engine::DelayTime::create(wait),
         engine::CallFuncN::create([this](Node* self) { triangleStars(self); })}));
}

// Holds isSceneShowing_ for one second. The guard keeps a second call from starting another lock,
// whose earlier partner would release it too soon.
void MainMenuLayer::sceneShowAction() {
    if (isSceneShowing_ || isLeavingScene_) return;
    isSceneShowing_ = true;
    runAction(engine::Sequence::create({engine::DelayTime::create(kShowLockDuration),
                                        engine::CallFunc::create([this] { sceneShowActionDone(); })}));
}

void MainMenuLayer::sceneShowActionDone() {
    isSceneShowing_ = false;
}

void MainMenuLayer::willChangeToAdUI() {
    adjustItemPosition();
}

void MainMenuLayer::willChangeToNormalUI() {
    adjustItemPosition();
}

// Computes the target from the layout row and not from the current y, so repeated calls don't add
// up. In a window 1366 high without a notch, row 63 gives 1303, and a banner of 90 lowers the
// counter to 1213. isAdUI_ must already hold the new state when this is called.
void MainMenuLayer::adjustItemPosition() {
    if (!goldNode_) return;
    const float banner = isAdUI_ ? orvantis::OVAdController::getBannerAdHeight() : 0;
    goldNode_->runAction(engine::MoveTo::create(
        kGoldMoveDuration, {goldNode_->getPositionX(), top(kLayout.gold.read()) - banner}));
}

// Stops what would keep working on this screen, then drops the main menu's frames and texture. The
// common and number sheets that loadResources also added stay cached. The layer's buttons can't be
// rebuilt from the cache afterwards, so call this when leaving.
void MainMenuLayer::unloadResources() {
    if (levelNode_) levelNode_->stopMainLevelProgress();
    if (isUpdatingDailyBonus_) unschedule(kDailyBonusTimerKey);
    isUpdatingDailyBonus_ = false;
    unschedule(kLuckSpinTimerKey);
    engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(kMainMenuSheet);
    engine::TextureCache::getInstance()->removeTextureForKey(kMainMenuTexture);
}

// Buttons that open a dialog or a scene.

void MainMenuLayer::settingButtonAction(engine::EngineObject*) {
    clickSound();
    showSettingLayer(orvantis::kAlertAnimationTypeScale);
}

void MainMenuLayer::luckySpinItemAction(engine::EngineObject*) {
    clickSound();
    showLuckySpinLayer();
}

void MainMenuLayer::dailyBonusButtonAction(engine::EngineObject*) {
    clickSound();
    showDailyBonusLayer();
}

void MainMenuLayer::rateUsButtonAction(engine::EngineObject*) {
    clickSound();
    GameUser* user = currentGameUser();
    // A user who has already given the highest rating goes straight to the rating page; others,
    // and a missing user, get the dialog first.
    if (user && user->getDidRateHighestStar())
        orvantis::OVGameCommon::openRateUrl();
    else
        showRateUsLayer();
}

void MainMenuLayer::historyRecordAction(engine::EngineObject*) {
    // The fade leaves this screen up for half a second, and a second tap in that time would unload
    // and replace the scene again. The flag is set before the unloading so that guarded code
    // already sees the screen as leaving.
    if (isLeavingScene_) return;
    clickSound();
    isLeavingScene_ = true;
    unloadResources();
    if (GameUser* user = currentGameUser()) user->setDidShowHRNew(true);
    if (engine::Scene* records = HistoryRecordLayer::scene())
        engine::Director::getInstance()->replaceScene(
            engine::TransitionFade::create(kSceneFadeDuration, records));
}
