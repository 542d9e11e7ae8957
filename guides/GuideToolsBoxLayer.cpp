#include "guides/GuideToolsBoxLayer.h"

#include "engine/nodes/Sprite.h"

GuideToolsBoxLayer* GuideToolsBoxLayer::create() {
    return engine::createDefault<GuideToolsBoxLayer>();
}

bool GuideToolsBoxLayer::init() {
    return LayerAlertBase::init();
}

engine::Sprite* GuideToolsBoxLayer::getBGSprite() {
    return engine::Sprite::createWithSpriteFrameName("GuideLayer/guideLayerBG.png");
}
