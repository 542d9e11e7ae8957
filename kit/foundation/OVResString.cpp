/*
 * Holds one string that is replaced only when the class, given directly or looked up from a type,
 * matches the shared helper's.
 */
#include "kit/foundation/OVResString.h"

#include "kit/foundation/OVResolutionHelper.h"

namespace orvantis {

OVResString* OVResString::create() {
    return engine::createDefault<OVResString>();
}

bool OVResString::init() {
    // Gives getString an object to return before a class has matched.
    value_ = engine::EngineString::create();
    return true;
}

void OVResString::setString(engine::EngineString* text, OVFitResolutionType f) {
    if (text && f == OVResolutionHelper::sharedResolutionHelper()->getFitResolutionType()) value_ = text;
}

void OVResString::setString(engine::EngineString* text, OVResolutionType t) {
    setString(text, OVResolutionHelper::getFitResolutionType(t));
}

} // namespace orvantis
