// The play scene's pieces and its dialogs, driven through their states on the
// real assets: the bars with every prop state, the gift box's visit, the
// recycle hop, the nine gradients and the magic-jewel ring; the continue
// alert with its three offers and its waiting video item, the pause dialog
// with both switches off and on, in every language; the level badge of the
// game-over panel (with its level-ups), of the home screen and of the help page.
#include <iterator>

#include "engine/nodes/SpriteFrameCache.h"
#include "model/DataSource.h"
#include "model/GameData.h"
#include "model/GameUser.h"
#include "play/BottomLayer.h"
#include "play/ColorLayerMultiplex.h"
#include "play/TopInfoLayer.h"
#include "play/board/LevelProgressNode.h"
#include "tests/inventory/InventoryScenes.h"
#include "tests/inventory/support/ScreenDriving.h"
#include "tests/inventory/support/ScreenHost.h"
#include "tests/inventory/support/ScreenResources.h"
#include "tests/play/support/BarStage.h"
#include "tests/play/support/PlaySceneDouble.h"

namespace inventorytest {

namespace {

GameUser* user() {
    return DataSource::sharedDataSource()->getGameUser();
}

// The props bar and the top bar of a game, placed as the play scene places them.
struct Bars {
    BottomLayer* bottom = nullptr;
    TopInfoLayer* top = nullptr;
};

Bars showBars(Run& run, GameData* game, bartest::BottomHost& bottomHost, bartest::TopHost& topHost) {
    auto& stage = run.stage;
    const engine::Size win = stage.winSize();
    Bars bars;
    bars.bottom = BottomLayer::create(game);
    bars.top = TopInfoLayer::create(game);
    if (!bars.bottom || !bars.top) {
        run.problem("the bars were not made");
        return {};
    }
    bars.bottom->setDelegate(&bottomHost);
    bars.bottom->setPosition(win.width / 2, 63);
    stage.host()->addChild(bars.bottom, 2);
    bars.top->setDelegate(&topHost);
    bars.top->setPosition(win.width / 2, win.height - 0.58f * bars.top->getContentSize().height);
    stage.host()->addChild(bars.top, 3);
    stage.step();
    return bars;
}

class LevelHost : public LevelProgressNodeDelegate {
  public:
    void LevelProgressHelpButtonAction() override {}
};

} // namespace

void playBars(Run& run) {
    auto& stage = run.stage;
    ScreenHost env;
    loadPlaySceneResources();
    user()->addPlayGameCountForProp(4);
    user()->addGoldNumber(1234);
    user()->setHighScore(98765);
    bartest::HostLog log;
    bartest::BottomHost bottomHost(log);
    bartest::TopHost topHost(log);

    auto* gradients = ColorLayerMultiplex::createWithPlaySceneGradients();
    stage.host()->addChild(gradients, 0);

    // A nearly full board that can be undone; the props still wait for their first-use guides.
    GameData* game = bartest::gameWithJewels(22);
    game->setScore(420);
    game->saveLastJewelsData();
    Bars bars = showBars(run, game, bottomHost, topHost);
    if (!bars.bottom) return;
    game->setScore(123456);
    bars.top->updateScoreLabel(true);
    bars.top->updateHighScoreLabel();
    bars.top->updateGoldLabel();
    press(stage, bars.top->getPauseButton());
    bars.bottom->showHammersSelected();
    stage.advance(0.3);
    bars.bottom->showHammersItem();
    bars.bottom->checkRecycledJumpAction();
    stage.advance(2.0);
    bars.bottom->showVideoGiftBox();
    stage.advance(8.0);
    for (std::size_t i = 1; i <= std::size(ColorLayerMultiplex::kPlaySceneGradients); ++i) {
        gradients->switchToLayer(
            static_cast<unsigned>(i % std::size(ColorLayerMultiplex::kPlaySceneGradients)));
        stage.advance(1.1);
    }
    // The magic-jewel ring with its question mark, a jewel collected into it, then full.
    bars.bottom->showMagicJewelProgress();
    bars.bottom->setTargetPercentage(60);
    bars.bottom->showGetMagicJewelParticle();
    stage.advance(1.5);
    bars.bottom->setTargetPercentage(100);
    stage.advance(1.5);
    bars.bottom->removeFromParent();
    bars.top->removeFromParent();

    // A fresh game that cannot be undone yet, the guides seen.
    user()->setDidGuideHammers(true);
    user()->setDidGuideRevoke(true);
    user()->setDidGuideRecycled(true);
    showBars(run, GameData::create(), bottomHost, topHost);
    stage.advance(0.5);
}

void playDialogs(Run& run) {
    auto& stage = run.stage;
    ScreenHost env;
    // The play scene has loaded its shared sheet.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("MainMenu/CommonResources.plist");
    user()->addGoldNumber(1000);
    GameData* game = GameData::create();
    auto* scene = playtest::PlaySceneDouble::create(game);
    stage.host()->addChild(scene);

    inEveryLanguage([&] {
        env.setVideoReady(true);
        AlertLayer* alert = scene->showAlertLayer(true, true, true);
        if (!alert) return run.problem("no continue alert");
        settle(stage, alert);
        stage.advance(0.5);
        // No video cached: the greyed video item turns its loading mark until one is.
        env.setVideoReady(false);
        alert->checkRefreshView();
        stage.advance(1.0);
        env.setVideoReady(true);
        ScreenHost::cached();
        stage.advance(0.2);
        press(stage, alert->getCloseButton(), 0.6);

        PauseLayer* pause = scene->showPauseLayer();
        if (!pause) return run.problem("no pause dialog");
        stage.settle(pause);
        press(stage, pause->getMusicSwitch());
        press(stage, pause->getEffectsSwitch());
        press(stage, pause->getMusicSwitch());
        press(stage, pause->getEffectsSwitch());
        press(stage, pause->getCloseButton(), 0.6);
    });

    // The level badges: the game-over panel's filling through two levels, the home screen's with
    // its question mark, and the help page's still copy.
    LevelHost levelHost;
    const engine::Size win = stage.winSize();
    LevelProgressNode* gameOver = LevelProgressNode::create(1, 260, 0.4f, 1);
    LevelProgressNode* home = LevelProgressNode::create(0);
    LevelProgressNode* help = LevelProgressNode::create();
    if (!gameOver || !home || !help) return run.problem("a level badge was not made");
    const LevelProgressNode* badges[] = {gameOver, home, help};
    for (int i = 0; i < 3; ++i) {
        auto* badge = const_cast<LevelProgressNode*>(badges[i]);
        badge->setDelegate(&levelHost);
        badge->setAnchorPoint({0.5f, 0.5f});
        badge->setPosition(win.width / 2, win.height * (0.8f - 0.3f * static_cast<float>(i)));
        stage.host()->addChild(badge, 5);
    }
    stage.step();
    gameOver->updateLevel();
    home->updateMainLevel();
    stage.advance(6.0);
}

} // namespace inventorytest
