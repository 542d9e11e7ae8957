// The play scene and its game-over panel, driven on the real assets, in every
// language: a game with every jewel value on the board, its pause dialog, the
// end of the game with the panel counting its score and filling the level
// badge (a new record, with the name entry, and a plain end), its buttons' and
// offers' pictures.
#include "engine/base/ScopedInstall.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "model/DataSource.h"
#include "model/GameData.h"
#include "model/GameUser.h"
#include "play/GameLayer.h"
#include "play/HomeSceneMaker.h"
#include "tests/inventory/InventoryScenes.h"
#include "tests/inventory/support/MidGame.h"
#include "tests/inventory/support/ScreenHost.h"

namespace inventorytest {

namespace {

GameUser* user() {
    return DataSource::sharedDataSource()->getGameUser();
}

// A game in its middle with every value on the board, placements toward the level badge made.
GameData* midGame(int score) {
    GameData* game = midGameOfEveryValue(score);
    game->addPlacedCount(40);
    return game;
}

} // namespace

void playScene(Run& run) {
    auto& stage = run.stage;
    ScreenHost env;
    env.host().define("openRateUrl", "()V");
    engine::ScopedInstall<&HomeSceneMaker::install> home([]() -> engine::Scene* {
        engine::Scene* scene = engine::Scene::create();
        if (scene) scene->addChild(engine::Layer::create());
        return scene;
    });
    user()->setDidGuidePalyGame(true);
    user()->setIsFirstPalyGame(false);
    user()->addPlayGameCountForProp(3);
    user()->addGoldNumber(1500);
    inEveryLanguage([&] {
        // A new record, then a plain end.
        for (int score : {98765, 40}) {
            user()->setHighScore(5000);
            GameData* game = midGame(score);
            user()->setCurrentGame(game);
            stage.driver().runScene(GameLayer::sceneWithGame(game));
            stage.advance(2.0);
            GameLayer* layer = stage.driver().findFirst<GameLayer>();
            if (!layer) return run.problem("no play scene");
            layer->showPauseLayer();
            stage.advance(1.0);
            stage.pressBack();
            stage.advance(1.0);
            game->setIsGameOver(true);
            layer->showGameoverLayer();
            stage.advance(14.0);
        }
    });
}

} // namespace inventorytest
