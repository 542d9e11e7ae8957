#include "play/GameLayer.h"

#include "engine/core/Director.h"
#include "engine/core/TransitionFade.h"
#include "play/HomeSceneMaker.h"

engine::Scene* GameLayer::sceneWithGame(GameData* game) {
    engine::Scene* scene = engine::Scene::create();
    if (!scene) return nullptr;
    if (GameLayer* layer = createWithGame(game)) scene->addChild(layer);
    return scene;
}

GameLayer* GameLayer::createWithGame(GameData* game) {
    return engine::createWith<GameLayer>([game](GameLayer* l) { return l->initWithGame(game); });
}

bool GameLayer::initWithGame(GameData* game) {
    if (!OVAdLayer::init()) return false;
    game_ = game;
    setKeypadEnabled(true);
    return true;
}

void GameLayer::keyBackClicked() {
    if (engine::Scene* home = HomeSceneMaker::createHomeScene())
        engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(0.5f, home));
}
