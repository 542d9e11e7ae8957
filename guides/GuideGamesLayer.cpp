/*
 * Runs a playable guide in up to two merge stages on a real board, then shows a closing panel with
 * a play button. initWithType loads the art and starts a stage; the board reports back through the
 * jewelLayer callbacks, which move stage_ on from the first stage to the second and then to the
 * end. stage_ and rotated_ decide which hints, description and analytics event are used, so they
 * must be set before the partition methods run. The play button either tells the delegate, the
 * first time, or just dismisses the layer on a replay.
 */
#include "guides/GuideGamesLayer.h"

#include <algorithm>

#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "guides/GuidePieces.h"
#include "kit/bridge/OVUmengHelper.h"
#include "kit/foundation/OVLanguageHelper.h"
#include "kit/foundation/OVResValue.h"
#include "kit/interface/LayerAlertBase.h"
#include "kit/interface/OVLabelSpriteFrame.h"
#include "kit/interface/OVMenuItemSprite.h"
#include "model/GameData.h"
#include "model/GameSound.h"
#include "model/GameUser.h"

using engine::Vec2;
using orvantis::resNumber;

namespace {

// A length for resolution types 8, 7 and 6, in units of the 768-wide art.
struct Length {
    float t8, t7, t6;
    // The table keeps raw numbers because it is constexpr; resNumber is called at the moment of
    // use, when the resolution is known.
    float read() const { return resNumber(t8, t7, t6); }
};
// For lengths that do not differ between the three resolution types.
constexpr Length same(float v) {
    return {v, v, v};
}

// The layout: y as a distance from the window's top (h − y) or below its middle (h / 2 − y).
struct Layout {
    Length descriptionBelowTop;
    Vec2 handAnchor;
    Length handBelowMiddle;
    Length dragAboveMiddle;
    Length tapBelowMiddle;
    Length circleLeftOfCentre;
    Length circleBelowMiddle;
    float circleScale;
    float circleGrowth; // the pulse grows the ring by this factor (a resolution value)
    Length tapBob;
    Length plateBelowTop;
    Length titleBelowPlateTop;
    Length endTextBelowTop;     // before the gift is paid
    Length endTextBelowTopPaid; // when it was paid before
    Length rewardBelowTop;
    Length rewardGap;
    Length playBelowTop;
    std::uint8_t endShadeOpacity;
    int backdropZ, backgroundZ, boardZ, descriptionZ, handZ, tapZ, shadeZ, plateZ, titleZ, endTextZ, rewardZ,
        menuZ, buttonZ, captionZ;
};
// The values fill Layout by position, so a field added or moved there needs the same change here.
// The title, button and caption depths count inside their own parents (plate, menu and button),
// the others inside this layer.
constexpr Layout kLayout{{265, 221, 200},
                         {0.16f, 1.0f},
                         {486, 448, 448},
                         same(140),
                         {396, 360, 360},
                         same(7),
                         {496, 456, 456},
                         0.4f,
                         4.3f,
                         same(10),
                         {441, 351, 316},
                         same(37),
                         {660, 550, 495},
                         {691, 576, 518},
                         {782, 652, 587},
                         same(10),
                         {900, 750, 675},
                         220,
                         0,
                         0,
                         1,
                         2,
                         3,
                         2,
                         3,
                         4,
                         1,
                         5,
                         5,
                         4,
                         1,
                         1};

// The hints' timings, in seconds.
struct Timings {
    float pressScale, pressHalf;              // the pressing hand
    float drag, dragPause, returnPause, rest; // the dragging hand: a cycle of 1.7 s
    float bob, bobPause;                      // the tap marker
    float pulse, pulsePause;                  // the white circle
};
// Also filled by position. The pressing hand takes 0.6 + 0.6 = 1.2 s a cycle, the tap marker 0.3 +
// 0.2 + 0.3 = 0.8 s, and the circle 0.6 + 0.6 = 1.2 s.
constexpr Timings kTimings{1.3f, 0.6f, 1.0f, 0.2f, 0.2f, 0.3f, 0.3f, 0.2f, 0.6f, 0.6f};

constexpr const char* kBackgroundFile = "MainMenu/MainMenuBG.pvr.ccz";
constexpr const char* kNormalMergeFrame = "GuideGameLayer/normalMerge.png";
constexpr const char* kHigherMergeFrame = "GuideGameLayer/HigherMerge.png";
constexpr const char* kHandFrame = "CommonResources/hands.png";
constexpr const char* kTapFrame = "GuideGameLayer/tap.png";
constexpr const char* kWhiteCircleFrame = "GuideGameLayer/whiteCircle.png";
constexpr const char* kTitlePlateFrame = "GuideGameLayer/titleBG.png";
constexpr const char* kTitleFrame = "GuideGameLayer/guid_Cool.png";
constexpr const char* kEndTextFrame = "GuideGameLayer/guidPalyGameEnd.png";
constexpr const char* kRewardPrefix = "CommonResources/reward";
constexpr const char* kGoldFrame = "CommonResources/gold.png";
constexpr const char* kGoldDigits = "goldNumer/gold";
constexpr const char* kGoldDigitsTexture = "GameLayer/goldNumer.pvr.ccz";
constexpr const char* kGoldDigitsSheet = "GameLayer/goldNumer.plist";
constexpr const char* kPlayButtonFrame = "CommonResources/greenButtonBG.png";
constexpr const char* kPlayCaptionFrame = "GuideGameLayer/palyGameText.png";
constexpr float kGoldCharacterOffset = 2;

// These words become part of the event names that are sent, so their spelling has to stay as it is
// for the counts to keep adding up under one name. Whatever is not one of the two play stages
// counts as the end.
const char* stageWord(GuideTypes stage) {
    switch (stage) {
    case GuideTypePlayStage1:
        return "PalyGameNormalMerge";
    case GuideTypePlayStage2:
        return "PalyGameHigherMerge";
    default:
        return "PalyGameEnd";
    }
}

bool playsStage(GuideTypes stage) {
    return stage == GuideTypePlayStage1 || stage == GuideTypePlayStage2;
}

// Takes the field by reference and nulls it, so the partition methods can call it again and again,
// also before the sprite was ever made, without keeping a pointer to a removed node.
void removeNode(engine::Sprite*& node) {
    if (node) node->removeFromParentAndCleanup(true);
    node = nullptr;
}

} // namespace

GuideGamesLayer* GuideGamesLayer::createWithType(GuideTypes stage) {
    return engine::createWith<GuideGamesLayer>(
        [stage](GuideGamesLayer* l) { return l->initWithType(stage); });
}

// The board keeps a pointer to this layer as its delegate. It is cleared here in case something
// else keeps the board alive longer than the layer.
GuideGamesLayer::~GuideGamesLayer() {
    if (board_) board_->setDelegate(nullptr);
}

void GuideGamesLayer::loadResources() {
    // The language is remembered so that unloadResources drops the same sheets that were loaded,
    // even if the current language changes in between.
    language_ = orvantis::OVLanguageHelper::getCurrentLanguage();
    auto* frames = engine::SpriteFrameCache::getInstance();
    GuidePieces::loadGuideSheets(language_);
    frames->addSpriteFramesWithFile(kGoldDigitsSheet);
    frames->addSpriteFramesWithFile(GuidePieces::kGameSheet);
    GuidePieces::loadArmatureFile(GuidePieces::kJewelMakerFile);
}

void GuideGamesLayer::unloadResources() {
    // The shared sheets, the gold digits and the merge effect stay loaded.
    GuidePieces::unloadGuideSheets(language_);
}

bool GuideGamesLayer::initWithType(GuideTypes stage) {
    // The sheets have to be in the frame cache before any sprite is created by frame name further
    // down.
    loadResources();
    if (!engine::Layer::init()) return false;
    stage_ = stage;
    colorLayerPartition();
    setSwallowsTouches(true);
    setTouchEnabled(true);
    // A stage other than the two playable ones gets only the backdrop here: no board, no hints and
    // no event.
    if (playsStage(stage)) playGuideGameMerge(stage);
    return true;
}

// Claims each touch it is offered; together with swallowing, this keeps touches from reaching what
// lies beneath the guide.
bool GuideGamesLayer::onTouchBegan(engine::Touch*, engine::Event*) {
    return true;
}

void GuideGamesLayer::colorLayerPartition() {
    if (backdrop_) backdrop_->removeFromParentAndCleanup(true);
    const engine::Size win = GuidePieces::winSize();
    backdrop_ = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), win.width, win.height);
    if (!backdrop_) return;
    backdrop_->setAnchorPoint({0, 0});
    backdrop_->setPosition(0, 0);
    addChild(backdrop_, kLayout.backdropZ);
}

void GuideGamesLayer::backgroundPartition() {
    removeNode(background_);
    const engine::Size win = GuidePieces::winSize();
    background_ = engine::Sprite::create(kBackgroundFile);
    if (!background_) return;
    background_->setScale(GuidePieces::backgroundScale());
    background_->setAnchorPoint({0.5f, 0.5f});
    background_->setPosition(win.width / 2, win.height / 2);
    addChild(background_, kLayout.backgroundZ);
}

void GuideGamesLayer::releaseBoard() {
    if (!board_) return;
    // The board may be reporting from inside its own merge step: it stays alive until that
    // step returns, and nothing it does afterwards reaches this layer.
    board_->setDelegate(nullptr);
    board_->removeFromParentAndCleanup(true);
    board_ = nullptr;
}

// Builds a stage from nothing, both at the start and when the first stage gives way to the second.
// stage_ and rotated_ are set first because the description, the hand, the taps and the event all
// read them. What the previous stage left is removed before the new pieces go in.
void GuideGamesLayer::playGuideGameMerge(GuideTypes stage) {
    stage_ = stage;
    rotated_ = false;
    removeNode(background_);
    releaseBoard();
    descriptionTextPartition(true);
    backgroundPartition();

    GameData* record = GameData::create();
    if (record) {
        // The record is filled for this stage before the board is made from it. If either step
        // fails, board_ stays null after releaseBoard and the hints still appear without a board.
        record->createForGuide(stage);
        board_ = JewelLayer::createWithData(record);
    }
    if (board_) {
        board_->setDelegate(this);
        board_->updateTileState(stage);
        board_->setAnchorPoint({0, 0});
        board_->setPosition(0, 0);
        addChild(board_.get(), kLayout.boardZ);
        // The lock is held while both sets of jewels are put up and is lifted only after that.
        board_->jewelLayerIsLock();
        board_->showJewels();
        board_->showWaitingJewels();
        board_->jewelLayerIsUnlock();
    }
    handsPartition();
    if (stage == GuideTypePlayStage2) tapsPartition();
    // Sent last, with stage_ already naming the new stage. On the way from stage 1 to stage 2 this
    // follows the "Press" event of the stage just left.
    umengCountForGiude(true);
}

void GuideGamesLayer::descriptionTextPartition(bool visible) {
    removeNode(description_);
    const char* frame = nullptr;
    if (stage_ == GuideTypePlayStage1) frame = kNormalMergeFrame;
    // The second stage has two steps: the higher-merge text until the board is turned to 90
    // degrees, then the normal-merge text, since the player now has to drag as in the first stage.
    if (stage_ == GuideTypePlayStage2) frame = rotated_ ? kNormalMergeFrame : kHigherMergeFrame;
    // Outside the play stages the old text is still removed and none replaces it; playGuideGameEnd
    // later uses the same field for its own text.
    if (!frame) return;
    description_ = engine::Sprite::createWithSpriteFrameName(frame);
    if (!description_) return;
    const engine::Size win = GuidePieces::winSize();
    description_->setAnchorPoint({0.5f, 0.5f});
    description_->setPosition(win.width / 2, win.height - kLayout.descriptionBelowTop.read());
    description_->setVisible(visible);
    addChild(description_, kLayout.descriptionZ);
}

void GuideGamesLayer::handsPartition() {
    // The hand is made afresh on each call, which drops its old endless action and also brings
    // back a hand hidden by jewelLayerEliminateJewelsCanMerged.
    removeNode(hand_);
    hand_ = engine::Sprite::createWithSpriteFrameName(kHandFrame);
    if (!hand_) return;
    const engine::Size win = GuidePieces::winSize();
    const Vec2 start{win.width / 2, win.height / 2 - kLayout.handBelowMiddle.read()};
    const Timings& t = kTimings;
    hand_->setAnchorPoint(kLayout.handAnchor);
    hand_->setPosition(start);
    addChild(hand_, kLayout.handZ);
    // Before the turn the player has to tap, so the hand stays at its start and pulses between 1.3
    // and 1. In the other cases it acts out a drag.
    if (stage_ == GuideTypePlayStage2 && !rotated_) {
        hand_->runAction(engine::RepeatForever::create(
            engine::Sequence::create({engine::ScaleTo::create(t.pressHalf, t.pressScale),
                                      engine::ScaleTo::create(t.pressHalf, 1.0f)})));
        return;
    }
    // For resolution type 8 the hand goes from 486 below the middle to 140 above it, a path of 626
    // in table units.
    const Vec2 end{win.width / 2, win.height / 2 + kLayout.dragAboveMiddle.read()};
    // The hand is hidden before it is placed back at the start, so the jump is not seen. It stays
    // hidden for the 0.2 s return pause, then shows and rests 0.3 s before the next drag.
    hand_->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::MoveTo::create(t.drag, end), engine::DelayTime::create(t.dragPause), engine::Hide::create(),
         engine::Place::create(start), engine::DelayTime::create(t.returnPause), engine::Show::create(),
         engine::DelayTime::create(t.rest)})));
}

void GuideGamesLayer::tapsPartition() {
    // Once the board is turned, the markers are stopped and hidden but not removed. The fields
    // keep pointing at them, so a later call that wants them back can remove the old pair and
    // build a new one.
    if (stage_ != GuideTypePlayStage2 || rotated_) {
        for (engine::Sprite* hint : {tapMarker_, whiteCircle_}) {
            if (!hint) continue;
            hint->stopAllActions();
            hint->setVisible(false);
        }
        return;
    }
    removeNode(tapMarker_);
    removeNode(whiteCircle_);
    const engine::Size win = GuidePieces::winSize();
    const Timings& t = kTimings;
    tapMarker_ = engine::Sprite::createWithSpriteFrameName(kTapFrame);
    if (tapMarker_) {
        const float bob = kLayout.tapBob.read();
        tapMarker_->setAnchorPoint({0.5f, 0.5f});
        tapMarker_->setPosition(win.width / 2, win.height / 2 - kLayout.tapBelowMiddle.read());
        addChild(tapMarker_, kLayout.tapZ);
        // The two moves cancel out, so the marker ends each cycle where it began and does not
        // drift however long it repeats.
        tapMarker_->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::MoveBy::create(t.bob, {0, bob}), engine::DelayTime::create(t.bobPause),
             engine::MoveBy::create(t.bob, {0, -bob})})));
    }
    whiteCircle_ = engine::Sprite::createWithSpriteFrameName(kWhiteCircleFrame);
    if (whiteCircle_) {
        const float scale = kLayout.circleScale;
        whiteCircle_->setAnchorPoint({0.5f, 0.5f});
        whiteCircle_->setPosition(win.width / 2 - kLayout.circleLeftOfCentre.read(),
                                  win.height / 2 - kLayout.circleBelowMiddle.read());
        whiteCircle_->setScale(scale);
        addChild(whiteCircle_, kLayout.tapZ);
        // The ring grows and fades out together, waits unseen, then gets its first scale and full
        // opacity back through two actions of zero length. Without that reset the second cycle
        // would start large and invisible.
        whiteCircle_->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::Spawn::create({engine::ScaleTo::create(t.pulse, resNumber(kLayout.circleGrowth) * scale),
                                    engine::FadeTo::create(t.pulse, 0)}),
             engine::DelayTime::create(t.pulsePause),
             engine::Spawn::create({engine::ScaleTo::create(0, scale), engine::FadeTo::create(0, 255)})})));
    }
}

void GuideGamesLayer::jewelLayerEliminateJewelsCanMerged() {
    // The hand is only hidden, not removed; the next handsPartition call replaces it.
    if (!playsStage(stage_) || !hand_) return;
    hand_->stopAllActions();
    hand_->setVisible(false);
}

void GuideGamesLayer::jewelLayerDidEliminateJewels(EliminatedAttrbute) {
    // After the second merge stage_ is the end, so further merge reports from the board, which
    // stays in place under the shade, do nothing. This also keeps the gift and the closing panel
    // from being repeated by them.
    if (!playsStage(stage_)) return;
    // The stage that is left reports its completion before the next one shows.
    umengCountForGiude(false);
    if (stage_ == GuideTypePlayStage1) {
        playGuideGameMerge(GuideTypePlayStage2);
    } else {
        // Set before the panel is built, because the event sent at the end of playGuideGameEnd
        // takes its name from stage_.
        stage_ = GuideTypePlayEnd;
        playGuideGameEnd();
    }
}

void GuideGamesLayer::jewelLayerRotationDone() {
    if (stage_ != GuideTypePlayStage2 || !board_) return;
    // Set before the three calls below, which all read it. Any angle other than 90 counts as not
    // turned, so turning the board further brings the tap hints and the first text back.
    rotated_ = board_->getCurAngle() == 90;
    handsPartition();
    descriptionTextPartition(true);
    tapsPartition();
}

void GuideGamesLayer::playGuideGameEnd() {
    // The hand has the same depth as the shade, so it is hidden here instead of being left to the
    // shade to cover.
    if (hand_) hand_->setVisible(false);
    removeNode(description_);
    const engine::Size win = GuidePieces::winSize();
    const float w = win.width;
    const float h = win.height;

    if (auto* shade = engine::LayerColor::create(engine::Color4B(0, 0, 0, kLayout.endShadeOpacity), w, h)) {
        shade->setAnchorPoint({0, 0});
        shade->setPosition(0, 0);
        addChild(shade, kLayout.shadeZ);
    }
    if (engine::Sprite* plate = engine::Sprite::createWithSpriteFrameName(kTitlePlateFrame)) {
        plate->setAnchorPoint({0.5f, 1.0f});
        plate->setPosition(w / 2, h - kLayout.plateBelowTop.read());
        addChild(plate, kLayout.plateZ);
        if (engine::Sprite* title = engine::Sprite::createWithSpriteFrameName(kTitleFrame)) {
            const engine::Size size = plate->getContentSize();
            title->setAnchorPoint({0.5f, 0.5f});
            title->setPosition(size.width / 2, size.height - kLayout.titleBelowPlateTop.read());
            plate->addChild(title, kLayout.titleZ);
        }
    }

    GameUser* user = GuidePieces::gameUser();
    // A missing user counts as paid, which skips the gift and lets the block below use `user`
    // without another check.
    const bool paidBefore = !user || user->getDidSendGoldNewUser();
    description_ = engine::Sprite::createWithSpriteFrameName(kEndTextFrame);
    if (description_) {
        // When the reward row is shown the text sits higher to make room for it: for type 8 it is
        // 660 below the top instead of 691, with the row at 782.
        const Length& below = paidBefore ? kLayout.endTextBelowTopPaid : kLayout.endTextBelowTop;
        description_->setAnchorPoint({0.5f, 0.5f});
        description_->setPosition(w / 2, h - below.read());
        addChild(description_, kLayout.endTextZ);
    }
    if (!paidBefore) {
        // The row only shows the gift. The payment below does not depend on it and goes ahead even
        // when a piece of the row could not be created.
        addRewardRow(kLayout.rewardBelowTop.read());
        // The gift is paid once per player, with the flag that keeps it from a second run.
        user->addGoldNumber(kGift);
        user->setDidSendGoldNewUser(true);
        orvantis::OVUmengHelper::goldExpendEvent(orvantis::kGoldExpendHowToPlayReward, kGift);
    }

    menu_ = engine::Menu::create();
    if (menu_) {
        menu_->setPosition(0, 0);
        addChild(menu_, kLayout.menuZ);
        engine::Sprite* normal = engine::Sprite::createWithSpriteFrameName(kPlayButtonFrame);
        // The pressed look needs a sprite of its own, as its tint and scale must not change the
        // normal one.
        engine::Sprite* selected = engine::Sprite::createWithSpriteFrameName(kPlayButtonFrame);
        if (selected) {
            selected->setColor(orvantis::LayerAlertBase::kPressedTint);
            selected->setScale(orvantis::LayerAlertBase::kPressedScale);
        }
        auto* play = orvantis::OVMenuItemSprite::createWithNormal(
            normal, selected, this, &GuideGamesLayer::playGameButtonAction, true);
        if (play) {
            play->setAnchorPoint({0.5f, 0.5f});
            play->setPosition(w / 2, h - kLayout.playBelowTop.read());
            menu_->addChild(play, kLayout.buttonZ);
            if (engine::Sprite* caption = engine::Sprite::createWithSpriteFrameName(kPlayCaptionFrame)) {
                caption->setAnchorPoint({0.5f, 0.5f});
                // A child's position counts from its parent's lower left corner, so half the
                // button's size is its centre.
                caption->setPosition(play->getContentSize().width / 2, play->getContentSize().height / 2);
                play->addChild(caption, kLayout.captionZ);
            }
        }
    }
    umengCountForGiude(true);
}

// Lays out the word, the amount and the coin from left to right in one node, so that the row can
// be centred as a whole whatever the width of the translated word.
void GuideGamesLayer::addRewardRow(float rowBelowTop) {
    engine::Node* row = engine::Node::create();
    engine::Sprite* word = GuidePieces::languagePicture(kRewardPrefix);
    auto* amount = orvantis::OVLabelSpriteFrame::create(engine::formatString("%d", kGift).c_str(),
                                                        kGoldDigits, kGoldDigitsTexture);
    engine::Sprite* coin = engine::Sprite::createWithSpriteFrameName(kGoldFrame);
    // All or nothing: if one piece is missing, no row is added and rewardRow_ keeps its value.
    if (!row || !word || !amount || !coin) return;
    amount->setCharacterOffset({resNumber(kGoldCharacterOffset), amount->getCharacterOffset().y});
    const float gap = kLayout.rewardGap.read();
    const engine::Size wordSize = word->getContentSize();
    const engine::Size amountSize = amount->getContentSize();
    const engine::Size coinSize = coin->getContentSize();
    const float height = std::max(coinSize.height, amountSize.height);
    // Lets a fade applied to the row reach its three parts.
    row->setCascadeOpacityEnabled(true);
    // With a word of 100, an amount of 60, a coin of 40 and a gap of 10 the width is 220: the word
    // starts at 0, the amount at 110 and the coin at 180, ending at 220.
    row->setContentSize({coinSize.width + 2 * gap + wordSize.width + amountSize.width, height});
    const float amountX = wordSize.width + gap;
    const struct {
        engine::Node* node;
        float x;
    } parts[] = {{word, 0}, {amount, amountX}, {coin, amountX + amountSize.width + gap}};
    for (const auto& part : parts) {
        part.node->setAnchorPoint({0, 0.5f});
        part.node->setPosition(part.x, height / 2);
        row->addChild(part.node);
    }
    const engine::Size win = GuidePieces::winSize();
    row->setAnchorPoint({0.5f, 0.5f});
    row->setPosition(win.width / 2, win.height - rowBelowTop);
    addChild(row, kLayout.rewardZ);
    rewardRow_ = row;
}

void GuideGamesLayer::umengCountForGiude(bool display) {
    GameUser* user = GuidePieces::gameUser();
    // Only a player's first run is counted; once the play button has set the flag, replays send
    // nothing.
    if (!user || user->getDidGuidePalyGame()) return;
    // The name joins the stage word and the action, for example "PalyGameEnd_Display". It uses the
    // current stage_, so a "Press" must be sent before stage_ moves on.
    GuidePieces::sendEvent(kGuideEvent, kGuideEvent,
                           engine::formatString("%s_%s", stageWord(stage_), display ? "Display" : "Press"));
}

void GuideGamesLayer::playGameButtonAction(engine::EngineObject*) {
    if (GameSound* sound = GameSound::sharedGameSound()) sound->playEffect(SoundEffectButton, false);
    GameUser* user = GuidePieces::gameUser();
    // On a replay, or without a user, there is no first game to start, so the layer just closes
    // and the delegate is not told.
    if (!user || user->getDidGuidePalyGame()) {
        dismiss();
        return;
    }
    // Must come before the flag is set on the next line, because umengCountForGiude sends nothing
    // once that flag is true.
    umengCountForGiude(false);
    user->setDidGuidePalyGame(true);
    if (delegate_) delegate_->guideGamesLayerPlayGameButtonAction();
    // The layer stays where it is: the home screen replaces the scene.
    unloadResources();
}

void GuideGamesLayer::dismiss() {
    // Cleared first so that nothing can be reported to the delegate while the layer is being taken
    // down.
    delegate_ = nullptr;
    if (stage_ == GuideTypePlayEnd) unloadResources();
    // The parent lets go here; the layer lives until the end of the frame.
    retain();
    autorelease();
    removeFromParentAndCleanup(true);
}
