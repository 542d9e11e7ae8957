/*
 * Turns a reply dictionary into a code and message kept in an error object, which exists for
 * successful replies too. initWithReply makes that object first, so a null reply still leaves code
 * 0 and no message. numericCode_ then tells a real 0 from that default.
 */
#include "kit/foundation/OVSocialResponse.h"

#include <string>

#include "kit/foundation/OVNumber.h"

namespace orvantis {

OVSocialResponse* OVSocialResponse::create() {
    return engine::createWith<OVSocialResponse>(
        [](OVSocialResponse* r) { return r->initWithReply(nullptr); });
}

OVSocialResponse* OVSocialResponse::create(engine::EngineDictionary* reply) {
    return engine::createWith<OVSocialResponse>([&](OVSocialResponse* r) { return r->initWithReply(reply); });
}

bool OVSocialResponse::initWithReply(engine::EngineDictionary* reply) {
    error_ = OVSocialError::create();
    if (!error_) return false;
    if (!reply) return true;
    engine::EngineObject* code = reply->objectForKey("code");
    if (auto* n = engine::objectCast<OVNumber>(code)) {
        error_->setCode(n->intValue());
        // A bool is refused, and a fraction such as 0.5 cannot equal its int value, so neither
        // passes for the success code.
        numericCode_ =
            n->valueType() != OVNumber::kBool && n->doubleValue() == static_cast<double>(n->intValue());
    } else if (auto* s = engine::objectCast<engine::EngineString>(code))
        error_->setCode(s->intValue());
    engine::EngineObject* message = reply->objectForKey("errMsg");
    if (auto* s = engine::objectCast<engine::EngineString>(message))
        error_->setErrMsg(s->getCString());
    else if (auto* n = engine::objectCast<OVNumber>(message))
        error_->setErrMsg(std::to_string(n->valueType() == 4 ? n->int64Value() : n->intValue()).c_str());
    else
        error_->setErrMsg("0");
    return true;
}

} // namespace orvantis
