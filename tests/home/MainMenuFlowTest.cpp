// The home screen on the stage: the one automatic dialog by profile, the back key's order, the
// road into a game and what the dialogs call back.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "guides/GuideGamesLayer.h"
#include "guides/GuideLayer.h"
#include "guides/GuideToolsBoxLayer.h"
#include "home/MainMenuLayer.h"
#include "home/dialogs/GDPRLayer.h"
#include "home/dialogs/LanguageLayer.h"
#include "home/dialogs/RateUsLayer.h"
#include "home/dialogs/SettingLayer.h"
#include "model/GameSound.h"
#include "model/JewelData.h"
#include "play/GameLayer.h"
#include "rewards/DailyBonusLayer.h"
#include "rewards/LuckySpinLayer.h"
#include "tests/home/support/HomeStage.h"

namespace {

using engine::Node;
using hometest::HomeStage;

// The dialog tags the home layer holds, in ascending order.
std::set<int> openTags(const MainMenuLayer* layer) {
    static const int kTags[] = {400, 402, 403, 409, 410, 412, 413, 503, 506};
    std::set<int> out;
    for (int tag : kTags)
        if (layer->getChildByTag(tag)) out.insert(tag);
    return out;
}

bool savedFileExists() {
    return std::filesystem::exists(DataSource::userDataPath());
}

// One profile and what opens by itself once the screen has appeared.
TEST(MainMenuFlow, AutomaticDialogByProfile) {
    struct Case {
        const char* what;
        bool firstLaunch;
        bool consentCountry;
        bool consented;
        bool bonusCollectable; // the server time is known and no bonus was collected
        bool spinsLeft;
        bool videoReady;
        bool autoWheel; // the run has not shown the wheel by itself yet
        int opens;      // tag, 0 for none
        int z;
        bool consentAfter;
        bool autoWheelAfter;
    };
    const Case cases[] = {
        {"first launch in a consent country: only the consent", true, true, false, true, true, true, true,
         412, 7, false, true},
        {"first launch elsewhere: consent recorded, nothing opens", true, false, false, true, true, true,
         true, 0, 0, true, true},
        {"later launch, consent still missing", false, true, false, true, true, true, true, 412, 7, false,
         true},
        {"later launch, consent given, bonus collectable", false, true, true, true, true, true, true, 410, 6,
         true, true},
        {"no bonus, a spin with a video ready", false, false, true, false, true, true, true, 413, 8, true,
         false},
        {"the same, second entry in the run", false, false, true, false, true, true, false, 0, 0, true,
         false},
        {"a spin but no video ready", false, false, true, false, true, false, true, 0, 0, true, true},
        {"no spin left", false, false, true, false, false, true, true, 0, 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HomeStage home;
        GameUser* user = HomeStage::user();
        HomeStage::appInfo()->setIsFirstLaunch(c.firstLaunch);
        user->setDidPrivacyPolicyAccept(c.consented);
        home.setConsentCountry(c.consentCountry);
        home.setVideoReady(c.videoReady);
        if (c.bonusCollectable) home.serverTimeArrives();
        if (!c.spinsLeft) {
            user->checkVideoAdsOfDay(); // today's count, so that the build's daily reset keeps it
            user->addLuckySpinCount(GameUser::kMaxLuckSpinCountOfDay);
        }
        user->setAutoDisplayLuckSpin(c.autoWheel);

        MainMenuLayer* layer = home.enterHome();
        ASSERT_NE(layer, nullptr);
        const std::set<int> expected = c.opens ? std::set<int>{c.opens} : std::set<int>{};
        EXPECT_EQ(openTags(layer), expected);
        if (c.opens) {
            EXPECT_EQ(layer->getChildByTag(c.opens)->getLocalZOrder(), c.z);
        }
        EXPECT_FALSE(HomeStage::appInfo()->getIsFirstLaunch());
        EXPECT_EQ(user->getDidPrivacyPolicyAccept(), c.consentAfter);
        EXPECT_EQ(user->getAutoDisplayLuckSpin(), c.autoWheelAfter);
        // Chosen once per entry: nothing more opens while the screen stays.
        home.run(3);
        EXPECT_EQ(openTags(layer), expected);
    }
}

// The wheel opens by itself once per run; the bonus opens on every entry until it is collected.
TEST(MainMenuFlow, ReenteringTheScreen) {
    {
        HomeStage home;
        HomeStage::makeReturningPlayer();
        home.setVideoReady(true);
        MainMenuLayer* first = home.enterHome();
        EXPECT_EQ(openTags(first), std::set<int>{413});
        MainMenuLayer* second = home.enterHome();
        ASSERT_NE(second, first);
        EXPECT_TRUE(openTags(second).empty());
    }
    {
        HomeStage home;
        HomeStage::makeReturningPlayer();
        home.serverTimeArrives();
        EXPECT_EQ(openTags(home.enterHome()), std::set<int>{410});
        EXPECT_EQ(openTags(home.enterHome()), std::set<int>{410});
        HomeStage::user()->setNextDailyBonusTime();
        HomeStage::user()->setCollectedDailyBonus(true);
        EXPECT_TRUE(openTags(home.enterHome()).empty());
    }
}

// On entering: the background track fades in to 0.8, a new player's funnel hears of the home
// screen once, and the level bar starts catching up once the screen has appeared.
TEST(MainMenuFlow, EnteringStartsTheMusicAndTheReports) {
    HomeStage home;
    GameSound::sharedGameSound()->stopBackground();
    HomeStage::user()->setMainLevelPlacedCount(40);
    MainMenuLayer* layer = home.enterHome();
    EXPECT_EQ(GameSound::sharedGameSound()->getLastBackground(), SoundBackgroundMain);
    std::vector<orvantis::OVAnalyticsRecord> funnel;
    for (const auto& r : home.analytics())
        if (r.operation == "event" &&
            r.args == std::vector<std::string>{"NewUser", "{NewUser: EnterHomeLayer}"})
            funnel.push_back(r);
    EXPECT_EQ(funnel.size(), 1u);
    EXPECT_EQ(HomeStage::user()->getMainLevelPlacedCount(), 0) << "the bar took the placements to fill";
    ASSERT_NE(layer->getLevelNode(), nullptr);
    home.enterHome();
    funnel.clear();
    for (const auto& r : home.analytics())
        if (r.operation == "event" &&
            r.args == std::vector<std::string>{"NewUser", "{NewUser: EnterHomeLayer}"})
            funnel.push_back(r);
    EXPECT_EQ(funnel.size(), 1u) << "the funnel's first step is reported once";
    // The observers go with the stage.
    engine::NotificationCenter* centre = engine::NotificationCenter::getInstance();
    MainMenuLayer* current = home.home();
    EXPECT_TRUE(centre->hasObserver(current, MainMenuLayer::kNotificationGoldNumChanged));
    EXPECT_TRUE(centre->hasObserver(current, MainMenuLayer::kNotificationDidCollectDailyBonus));
    engine::Ref<MainMenuLayer> keep(current);
    current->removeFromParent();
    EXPECT_FALSE(centre->hasObserver(current, MainMenuLayer::kNotificationGoldNumChanged));
    EXPECT_FALSE(centre->hasObserver(current, MainMenuLayer::kNotificationDidCollectDailyBonus));
}

// The back key closes the first open dialog in the screen's own order (not the topmost); with none
// open it saves the player's data and asks the host to end the application.
TEST(MainMenuFlow, BackKeyChain) {
    enum Open {
        kSettings,
        kRate,
        kGuideGames,
        kTools,
        kBonus,
        kBonusCollecting,
        kConsent,
        kWheel,
        kLevelHelp,
        kLanguage
    };
    struct Case {
        const char* what;
        std::vector<Open> open;
        std::set<int> after;
        bool exits;
    };
    const Case cases[] = {
        {"how-to-play over everything: consumed", {kSettings, kGuideGames}, {400, 403}, false},
        {"consent: only its button closes it", {kBonus, kConsent}, {410, 412}, false},
        {"daily bonus before the settings", {kSettings, kBonus}, {400}, false},
        {"daily bonus while collecting: nothing", {kBonusCollecting}, {410}, false},
        {"level help before the props help", {kTools, kLevelHelp}, {409}, false},
        {"props help before the settings under it", {kSettings, kTools}, {400}, false},
        {"rating before the language chooser", {kSettings, kLanguage, kRate}, {400, 506}, false},
        {"language chooser before the settings", {kSettings, kLanguage}, {400}, false},
        {"settings before the wheel above them", {kWheel, kSettings}, {413}, false},
        {"the wheel alone", {kWheel}, {}, false},
        {"nothing open: save and exit", {}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HomeStage home;
        HomeStage::makeReturningPlayer();
        // Held: an exit ends the director, which lets the scene go.
        engine::Ref<MainMenuLayer> layer(home.enterHome());
        home.pastShowLock();
        for (Open o : c.open) {
            switch (o) {
            case kSettings:
                layer->showSettingLayer(orvantis::kAlertAnimationTypeScale);
                break;
            case kRate:
                layer->showRateUsLayer();
                break;
            case kGuideGames:
                layer->showGuideGamelayer();
                break;
            case kTools:
                layer->settingLayerGuideToolsButtonAction();
                break;
            case kBonus:
            case kBonusCollecting:
                layer->showDailyBonusLayer();
                if (o == kBonusCollecting)
                    engine::objectCast<DailyBonusLayer>(layer->getChildByTag(410))->setCollectingBonus(true);
                break;
            case kConsent:
                layer->showGDPRLayer();
                break;
            case kWheel:
                layer->showLuckySpinLayer();
                break;
            case kLevelHelp:
                layer->showLevelHelpLayer();
                break;
            case kLanguage:
                layer->settingLayerLanguageButtonAction();
                break;
            }
        }
        home.run(1);
        ASSERT_FALSE(savedFileExists());
        home.pressBack();
        home.run(1);
        EXPECT_EQ(openTags(layer.get()), c.after);
        EXPECT_EQ(savedFileExists(), c.exits);
        EXPECT_EQ(home.host().callsOf("gameExit").size(), c.exits ? 1u : 0u);
    }
}

// A second press after the props help closed reaches the settings dialog under it.
TEST(MainMenuFlow, BackKeyClosesOneDialogPerPress) {
    HomeStage home;
    HomeStage::makeReturningPlayer();
    MainMenuLayer* layer = home.enterHome();
    home.pastShowLock();
    layer->showSettingLayer(orvantis::kAlertAnimationTypeScale);
    layer->settingLayerGuideToolsButtonAction();
    home.run(1);
    home.pressBack();
    home.run(1);
    EXPECT_EQ(openTags(layer), std::set<int>{400});
    home.pressBack();
    home.run(1);
    EXPECT_TRUE(openTags(layer).empty());
    EXPECT_TRUE(home.host().callsOf("gameExit").empty());
    home.pressBack();
    EXPECT_EQ(home.host().callsOf("gameExit").size(), 1u);
}

// During the first second after the build, and once the screen is leaving, the key does nothing.
TEST(MainMenuFlow, BackKeyWaitsForTheShowLockAndIgnoresALeavingScreen) {
    HomeStage home;
    HomeStage::makeReturningPlayer();
    HomeStage::user()->setDidGuidePalyGame(true);
    MainMenuLayer* layer = home.enterHome();
    home.run(0.9);
    home.pressBack();
    EXPECT_TRUE(home.host().callsOf("gameExit").empty());
    EXPECT_FALSE(savedFileExists());
    home.run(0.2);
    layer->playButtonAction(nullptr);
    ASSERT_TRUE(layer->getIsLeavingScene());
    home.pressBack();
    EXPECT_TRUE(home.host().callsOf("gameExit").empty());
    EXPECT_FALSE(savedFileExists());
}

// The saved data of the exit is what a new run reads back.
TEST(MainMenuFlow, ExitSavesWhatTheNextRunReads) {
    HomeStage home;
    HomeStage::makeReturningPlayer();
    HomeStage::user()->addGoldNumber(321);
    home.enterHome();
    home.pastShowLock();
    home.pressBack();
    ASSERT_EQ(home.host().callsOf("gameExit").size(), 1u);
    DataSource::purgeSharedDataSource();
    EXPECT_EQ(HomeStage::user()->getGoldNumber(), 321);
    EXPECT_FALSE(HomeStage::appInfo()->getIsFirstLaunch());
}

// Play: before the how-to-play game was finished it opens that game above everything; after it,
// the saved unfinished game goes on as it was, a full board or no game gives a new one. Once.
TEST(MainMenuFlow, PlayContinuesTheSavedGameOrStartsANewOneOnce) {
    enum Saved { kNone, kUnfinished, kFull };
    struct Case {
        const char* what;
        bool guided;
        Saved saved;
        bool opensGuide;
        bool sameGame;
    };
    const Case cases[] = {
        {"not yet guided: the how-to-play game", false, kUnfinished, true, true},
        {"no game saved: a new one", true, kNone, false, false},
        {"an unfinished game: the same record", true, kUnfinished, false, true},
        {"a full board is never resumed", true, kFull, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HomeStage home;
        HomeStage::makeReturningPlayer();
        GameUser* user = HomeStage::user();
        user->setDidGuidePalyGame(c.guided);
        GameData* saved = nullptr;
        if (c.saved != kNone) {
            saved = GameData::create();
            const int cells = c.saved == kFull ? 25 : 7;
            for (int i = 0; i < cells; ++i)
                saved->addJewel(JewelData::create(JewelsValue(1 + i % 2), i % 5, i / 5));
            user->setCurrentGame(saved);
        }
        user->addCurrentLevel(2);
        MainMenuLayer* layer = home.enterHome();
        home.pastShowLock();
        home.clearSounds();
        home.tap(layer->getPlayItem());
        EXPECT_EQ(home.effects(), std::vector<std::string>{"Sound/button.wav"});
        if (c.opensGuide) {
            auto* guide = engine::objectCast<GuideGamesLayer>(layer->getChildByTag(403));
            ASSERT_NE(guide, nullptr);
            EXPECT_EQ(guide->getLocalZOrder(), 100);
            EXPECT_EQ(guide->getPosition(), engine::Vec2(0, 0));
            EXPECT_EQ(guide->getAnchorPoint(), engine::Vec2(0, 0));
            EXPECT_EQ(guide->getDelegate(), layer);
            EXPECT_FALSE(layer->getIsLeavingScene());
            layer->playButtonAction(nullptr);
            int guides = 0;
            for (Node* child : layer->getChildren())
                guides += engine::objectCast<GuideGamesLayer>(child) != nullptr;
            EXPECT_EQ(guides, 1);
            // The end page hands over: the flag is set and the play scene follows.
            layer->guideGamesLayerPlayGameButtonAction();
            EXPECT_TRUE(user->getDidGuidePalyGame());
        }
        ASSERT_TRUE(layer->getIsLeavingScene());
        engine::TransitionFade* fade = home.pendingFade();
        ASSERT_NE(fade, nullptr);
        EXPECT_FLOAT_EQ(fade->getDuration(), 0.5f);
        EXPECT_NE(home.driver().findFirst<GameLayer>(fade->getInScene()), nullptr);
        GameData* handed = user->getCurrentGame();
        ASSERT_NE(handed, nullptr);
        if (c.sameGame) {
            EXPECT_EQ(handed, saved);
        } else {
            EXPECT_NE(handed, saved);
            EXPECT_FALSE(handed->checkGameOver());
            EXPECT_EQ(handed->getJewels()->count(), 0u);
        }
        EXPECT_EQ(user->getHighLevel(), user->getCurrentLevel());
        // Once: further presses start nothing.
        layer->playButtonAction(nullptr);
        layer->goingToGameScene();
        EXPECT_EQ(home.pendingFade(), fade);
        EXPECT_EQ(user->getCurrentGame(), handed);
    }
}

// What the settings dialog, the language chooser and the level badge call back.
TEST(MainMenuFlow, DialogsCallBackIntoTheScreen) {
    HomeStage home;
    HomeStage::makeReturningPlayer();
    MainMenuLayer* layer = home.enterHome();
    home.pastShowLock();

    layer->settingLayerLanguageButtonAction();
    auto* language = engine::objectCast<LanguageLayer>(layer->getChildByTag(506));
    ASSERT_NE(language, nullptr);
    EXPECT_EQ(language->getLocalZOrder(), 4);
    EXPECT_EQ(language->getAnimationType(), orvantis::kAlertAnimationTypeRight);
    EXPECT_EQ(language->getDelegate(), layer);
    layer->settingLayerLanguageButtonAction();
    EXPECT_EQ(layer->getChildByTag(506), language);

    // The chooser closes: the settings come back from the left.
    layer->languageLayerDismiss();
    auto* settings = engine::objectCast<SettingLayer>(layer->getChildByTag(400));
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->getLocalZOrder(), 2);
    EXPECT_EQ(settings->getAnimationType(), orvantis::kAlertAnimationTypeLeft);
    EXPECT_EQ(settings->getDelegate(), layer);
    layer->languageLayerDismiss();
    int settingsCount = 0;
    for (Node* child : layer->getChildren())
        settingsCount += engine::objectCast<SettingLayer>(child) != nullptr;
    EXPECT_EQ(settingsCount, 1);

    layer->settingLayerGuideToolsButtonAction();
    Node* tools = layer->getChildByTag(409);
    ASSERT_NE(engine::objectCast<GuideToolsBoxLayer>(tools), nullptr);
    EXPECT_EQ(tools->getLocalZOrder(), 5);

    layer->settingLayerHowToPlayButtonAction();
    ASSERT_NE(engine::objectCast<GuideGamesLayer>(layer->getChildByTag(403)), nullptr);
    EXPECT_NE(layer->getChildByTag(400), nullptr) << "the settings stay below";

    home.clearAnalytics();
    layer->LevelProgressHelpButtonAction();
    auto* help = engine::objectCast<GuideLayer>(layer->getChildByTag(503));
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->getLocalZOrder(), 11);
    std::vector<orvantis::OVAnalyticsRecord> events;
    for (const auto& r : home.analytics())
        if (r.operation == "event") events.push_back(r);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].args, (std::vector<std::string>{"LevelLayer", "{FromMainMenu: Display}"}));
    layer->LevelProgressHelpButtonAction();
    EXPECT_EQ(layer->getChildByTag(503), help);
}

// The level help does not open once the screen is leaving.
TEST(MainMenuFlow, LevelHelpStaysShutWhileLeaving) {
    HomeStage home;
    HomeStage::makeReturningPlayer();
    HomeStage::user()->setDidGuidePalyGame(true);
    MainMenuLayer* layer = home.enterHome();
    home.pastShowLock();
    layer->goingToGameScene();
    layer->LevelProgressHelpButtonAction();
    EXPECT_EQ(layer->getChildByTag(503), nullptr);
}

} // namespace
