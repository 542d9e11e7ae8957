/*
 * Keeps a prop's id, lock state and guide flag in the coder, and finds its table entry by id on
 * first need, so the unlock level follows the current id.
 */
#include "model/Prop.h"

#include <string>

#include "engine/base/EngineString.h"
#include "kit/foundation/OVCoder.h"
#include "model/GameConfig.h"

Prop* Prop::create(int id) {
    return engine::createWith<Prop>([id](Prop* p) { return p->init(id); });
}

Prop::~Prop() = default;

bool Prop::init(int id) {
    propID_ = id;
    return true;
}

void Prop::encodeWithCoder(orvantis::OVCoder* coder) {
    if (!coder) return;
    coder->encodeIntForKey(propID_, "PropID");
    coder->encodeIntForKey(propState_, "PropState");
    coder->encodeBoolForKey(didForcedGuide_, "DidForcedGuide");
}

void Prop::initWithCoder(orvantis::OVCoder* coder) {
    if (!coder) return;
    const int id = coder->decodeIntForKey("PropID", 0);
    // The kept entry belongs to the old id; dropping it lets the next getPropConfig look up the
    // new one.
    if (id != propID_) propConfig_.reset();
    propID_ = id;
    propState_ = static_cast<PropState>(coder->decodeIntForKey("PropState", PropStateLocked));
    didForcedGuide_ = true;
}

std::string Prop::getKeyWithID(int id) {
    return "Prop" + std::to_string(id);
}

PropConfig* Prop::getPropConfig() {
    // A miss is not remembered: while the table has no entry, each call asks again.
    if (!propConfig_) propConfig_ = GameConfig::sharedGameConfig()->getPropCfgWithID(propID_);
    return propConfig_.get();
}

int Prop::getUnlockLevel() {
    PropConfig* config = getPropConfig();
    return config ? config->getUnlockLevel() : 0;
}
