/*
 * Keeps up to two numbers, one for the current language and one for English, and reads back the
 * first that exists. The typed setters all go through store, which creates a number on first use,
 * so a null one means it was never set.
 */
#include "kit/foundation/OVLanguageFitNumber.h"

#include "kit/foundation/OVLanguageHelper.h"

namespace orvantis {

OVLanguageFitNumber* OVLanguageFitNumber::create() {
    return engine::createWith<OVLanguageFitNumber>([](OVLanguageFitNumber*) { return true; });
}

template <class V> void OVLanguageFitNumber::store(V value, OVLanguageType language) {
    // The language is compared at the time of the call, so a later language switch does not
    // re-sort numbers already stored. When English is current, both blocks run.
    if (language == OVLanguageHelper::getCurrentLanguage()) {
        if (!current_) current_ = OVNumber::create();
        current_->setValue(value);
    }
    if (language == kOVLanguageEnglish) {
        if (!english_) english_ = OVNumber::create();
        english_->setValue(value);
    }
}

void OVLanguageFitNumber::setNumber(int value, OVLanguageType language) {
    store(value, language);
}
void OVLanguageFitNumber::setNumber(float value, OVLanguageType language) {
    store(value, language);
}
void OVLanguageFitNumber::setNumber(double value, OVLanguageType language) {
    store(value, language);
}
void OVLanguageFitNumber::setNumber(bool value, OVLanguageType language) {
    store(value, language);
}

int OVLanguageFitNumber::intValue() const {
    return shown() ? shown()->intValue() : 0;
}
float OVLanguageFitNumber::floatValue() const {
    return shown() ? shown()->floatValue() : 0.0f;
}
double OVLanguageFitNumber::doubleValue() const {
    return shown() ? shown()->doubleValue() : 0.0;
}
bool OVLanguageFitNumber::boolValue() const {
    return shown() ? shown()->boolValue() : false;
}

} // namespace orvantis
