/*
 * Builds an error in one step inside the factory callback; afterwards the getters only read it.
 * Both localized getters look their text up by a fixed key in the info dictionary and answer null
 * when the error was made without one.
 */
#include "kit/foundation/OVError.h"

namespace orvantis {

OVError::OVError() : domain_(OVErrorDomainDefault) {}
OVError::~OVError() = default;

OVError* OVError::create() {
    return engine::createWith<OVError>([](OVError*) { return true; });
}

OVError* OVError::create(std::string_view domain, int code, engine::EngineDictionary* info) {
    return engine::createWith<OVError>([&](OVError* e) {
        e->domain_.assign(domain);
        e->code_ = code;
        e->info_.reset(info);
        return true;
    });
}

engine::EngineString* OVError::localizedDescription() const {
    return info_ ? info_->objectForKeyAs<engine::EngineString>(OVLocalizedDescriptionKey) : nullptr;
}

engine::EngineString* OVError::localizedFailureReason() const {
    return info_ ? info_->objectForKeyAs<engine::EngineString>(OVLocalizedFailureReasonErrorKey) : nullptr;
}

} // namespace orvantis
