// The reward dialogs driven through their states on the real assets, in every
// language: the level-up bonus box (closed, opened, its card turned, the plain
// and the video claim with their coins, the waiting look), the lucky spin box
// (the free run, the paid run, OK, the waiting look); the gift-box pick, the
// opened gift box with its video track at every count and its coins, the free
// prop of each kind; the daily bonus in every bottom view and its claim, with
// every day's cell; the lucky wheel's video spins onto every sector, its claim,
// the cool-down, the gold spin and the waiting look.
#include "engine/nodes/SpriteFrameCache.h"
#include "kit/foundation/OVRandomHelper.h"
#include "model/DataSource.h"
#include "model/GameUser.h"
#include "rewards/DailyBonusLayer.h"
#include "rewards/GiftBoxSprite.h"
#include "rewards/LuckSpinBoxLayer.h"
#include "rewards/LuckySpinLayer.h"
#include "rewards/MysteryBoxLayer.h"
#include "tests/inventory/InventoryScenes.h"
#include "tests/inventory/support/DeviceClock.h"
#include "tests/inventory/support/ScreenDriving.h"
#include "tests/inventory/support/ScreenHost.h"
#include "tests/rewards/support/GameOverPanelDouble.h"
#include "tests/rewards/support/GiftBoxPlayStage.h"
#include "tests/rewards/support/HomeRewardsStage.h"
#include "tests/rewards/support/HomeScreenDouble.h"
#include "tests/rewards/support/ScriptedServerTime.h"

namespace inventorytest {

namespace {

GameUser* user() {
    return DataSource::sharedDataSource()->getGameUser();
}

// The next weighted draw comes out as r (1 to 100).
void forceDraw(int r) {
    orvantis::OVRandomHelper::setScriptedValues({r - 1});
}

void tap(Run& run, engine::Node* node) {
    if (node && node->isVisible()) run.stage.tap(node);
}

} // namespace

void gameOverRewards(Run& run) {
    auto& stage = run.stage;
    ScreenHost env;
    // The game-over panel has loaded the shared sheet.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("MainMenu/CommonResources.plist");
    auto* panel = rewardstest::GameOverPanelDouble::create();
    stage.host()->addChild(panel);
    inEveryLanguage([&] {
        // The bonus box: closed, opened, the plain claim and its coins.
        for (bool video : {false, true}) {
            MysteryBoxLayer* box = panel->showMysteryBox(2);
            if (!box) return run.problem("no level-up bonus box");
            settle(stage, box);
            stage.advance(0.9);
            tap(run, box->getOpenItem());
            stage.advance(1.3);
            if (video) {
                tap(run, box->getVideoClaimItem());
                ScreenHost::watchVideo();
            } else {
                tap(run, box->getClaimItem());
            }
            stage.advance(4.0);
            if (panel->mysteryBox()) panel->mysteryBox()->removeFromParent();
        }
        // Without a video cached the claim-twice offer waits with the loading mark.
        env.setVideoReady(false);
        if (MysteryBoxLayer* box = panel->showMysteryBox(1)) {
            settle(stage, box);
            stage.advance(0.9);
            tap(run, box->getOpenItem());
            stage.advance(2.0);
            box->removeFromParent();
        }
        env.setVideoReady(true);

        // The spin box: its free run, the paid second run, then OK; every prize lit on the way.
        for (int r : {30, 88}) {
            forceDraw(r);
            LuckSpinBoxLayer* spin = panel->showLuckSpinBox();
            if (!spin) return run.problem("no lucky spin box");
            stage.advance(9.0);
            forceDraw(r == 30 ? 5 : 62);
            tap(run, spin->getVideoSpinAgainItem());
            ScreenHost::watchVideo();
            stage.advance(9.0);
            tap(run, spin->getSureItem());
            stage.advance(1.0);
            if (panel->luckSpinBox()) panel->luckSpinBox()->removeFromParent();
        }
        env.setVideoReady(false);
        forceDraw(50);
        if (LuckSpinBoxLayer* spin = panel->showLuckSpinBox()) {
            stage.advance(9.0);
            spin->removeFromParent();
        }
        env.setVideoReady(true);
        orvantis::OVRandomHelper::clearScriptedValues();
    });
}

void playRewards(Run& run) {
    auto& stage = run.stage;
    ScreenHost env;
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("MainMenu/CommonResources.plist");
    auto* play = rewardstest::PlaySceneDouble::create();
    stage.host()->addChild(play);
    inEveryLanguage([&] {
        // The pick, a box tapped, the opened box at each count of its track, a paid video and its coins.
        for (int count : {0, 2, 4}) {
            user()->setOpenGiftWatchingCount(count);
            play->tapVideoGiftBox();
            stage.advance(0.5);
            const auto boxes = findAll<GiftBoxSprite>(play->pick());
            if (boxes.empty()) return run.problem("the pick shows no boxes");
            stage.tap(boxes[static_cast<std::size_t>(count / 2) % boxes.size()]);
            stage.advance(2.5);
            OpenGiftBoxLayer* opened = play->opened();
            if (!opened) return run.problem("no opened gift box");
            tap(run, opened->getVideoButton());
            ScreenHost::watchVideo();
            stage.advance(3.0);
            if (play->opened()) play->opened()->dismiss(true);
            stage.advance(0.6);
        }
        // Without a video the badge waits.
        env.setVideoReady(false);
        user()->setOpenGiftWatchingCount(1);
        play->pickGiftBoxLayerSelectedItemAction(0, 20);
        stage.advance(3.0);
        if (play->opened()) play->opened()->removeFromParent();
        // The free prop of each kind, offered, then waiting for a video.
        for (GuideTypes kind : {GuideTypeRecycle, GuideTypeHammers, GuideTypeRevoke}) {
            env.setVideoReady(true);
            play->showPropVideoLayer(kind);
            stage.advance(0.8);
            PropVideoLayer* offer = play->propVideo();
            if (!offer) return run.problem("no free-prop offer");
            env.setVideoReady(false);
            tap(run, offer->getVideoButton());
            stage.advance(0.5);
            offer->removeFromParent();
        }
        env.setVideoReady(true);
    });
}

void homeRewards(Run& run) {
    auto& stage = run.stage;
    DeviceClock clock;
    double& now = clock.now;
    auto& server = clock.server;
    ScreenHost env;
    // The home screen has loaded the shared sheet.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("MainMenu/CommonResources.plist");
    auto* home = rewardstest::HomeScreenDouble::create();
    stage.host()->addChild(home);
    const double midnight = rewardstest::kDay0 + 10 * rewardstest::kDay;
    inEveryLanguage([&] {
        // The daily bonus on each day of the week: the claim view and the claim's whole show.
        for (int day = 0; day < 7; day += 3) {
            server.arrive(midnight - 1);
            user()->setNextDailyBonusTime();
            user()->setDailyDays(day);
            server.arrive(midnight + 3600);
            DailyBonusLayer* bonus = home->openDailyBonus();
            if (!bonus) return run.problem("no daily bonus");
            settle(stage, bonus);
            stage.advance(0.5);
            // The other views of the bottom slot.
            bonus->showLoadingSprite();
            stage.advance(0.5);
            bonus->showRetryButton();
            stage.advance(0.5);
            server.arrive(midnight - 3725);
            bonus->showBonusTimeSprite();
            stage.advance(1.1);
            server.arrive(midnight + 3600);
            bonus->showBonusTimeSprite();
            stage.advance(1.1);
            tap(run, bonus->getClaimButton());
            stage.advance(6.0);
            if (home->dailyBonus()) home->dailyBonus()->removeFromParent();
        }

        // The wheel: video spins onto every sector with their reveals and claims, the cool-down.
        user()->checkVideoAdsOfDay();
        user()->addLuckySpinCount(-1000);
        LuckySpinLayer* wheel = home->openLuckySpin();
        if (!wheel) return run.problem("no lucky wheel");
        stage.advance(1.0);
        const int starts[] = {1, 21, 28, 58, 63, 83, 85, 100};
        for (int sector = 0; sector < 8; ++sector) {
            // A cool-down has run after the last one.
            now += 601;
            user()->addLuckySpinCount(-1000);
            wheel->checkRefreshView();
            stage.step();
            forceDraw(starts[sector]);
            tap(run, wheel->getVideoSpinItem());
            ScreenHost::watchVideo();
            stage.advance(8.0);
            tap(run, wheel->getClaimItem());
            stage.advance(1.5);
        }
        // The cool-down's countdown.
        now += 300;
        stage.advance(1.5);
        // Ten spins used: the gold spin.
        user()->addLuckySpinCount(10);
        user()->addGoldNumber(500);
        wheel->checkRefreshView();
        stage.advance(0.5);
        forceDraw(40);
        tap(run, wheel->getGoldSpinItem());
        stage.advance(8.0);
        tap(run, wheel->getClaimItem());
        stage.advance(1.5);
        // No video cached: the row waits.
        user()->addLuckySpinCount(-1000);
        env.setVideoReady(false);
        wheel->checkRefreshView();
        stage.advance(1.0);
        env.setVideoReady(true);
        wheel->removeFromParent();
        orvantis::OVRandomHelper::clearScriptedValues();
    });
}

} // namespace inventorytest
