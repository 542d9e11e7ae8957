#include "guides/GuideLayer.h"

#include "engine/base/EngineDictionary.h"
#include "kit/bridge/OVUmengHelper.h"

GuideLayer* GuideLayer::create(GuideTypes kind) {
    return engine::createWith<GuideLayer>([kind](GuideLayer* layer) { return layer->init(kind); });
}

GuideLayer::~GuideLayer() = default;

bool GuideLayer::init(GuideTypes kind) {
    kind_ = kind;
    // The magic jewel's help comes in from the top; the others pop.
    if (kind == GuideTypeMagicJewel) setAnimationType(orvantis::kAlertAnimationTypeTop);
    return LayerAlertBase::init();
}

engine::Sprite* GuideLayer::getBGSprite() {
    return engine::Sprite::create(kBackgroundTexture);
}

void GuideLayer::dismiss(bool animated) {
    if (getIsShowing() || getIsDismissing()) return;
    clickedVideoButton_ = false;
    LayerAlertBase::dismiss(animated);
}

void GuideLayer::levelLayerUmengCont() {
    if (!from_) return;
    auto* attributes = engine::EngineDictionary::create();
    attributes->setObject(engine::EngineString::create("Display"), from_->getCString());
    orvantis::OVUmengHelper::event("LevelLayer", attributes);
}
