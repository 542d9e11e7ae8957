#include "home/dialogs/HomeDialogCommon.h"

#include "engine/base/EngineDictionary.h"
#include "engine/base/EngineString.h"
#include "engine/core/Director.h"
#include "kit/bridge/OVUmengHelper.h"
#include "kit/foundation/OVLanguageFitString.h"
#include "model/DataSource.h"
#include "model/GameSound.h"

void HomeDialogCommon::sendEvent(const char* name, std::string_view key, std::string_view value) {
    engine::EngineDictionary* attributes = engine::EngineDictionary::create();
    if (!attributes) return;
    attributes->setObject(engine::EngineString::create(value), key);
    orvantis::OVUmengHelper::event(name, attributes);
}

void HomeDialogCommon::playClick() {
    if (GameSound* sound = GameSound::sharedGameSound()) sound->playEffect(SoundEffectButton, false);
}

GameUser* HomeDialogCommon::gameUser() {
    DataSource* source = DataSource::sharedDataSource();
    return source ? source->getGameUser() : nullptr;
}

engine::Size HomeDialogCommon::winSize() {
    return engine::Director::getInstance()->getWinSize();
}

engine::Sprite* HomeDialogCommon::languagePicture(const char* prefix) {
    auto* fit = orvantis::OVLanguageFitString::create(prefix);
    return fit && fit->getString() ? engine::Sprite::createWithSpriteFrameName(fit->getString()) : nullptr;
}
