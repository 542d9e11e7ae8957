/*
 * Makes error objects through the engine's factories, either blank or with code and message set
 * before the caller gets the pointer.
 */
#include "kit/foundation/OVSocialError.h"

namespace orvantis {

OVSocialError* OVSocialError::create() {
    return engine::createDefault<OVSocialError>();
}

OVSocialError* OVSocialError::create(int code, const char* message) {
    return engine::createWith<OVSocialError>([&](OVSocialError* e) {
        e->setCode(code);
        e->setErrMsg(message);
        return true;
    });
}

} // namespace orvantis
