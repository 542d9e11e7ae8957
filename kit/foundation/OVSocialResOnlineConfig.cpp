/*
 * Reads the common code and message first, then the configuration under "data"; without "data" the
 * response still exists, holding a configuration whose fields are all null.
 */
#include "kit/foundation/OVSocialResOnlineConfig.h"

namespace orvantis {

OVSocialResOnlineConfig* OVSocialResOnlineConfig::create(engine::EngineDictionary* reply) {
    return engine::createWith<OVSocialResOnlineConfig>([&](OVSocialResOnlineConfig* r) {
        if (!r->initWithReply(reply)) return false;
        engine::EngineDictionary* data =
            reply ? reply->objectForKeyAs<engine::EngineDictionary>("data") : nullptr;
        r->config_ = OVSocialOnlineConfig::create(data);
        return r->config_ != nullptr;
    });
}

} // namespace orvantis
