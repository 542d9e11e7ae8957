#include "home/HistoryRecordLayer.h"

#include "engine/core/Director.h"
#include "engine/core/TransitionFade.h"
#include "play/HomeSceneMaker.h"

engine::Scene* HistoryRecordLayer::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (!scene) return nullptr;
    if (HistoryRecordLayer* layer = create()) scene->addChild(layer);
    return scene;
}

HistoryRecordLayer* HistoryRecordLayer::create() {
    return engine::createDefault<HistoryRecordLayer>();
}

bool HistoryRecordLayer::init() {
    if (!OVAdLayer::init()) return false;
    setKeypadEnabled(true);
    return true;
}

void HistoryRecordLayer::keyBackClicked() {
    if (engine::Scene* home = HomeSceneMaker::createHomeScene())
        engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(0.5f, home));
}
