#pragma once
// The stage of the records scene's tests: the home dialogs' stage (English, a
// fresh profile, recording sound, analytics and host) with the records scene
// running on it, a small home scene installed as the way back (it counts how
// often it was made), histories built from a short description, and the
// scene's rows and dialogs at hand.
#include <string>
#include <vector>

#include "engine/base/EngineArray.h"
#include "engine/base/ScopedInstall.h"
#include "engine/core/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "home/HistoryRecordLayer.h"
#include "home/RecordCellNode.h"
#include "home/dialogs/ChooseIconLayer.h"
#include "home/dialogs/RecordDetailsLayer.h"
#include "model/GameData.h"
#include "model/HRData.h"
#include "model/IconData.h"
#include "play/HomeSceneMaker.h"
#include "tests/home/dialogs/support/HomeDialogsStage.h"

namespace recordstest {

// The home scene's stand-in: one plain layer that names itself.
class HomeSceneDouble : public engine::Layer {
  public:
    static HomeSceneDouble* create() { return engine::createDefault<HomeSceneDouble>(); }
    std::string getDescription() const override { return "HomeSceneDouble"; }
};

// One finished game of a history: its score, its holder's icon and name.
struct Game {
    int score;
    IconValue icon = 1;
    const char* name = nullptr; // a defined name; null keeps the default, undefined
    int merged = 0, combos = 0, explosions = 0;
};

inline GameData* makeGame(const Game& g) {
    GameData* game = GameData::create();
    game->setScore(g.score);
    game->setIsGameOver(true);
    game->setMergedNum(g.merged);
    game->setComboNum(g.combos);
    game->setExplosionNum(g.explosions);
    game->setIconData(IconData::create(g.icon));
    if (g.name) {
        game->getHRDatas()->setUserName(g.name);
        game->getHRDatas()->setDidDefineName(true);
    }
    return game;
}

class RecordsStage {
  public:
    explicit RecordsStage(engine::Size frame = interfacetest::kHomeFrame)
        : s_(frame), home_([this]() -> engine::Scene* {
              ++homeScenesMade;
              engine::Scene* scene = engine::Scene::create();
              if (scene) scene->addChild(HomeSceneDouble::create());
              return scene;
          }) {}

    homedialogstest::HomeDialogsStage& s() { return s_; }
    interfacetest::DialogStage& stage() { return s_.stage(); }
    engine::SceneDriver& driver() { return s_.stage().driver(); }

    // The profile's history, in the order given (the profile keeps it sorted; the scene sorts its copy
    // anyway).
    engine::EngineArray* setHistory(const std::vector<Game>& games) {
        engine::EngineArray* history = engine::EngineArray::createWithCapacity(10);
        for (const Game& g : games)
            history->addObject(makeGame(g));
        s_.user()->setHistoryRecordArray(history);
        return history;
    }
    GameData* historyGame(std::size_t i) const {
        return s_.user()->getHistoryRecordArray()->objectAtIndexAs<GameData>(i);
    }

    // Runs a new records scene in place of the stage's scene.
    HistoryRecordLayer* open() {
        engine::Scene* scene = HistoryRecordLayer::scene();
        driver().runScene(scene);
        stage().step(1);
        layer_ = scene ? engine::objectCast<HistoryRecordLayer>(scene->getChildren().front()) : nullptr;
        return layer_.get();
    }
    // Past the back key's guard.
    HistoryRecordLayer* openAndSettle() {
        open();
        stage().advance(HistoryRecordLayer::kShowingGuard + 0.1);
        return layer_.get();
    }
    HistoryRecordLayer* layer() const { return layer_.get(); }
    RecordCellNode* cell(unsigned row) const { return layer_ ? layer_->cellOfRow(row) : nullptr; }
    // The world point of a row's centre (the row must be shown).
    engine::Vec2 rowCentre(unsigned row) const { return interfacetest::DialogStage::centreOf(cell(row)); }
    void tapRow(unsigned row) { driver().tap(rowCentre(row)); }
    RecordDetailsLayer* details() const { return layer_ ? layer_->getDetailsLayer() : nullptr; }
    ChooseIconLayer* chooser() const { return layer_ ? layer_->getChooseIconLayer() : nullptr; }
    // Every details dialog under its tag, a leaving one included.
    int detailsChildren() const {
        int n = 0;
        if (layer_)
            for (engine::Node* c : layer_->getChildren())
                if (c->getTag() == RecordDetailsLayer::kTag) ++n;
        return n;
    }
    // Whether the home scene has replaced the records scene (once the fade is over).
    bool atHome() const {
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        return running && !running->getChildren().empty() &&
               engine::objectCast<HomeSceneDouble>(running->getChildren().front()) != nullptr;
    }
    // Steps until the dialog rests (at most two seconds).
    void settle(orvantis::LayerAlertBase* dialog) {
        engine::Ref<orvantis::LayerAlertBase> keep(dialog);
        if (dialog) stage().settle(dialog);
    }
    void settle(ChooseIconLayer* chooser) {
        engine::Ref<ChooseIconLayer> keep(chooser);
        for (int i = 0; i < 120 && chooser && (chooser->getIsShowing() || chooser->getIsDismissing()); ++i)
            stage().step();
    }

    // The layout of a subtree, the running scene when null (the stage's own scene is gone).
    std::string dump(const engine::Node* root = nullptr) const {
        const engine::Node* start = root ? root : engine::Director::getInstance()->getRunningScene();
        return start ? interfacetest::dumpLayout(start) : std::string();
    }

    int homeScenesMade = 0;

  private:
    homedialogstest::HomeDialogsStage s_;
    engine::ScopedInstall<&HomeSceneMaker::install> home_;
    engine::Ref<HistoryRecordLayer> layer_;
};

} // namespace recordstest
