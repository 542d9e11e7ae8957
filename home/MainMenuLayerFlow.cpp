// The home screen's life on the stage: music and observers on entering, the one
// automatic dialog once it has appeared, what its dialogs call back, the back
// key and the road into a game.
#include "engine/base/NotificationCenter.h"
#include "engine/core/Director.h"
#include "engine/core/TransitionFade.h"
#include "guides/GuideGamesLayer.h"
#include "guides/GuideLayer.h"
#include "guides/GuideToolsBoxLayer.h"
#include "home/MainMenuLayer.h"
#include "home/dialogs/GDPRLayer.h"
#include "home/dialogs/LanguageLayer.h"
#include "home/dialogs/RateUsLayer.h"
#include "home/dialogs/SettingLayer.h"
#include "kit/bridge/OVAdController.h"
#include "kit/bridge/OVGameCommon.h"
#include "model/DataSource.h"
#include "model/GameSound.h"
#include "play/GameLayer.h"
#include "rewards/DailyBonusLayer.h"
#include "rewards/LuckySpinLayer.h"

namespace {

// Handed to the level help by showLevelHelpLayer, to name the home screen as the place it was
// opened from.
constexpr const char* kLevelHelpSource = "FromMainMenu";

DataSource* dataSource() {
    return DataSource::sharedDataSource();
}

// Null when there is no data source. The callers below test the result, so the screen can still be
// entered without the player's data.
GameUser* gameUser() {
    DataSource* source = dataSource();
    return source ? source->getGameUser() : nullptr;
}

void clickSound() {
    GameSound::sharedGameSound()->playEffect(SoundEffectButton, false);
}

} // namespace

// The tag is what marks a dialog as open. The show methods ask here before creating one and set
// the tag on what they create, so a second call while the dialog is up changes nothing.
// keyBackClicked finds the dialog to close in the same way, so a dialog added without its tag
// would be missed by both.
template <class T> T* MainMenuLayer::openDialog(int tag) const {
    return engine::objectCast<T>(getChildByTag(tag));
}

void MainMenuLayer::onEnter() {
    OVAdLayer::onEnter();
    GameSound::sharedGameSound()->fadeToBackground(SoundBackgroundMain, kMusicVolume);
    if (GameUser* user = gameUser(); user && user->getNewUserReports())
        user->getNewUserReports()->reportOnHomeLayer();
    auto* centre = engine::NotificationCenter::getInstance();
    // Registered on each enter and dropped on each exit, so coming back to this layer does not
    // leave two registrations that would each run the handler.
    centre->addObserver(this, &MainMenuLayer::dailyBonusCollected, kNotificationDidCollectDailyBonus);
    centre->addObserver(this, &MainMenuLayer::goldNumberChanged, kNotificationGoldNumChanged);
}

void MainMenuLayer::onExit() {
    // The base removes every observer of the layer, these two included.
    OVAdLayer::onExit();
}

// Picks at most one dialog, in the order consent, daily bonus, lucky spin. Each case returns, so a
// player who has not accepted the policy and also has a bonus waiting sees just the consent. The
// bonus gets its turn when this method runs again.
void MainMenuLayer::onEnterTransitionDidFinish() {
    OVAdLayer::onEnterTransitionDidFinish();
    // Done before the checks on the player's data below, which may return early, so the level
    // display is refreshed in either case.
    if (levelNode_) levelNode_->updateMainLevel();

    DataSource* source = dataSource();
    GameUser* user = gameUser();
    AppInfo* info = source ? source->getAppInfo() : nullptr;
    if (!user || !info) return;
    // Outside consent-law countries the consent is recorded at once.
    if (!orvantis::OVGameCommon::isGDPRCountry()) user->setDidPrivacyPolicyAccept(true);

    // The very first launch shows at most the consent.
    if (info->getIsFirstLaunch()) {
        // Cleared whether or not the consent has to be shown, so this branch is taken once. With
        // the consent already recorded, the first launch opens nothing here, and the bonus and the
        // wheel wait for a later entrance.
        info->setIsFirstLaunch(false);
        if (!user->getDidPrivacyPolicyAccept()) showGDPRLayer();
        return;
    }
    // Comes back on each entrance until the policy is accepted, and holds back the bonus and the
    // wheel until then.
    if (!user->getDidPrivacyPolicyAccept()) {
        showGDPRLayer();
        return;
    }
    if (user->canCollectDailyBonus()) {
        showDailyBonusLayer();
        return;
    }
    // The wheel opens by itself when it is enabled, a video ad is ready and it has not yet done
    // so. If no ad is ready the flag stays up, so a later entrance can still open it.
    if (user->checkLuckySpinEnable() && orvantis::OVAdController::isVideoAdAvailable() &&
        user->getAutoDisplayLuckSpin()) {
        showLuckySpinLayer();
        // Not stored: the wheel opens by itself at most once per run.
        user->setAutoDisplayLuckSpin(false);
    }
}

void MainMenuLayer::showGDPRLayer() {
    if (openDialog<GDPRLayer>(kGDPRTag)) return;
    if (GDPRLayer* dialog = GDPRLayer::create()) {
        dialog->setTag(kGDPRTag);
        dialog->showInNode(this, kGDPRZ, true);
    }
}

void MainMenuLayer::showDailyBonusLayer() {
    if (openDialog<DailyBonusLayer>(kDailyBonusTag)) return;
    if (DailyBonusLayer* dialog = DailyBonusLayer::create()) {
        dialog->setTag(kDailyBonusTag);
        dialog->showInNode(this, kDailyBonusZ, true);
    }
}

void MainMenuLayer::showLuckySpinLayer() {
    if (openDialog<LuckySpinLayer>(kLuckySpinTag)) return;
    if (LuckySpinLayer* dialog = LuckySpinLayer::create()) {
        dialog->setTag(kLuckySpinTag);
        dialog->showInNode(this, kLuckySpinZ, true);
    }
}

void MainMenuLayer::showRateUsLayer() {
    if (openDialog<RateUsLayer>(kRateUsTag)) return;
    if (RateUsLayer* dialog = RateUsLayer::create(RateUsLayer::kFromMainMenu)) {
        dialog->setTag(kRateUsTag);
        dialog->showInNode(this, kRateUsZ, true);
    }
}

// The caller chooses the side the settings come in from. languageLayerDismiss passes the left
// type, the counterpart of the right type the language dialog was opened with.
void MainMenuLayer::showSettingLayer(int animationType) {
    if (openDialog<SettingLayer>(kSettingTag)) return;
    if (SettingLayer* dialog = SettingLayer::create()) {
        // Connected before the dialog is shown, so its buttons can reach the settingLayer...
        // methods below from the start.
        dialog->setDelegate(this);
        dialog->setTag(kSettingTag);
        dialog->setAnimationType(static_cast<orvantis::AlertAnimationType>(animationType));
        dialog->showInNode(this, kSettingZ, true);
    }
}

// The road into a game.

void MainMenuLayer::playButtonAction(engine::EngineObject*) {
    // A player who has not yet been through the guide gets it first. A missing user counts as such
    // a player. guideGamesLayerPlayGameButtonAction sets the flag that makes later taps go
    // straight to the game.
    clickSound();
    GameUser* user = gameUser();
    if (user && user->getDidGuidePalyGame())
        goingToGameScene();
    else
        showGuideGamelayer();
}

// Serves the play button and the settings' how-to-play button alike. From either one, the guide's
// own play button leads into a game through the delegate.
void MainMenuLayer::showGuideGamelayer() {
    if (openDialog<GuideGamesLayer>(kGuideGamesTag)) return;
    GuideGamesLayer* guide = GuideGamesLayer::createWithType(GuideTypePlayStage1);
    if (!guide) return;
    guide->setAnchorPoint({0, 0});
    guide->setPosition(0, 0);
    guide->setDelegate(this);
    guide->setTag(kGuideGamesTag);
    addChild(guide, kGuideGamesZ);
}

void MainMenuLayer::guideGamesLayerPlayGameButtonAction() {
    if (GameUser* user = gameUser()) user->setDidGuidePalyGame(true);
    goingToGameScene();
}

void MainMenuLayer::goingToGameScene() {
    if (isLeavingScene_) return;
    // Raised before any other work, so a second tap during the fade neither unloads the resources
    // again nor builds a second game scene. keyBackClicked and the level help read the same flag.
    isLeavingScene_ = true;
    unloadResources();
    GameUser* user = gameUser();
    if (!user) return;
    // A full board is never resumed; an unfinished game goes on as it was saved.
    GameData* game = user->getCurrentGame();
    if (!game || game->checkGameOver()) {
        game = GameData::create();
        user->setCurrentGame(game);
    }
    // Raises the high level and never lowers it. With a high level of 4 and a current level of 6
    // it becomes 6; with 8 and 6 it stays 8.
    if (user->getHighLevel() < user->getCurrentLevel())
        user->setHighLevel(static_cast<unsigned>(user->getCurrentLevel()));
    if (engine::Scene* play = GameLayer::sceneWithGame(game))
        engine::Director::getInstance()->replaceScene(
            engine::TransitionFade::create(kSceneFadeDuration, play));
}

// What the dialogs call back.

void MainMenuLayer::settingLayerLanguageButtonAction() {
    if (openDialog<LanguageLayer>(kLanguageTag)) return;
    if (LanguageLayer* dialog = LanguageLayer::create()) {
        dialog->setDelegate(this);
        dialog->setTag(kLanguageTag);
        dialog->setAnimationType(orvantis::kAlertAnimationTypeRight);
        dialog->showInNode(this, kLanguageZ, true);
    }
}

void MainMenuLayer::languageLayerDismiss() {
    // The settings come back, built anew in the chosen language.
    showSettingLayer(orvantis::kAlertAnimationTypeLeft);
}

void MainMenuLayer::settingLayerGuideToolsButtonAction() {
    if (openDialog<GuideToolsBoxLayer>(kGuideToolsTag)) return;
    if (GuideToolsBoxLayer* dialog = GuideToolsBoxLayer::create()) {
        dialog->setTag(kGuideToolsTag);
        dialog->showInNode(this, kGuideToolsZ, true);
    }
}

void MainMenuLayer::settingLayerHowToPlayButtonAction() {
    showGuideGamelayer();
}

void MainMenuLayer::LevelProgressHelpButtonAction() {
    // During the fade to the game the help would open on a screen that is already going away.
    if (isLeavingScene_) return;
    showLevelHelpLayer();
}

void MainMenuLayer::showLevelHelpLayer() {
    if (openDialog<GuideLayer>(kLevelHelpTag)) return;
    GuideLayer* dialog = GuideLayer::create(GuideTypeLevel);
    if (!dialog) return;
    dialog->setTag(kLevelHelpTag);
    dialog->showInNode(this, kLevelHelpZ, true);
    dialog->setFromString(engine::EngineString::create(kLevelHelpSource));
    dialog->levelLayerUmengCont();
}

// The back key closes the first open dialog in this order, not by z-order.

void MainMenuLayer::keyBackClicked() {
    if (isSceneShowing_ || isLeavingScene_) return;
    // The guide and the consent below take the key without closing. The press ends here, so it can
    // neither skip them nor reach a dialog behind them nor quit.
    if (openDialog<GuideGamesLayer>(kGuideGamesTag)) return;
    if (openDialog<GDPRLayer>(kGDPRTag)) return;
    if (DailyBonusLayer* bonus = openDialog<DailyBonusLayer>(kDailyBonusTag)) {
        // While the bonus is being collected the press is swallowed, not passed on to the next
        // dialog in the list.
        if (!bonus->getCollectingBonus()) bonus->dismissAction();
        return;
    }
    if (GuideLayer* help = openDialog<GuideLayer>(kLevelHelpTag)) {
        help->dismiss(true);
        return;
    }
    if (GuideToolsBoxLayer* tools = openDialog<GuideToolsBoxLayer>(kGuideToolsTag)) {
        tools->dismiss(true);
        return;
    }
    if (RateUsLayer* rate = openDialog<RateUsLayer>(kRateUsTag)) {
        rate->dismissAction(false);
        return;
    }
    if (LanguageLayer* language = openDialog<LanguageLayer>(kLanguageTag)) {
        language->keyBackAction();
        return;
    }
    if (SettingLayer* settings = openDialog<SettingLayer>(kSettingTag)) {
        settings->closeDismiss();
        return;
    }
    if (LuckySpinLayer* wheel = openDialog<LuckySpinLayer>(kLuckySpinTag)) {
        wheel->dismiss(true);
        return;
    }
    // Nothing open: save, then leave. A failed save is reported by the archive and does not stop the exit.
    DataSource::saveDataSource();
    orvantis::OVGameCommon::gameExit();
}
