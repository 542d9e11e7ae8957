/*
 * Files a size under the current language, English or both, and drops it for any other language.
 */
#include "kit/foundation/OVLanguageFitSize.h"

#include "kit/foundation/OVLanguageHelper.h"

namespace orvantis {

OVLanguageFitSize* OVLanguageFitSize::create() {
    return engine::createWith<OVLanguageFitSize>([](OVLanguageFitSize*) { return true; });
}

void OVLanguageFitSize::setSize(const engine::Size& value, OVLanguageType language) {
    if (language == OVLanguageHelper::getCurrentLanguage()) {
        current_ = value;
        // Marks even a zero size as set, so it still wins over the English one.
        currentSet_ = true;
    }
    if (language == kOVLanguageEnglish) english_ = value;
}

} // namespace orvantis
