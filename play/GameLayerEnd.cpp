// The end of a game in the play scene: the full board, the continue alert, the end bonus of the
// largest jewels, the game-over panel and its answers, the pause dialog's answers, replay and home.
#include "engine/actions/ActionEase.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/EngineString.h"
#include "engine/core/Director.h"
#include "engine/core/TransitionFade.h"
#include "engine/nodes/Armature.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "guides/GuideLayer.h"
#include "home/dialogs/RateUsLayer.h"
#include "kit/bridge/OVAdController.h"
#include "kit/bridge/OVGameCommon.h"
#include "kit/foundation/OVLanguageHelper.h"
#include "kit/foundation/OVResValue.h"
#include "kit/interface/OVLabelSpriteFrame.h"
#include "model/DataSource.h"
#include "model/GameUser.h"
#include "play/AlertLayer.h"
#include "play/GameLayer.h"
#include "play/GameLayerLayout.h"
#include "play/GameoverLayer.h"
#include "play/HomeSceneMaker.h"
#include "rewards/RewardPieces.h"

using engine::Size;
using engine::Vec2;
using orvantis::resNumber;
using orvantis::resPoint;

namespace {

// Lengths from this table pass through resNumber or resPoint before they place anything, while
// times and opacities are used as they stand.
constexpr const GameLayerLayout& L = kGameLayerLayout;

constexpr const char* kBonusArmature = "DiamondBonus";
constexpr const char* kBonusCaption = "TopInforLayer/lastBonus";
constexpr const char* kBonusDigits = "GameLayer/number/scoreSM";
constexpr const char* kBonusTexture = "GameLayer/GameLayer.pvr.ccz";

// The bonus animation and its caption stand above the shade and stay bright, while the score
// labels lie below it. The timing allows for that: the shade begins to fade out at 0.5 + 1.65 =
// 2.15 s, and the scores are asked for at 2.2 s.
enum ZOrder : int {
    kBonusScoreZ = 4,
    kShadeZ = 19,
    kBonusArmatureZ = 20,
    kBonusCaptionZ = 21,
};

} // namespace

// ---- the full board ----

void GameLayer::jewelLayerGameover() {
    if (!game_) return;
    game_->setIsGameOver(true);
    const bool video = orvantis::OVAdController::isVideoAdAvailable();
    GameUser* u = user();
    // showGameoverLayer raises this count, so the continue alert first appears in a game that ends
    // after an earlier one has reached the panel. A missing user takes the same short way.
    if (!u || u->getPlayGameCountForProp() < 1) {
        // The very first game goes straight to its end.
        stopGiftBoxSilently();
        lastBonusOfMaxJewels();
        return;
    }
    // Continuing for gold is offered here in every case; the video way needs an ad ready now and
    // getPlayOnOfVideo still false, and the last way needs getPlayOnOfVIP still false.
    showAlertLayer(video && !game_->getPlayOnOfVideo(), true, !game_->getPlayOnOfVIP());
}

// The tag doubles as the "already open" test: a second report of a full board finds the alert and
// leaves before locking the board again. The scene is the alert's delegate, so the answers come
// back through the two alertLayer methods below.
void GameLayer::showAlertLayer(bool video, bool gold, bool free) {
    if (getChildByTag(kAlertTag)) return;
    if (board_) board_->jewelLayerIsLock();
    AlertLayer* alert = AlertLayer::createWithGame(game_.get(), video, gold, free);
    if (!alert) return;
    alert->setAnchorPoint({0, 0});
    alert->setPosition(0, 0);
    alert->setDelegate(this);
    alert->setTag(kAlertTag);
    addChild(alert, kAlertZ);
}

void GameLayer::alertLayerCloseMenuItemAction() {
    auto* alert = engine::objectCast<AlertLayer>(getChildByTag(kAlertTag));
    // Declining twice (a stray second report) must not run the end bonus twice.
    if (!alert || alert->getIsDismissing()) return;
    // The bonus waits 0.3 s so that the alert can leave first. During that wait getIsDismissing is
    // what turns a second tap away.
    alert->dismiss(true);
    runAfter(L.declineDelay, [this] { lastBonusOfMaxJewels(); });
}

void GameLayer::alertLayerContinueMenuItmeAction(bool animated) {
    if (auto* alert = engine::objectCast<AlertLayer>(getChildByTag(kAlertTag))) alert->dismiss(animated);
    continueGame();
}

// Continues in two steps: the gold label and the game's own flag change at once, the board resumes
// 0.6 s later through continueGameAction. The label is refreshed first because the player may just
// have paid.
void GameLayer::continueGame() {
    if (topBar_) topBar_->updateGoldLabel();
    if (game_) game_->setIsGameOver(false);
    runAfter(L.continueDelay, [this] { continueGameAction(); });
}

void GameLayer::continueGameAction() {
    if (board_) board_->continueGame();
}

// ---- the end bonus ----

void GameLayer::lastBonusOfMaxJewels() {
    // With no board or no bonus due, the panel opens at once. Otherwise this method only starts
    // the show, and the panel has to wait for jewelLayerLastBonusActionDone.
    if (!board_ || !board_->checkLastBonus()) {
        showGameoverLayer();
        return;
    }
    const Size win = engine::Director::getInstance()->getWinSize();
    if (engine::LayerColor* shade =
            engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), win.width, win.height)) {
        shade->setPosition(0, 0);
        addChild(shade, kShadeZ);
        // The shade starts fully clear, darkens to 160, holds, and removes itself after 0.5 + 1.65
        // + 0.51 = 2.66 s, the same length as diamondBonusLife, so it goes together with the
        // armature. The opacity is narrowed to eight bits, so the table's value must stay within 0
        // to 255.
        shade->runAction(engine::Sequence::create(
            {engine::FadeTo::create(L.shadeIn, static_cast<std::uint8_t>(L.shadeOpacity)),
             engine::DelayTime::create(L.shadeHold), engine::FadeTo::create(L.shadeOut, 0),
             engine::RemoveSelf::create()}));
    }
    const Vec2 centre = cellCentre(2, 2);
    if (engine::Armature* bonus = engine::Armature::create(kBonusArmature)) {
        bonus->setAnchorPoint({0.5f, 0.5f});
        bonus->setPosition(centre);
        addChild(bonus, kBonusArmatureZ);
        if (bonus->getAnimation()) bonus->getAnimation()->play(kBonusArmature, -1, 0);
        // The reference keeps the armature alive until the delayed call, so stopParticale gets a
        // valid node even if something else has taken it off the scene by then.
        engine::Ref<engine::Node> keep(bonus);
        runAfter(L.diamondBonusLife, [this, keep] { stopParticale(keep.get()); });
    }
    if (engine::Sprite* caption = RewardPieces::captionSprite(kBonusCaption)) {
        caption->setScale(0);
        caption->setAnchorPoint({0.5f, 0.5f});
        // The caption hangs below the centre of cell (2, 2); the Chinese one needs a smaller drop,
        // 10 instead of 27.
        caption->setPosition(centre.x,
                             centre.y - resNumber(chineseLanguage() ? L.captionDropChinese : L.captionDrop));
        addChild(caption, kBonusCaptionZ);
        // It pops up from nothing in two steps, first to 0.2 and then to full size, and is gone
        // after 0.33 + 0.33 + 1 + 0.17 = 1.83 s, ahead of the scores at 2.2 s.
        caption->runAction(engine::Sequence::create(
            {engine::ScaleTo::create(L.captionGrow, L.captionFirstScale),
             engine::ScaleTo::create(L.captionGrow, 1.0f), engine::DelayTime::create(L.captionHold),
             engine::Spawn::create(
                 {engine::ScaleTo::create(L.captionOut, 0), engine::FadeTo::create(L.captionOut, 0)}),
             engine::RemoveSelf::create()}));
    }
    playEffect(SoundEffectTaskRewards);
    runAfter(L.bonusScoreDelay, [this] { showLastBonusScore(); });
}

void GameLayer::showLastBonusScore() {
    if (board_) board_->showLastBonus();
}

void GameLayer::stopParticale(engine::Node* armature) {
    if (armature) armature->removeFromParent();
}

// Books one piece of the end bonus. The score is added as it comes, without the combo multiplier
// that jewelLayerDidEliminateJewels applies, and it must be added before updateHighScore, which
// compares the game's total with the record.
void GameLayer::jewelLayerLastBonusOfMaxJewels(EliminatedAttrbute a) {
    if (game_) game_->addScore(a.score);
    if (topBar_) topBar_->updateScoreLabel(true);
    updateHighScore();
    auto* label = orvantis::OVLabelSpriteFrame::create(engine::formatString("A%d", a.score).c_str(),
                                                       kBonusDigits, kBonusTexture);
    if (label) {
        label->setPosition(cellCentre(a.posX, a.posY));
        label->setCharacterOffset(resPoint(L.popupDigitsOffset));
        label->setScale(L.popupScale);
        addChild(label, kBonusScoreZ);
        const float rise = resNumber(L.bonusRise);
        // The label springs up by the full rise while growing from 0.4 to 1, dims to 230, then
        // sinks by 0.7 of the rise as it fades. With a rise of 170 it sinks 119 and vanishes 51
        // above its cell.
        label->runAction(engine::Sequence::create(
            {engine::EaseElasticOut::create(
                 engine::Spawn::create({engine::MoveBy::create(L.bonusRiseSeconds, {0, rise}),
                                        engine::ScaleTo::create(L.bonusRiseSeconds, 1.0f)}),
                 L.bonusElasticPeriod),
             engine::CallFuncN::create(
                 [](engine::Node* node) { node->setOpacity(static_cast<std::uint8_t>(L.bonusOpacity)); }),
             engine::EaseSineIn::create(engine::Spawn::create(
                 {engine::FadeTo::create(L.bonusFallSeconds, 0),
                  engine::MoveBy::create(L.bonusFallSeconds, {0, -L.bonusFall * rise})})),
             engine::RemoveSelf::create()}));
    }
    playEffect(SoundEffectGetScore);
}

// Closes the bonus and opens the panel. gameLayerGameOverAction comes here too; if both arrive,
// the panel's tag keeps the second from counting the game again.
void GameLayer::jewelLayerLastBonusActionDone() {
    stopGiftBoxSilently();
    showGameoverLayer();
}

void GameLayer::gameLayerGameOverAction() {
    jewelLayerLastBonusActionDone();
}

// ---- the game-over panel ----

void GameLayer::showGameoverLayer() {
    // This test must stay ahead of the bookkeeping below, or a repeated call would save the record
    // and raise the counts twice for one game.
    if (getChildByTag(kGameoverTag)) return;
    GameUser* u = user();
    if (u) {
        if (game_) u->saveHistoryRecordData();
        if (u->getNewUserReports()) u->getNewUserReports()->reportOnFinishCount();
        // This count stops growing once the player has rated, while the count for props goes on
        // with each finished game.
        if (!u->getDidRateUs()) u->addPlayGameCount(1);
        u->addPlayGameCountForProp(1);
    }
    // Read after the increase above: an unrated player who starts at 0 has 1 at the end of the
    // first game and gets no offer, then 2 at the end of the second and gets one if an ad is
    // ready.
    const bool offer = u && u->getPlayGameCount() >= 2 && orvantis::OVAdController::isVideoAdAvailable();
    GameoverLayer* panel = GameoverLayer::create(game_.get(), offer);
    if (!panel) return;
    panel->setDelegate(this);
    panel->setAnchorPoint({0, 0});
    panel->setPosition(0, 0);
    addChild(panel, kGameoverZ, kGameoverTag);
}

// A player who already gave the highest rating goes straight to the rating page; others get the
// in-game dialog first.
void GameLayer::gameOverLayerRateButtonAction() {
    GameUser* u = user();
    if (u && u->getDidRateHighestStar())
        orvantis::OVGameCommon::openRateUrl();
    else
        showRateLayer();
}

// Nothing is saved or counted here, because showGameoverLayer did both when the panel opened. The
// board is locked so that it takes no moves while the scene fades.
void GameLayer::gameOverLayerReplayButtonAction() {
    if (board_) board_->jewelLayerIsLock();
    replayGameAction();
}

void GameLayer::gameOverLayerDidWatchVideoAction() {
    if (topBar_) topBar_->updateGoldLabel();
}

void GameLayer::gameOverLayerLevelHelpAction() {
    showLevelHelpLayer();
}

void GameLayer::gameOverLayerBackHomeAction() {
    goHome();
}

void GameLayer::backToMainMenuLayer() {
    goHome();
}

void GameLayer::saveUserHistoryRecord() {
    if (GameUser* u = user(); u && game_) u->saveHistoryRecordData();
}

// ---- the pause dialog ----

void GameLayer::pauseLayerHomeButtonAction() {
    // The unfinished game stays the player's current game.
    goHome();
}

void GameLayer::pauseLayerReplayButtonAction() {
    if (board_) board_->jewelLayerIsLock();
    // The game is left without the game-over panel, so its finish is counted and saved here, and
    // before replayGameAction makes a new game the current one.
    if (GameUser* u = user()) {
        if (!u->getDidRateUs()) u->addPlayGameCount(1);
        if (u->getNewUserReports()) u->getNewUserReports()->reportOnFinishCount();
        if (game_) u->saveHistoryRecordData();
    }
    replayGameAction();
}

// ---- leaving ----

void GameLayer::goHome() {
    unloadResources();
    engine::Scene* home = HomeSceneMaker::createHomeScene();
    if (!home) return;
    if (auto* fade = engine::TransitionFade::create(kHomeFade, home))
        engine::Director::getInstance()->replaceScene(fade);
}

// Starts afresh by building a new game and a whole new scene around it; nothing in this layer is
// reset. Unlike goHome it leaves the resources loaded, since the next scene is a GameLayer as
// well.
void GameLayer::replayGameAction() {
    stopGiftBoxSilently();
    GameData* next = GameData::create();
    if (!next) return;
    // The new game becomes the user's current one before its layer is built, so code that asks the
    // user for the game during that set-up finds the new one.
    if (GameUser* u = user()) u->setCurrentGame(next);
    engine::Scene* scene = engine::Scene::create();
    GameLayer* layer = createWithGame(next);
    if (!scene || !layer) return;
    scene->addChild(layer);
    if (auto* fade = engine::TransitionFade::create(kReplayFade, scene))
        engine::Director::getInstance()->replaceScene(fade);
}

void GameLayer::showRateLayer() {
    if (getChildByTag(kRateTag)) return;
    RateUsLayer* rate = RateUsLayer::create(engine::EngineString::create(RateUsLayer::kFromGameLayer));
    if (!rate) return;
    rate->setFromGameLayer(true);
    rate->setTag(kRateTag);
    rate->showInNode(this, kRateZ, true);
}

void GameLayer::showLevelHelpLayer() {
    if (getChildByTag(kLevelHelpTag)) return;
    GuideLayer* help = GuideLayer::create(GuideTypeLevel);
    if (!help) return;
    help->setTag(kLevelHelpTag);
    help->showInNode(this, kLevelHelpZ, true);
    // The origin is set before levelLayerUmengCont runs, so the call can tell this opening from
    // others.
    help->setFromString(engine::EngineString::create("FromGameOver"));
    help->levelLayerUmengCont();
}
