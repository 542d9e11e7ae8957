// The records scene and a record's details, driven through their states on the
// real assets, in every language: ten records on the table (the three cups, the
// short and the grouped scores), a record's details opened from its row, its
// name typed and saved, the icon chooser opened from it, the table dragged to
// its last rows, and the way back home.
#include "engine/base/EngineArray.h"
#include "engine/base/ScopedInstall.h"
#include "engine/core/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "home/HistoryRecordLayer.h"
#include "home/RecordCellNode.h"
#include "home/dialogs/ChooseIconLayer.h"
#include "home/dialogs/RecordDetailsLayer.h"
#include "model/DataSource.h"
#include "model/GameData.h"
#include "model/GameUser.h"
#include "model/HRData.h"
#include "model/IconData.h"
#include "play/HomeSceneMaker.h"
#include "tests/home/dialogs/support/HomeDialogsStage.h"
#include "tests/inventory/InventoryScenes.h"
#include "tests/inventory/support/ScreenHost.h"

namespace inventorytest {

namespace {

GameData* finishedGame(int score, IconValue icon, const char* name) {
    GameData* game = GameData::create();
    game->setScore(score);
    game->setIsGameOver(true);
    game->setMergedNum(score / 97);
    game->setComboNum(score % 13);
    game->setExplosionNum(score % 7);
    game->setIconData(IconData::create(icon));
    if (name) {
        game->getHRDatas()->setUserName(name);
        game->getHRDatas()->setDidDefineName(true);
    }
    return game;
}

} // namespace

void recordsScene(Run& run) {
    auto& stage = run.stage;
    ScreenHost env;
    engine::ScopedInstall<&HomeSceneMaker::install> home([]() -> engine::Scene* {
        engine::Scene* scene = engine::Scene::create();
        if (scene) scene->addChild(engine::Layer::create());
        return scene;
    });
    engine::EngineArray* history = engine::EngineArray::createWithCapacity(10);
    const int scores[] = {1234567, 250000, 99999, 45678, 12345, 5000, 1000, 999, 80, 5};
    for (int i = 0; i < 10; ++i)
        history->addObject(
            finishedGame(scores[i], static_cast<IconValue>(i % 9 + 1), i % 3 ? nullptr : "Ana"));
    DataSource::sharedDataSource()->getGameUser()->setHistoryRecordArray(history);

    inEveryLanguage([&] {
        engine::Scene* scene = HistoryRecordLayer::scene();
        if (!scene) return run.problem("no records scene");
        stage.driver().runScene(scene);
        stage.step(1);
        engine::Ref<HistoryRecordLayer> layer =
            engine::objectCast<HistoryRecordLayer>(scene->getChildren().front());
        if (!layer) return run.problem("the records scene has no records layer");
        stage.advance(HistoryRecordLayer::kShowingGuard + 0.2);
        // A record's details from its row; a name typed and saved; the chooser from its icon.
        for (unsigned row : {0u, 1u}) {
            RecordCellNode* cell = layer->cellOfRow(row);
            if (!cell) continue;
            stage.driver().tap(interfacetest::DialogStage::centreOf(cell));
            stage.advance(0.8);
            RecordDetailsLayer* details = layer->getDetailsLayer();
            if (!details) return run.problem("no record details");
            if (row == 1 && details->getEditBox()) {
                stage.tap(details->getEditBox());
                stage.advance(0.3);
                homedialogstest::HomeDialogsStage::type("Kay");
                homedialogstest::HomeDialogsStage::pressReturn();
                stage.advance(0.3);
                stage.tap(details->getSaveMenuItem());
                stage.advance(0.3);
            }
            if (row == 0 && details->getIconMenuItem()) {
                stage.tap(details->getIconMenuItem());
                stage.advance(0.8);
                if (ChooseIconLayer* chooser = layer->getChooseIconLayer()) {
                    stage.tap(chooser->getBackButton());
                    stage.advance(0.8);
                }
            }
            if (RecordDetailsLayer* open = layer->getDetailsLayer()) {
                stage.tap(open->getCloseButton());
                stage.advance(0.8);
            }
        }
        // The table dragged down to its last rows and back.
        if (RecordCellNode* first = layer->cellOfRow(0)) {
            const engine::Vec2 from = interfacetest::DialogStage::centreOf(first);
            stage.driver().touchDown(from);
            for (int i = 1; i <= 10; ++i) {
                stage.driver().touchMove({from.x, from.y + 30.0f * static_cast<float>(i)});
                stage.step();
            }
            stage.driver().touchUp({from.x, from.y + 300});
            stage.advance(1.5);
        }
        stage.tap(layer->getBackButton());
        stage.advance(1.5);
    });
}

} // namespace inventorytest
