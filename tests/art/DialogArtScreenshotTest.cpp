// Pictures of the dialogs with their art, drawn headless on the desktop
// renderer at the desktop's default frame, each at rest over its host's
// background: the home screen's night sky for the home dialogs, the play
// scene's gradient for the play dialogs. The screenshots go to the folder named
// by BRILLAMOND_SHOTS_DIR (else "shots" in the build folder). A panel that
// stops drawing is noticed: somewhere on a line down the middle of the screen
// the dialog must differ clearly from what the backdrop shows there alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/nodes/LayerGradient.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "guides/GuideGamesLayer.h"
#include "guides/GuideLayer.h"
#include "guides/GuideToolsBoxLayer.h"
#include "home/HistoryRecordLayer.h"
#include "home/RecordCellNode.h"
#include "home/dialogs/RateUsLayer.h"
#include "home/dialogs/SettingLayer.h"
#include "home/dialogs/UserNameLayer.h"
#include "kit/foundation/OVRandomHelper.h"
#include "model/DataSource.h"
#include "model/GameData.h"
#include "model/GameUser.h"
#include "model/HRData.h"
#include "model/IconData.h"
#include "play/GameLayer.h"
#include "rewards/DailyBonusLayer.h"
#include "rewards/LuckSpinBoxLayer.h"
#include "rewards/LuckySpinLayer.h"
#include "rewards/MysteryBoxLayer.h"
#include "tests/art/support/OffscreenFixture.h"
#include "tests/home/dialogs/support/HomeDialogsStage.h"
#include "tests/home/dialogs/support/SettingsHomeDouble.h"
#include "tests/inventory/support/DeviceClock.h"
#include "tests/inventory/support/MidGame.h"
#include "tests/inventory/support/ScreenHost.h"
#include "tests/kit/interface/support/DialogStage.h"
#include "tests/play/support/PlaySceneDouble.h"
#include "tests/rewards/support/GameOverPanelDouble.h"
#include "tests/rewards/support/GiftBoxPlayStage.h"
#include "tests/rewards/support/HomeRewardsStage.h"
#include "tests/rewards/support/HomeScreenDouble.h"
#include "tests/rewards/support/ScriptedServerTime.h"

namespace {

using engine::Color4B;
using engine::Vec2;

using arttest::distance;
using arttest::shotsDir;

GameUser* user() {
    return DataSource::sharedDataSource()->getGameUser();
}

enum class Backdrop { Home, Play };

class DialogArtScreenshotTest : public arttest::OffscreenFixture {
  protected:
    void SetUp() override {
        OffscreenFixture::SetUp();
        // What the hosts have loaded: the common sheet, the home screen's and the game-over panel's.
        auto* frames = engine::SpriteFrameCache::getInstance();
        frames->addSpriteFramesWithFile("MainMenu/CommonResources.plist");
        frames->addSpriteFramesWithFile("MainMenu/MainMenuLayer.plist");
        frames->addSpriteFramesWithFile("GameLayer/GameoverLayer.plist");
    }

    void backdrop(Backdrop kind) {
        const engine::Size win = stage_.winSize();
        if (kind == Backdrop::Home) {
            auto* sky = engine::Sprite::create("MainMenu/MainMenuBG.pvr.ccz");
            sky->setPosition(win.width / 2, win.height / 2);
            sky->setScale(
                std::max(win.width / sky->getContentSize().width, win.height / sky->getContentSize().height));
            stage_.host()->addChild(sky, -1);
        } else {
            auto* sky = engine::LayerGradient::create({40, 30, 96, 255}, {16, 12, 40, 255});
            sky->setContentSize(win);
            stage_.host()->addChild(sky, -1);
        }
    }
    Vec2 centre() const { return {stage_.winSize().width / 2, stage_.winSize().height / 2}; }

    // The screen on a line down the middle, from 200 points above the centre to 200 below.
    std::vector<Color4B> middle() const {
        std::vector<Color4B> out;
        for (int i = -4; i <= 4; ++i)
            out.push_back(at({centre().x, centre().y + 50.0f * static_cast<float>(i)}));
        return out;
    }
    // Saves the screen as `name`, checking that a dialog stands over the backdrop.
    void shoot(const std::string& name, const std::vector<Color4B>& bare) {
        ASSERT_TRUE(target_->renderer()->saveScreenshot(shotsDir() + "/" + name + ".png"));
        const std::vector<Color4B> now = middle();
        int most = 0;
        for (std::size_t i = 0; i < now.size(); ++i)
            most = std::max(most, distance(now[i], bare[i]));
        EXPECT_GT(most, 60) << name << ": nothing drawn over the backdrop";
    }

    // The daily bonus on the home screen with `days` days claimed before, its bonus due: the last
    // claim was set just before a midnight and the server's time is an hour after it.
    static DailyBonusLayer* openDailyBonus(rewardstest::HomeScreenDouble* home,
                                           inventorytest::DeviceClock& clock, int days) {
        const double midnight = rewardstest::kDay0 + 10 * rewardstest::kDay;
        clock.server.arrive(midnight - 1);
        user()->setNextDailyBonusTime();
        user()->setDailyDays(days);
        clock.server.arrive(midnight + 3600);
        return home->openDailyBonus();
    }

    inventorytest::ScreenHost env_;
};

TEST_F(DialogArtScreenshotTest, HomeDialogsAtRest) {
    backdrop(Backdrop::Home);
    run(0.1);
    const std::vector<Color4B> bare = middle();
    inventorytest::DeviceClock clock;
    auto* home = rewardstest::HomeScreenDouble::create();
    stage_.host()->addChild(home);
    DailyBonusLayer* bonus = openDailyBonus(home, clock, 2);
    ASSERT_NE(bonus, nullptr);
    run(1.5);
    shoot("daily-bonus", bare);
    bonus->removeFromParent();

    user()->checkVideoAdsOfDay();
    LuckySpinLayer* wheel = home->openLuckySpin();
    ASSERT_NE(wheel, nullptr);
    run(1.5);
    shoot("lucky-wheel", bare);
    orvantis::OVRandomHelper::setScriptedValues({44});
    stage_.tap(wheel->getVideoSpinItem());
    inventorytest::ScreenHost::watchVideo();
    run(7.5);
    ASSERT_TRUE(target_->renderer()->saveScreenshot(shotsDir() + "/lucky-wheel-prize.png"));
    orvantis::OVRandomHelper::clearScriptedValues();
    wheel->removeFromParent();
    home->removeFromParent();

    auto* settingsHome = settingstest::SettingsHomeDouble::create();
    stage_.host()->addChild(settingsHome);
    settingsHome->settingButtonAction();
    run(1.2);
    shoot("settings", bare);
    auto* settings = settingsHome->dialog<SettingLayer>(settingstest::SettingsHomeDouble::kSettingTag);
    ASSERT_NE(settings, nullptr);
    settings->languageButtonAction(nullptr);
    run(1.2);
    shoot("language-chooser", bare);
    settingsHome->removeFromParent();

    env_.host().define("openRateUrl", "()V");
    auto* rateHome = homedialogstest::RateHostDouble::createHome();
    stage_.host()->addChild(rateHome);
    RateUsLayer* rate = rateHome->open();
    ASSERT_NE(rate, nullptr);
    run(1.2);
    shoot("rating", bare);
    rateHome->removeFromParent();
}

TEST_F(DialogArtScreenshotTest, PlayDialogsAtRest) {
    backdrop(Backdrop::Play);
    run(0.1);
    const std::vector<Color4B> bare = middle();
    user()->addGoldNumber(1000);
    GameData* game = GameData::create();
    auto* scene = playtest::PlaySceneDouble::create(game);
    stage_.host()->addChild(scene);
    AlertLayer* alert = scene->showAlertLayer(true, true, true);
    ASSERT_NE(alert, nullptr);
    run(1.2);
    shoot("continue-alert", bare);
    scene->removeFromParent();

    auto* panel = rewardstest::GameOverPanelDouble::create();
    stage_.host()->addChild(panel);
    MysteryBoxLayer* box = panel->showMysteryBox(2);
    ASSERT_NE(box, nullptr);
    run(1.5);
    shoot("level-up-box", bare);
    stage_.tap(box->getOpenItem());
    run(1.5);
    shoot("level-up-box-opened", bare);
    box->removeFromParent();
    orvantis::OVRandomHelper::setScriptedValues({29});
    LuckSpinBoxLayer* spin = panel->showLuckSpinBox();
    ASSERT_NE(spin, nullptr);
    run(9.0);
    shoot("lucky-spin-box", bare);
    orvantis::OVRandomHelper::clearScriptedValues();
    panel->removeFromParent();

    auto* play = rewardstest::PlaySceneDouble::create();
    stage_.host()->addChild(play);
    play->tapVideoGiftBox();
    run(1.0);
    shoot("gift-box-pick", bare);
    play->pickGiftBoxLayerSelectedItemAction(0, 20);
    run(2.5);
    shoot("gift-box-opened", bare);
    play->removeFromParent();

    engine::Ref<GameData> best = GameData::create();
    best->setScore(123456);
    auto* over = homedialogstest::GameOverPanelDouble::create();
    stage_.host()->addChild(over);
    ASSERT_NE(over->showNameEntry(best.get()), nullptr);
    run(1.2);
    shoot("name-entry", bare);
}

// The records scene with ten records (the three cups, the grouped scores, holders with and without
// names), then the details of the first record over it.
TEST_F(DialogArtScreenshotTest, RecordsSceneAndDetails) {
    engine::EngineArray* history = engine::EngineArray::createWithCapacity(10);
    const int scores[] = {1234567, 250000, 99999, 45678, 12345, 5000, 1000, 999, 80, 5};
    for (int i = 0; i < 10; ++i) {
        GameData* game = GameData::create();
        game->setScore(scores[i]);
        game->setIsGameOver(true);
        game->setMergedNum(scores[i] / 97);
        game->setComboNum(scores[i] % 13);
        game->setExplosionNum(scores[i] % 7);
        game->setIconData(IconData::create(static_cast<IconValue>(i % 9 + 1)));
        if (i % 3 == 0) {
            game->getHRDatas()->setUserName("Ana");
            game->getHRDatas()->setDidDefineName(true);
        }
        history->addObject(game);
    }
    user()->setHistoryRecordArray(history);
    engine::Scene* scene = HistoryRecordLayer::scene();
    ASSERT_NE(scene, nullptr);
    stage_.driver().runScene(scene);
    run(1.5);
    auto* layer = engine::objectCast<HistoryRecordLayer>(scene->getChildren().front());
    ASSERT_NE(layer, nullptr);
    ASSERT_TRUE(target_->renderer()->saveScreenshot(shotsDir() + "/records.png"));
    RecordCellNode* first = layer->cellOfRow(0);
    ASSERT_NE(first, nullptr);
    stage_.driver().tap(interfacetest::DialogStage::centreOf(first));
    run(1.2);
    ASSERT_NE(layer->getDetailsLayer(), nullptr);
    ASSERT_TRUE(target_->renderer()->saveScreenshot(shotsDir() + "/record-details.png"));
}

// The pictures with words in two other scripts: the daily bonus (its day number inside or after the
// title) and the opened gift box (the videos still to watch before its caption), in Russian and in
// simplified Chinese.
TEST_F(DialogArtScreenshotTest, WordsInOtherLanguages) {
    backdrop(Backdrop::Home);
    run(0.1);
    const std::vector<Color4B> bare = middle();
    inventorytest::DeviceClock clock;
    for (auto [language, name] : {std::pair{orvantis::kOVLanguageRussian, "ru"},
                                  std::pair{orvantis::kOVLanguageChineseSimplified, "zh"}}) {
        orvantis::OVLanguageHelper::setCurrentLanguage(language);
        auto* home = rewardstest::HomeScreenDouble::create();
        stage_.host()->addChild(home);
        ASSERT_NE(openDailyBonus(home, clock, 3), nullptr);
        run(1.5);
        shoot(std::string("daily-bonus-") + name, bare);
        home->removeFromParent();

        auto* play = rewardstest::PlaySceneDouble::create();
        stage_.host()->addChild(play);
        user()->setOpenGiftWatchingCount(2);
        play->pickGiftBoxLayerSelectedItemAction(0, 20);
        run(2.5);
        shoot(std::string("gift-box-opened-") + name, bare);
        play->removeFromParent();
        run(0.1);
    }
}

// The guides: the how-to-play game's first stage, the level help with its number in the words, the
// hammer's help with its demo and the props help.
TEST_F(DialogArtScreenshotTest, GuidesAtRest) {
    backdrop(Backdrop::Play);
    run(0.1);
    const std::vector<Color4B> bare = middle();
    GuideGamesLayer* game = GuideGamesLayer::createWithType(GuideTypePlayStage1);
    ASSERT_NE(game, nullptr);
    stage_.host()->addChild(game, 100);
    run(1.0);
    shoot("guide-how-to-play", bare);
    game->removeFromParent();
    for (auto [kind, name] :
         {std::pair{GuideTypeLevel, "guide-level"}, std::pair{GuideTypeHammers, "guide-hammer"}}) {
        GuideLayer* help = GuideLayer::create(kind);
        ASSERT_NE(help, nullptr);
        stage_.show(help, 20, 404);
        run(2.5);
        shoot(name, bare);
        help->removeFromParent();
    }
    GuideToolsBoxLayer* props = GuideToolsBoxLayer::create();
    ASSERT_NE(props, nullptr);
    stage_.show(props, 5, 409);
    run(1.5);
    shoot("guide-props", bare);
}

// The play scene in mid-game with every jewel value on the board, then its game-over panel.
TEST_F(DialogArtScreenshotTest, PlaySceneAndGameOverPanel) {
    user()->setDidGuidePalyGame(true);
    user()->setIsFirstPalyGame(false);
    user()->addGoldNumber(1234);
    user()->setHighScore(5000);
    GameData* game = inventorytest::midGameOfEveryValue(4321);
    user()->setCurrentGame(game);
    stage_.driver().runScene(GameLayer::sceneWithGame(game));
    run(2.0);
    GameLayer* layer = stage_.driver().findFirst<GameLayer>();
    ASSERT_NE(layer, nullptr);
    ASSERT_TRUE(target_->renderer()->saveScreenshot(shotsDir() + "/play.png"));
    const std::vector<Color4B> bare = middle();
    game->setIsGameOver(true);
    layer->showGameoverLayer();
    run(6.0);
    shoot("game-over", bare);
}

} // namespace
