/*
 * Checks the input, parses the text as JSON and picks the response class by request type; a
 * failure gives null and, if the caller passed an error slot, an error with code 1.
 */
#include "kit/foundation/OVSocialParser.h"

#include "engine/base/EngineDictionary.h"
#include "kit/foundation/OVJSON.h"
#include "kit/foundation/OVSocialResOnlineConfig.h"

namespace orvantis {

OVSocialResponse* OVSocialParser::parser(const char* text, OVSocialParamBase* param, OVSocialError** error) {
    const auto fail = [error](const char* message) -> OVSocialResponse* {
        if (error) *error = OVSocialError::create(1, message);
        return nullptr;
    };
    if (!text || !param) return fail("Parser null param");
    // JSON whose top level is not an object, such as a list, fails the cast and counts as a failed
    // parse.
    auto* reply = engine::objectCast<engine::EngineDictionary>(OVJSON::create()->objectWithString(text));
    if (!reply) return fail("Parser string to Dictionary failed!");
    if (param->getType() == kOVSocialRequestTypeOnlineConfig) return OVSocialResOnlineConfig::create(reply);
    return OVSocialResponse::create(reply);
}

} // namespace orvantis
