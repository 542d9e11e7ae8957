#include "guides/GuideLayer.h"

#include "engine/base/EngineDictionary.h"
#include "engine/nodes/Sprite.h"
#include "kit/bridge/OVUmengHelper.h"

GuideLayer* GuideLayer::create(GuideTypes kind) {
    return engine::createWith<GuideLayer>([kind](GuideLayer* l) { return l->initWithKind(kind); });
}

bool GuideLayer::initWithKind(GuideTypes kind) {
    kind_ = kind;
    return LayerAlertBase::init();
}

engine::Sprite* GuideLayer::getBGSprite() {
    return engine::Sprite::createWithSpriteFrameName("GuideLayer/guideLayerBG.png");
}

void GuideLayer::dismiss(bool animated) {
    if (getIsShowing() || getIsDismissing()) return;
    LayerAlertBase::dismiss(animated);
    clickedVideoButton_ = false;
}

void GuideLayer::levelLayerUmengCont() {
    if (!source_) return;
    auto* attributes = engine::EngineDictionary::create();
    attributes->setObject(engine::EngineString::create("Display"), source_->getString());
    orvantis::OVUmengHelper::event("LevelLayer", attributes);
}
