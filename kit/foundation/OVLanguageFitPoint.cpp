/*
 * Sorts each point into the current-language slot, the English slot, both or neither.
 */
#include "kit/foundation/OVLanguageFitPoint.h"

#include "kit/foundation/OVLanguageHelper.h"

namespace orvantis {

OVLanguageFitPoint* OVLanguageFitPoint::create() {
    return engine::createWith<OVLanguageFitPoint>([](OVLanguageFitPoint*) { return true; });
}

void OVLanguageFitPoint::setPoint(const engine::Vec2& value, OVLanguageType language) {
    if (language == OVLanguageHelper::getCurrentLanguage()) {
        current_ = value;
        // The flag is needed because a zero point is a valid value and cannot mean unset.
        currentSet_ = true;
    }
    if (language == kOVLanguageEnglish) english_ = value;
}

} // namespace orvantis
