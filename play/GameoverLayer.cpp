/*
 * Builds the end-of-game panel and runs it as a timed sequence of counting, level filling, dialogs
 * and a video offer. The reward is credited while the panel is built with its menu locked;
 * entering the scene plays the opening and subscribes to the video reports, and the end of the
 * transition starts the numbers. The score label's callback then unlocks the menu, and the level
 * badge's callback starts a chain that opens the mystery box and the name entry one after the
 * other. The chain and the video offer hold each other back through videoState_, while
 * didCheckUILayer_ keeps the bottom buttons refusing presses until the chain has ended.
 */
#include "play/GameoverLayer.h"

#include <algorithm>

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
#include "engine/base/EngineDictionary.h"
#include "engine/base/EngineString.h"
#include "engine/base/NotificationCenter.h"
#include "engine/core/Director.h"
#include "engine/nodes/Armature.h"
#include "engine/nodes/ArmatureDataManager.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/nodes/TextureCache.h"
#include "home/dialogs/UserNameLayer.h"
#include "kit/bridge/OVAdController.h"
#include "kit/bridge/OVUmengHelper.h"
#include "kit/bridge/OVVideoAdCallback.h"
#include "kit/foundation/OVRandomHelper.h"
#include "kit/foundation/OVResValue.h"
#include "kit/interface/OVLabelSpriteFrame.h"
#include "model/CurrentGameUser.h"
#include "model/DataSource.h"
#include "model/GameUser.h"
#include "rewards/LuckSpinBoxLayer.h"
#include "rewards/MysteryBoxLayer.h"
#include "rewards/RewardPieces.h"

using engine::Size;
using engine::Vec2;
using orvantis::resNumber;
using orvantis::resPoint;

namespace {

// The panel's layout, written for the 768-wide art (one value for resolution types 8, 7 and 6
// unless three are given), read back through the per-type values; times in seconds.
constexpr struct {
    Size panel{500, 907};
    // Type 8 keeps the panel exactly centred; types 7 and 6 share the second value, which lowers
    // it.
    float panelDrop8 = 0, panelDrop76 = 30;
    // The BelowTop distances run down from an edge, while node positions run up from the bottom,
    // so the code subtracts them from a height. In art units the score sits at 907 - 163 = 744.
    float titleTextBelowTop = 40;
    float scoreBelowTop = 163;
    Vec2 scoreDigitsOffset{8, 0};
    float scoreSpeed = 11;
    float levelBelowTop = 323;
    float levelScale = 1.1f;
    float bestBelowTop = 446;
    float firstLineBelowTop = 495;
    float rewardBelowTop = 530;
    float secondLineBelowTop = 566;
    float offerBelowTop = 690;
    float buttonsBelowTop = 874;
    float sideButtonFromSide = 89;
    Vec2 buttonIconOffset{1, 3};
    Vec2 replayIconOffset{1, 2};
    float rowGap = 10;
    Vec2 rowDigitsOffset{4, 0};
    float rewardSpeed = 4;
    Vec2 doubleGoldAt{111, 17}; // from the picture's top left
    float doubleMarkBelowTop = 134;
    float wheelBelowTop = 66;
    float pointerBelowTop = 60;
    float pointerAnchorY = 0.34f; // the pointer's anchor is (0.5, this)
    float spinMarkBelowTop = 132;
    float markGap = 15;
    float markIconAt = 0.3f, markTextAt = 0.1f;
    engine::Color3B grey{120, 120, 120};
    Vec2 boxTarget8{65, 40}, boxTarget76{90, 40}; // from the panel's top right
    float pressedScale = 0.93f;
    float showSeconds = 0.4f, dismissShadowSeconds = 0.25f, dismissSeconds = 0.3f;
    float speckScale = 0.01f;
    float buttonsDelay = 0.6f, buttonsAppear = 0.2f;
    float levelFillDelay = 0.3f;
    float chainDelay = 0.8f;
    float spinBoxDelay = 0.5f;
    float wheelTurnSeconds = 3, wheelTurn = 720;
    float loadingTurnSeconds = 2.5f;
    float particleDelay = 0.4f, particleLife = 2.8f;
    int doubleIdle = 15, spinIdle = 20;
} kLayout;

// These orders compare only children of the same parent, and siblings with equal values draw in
// the order they were added. The shadow and the panel are both 0, so the shadow has to be added
// first to stay behind the panel.
enum ZOrder : int {
    kShadowZ = 0,
    kPanelZ = 0,
    kTitleZ = 1,
    kMenuZ = 1,
    kButtonZ = 1,
    kRowZ = 1,
    kLineZ = 1,
    kUnableZ = 1,
    kScoreZ = 2,
    kLevelZ = 2,
    kPointerZ = 2,
    kLoadingMarkZ = 2,
    kLoadingZ = 4,
    kNewRecordArmatureZ = 4,
    kNewRecordParticleZ = 12,
};

// Names ending in .png are single frames. The ones without it are prefixes for a caption or a
// digit label, except the armature's name further down.
constexpr const char* kTitleBackground = "CommonResources/titleBG.png";
constexpr const char* kNewRecordTitle = "GameoverLayer/newRecord";
constexpr const char* kCoolTitle = "GameoverLayer/cool";
constexpr const char* kScoreDigits = "GameoverLayer/number/S";
constexpr const char* kBestDigits = "GameoverLayer/number/B";
constexpr const char* kRewardDigits = "GameoverLayer/reward";
constexpr const char* kBestIcon = "GameoverLayer/bestIcon.png";
constexpr const char* kBestTitle = "GameoverLayer/best";
constexpr const char* kRewardIcon = "CommonResources/gold.png";
constexpr const char* kRewardTitle = "GameoverLayer/gm_reward";
constexpr const char* kSplitLine = "GameoverLayer/splitLine.png";
constexpr const char* kButtonPlate = "GameoverLayer/btnIcon.png";
constexpr const char* kBackHomeIcon = "GameoverLayer/backHome.png";
constexpr const char* kRateIcon = "GameoverLayer/gm_rate.png";
constexpr const char* kReplayIcon = "GameoverLayer/gm_replay.png";
constexpr const char* kOfferBackground = "GameoverLayer/doubleRewardBG.png";
constexpr const char* kDoubleGold = "GameoverLayer/doubleGold.png";
constexpr const char* kSpinWheel = "GameoverLayer/spinIcon.png";
constexpr const char* kSpinPointer = "GameoverLayer/pointer.png";
constexpr const char* kVideoIcon = "GameoverLayer/videoIcon.png";
constexpr const char* kOpenText = "GameoverLayer/open";
constexpr const char* kLoadingFrame = "CommonResources/loading.png";
constexpr const char* kNewRecordArmature = "jewelwork_eff01";

float r(float v) {
    return resNumber(v);
}

// The event and the attribute key are fixed, so the value alone tells one occurrence from another.
void report(const char* value) {
    auto* attributes = engine::EngineDictionary::create();
    attributes->setObject(engine::EngineString::create(value), "GameOverLayer");
    orvantis::OVUmengHelper::event("GameOverLayer", attributes);
}

void click() {
    if (GameSound* sound = GameSound::sharedGameSound()) sound->playEffect(SoundEffectButton, false);
}

// Colours a picture and every picture in it.
void tintAll(engine::Node* node, engine::Color3B colour) {
    // Setting the colour on each descendant directly means the result does not depend on parents
    // passing their colour down.
    if (!node) return;
    node->setColor(colour);
    for (engine::Node* child : node->getChildren())
        tintAll(child, colour);
}

} // namespace

GameoverLayer* GameoverLayer::create(GameData* game, bool flag) {
    return engine::createWith<GameoverLayer>([&](GameoverLayer* layer) { return layer->init(game, flag); });
}

GameoverLayer::~GameoverLayer() {
    delegate_ = nullptr;
}

// Has to run before any picture is made, because the pieces are looked up by frame name in this
// sheet.
void GameoverLayer::loadResources() {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(kNewRecordArmatureFile);
}

// Drops the sheet's frames and then its texture; the armature registered by loadResources is left
// in place. dismiss calls this once its closing animation has ended.
void GameoverLayer::unloadResources() {
    engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(kSheet);
    engine::TextureCache::getInstance()->removeTextureForKey(kSheetTexture);
}

bool GameoverLayer::init(GameData* game, bool) {
    loadResources();
    if (!engine::Layer::init() || !game) return false;
    // The offer is drawn once per panel. The two kinds use different "already used" flags, so
    // changing the kind later would also change which flag guards the payment.
    curVideoItemType_ = orvantis::OVRandomHelper::randomIntBetween(0, 2) == 1
                            ? GameoverVideoItemLuckySpin
                            : GameoverVideoItemDoubleRewards;
    game_ = game;
    // A private copy that showUsernameLayer clears once the entry is open. The record effects ask
    // the game itself, so clearing this copy does not affect them.
    isNewRecored_ = game->getIsNewRecord();

    const Size win = engine::Director::getInstance()->getWinSize();
    setContentSize(win);
    panel_ = engine::Node::create();
    rewards_ = GameoverRewards::create(panel_.get(), game);
    if (!panel_ || !rewards_) return false;
    rewards_->countPlacementsTwice();

    // Starts fully transparent; showAction fades it in.
    shadow_ = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), win.width, win.height);
    if (!shadow_) return false;
    shadow_->setAnchorPoint({0, 0});
    shadow_->setPosition(0, 0);
    addChild(shadow_, kShadowZ);

    const Size ps = orvantis::resSize(kLayout.panel);
    panel_->setContentSize(ps);
    // Without cascading, the fade in dismiss would change the bare panel node and leave its
    // pictures opaque.
    panel_->setCascadeOpacityEnabled(true);
    panel_->setAnchorPoint({0.5f, 0.5f});
    panel_->setPosition(win.width / 2, win.height / 2 - resNumber(kLayout.panelDrop8, kLayout.panelDrop76,
                                                                  kLayout.panelDrop76));
    addChild(panel_.get(), kPanelZ);

    // Title.
    if (engine::Sprite* title = engine::Sprite::createWithSpriteFrameName(kTitleBackground)) {
        title->setAnchorPoint({0.5f, 1});
        title->setPosition(ps.width / 2, ps.height);
        panel_->addChild(title, kTitleZ);
        const Size ts = title->getContentSize();
        if (engine::Sprite* text =
                RewardPieces::captionSprite(isNewRecored_ ? kNewRecordTitle : kCoolTitle)) {
            text->setAnchorPoint({0.5f, 0.5f});
            text->setPosition(ts.width / 2, ts.height - r(kLayout.titleTextBelowTop));
            title->addChild(text);
        }
    }

    menu_ = engine::Menu::create();
    if (!menu_) return false;
    menu_->setPosition(0, 0);
    panel_->addChild(menu_, kMenuZ);
    // The menu stays locked until the score has finished counting and the extra gold has been
    // shown, or until the dialog chain takes a step, whichever comes first.
    lockMenu();

    scoreLabel_ = ScoreLabel::create(0, kScoreDigits, kSheetTexture);
    if (scoreLabel_) {
        // This label reports its end to the layer, and that report unlocks the menu. The reward
        // label below gets no delegate, so its counting cannot trigger the same step.
        scoreLabel_->setDelegate(this);
        scoreLabel_->setAnimationSpeed(kLayout.scoreSpeed);
        scoreLabel_->setAnchorPoint({0.5f, 0.5f});
        scoreLabel_->setPosition(ps.width / 2, ps.height - r(kLayout.scoreBelowTop));
        scoreLabel_->setCharacterOffset(resPoint(kLayout.scoreDigitsOffset));
        panel_->addChild(scoreLabel_, kScoreZ);
    }

    // The layer is the badge's delegate because the end of the fill is what starts the dialog
    // chain.
    levelNode_ = rewards_->createLevelNode(kMenuZ);
    if (levelNode_) {
        levelNode_->setDelegate(this);
        levelNode_->setAnchorPoint({0.5f, 0.5f});
        levelNode_->setPosition(ps.width / 2, ps.height - r(kLayout.levelBelowTop));
        levelNode_->setScale(kLayout.levelScale);
        panel_->addChild(levelNode_, kLevelZ);
    }

    // With no current user the best score shows as 0.
    GameUser* u = currentGameUser();
    if (auto* best = orvantis::OVLabelSpriteFrame::create(
            engine::formatString("%d", u ? u->getHighScore() : 0).c_str(), kBestDigits, kSheetTexture)) {
        best->setCharacterOffset(resPoint(kLayout.rowDigitsOffset));
        if (engine::Node* row = dataRow(kBestIcon, kBestTitle, best, best->getContentSize())) {
            row->setPosition(ps.width / 2, ps.height - r(kLayout.bestBelowTop));
            panel_->addChild(row, kRowZ);
        }
    }
    for (float belowTop : {kLayout.firstLineBelowTop, kLayout.secondLineBelowTop}) {
        if (engine::Sprite* line = engine::Sprite::createWithSpriteFrameName(kSplitLine)) {
            line->setPosition(ps.width / 2, ps.height - r(belowTop));
            panel_->addChild(line, kLineZ);
        }
    }

    // The reward is credited now, before anything shows it. The row takes its size from a hidden
    // label of the final amount, so it keeps its size while the number counts.
    rewardGold_ = rewards_->creditGameReward();
    // Starts at 0 and counts to rewardGold_ once the transition has finished.
    rewardLabel_ = ScoreLabel::create(0, kRewardDigits, kSheetTexture);
    auto* sizing = orvantis::OVLabelSpriteFrame::create(engine::formatString("%d", rewardGold_).c_str(),
                                                        kRewardDigits, kSheetTexture);
    if (rewardLabel_ && sizing) {
        rewardLabel_->setCharacterOffset(resPoint(kLayout.rowDigitsOffset));
        rewardLabel_->setAnimationSpeed(kLayout.rewardSpeed);
        sizing->setCharacterOffset(resPoint(kLayout.rowDigitsOffset));
        sizing->setVisible(false);
        engine::Node* number = engine::Node::create();
        const Size numberSize = sizing->getContentSize();
        number->setContentSize(numberSize);
        number->setCascadeOpacityEnabled(true);
        // Both labels are anchored at the left edge, so the counting number grows rightwards into
        // the width reserved by the hidden one.
        sizing->setAnchorPoint({0, 0.5f});
        sizing->setPosition(0, numberSize.height / 2);
        number->addChild(sizing);
        rewardLabel_->setAnchorPoint({0, 0.5f});
        rewardLabel_->setPosition(0, numberSize.height / 2);
        number->addChild(rewardLabel_);
        rewardRow_ = dataRow(kRewardIcon, kRewardTitle, number, numberSize);
        if (rewardRow_) {
            rewardRow_->setPosition(ps.width / 2, ps.height - r(kLayout.rewardBelowTop));
            panel_->addChild(rewardRow_, kRowZ);
            rewards_->setRewardRow(rewardRow_);
        }
    }

    // The two getters are read after the calculation and kept: levelUpCount_ decides whether the
    // mystery box opens and how quickly the chain starts.
    rewards_->calculateLevelUpCount();
    levelUpCount_ = rewards_->getLevelUpCount();
    levelUpRewards_ = rewards_->getLevelUpRewards();

    // Needs menu_ and rewardRow_ to exist already: the offer buttons are added to the menu, and
    // without a reward row no offer is shown.
    checkRefreshView();

    const float buttonsY = ps.height - r(kLayout.buttonsBelowTop);
    const float side = r(kLayout.sideButtonFromSide);
    // The x values are the left inset, the middle and the right inset: 89, 250 and 411 on the
    // 500-wide art. makeButton leaves y at 0, and the loop below puts the three buttons on one
    // line.
    backButton_ = makeButton(kBackHomeIcon, kLayout.buttonIconOffset, &GameoverLayer::backHomeScene, side);
    rateButton_ =
        makeButton(kRateIcon, kLayout.buttonIconOffset, &GameoverLayer::rateButtonAction, ps.width / 2);
    replayButton_ =
        makeButton(kReplayIcon, kLayout.replayIconOffset, &GameoverLayer::replayGameAction, ps.width - side);
    for (orvantis::OVMenuItemSprite* button : {backButton_, rateButton_, replayButton_})
        if (button) button->setPositionY(buttonsY);

    // Together with onTouchBegan returning true, this keeps touches from reaching whatever lies
    // under the panel.
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

// Lays out icon, title and number from left to right, all centred vertically. With widths 40, 90
// and 60 and a gap of 10, the title starts at 50, the number at 150, and the row is 210 wide. The
// number's size is passed in because it may be a wrapper holding more than one label.
engine::Node* GameoverLayer::dataRow(const char* iconFrame, const char* titlePrefix, engine::Node* number,
                                     Size numberSize) {
    engine::Node* row = engine::Node::create();
    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(iconFrame);
    engine::Sprite* title = RewardPieces::captionSprite(titlePrefix);
    // A missing title is tolerated and counts as zero width, with both gaps kept; a missing icon
    // or number gives no row at all.
    if (!row || !icon || !number) return nullptr;
    row->setCascadeOpacityEnabled(true);
    const float gap = r(kLayout.rowGap);
    const Size iconSize = icon->getContentSize();
    const Size titleSize = title ? title->getContentSize() : Size{};
    const Size size{iconSize.width + gap + titleSize.width + gap + numberSize.width,
                    std::max(iconSize.height, numberSize.height)};
    row->setContentSize(size);
    row->setAnchorPoint({0.5f, 0.5f});
    icon->setAnchorPoint({0, 0.5f});
    icon->setPosition(0, size.height / 2);
    row->addChild(icon);
    if (title) {
        title->setAnchorPoint({0, 0.5f});
        title->setPosition(iconSize.width + gap, size.height / 2);
        row->addChild(title);
    }
    number->setAnchorPoint({0, 0.5f});
    number->setPosition(iconSize.width + gap + titleSize.width + gap, size.height / 2);
    row->addChild(number);
    return row;
}

// Returns a button that is transparent and scaled to nothing; onEnterTransitionDidFinish makes it
// appear. The caller sets the y position.
orvantis::OVMenuItemSprite* GameoverLayer::makeButton(const char* iconFrame, Vec2 iconOffset,
                                                      void (GameoverLayer::*handler)(engine::EngineObject*),
                                                      float x) {
    // Run once for each state, because a node can have only one parent and the pressed picture
    // carries its own smaller scale.
    auto picture = [&](bool pressed) -> engine::Node* {
        engine::Sprite* plate = engine::Sprite::createWithSpriteFrameName(kButtonPlate);
        engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(iconFrame);
        if (!plate || !icon) return nullptr;
        // The button is faded in as a whole, so the plate has to pass its opacity on to the icon.
        plate->setCascadeOpacityEnabled(true);
        const Size s = plate->getContentSize();
        const Vec2 offset = resPoint(iconOffset);
        icon->setPosition(s.width / 2 + offset.x, s.height / 2 + offset.y);
        plate->addChild(icon);
        if (pressed) plate->setScale(kLayout.pressedScale);
        return plate;
    };
    auto* button =
        orvantis::OVMenuItemSprite::createWithNormal(picture(false), picture(true), this, handler, false);
    if (!button) return nullptr;
    button->setCascadeOpacityEnabled(true);
    button->setAnchorPoint({0.5f, 0.5f});
    button->setPosition(x, 0);
    button->setOpacity(0);
    button->setScale(0);
    menu_->addChild(button, kButtonZ);
    return button;
}

// ---- entering and leaving ----

void GameoverLayer::onEnter() {
    // The observers added here are removed in onExit, so the panel hears video reports only while
    // it is on stage.
    engine::Layer::onEnter();
    showAction();
    auto* center = engine::NotificationCenter::getInstance();
    center->addObserver(this, &GameoverLayer::videoAdsDidShow, orvantis::kNotificationVideoAdsDidShow);
    center->addObserver(this, &GameoverLayer::videoAdsDidDismiss, orvantis::kNotificationVideoAdsDidDismiss);
    center->addObserver(this, &GameoverLayer::videoAdsCompleted, orvantis::kNotificationVideoAdsCompleted);
    center->addObserver(this, &GameoverLayer::videoAdsDidCache, orvantis::kNotificationVideoAdsDidCache);
    center->addObserver(this, &GameoverLayer::gameOverCheckViewData, kGameOverCheckNotification);
    report("Display");
}

// isShowing_ stays set until the opening ends, and for that time the back key and dismiss are
// refused. The same guard keeps two openings from overlapping.
void GameoverLayer::showAction() {
    if (isShowing_ || isDismissing_) return;
    isShowing_ = true;
    lockMenu();
    shadow_->setOpacity(0);
    shadow_->runAction(engine::FadeTo::create(kLayout.showSeconds, kShadowOpacity));
    panel_->setScale(kLayout.speckScale);
    panel_->runAction(engine::Sequence::create(
        {engine::EaseBackOut::create(engine::ScaleTo::create(kLayout.showSeconds, 1.0f)),
         engine::CallFunc::create([this] {
             // Pins the exact end values before the guard is released, so later code starts from a
             // fully open panel.
             shadow_->setOpacity(kShadowOpacity);
             panel_->setScale(1.0f);
             isShowing_ = false;
         })}));
}

// The numbers start here, not in init, so that they count after the scene's transition instead of
// behind it.
void GameoverLayer::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    if (scoreLabel_) scoreLabel_->setScore(game_->getScore(), true);
    if (rewardLabel_) rewardLabel_->setScore(rewardGold_, true);
    // Asks the game, not isNewRecored_, which showUsernameLayer may clear.
    if (game_->getIsNewRecord()) showNewRecordAction();
    for (orvantis::OVMenuItemSprite* button : {backButton_, rateButton_, replayButton_}) {
        if (!button) continue;
        // The buttons wait 0.6 s and take 0.2 s to grow and fade in, so they are complete after
        // 0.8 s. Being visible does not make them usable: that depends on the menu lock and on
        // didCheckUILayer_.
        button->runAction(engine::Sequence::create(
            {engine::DelayTime::create(kLayout.buttonsDelay),
             engine::Spawn::create({engine::ScaleTo::create(kLayout.buttonsAppear, 1.0f),
                                    engine::FadeTo::create(kLayout.buttonsAppear, 255)})}));
    }
    // The badge starts filling 0.3 s after the numbers; its end arrives in
    // LevelProgressLevelUpActionDone.
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(kLayout.levelFillDelay), engine::CallFunc::create([this] {
             if (levelNode_) levelNode_->updateLevel();
         })}));
}

void GameoverLayer::onExit() {
    // Stops the count before the layer leaves, so the score label does not go on driving the menu
    // of a panel that is off stage.
    if (scoreLabel_) scoreLabel_->stopUpdate();
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    engine::Layer::onExit();
}

bool GameoverLayer::onTouchBegan(engine::Touch*, engine::Event*) {
    return true;
}

// ---- the order of events ----

void GameoverLayer::ScoreLabelDelegate_DisplayScoreActionDone() {
    // The menu opens only when the gold display calls back, not when the score stops. The bottom
    // buttons may still refuse presses after that, because they also wait for the dialog chain to
    // end.
    rewards_->showRewardsGoldForOthers([this] {
        unlockMenu();
        scoreRewardsActionDone_ = true;
    });
}

// Starts the dialog chain. With a level gained it begins at once, since the mystery box comes
// next; otherwise it waits 0.8 s. fillEnded_ is set at the moment the chain starts, which tells
// videoStateReturnedToZero that it may resume the chain from then on.
void GameoverLayer::LevelProgressLevelUpActionDone() {
    auto chain = [this] {
        fillEnded_ = true;
        checkShowUserNameLayer();
    };
    if (levelUpCount_ >= 1) {
        chain();
        return;
    }
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(kLayout.chainDelay), engine::CallFunc::create(chain)}));
}

void GameoverLayer::LevelProgressHelpButtonAction() {
    if (delegate_) delegate_->gameOverLayerLevelHelpAction();
}

// The open dialogs are found by their tags among the layer's children, so no separate flag has to
// be kept in step when one closes.
bool GameoverLayer::hasChainDialog() const {
    return getChildByTag(kLuckSpinBoxTag) || getChildByTag(kMysteryBoxTag) || getChildByTag(kUserNameTag);
}

// Takes one step of the chain per call: the mystery box, then the name entry, then the end. With
// levels gained and a new record, the first call opens the box, the second the entry, and the
// third clears didCheckUILayer_. With neither, the first call ends the chain. The later calls come
// from the check notification or from a finished video.
void GameoverLayer::checkShowUserNameLayer() {
    if (getChildByTag(kLuckSpinBoxTag)) return;
    // While a video is running or its reward is still being shown, the step is skipped and not
    // queued; videoStateReturnedToZero makes the call again.
    if (!didCheckUILayer_ || videoState_ != 0) return;
    if (levelUpCount_ >= 1 && !didShowMysteryBox_) {
        showMysteryBoxLayer();
    } else if (isNewRecored_ && !didShowUserName_) {
        showUsernameLayer();
    } else {
        // Ends the chain. From here on the home, rate and replay buttons act on presses, and
        // further calls return early.
        didCheckUILayer_ = false;
    }
    unlockMenu();
}

void GameoverLayer::gameOverCheckViewData(engine::EngineObject*) {
    checkShowUserNameLayer();
}

// Call this after setting videoState_ to 0. If the badge has not finished, nothing happens here,
// because the badge's own callback will start the chain. If a dialog is open, the chain waits for
// that dialog instead of stacking another on it.
void GameoverLayer::videoStateReturnedToZero() {
    // A video that started while the badge was filling held the chain back; now it may go on.
    if (fillEnded_ && videoState_ == 0 && !hasChainDialog()) checkShowUserNameLayer();
}

// The point lies outside the panel's top right corner: for type 8 that is (565, 947) in art units
// on the 500 by 907 panel. It is converted to world space because the dialogs do not share the
// panel's coordinates.
Vec2 GameoverLayer::boxTargetGoldPos() const {
    const Size ps = panel_->getContentSize();
    const Vec2 offset = resPoint(kLayout.boxTarget8, kLayout.boxTarget76, kLayout.boxTarget76);
    return panel_->convertToWorldSpace({ps.width + offset.x, ps.height + offset.y});
}

void GameoverLayer::showMysteryBoxLayer() {
    if (getChildByTag(kMysteryBoxTag)) return;
    MysteryBoxLayer* box = MysteryBoxLayer::create(levelUpCount_);
    if (!box) return;
    // Set only once the box exists, and it is what moves the chain on to the name entry at the
    // next step.
    didShowMysteryBox_ = true;
    box->setTargetGoldPos(boxTargetGoldPos());
    // The tag does two jobs: it prevents a second box, and it makes the video handlers leave
    // reports to this box while it is open.
    box->setTag(kMysteryBoxTag);
    box->showInNode(this, kMysteryBoxZ, true);
}

// Opens the name entry at most once per panel. Both flags change only after the entry has been
// created, so a failed creation leaves the record still unclaimed.
void GameoverLayer::showUsernameLayer() {
    if (!isNewRecored_ || !game_ || getChildByTag(kUserNameTag)) return;
    UserNameLayer* entry = UserNameLayer::create(game_.get());
    if (!entry) return;
    didShowUserName_ = true;
    entry->showInNode(this, kUserNameZ);
    isNewRecored_ = false;
}

void GameoverLayer::showLuckyBoxLayer() {
    if (getChildByTag(kLuckSpinBoxTag)) return;
    LuckSpinBoxLayer* box = LuckSpinBoxLayer::create();
    if (!box) {
        // With no box to show, the chain that waited for the video gets its chance here.
        videoStateReturnedToZero();
        return;
    }
    box->setTag(kLuckSpinBoxTag);
    box->setTargetGoldPos(boxTargetGoldPos());
    box->showInNode(this, kLuckSpinBoxZ, true);
}

void GameoverLayer::showNewRecordAction() {
    const Size win = engine::Director::getInstance()->getWinSize();
    if (engine::Armature* effect = engine::Armature::create(kNewRecordArmature)) {
        // The effects are added to the layer, not the panel, so the panel's opening scale does not
        // shrink them.
        effect->setAnchorPoint({0.5f, 0.5f});
        effect->setPosition(win.width / 2, win.height);
        addChild(effect, kNewRecordArmatureZ);
        if (effect->getAnimation()) effect->getAnimation()->play(kNewRecordArmature, -1, 0);
    }
    // The particles start at 0.4 s and are removed 2.8 s later, at about 3.2 s. The window size is
    // captured by value because the callback runs after this method has returned.
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(kLayout.particleDelay), engine::CallFunc::create([this, win] {
             if (engine::ParticleSystemQuad* particle =
                     engine::ParticleSystemQuad::create(kNewRecordParticleFile)) {
                 particle->setPosition(win.width / 2, win.height + particle->getContentSize().height / 2);
                 addChild(particle, kNewRecordParticleZ);
                 particle->runAction(engine::Sequence::create(
                     {engine::DelayTime::create(kLayout.particleLife),
                      engine::CallFuncN::create([](engine::Node* node) {
                          if (auto* p = engine::objectCast<engine::ParticleSystemQuad>(node)) p->stopSystem();
                      }),
                      engine::RemoveSelf::create()}));
             }
             // Outside the particle check, so the sound plays even if the particle file gives
             // nothing.
             playEffect(SoundEffectNewRecord);
         })}));
}

// ---- the video offer ----

engine::Node* GameoverLayer::openMark(bool greyed) const {
    // Builds the video icon and caption as one centred unit. A 40 by 30 icon with an 80 by 20
    // caption and a gap of 15 gives a 135 by 30 mark, with the icon's middle at height 9 and the
    // caption's bottom at 3.
    engine::Node* mark = engine::Node::create();
    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(kVideoIcon);
    engine::Sprite* text = RewardPieces::captionSprite(kOpenText);
    if (!mark || !icon) return nullptr;
    mark->setCascadeOpacityEnabled(true);
    const Size is = icon->getContentSize();
    const Size ts = text ? text->getContentSize() : Size{};
    const float gap = r(kLayout.markGap);
    const Size size{is.width + gap + ts.width, std::max(is.height, ts.height)};
    mark->setContentSize(size);
    mark->setAnchorPoint({0.5f, 0.5f});
    icon->setAnchorPoint({0, 0.5f});
    icon->setPosition(0, size.height * kLayout.markIconAt);
    mark->addChild(icon);
    if (text) {
        text->setAnchorPoint({0, 0});
        text->setPosition(is.width + gap, is.height * kLayout.markTextAt);
        mark->addChild(text);
    }
    if (greyed) tintAll(mark, kLayout.grey);
    return mark;
}

// Draws the offer for the kind chosen in init; the live buttons, the used state and the loading
// state all take their picture from here. A fresh tree is returned on each call, so a button can
// hold one copy per state. Turning has an effect only on the wheel.
engine::Node* GameoverLayer::offerPicture(bool greyed, bool turning) const {
    engine::Sprite* background = engine::Sprite::createWithSpriteFrameName(kOfferBackground);
    if (!background) return nullptr;
    background->setCascadeOpacityEnabled(true);
    const Size s = background->getContentSize();
    float markBelowTop = kLayout.doubleMarkBelowTop;
    if (curVideoItemType_ == GameoverVideoItemDoubleRewards) {
        if (engine::Sprite* gold = engine::Sprite::createWithSpriteFrameName(kDoubleGold)) {
            gold->setAnchorPoint({0, 1});
            gold->setPosition(r(kLayout.doubleGoldAt.x), s.height - r(kLayout.doubleGoldAt.y));
            background->addChild(gold);
        }
    } else {
        markBelowTop = kLayout.spinMarkBelowTop;
        if (engine::Sprite* wheel = engine::Sprite::createWithSpriteFrameName(kSpinWheel)) {
            wheel->setPosition(s.width / 2, s.height - r(kLayout.wheelBelowTop));
            background->addChild(wheel);
            // Each round turns the wheel by 720 degrees, two full turns, and then sets the angle
            // back to 0 in no time. Since 720 and 0 look the same, the reset is not visible and
            // the angle does not keep growing.
            if (turning)
                wheel->runAction(engine::RepeatForever::create(
                    engine::Sequence::create({engine::EaseBackInOut::create(engine::RotateBy::create(
                                                  kLayout.wheelTurnSeconds, kLayout.wheelTurn)),
                                              engine::RotateTo::create(0, 0)})));
        }
        if (engine::Sprite* pointer = engine::Sprite::createWithSpriteFrameName(kSpinPointer)) {
            pointer->setAnchorPoint({0.5f, kLayout.pointerAnchorY});
            pointer->setPosition(s.width / 2, s.height - r(kLayout.pointerBelowTop));
            background->addChild(pointer, kPointerZ);
        }
    }
    // The mark is made in its own colours because the tint below reaches it along with the rest of
    // the picture.
    if (engine::Node* mark = openMark(false)) {
        mark->setPosition(s.width / 2, s.height - r(markBelowTop));
        background->addChild(mark);
    }
    if (greyed) tintAll(background, kLayout.grey);
    return background;
}

// The forms of the offer share this one spot, which is why each show method hides the others
// first. The same coordinates serve nodes in the menu and nodes in the panel, because the menu
// sits at the panel's origin.
void GameoverLayer::placeOffer(engine::Node* node) const {
    const Size ps = panel_->getContentSize();
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(ps.width / 2, ps.height - r(kLayout.offerBelowTop));
}

// Hides without removing, so the buttons and the loading picture can be reused; forms not built
// yet are skipped.
void GameoverLayer::hideOffers() {
    for (engine::Node* node : {static_cast<engine::Node*>(doubleButton_),
                               static_cast<engine::Node*>(spinButton_), unableNode_, loadingNode_})
        if (node) node->setVisible(false);
}

void GameoverLayer::reportOffer(const char* value) const {
    report(value);
}

// Picks the form of the offer from the current state and can be called again at any time: used up,
// ready to play, or waiting for a video. In the waiting case it also asks for videos, and
// videoAdsDidCache calls back here to swap in the button.
void GameoverLayer::checkRefreshView() {
    if (!rewardRow_) return;
    const bool used =
        curVideoItemType_ == GameoverVideoItemLuckySpin ? didPressVideoSpin_ : didGainVideoRewards_;
    if (used) {
        showUnableSprite();
    } else if (orvantis::OVAdController::isVideoAdAvailable()) {
        if (curVideoItemType_ == GameoverVideoItemLuckySpin)
            showVideoSpinItem();
        else
            showDoubleRewardButton();
    } else {
        showLoadingSprite();
        orvantis::OVAdController::prepareVideos();
    }
}

void GameoverLayer::showDoubleRewardButton() {
    hideOffers();
    if (!doubleButton_) {
        // A second full picture is needed because the pressed state has its own scale. The button
        // is built once and later calls only make it visible.
        engine::Node* selected = offerPicture(false, false);
        if (selected) selected->setScale(kLayout.pressedScale);
        doubleButton_ = orvantis::OVMenuItemSprite::createWithData(
            offerPicture(false, false), selected, this, &GameoverLayer::doubleRewardsAction,
            kLayout.doubleIdle, true, orvantis::kItemsActionWobble);
        if (!doubleButton_) return;
        placeOffer(doubleButton_);
        menu_->addChild(doubleButton_, kButtonZ);
    }
    doubleButton_->setVisible(true);
    // The offer can be hidden and shown many times, but its display is reported once per panel.
    if (!didReportUMeng_) {
        didReportUMeng_ = true;
        reportOffer("Display_Double");
    }
}

void GameoverLayer::showVideoSpinItem() {
    hideOffers();
    if (!spinButton_) {
        // Both pictures turn, so the wheel keeps moving while the button is held down.
        engine::Node* selected = offerPicture(false, true);
        if (selected) selected->setScale(kLayout.pressedScale);
        spinButton_ = orvantis::OVMenuItemSprite::createWithData(
            offerPicture(false, true), selected, this, &GameoverLayer::videoSpinItemAction, kLayout.spinIdle,
            false, orvantis::kItemsActionWobble);
        if (!spinButton_) return;
        placeOffer(spinButton_);
        menu_->addChild(spinButton_, kButtonZ);
    }
    spinButton_->setVisible(true);
    if (!didReportUMeng_) {
        didReportUMeng_ = true;
        reportOffer("Display_LuckyGfits");
    }
}

void GameoverLayer::showUnableSprite() {
    hideOffers();
    // The grey picture is rebuilt on each call. The old one leaves the panel first, and the member
    // is overwritten straight after, even with null, so hideOffers does not later touch a removed
    // node.
    if (unableNode_) unableNode_->removeFromParent();
    unableNode_ = offerPicture(true, false);
    if (!unableNode_) return;
    placeOffer(unableNode_);
    panel_->addChild(unableNode_, kUnableZ);
}

void GameoverLayer::showLoadingSprite() {
    hideOffers();
    if (!loadingNode_) {
        loadingNode_ = offerPicture(true, false);
        if (!loadingNode_) return;
        // Added after the picture has been greyed, so the turning mark keeps its own colour.
        if (engine::Sprite* mark = engine::Sprite::createWithSpriteFrameName(kLoadingFrame)) {
            const Size s = loadingNode_->getContentSize();
            mark->setPosition(s.width / 2, s.height / 2);
            mark->runAction(
                engine::RepeatForever::create(engine::RotateBy::create(kLayout.loadingTurnSeconds, 360)));
            loadingNode_->addChild(mark, kLoadingMarkZ);
        }
        placeOffer(loadingNode_);
        panel_->addChild(loadingNode_, kLoadingZ);
    }
    loadingNode_->setVisible(true);
}

void GameoverLayer::doubleRewardsAction(engine::EngineObject*) {
    startOfferVideo("Press_Double");
}

void GameoverLayer::videoSpinItemAction(engine::EngineObject*) {
    startOfferVideo("Press_LuckyGifts");
}

// videoState_ is 0 with no video under way, 1 from a successful start, and 2 from completion until
// the double reward has been shown. A refused start goes back to 0 with the loading picture and
// leaves the menu usable. A successful one swaps the button for the grey picture and locks the
// menu, so the offer cannot be pressed twice.
void GameoverLayer::startOfferVideo(const char* pressReport) {
    click();
    if (!videoTicket_.startVideo()) {
        videoState_ = 0;
        showLoadingSprite();
        return;
    }
    videoState_ = 1;
    showUnableSprite();
    lockMenu();
    report(pressReport);
}

// ---- video reports ----
// While the spin box or the bonus box is open their videos are theirs: the panel does not listen.

void GameoverLayer::videoAdsDidShow(engine::EngineObject*) {
    if (getChildByTag(kLuckSpinBoxTag) || getChildByTag(kMysteryBoxTag)) return;
    // A late "shown" report must not move a completed video from 2 back to 1, because the
    // dismissal would then treat it as closed early.
    if (videoTicket_.isCurrent() && videoState_ != 2) videoState_ = 1;
}

// State 1 here means that no completion has come, so the offer returns for another try. In state 2
// the menu is unlocked but the state is left alone, since the reward sequence resets it. The
// result is remembered up front because the state changes before the chain is resumed. The ticket
// is kept, so a completion arriving after the dismissal is still accepted while the ticket is
// current.
void GameoverLayer::videoAdsDidDismiss(engine::EngineObject*) {
    if (getChildByTag(kLuckSpinBoxTag) || getChildByTag(kMysteryBoxTag)) return;
    const bool closedEarly = videoState_ == 1;
    if (closedEarly) {
        videoState_ = 0;
        checkRefreshView();
    }
    unlockMenu();
    if (closedEarly) videoStateReturnedToZero();
}

void GameoverLayer::videoAdsDidCache(engine::EngineObject*) {
    if (getChildByTag(kLuckSpinBoxTag) || getChildByTag(kMysteryBoxTag)) return;
    // During a video or its reward display, a newly cached video must not replace the picture; the
    // refresh waits for state 0.
    if (videoState_ == 0) checkRefreshView();
}

void GameoverLayer::videoAdsCompleted(engine::EngineObject*) {
    if (getChildByTag(kLuckSpinBoxTag) || getChildByTag(kMysteryBoxTag)) return;
    // Accepts a completion only for the video this panel started, and only if it is not already
    // being paid.
    if (videoState_ == 2 || !videoTicket_.isCurrent()) return;
    // A completion after the offer was used (a repeated report) pays nothing more.
    const bool spin = curVideoItemType_ == GameoverVideoItemLuckySpin;
    if (spin ? didPressVideoSpin_ : didGainVideoRewards_) return;
    videoState_ = 2;
    videoTicket_.drop();
    if (spin) {
        // The spin has nothing more to show on the panel, so its state goes straight back to 0 and
        // the dismissal that follows is not taken for an early close. The box opens after half a
        // second.
        videoState_ = 0;
        didPressVideoSpin_ = true;
        unlockMenu();
        runAction(engine::Sequence::create({engine::DelayTime::create(kLayout.spinBoxDelay),
                                            engine::CallFunc::create([this] { showLuckyBoxLayer(); })}));
        report("VideoCompleted_LuckyGifts");
        return;
    }
    report("VideoCompleted_Double");
    // The game is marked as doubled before the payment is made, and the offer is marked as used so
    // that a repeated report stops at the check above.
    game_->setDoubleRewards(true);
    didGainVideoRewards_ = true;
    // Paid at once; the coins and the counting label show it afterwards.
    const int gold = rewards_->videoRewardsAction();
    // The delegate's callback may let go of this layer; the extra reference keeps it alive until
    // this method ends.
    engine::Ref<GameoverLayer> keep(this);
    if (delegate_) delegate_->gameOverLayerDidWatchVideoAction();
    runAction(engine::Sequence::create({engine::DelayTime::create(GameoverRewards::kVideoRewardsDelay),
                                        engine::CallFunc::create([this, gold] {
                                            // Counts on to the full total: with a reward of 30 and
                                            // 20 paid for the video, the label runs to 50. The
                                            // state stays 2 until the coins have landed, which
                                            // keeps the next dialog from covering them.
                                            if (rewardLabel_)
                                                rewardLabel_->setScore(rewardGold_ + gold, true);
                                            rewards_->showVideoRewardsAction([this] {
                                                unlockMenu();
                                                // The double reward has been paid and shown: the panel's
                                                // video is over.
                                                videoState_ = 0;
                                                videoStateReturnedToZero();
                                            });
                                        })}));
}

// ---- the host's back key ----

void GameoverLayer::backHomeAction() {
    // Unlike the home button, this does not wait for the dialog chain. Setting isDismissing_ makes
    // a second press return early, so the delegate is asked once.
    if (isShowing_ || isDismissing_) return;
    isDismissing_ = true;
    lockMenu();
    if (delegate_) delegate_->gameOverLayerBackHomeAction();
}

// Lets the back key close one open dialog at a time, and returns true when the key has been used
// up. That includes the opening and closing animations, where the key is swallowed without effect.
// False means no dialog was open.
bool GameoverLayer::userNameLayerDismiss() {
    if (isShowing_ || isDismissing_) return true;
    if (auto* box = engine::objectCast<LuckSpinBoxLayer>(getChildByTag(kLuckSpinBoxTag))) {
        box->dismiss(true);
        return true;
    }
    if (auto* box = engine::objectCast<MysteryBoxLayer>(getChildByTag(kMysteryBoxTag))) {
        box->layerDismiss();
        return true;
    }
    if (auto* entry = engine::objectCast<UserNameLayer>(getChildByTag(kUserNameTag))) {
        // With the icon chooser open on top of the entry, one press closes just the chooser and
        // the next closes the entry.
        if (entry->isExistingChooseIconLayer())
            entry->chooseIconLayerDismiss();
        else
            entry->dismiss(true);
        return true;
    }
    return false;
}

bool GameoverLayer::isExistingUserNameLayer() const {
    return getChildByTag(kUserNameTag) != nullptr;
}

void GameoverLayer::reloadGoldData() {
    rewards_->reloadGoldData();
}

// ---- buttons ----

void GameoverLayer::backHomeScene(engine::EngineObject*) {
    // While the dialog chain is unfinished the press is ignored without a sound, so the player
    // cannot leave before the mystery box or name entry has had its turn.
    if (didCheckUILayer_) return;
    lockMenu();
    click();
    if (isShowing_ || isDismissing_) return;
    isDismissing_ = true;
    if (delegate_) delegate_->gameOverLayerBackHomeAction();
}

void GameoverLayer::rateButtonAction(engine::EngineObject*) {
    // Does not lock the menu, unlike home and replay, so the panel stays usable after the press.
    if (didCheckUILayer_ || !delegate_) return;
    click();
    delegate_->gameOverLayerRateButtonAction();
}

void GameoverLayer::replayGameAction(engine::EngineObject*) {
    if (didCheckUILayer_ || !delegate_) return;
    click();
    // Locked before the delegate is told, so a second tap cannot ask for another replay.
    lockMenu();
    delegate_->gameOverLayerReplayButtonAction();
}

// ---- small operations ----

void GameoverLayer::lockMenu() {
    // The lock is a plain switch, not a count: one unlockMenu undoes any number of lockMenu calls.
    // Code that needs the menu closed has to consider who else may open it.
    isLock_ = true;
    if (menu_) menu_->setEnabled(false);
}

void GameoverLayer::unlockMenu() {
    isLock_ = false;
    if (menu_) menu_->setEnabled(true);
}

void GameoverLayer::layerIsLock() {
    lockMenu();
}

void GameoverLayer::playEffect(SoundEffect effect) {
    if (GameSound* sound = GameSound::sharedGameSound()) sound->playEffect(effect, false);
}

// This is a distance down from the panel's top, not a y coordinate. In art units it is 690, while
// the offer's centre lies at 907 - 690 = 217.
float GameoverLayer::getVideoItemPosY() const {
    return r(kLayout.offerBelowTop);
}

// Refused during the opening and after a closing has begun, so the removal at the end is scheduled
// once.
void GameoverLayer::dismiss() {
    if (isShowing_ || isDismissing_) return;
    isDismissing_ = true;
    lockMenu();
    // Stops the badge so that it does not go on filling while the panel closes.
    if (levelNode_) levelNode_->stopLevelProgress();
    // A leftover fade would compete with the new one, so the shadow is stopped and set to its full
    // value first. It clears in 0.25 s, slightly before the panel's 0.3 s.
    shadow_->stopAllActions();
    shadow_->setOpacity(kShadowOpacity);
    shadow_->runAction(engine::FadeTo::create(kLayout.dismissShadowSeconds, 0));
    // The callback holds its own copy of this reference, so the layer survives the animation even
    // if its owner releases it meanwhile.
    engine::Ref<GameoverLayer> keep(this);
    panel_->runAction(engine::Sequence::create(
        {engine::Spawn::create(
             {engine::EaseBackIn::create(engine::ScaleTo::create(kLayout.dismissSeconds, kLayout.speckScale)),
              engine::FadeTo::create(kLayout.dismissSeconds, 0)}),
         engine::CallFunc::create([keep] {
             unloadResources();
             keep->removeFromParentAndCleanup(true);
         })}));
}
