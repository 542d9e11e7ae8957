// The dialogs of the record holder, the rating and the settings, driven through
// their states on the real assets, in every language: the icon chooser with
// each icon picked; the name entry after a new best record, typed into, with
// the chooser opened from it; the rating dialog's star, store, feedback and
// thanks steps; the settings with every switch both ways, the language chooser
// with a row pressed and a language changed, the privacy consent.
#include "engine/base/NotificationCenter.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "home/dialogs/ChooseIconLayer.h"
#include "home/dialogs/GDPRLayer.h"
#include "home/dialogs/IconSprite.h"
#include "home/dialogs/LanguageLayer.h"
#include "home/dialogs/RateUsLayer.h"
#include "home/dialogs/SettingLayer.h"
#include "home/dialogs/UserNameLayer.h"
#include "model/DataSource.h"
#include "model/GameData.h"
#include "model/GameUser.h"
#include "tests/home/dialogs/support/HomeDialogsStage.h"
#include "tests/home/dialogs/support/SettingsHomeDouble.h"
#include "tests/inventory/InventoryScenes.h"
#include "tests/inventory/support/ScreenDriving.h"
#include "tests/inventory/support/ScreenHost.h"

namespace inventorytest {

namespace {

GameUser* user() {
    return DataSource::sharedDataSource()->getGameUser();
}

engine::Node* itemOf(engine::EngineDictionary* items, int key) {
    return items ? items->objectForKeyAs<engine::Node>(key) : nullptr;
}

void tap(Run& run, engine::Node* node) {
    if (node && node->isVisible()) run.stage.tap(node);
}

// The hosts load the shared sheets these dialogs draw from: the home screen its own and the common
// sheet, the game-over panel its own (the name entry writes the best score with its digits).
void loadHostSheets() {
    auto* frames = engine::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile("MainMenu/CommonResources.plist");
    frames->addSpriteFramesWithFile("MainMenu/MainMenuLayer.plist");
    frames->addSpriteFramesWithFile("GameLayer/GameoverLayer.plist");
}

} // namespace

void recordDialogs(Run& run) {
    auto& stage = run.stage;
    ScreenHost env;
    env.host().define("openRateUrl", "()V");
    env.host().define("openSupportMail", homedialogstest::HomeDialogsStage::kMailSignature);
    loadHostSheets();
    user()->setHighScore(123456);
    inEveryLanguage([&] {
        // The icon chooser from the records scene, each icon tapped in turn.
        engine::Ref<GameData> game = GameData::create();
        game->setScore(123456);
        auto* records = homedialogstest::ChooserHostDouble::create();
        stage.host()->addChild(records);
        ChooseIconLayer* chooser = records->open(game.get());
        if (!chooser) return run.problem("no icon chooser");
        stage.advance(0.6);
        for (IconSprite* icon : findAll<IconSprite>(chooser)) {
            stage.tap(icon);
            stage.step();
        }
        tap(run, chooser->getBackButton());
        stage.advance(0.6);
        records->removeFromParent();

        // The name entry over the game-over panel: at rest, typed into, the chooser opened from it.
        auto* panel = homedialogstest::GameOverPanelDouble::create();
        stage.host()->addChild(panel);
        UserNameLayer* entry = panel->showNameEntry(game.get());
        if (!entry) return run.problem("no name entry");
        stage.advance(1.0);
        if (entry->getEditBox()) {
            stage.tap(entry->getEditBox());
            stage.advance(0.5);
            homedialogstest::HomeDialogsStage::type("Ana");
            stage.advance(0.5);
            homedialogstest::HomeDialogsStage::pressReturn();
            stage.advance(0.5);
        }
        tap(run, entry->getIconButton());
        stage.advance(0.8);
        panel->backKey();
        stage.advance(0.8);
        tap(run, entry->getSaveButton());
        stage.advance(1.0);
        panel->removeFromParent();

        // The rating dialog: the star step, then four stars to the feedback and thanks, five to the store.
        for (int stars : {3, 5}) {
            auto* home = homedialogstest::RateHostDouble::createHome();
            stage.host()->addChild(home);
            RateUsLayer* rate = home->open();
            if (!rate) return run.problem("no rating dialog");
            stage.advance(0.6);
            for (int s = 1; s <= stars; ++s) {
                tap(run, itemOf(rate->getStarSprites(), s));
                stage.advance(0.6);
            }
            tap(run, rate->getActionItem());
            stage.advance(0.6);
            if (stars < 5) {
                for (int reason = 1; reason <= 6; reason += 2) {
                    tap(run, itemOf(home->dialog()->getFeedItemMenus(), reason));
                    tap(run, itemOf(home->dialog()->getFeedSprites(), reason + 1));
                    stage.step();
                }
            }
            if (home->dialog()) tap(run, home->dialog()->getActionItem());
            stage.advance(0.6);
            if (home->dialog()) home->backKey();
            stage.advance(0.6);
            home->removeFromParent();
        }
    });
}

void settingsDialogs(Run& run) {
    auto& stage = run.stage;
    ScreenHost env;
    env.host().define("openSupportMail", homedialogstest::HomeDialogsStage::kMailSignature);
    loadHostSheets();
    auto* home = settingstest::SettingsHomeDouble::create();
    stage.host()->addChild(home);
    inEveryLanguage([&] {
        // The settings with every switch off, then on again.
        home->settingButtonAction();
        auto* settings = home->dialog<SettingLayer>(settingstest::SettingsHomeDouble::kSettingTag);
        if (!settings) return run.problem("no settings dialog");
        stage.settle(settings);
        for (int round = 0; round < 2; ++round) {
            press(stage, settings->getMusicToggle());
            press(stage, settings->getEffectsToggle());
            press(stage, settings->getNotificationsToggle());
        }
        // The language chooser from it: a row held down, the language changed there and back.
        settings->languageButtonAction(nullptr);
        stage.advance(0.8);
        auto* chooser = home->dialog<LanguageLayer>(settingstest::SettingsHomeDouble::kLanguageTag);
        if (!chooser) return run.problem("no language chooser");
        const orvantis::OVLanguageType current = orvantis::OVLanguageHelper::getCurrentLanguage();
        const orvantis::OVLanguageType other = current == orvantis::kOVLanguageGerman
                                                   ? orvantis::kOVLanguageEnglish
                                                   : orvantis::kOVLanguageGerman;
        for (orvantis::OVLanguageType language : {other, current}) {
            if (LanguageCell* cell = chooser->cellForLanguage(language)) {
                press(stage, cell->getButton());
                stage.advance(0.3);
            }
        }
        chooser->keyBackAction();
        stage.advance(1.0);
        if (auto* again = home->dialog<SettingLayer>(settingstest::SettingsHomeDouble::kSettingTag)) {
            stage.settle(again);
            again->closeDismiss();
            stage.advance(0.6);
        }

        // The privacy consent, accepted.
        user()->setDidPrivacyPolicyAccept(false);
        home->automaticConsent();
        auto* consent = home->dialog<GDPRLayer>(settingstest::SettingsHomeDouble::kConsentTag);
        if (!consent) return run.problem("no privacy consent");
        stage.settle(consent);
        consent->acceptItemAction(nullptr);
        stage.advance(0.8);
    });
}

} // namespace inventorytest
