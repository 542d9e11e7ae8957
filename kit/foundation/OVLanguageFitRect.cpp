/*
 * Files a rectangle under the current language, English or both, and drops it for any other
 * language.
 */
#include "kit/foundation/OVLanguageFitRect.h"

#include "kit/foundation/OVLanguageHelper.h"

namespace orvantis {

OVLanguageFitRect* OVLanguageFitRect::create() {
    return engine::createWith<OVLanguageFitRect>([](OVLanguageFitRect*) { return true; });
}

void OVLanguageFitRect::setRect(const engine::Rect& value, OVLanguageType language) {
    if (language == OVLanguageHelper::getCurrentLanguage()) {
        current_ = value;
        // Marks even an empty rectangle as set, so it still wins over the English one.
        currentSet_ = true;
    }
    if (language == kOVLanguageEnglish) english_ = value;
}

} // namespace orvantis
