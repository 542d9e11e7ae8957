#include "guides/GuideGamesLayer.h"

#include "model/DataSource.h"
#include "model/GameSound.h"

GuideGamesLayer* GuideGamesLayer::createWithType(GuideTypes stage) {
    return engine::createWith<GuideGamesLayer>(
        [stage](GuideGamesLayer* l) { return l->initWithType(stage); });
}

bool GuideGamesLayer::initWithType(GuideTypes stage) {
    if (!Layer::init()) return false;
    stage_ = stage;
    setTouchEnabled(true);
    setSwallowsTouches(true);
    return true;
}

void GuideGamesLayer::dismiss() {
    delegate_ = nullptr;
    removeFromParentAndCleanup(true);
}

void GuideGamesLayer::playGameButtonAction(engine::EngineObject*) {
    GameSound::sharedGameSound()->playEffect(SoundEffectButton, false);
    GameUser* user = DataSource::sharedDataSource()->getGameUser();
    if (user->getDidGuidePalyGame()) {
        dismiss();
        return;
    }
    user->setDidGuidePalyGame(true);
    if (delegate_) delegate_->guideGamesLayerPlayGameButtonAction();
}

bool GuideGamesLayer::onTouchBegan(engine::Touch*, engine::Event*) {
    return true;
}
