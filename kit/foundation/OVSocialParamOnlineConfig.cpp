/*
 * Builds the request text for the online configuration by nesting a data dictionary inside the
 * request dictionary and writing both as JSON. Each value goes in as a string, the type number
 * included.
 */
#include "kit/foundation/OVSocialParamOnlineConfig.h"

#include "engine/base/EngineDictionary.h"
#include "kit/foundation/OVJSON.h"

namespace orvantis {

OVSocialParamOnlineConfig::OVSocialParamOnlineConfig()
    : OVSocialParamBase(kOVSocialRequestTypeOnlineConfig), gamesId_(engine::EngineString::create("3")) {}

OVSocialParamOnlineConfig* OVSocialParamOnlineConfig::create() {
    return engine::createDefault<OVSocialParamOnlineConfig>();
}

engine::EngineString* OVSocialParamOnlineConfig::getRequestString() {
    engine::EngineDictionary* data = engine::EngineDictionary::create();
    data->setObject(engine::EngineString::create("0"), "platform");
    // A games id set to null is sent as empty text, so the key stays in the request.
    data->setObject(engine::EngineString::create(gamesId_ ? gamesId_->getString() : std::string()), "gameId");
    engine::EngineDictionary* request = engine::EngineDictionary::create();
    request->setObject(engine::EngineString::createWithFormat("%d", getType()), "msgId");
    request->setObject(data, "data");
    return OVJSON::create()->stringWithObject(request);
}

} // namespace orvantis
