/*
 * Shows the start picture, loads what the game needs and fades to the home scene. scene() wraps
 * the layer, init() fits the picture to the window, and the end of the enter transition schedules
 * loadAndEnterGame once.
 */
#include "home/SplashLayer.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/core/TransitionFade.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/TextureCache.h"
#include "home/MainMenuLayer.h"
#include "kit/bridge/OVAdController.h"
#include "model/DataSource.h"
#include "model/GameSound.h"

namespace {
constexpr const char* kLoadKey = "SplashLayerLoad";
} // namespace

engine::Scene* SplashLayer::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (!scene) return nullptr;
    if (SplashLayer* layer = create()) scene->addChild(layer);
    return scene;
}

SplashLayer* SplashLayer::create() {
    return engine::createDefault<SplashLayer>();
}

bool SplashLayer::init() {
    if (!Layer::init()) return false;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    if (engine::Sprite* picture = engine::Sprite::create(kPicture)) {
        // Cover the window; the longer side's overflow is cropped equally on both sides.
        const engine::Size size = picture->getContentSize();
        // The larger ratio wins. An 800 by 1200 picture in a 1080 by 1920 window has ratios 1.35
        // and 1.6; at 1.6 it is 1280 wide, so 100 is cropped on each side. A zero size would mean
        // dividing by zero.
        if (size.width > 0 && size.height > 0)
            picture->setScale(std::max(win.width / size.width, win.height / size.height));
        picture->setAnchorPoint({0.5f, 0.5f});
        picture->setPosition(win.width / 2, win.height / 2);
        addChild(picture);
    }
    // The sprite keeps its own reference: the picture goes with this scene, not at the end of the run.
    engine::TextureCache::getInstance()->removeTextureForKey(kPicture);
    return true;
}

void SplashLayer::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    scheduleOnce([this](float dt) { loadAndEnterGame(dt); }, kLoadDelay, kLoadKey);
}

void SplashLayer::loadAndEnterGame(float) {
    // Called for its effect, so that the shared data exists before the home scene asks for it.
    DataSource::sharedDataSource();
    orvantis::OVAdController::initializeAds();
    orvantis::OVAdController::prepareVideos();
    GameSound::sharedGameSound()->preloadEffectOnEnterGame();
    if (engine::Scene* home = MainMenuLayer::scene(false))
        engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(kFadeDuration, home));
}
