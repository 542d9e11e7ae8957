/*
 * Turns one asset dictionary entry into a prop id and its unlock level.
 */
#include "model/PropConfig.h"

#include "kit/foundation/OVDictionaryUtil.h"

// Null is refused here, before an object is made for init to fill.
PropConfig* PropConfig::create(engine::EngineDictionary* entry) {
    if (!entry) return nullptr;
    return engine::createWith<PropConfig>([entry](PropConfig* p) { return p->init(entry); });
}

bool PropConfig::init(engine::EngineDictionary* entry) {
    if (!entry) return false;
    propID_ = orvantis::OVDictionaryUtil::tryToGetIntValue(entry, "PropID");
    unlockLevel_ = orvantis::OVDictionaryUtil::tryToGetIntValue(entry, "UnlockLevel");
    return true;
}
