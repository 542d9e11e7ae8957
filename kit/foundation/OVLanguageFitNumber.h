#pragma once
// A number for the current language, with the English one as fall-back.
#include "engine/base/EngineObject.h"
#include "kit/foundation/OVLanguageType.h"
#include "kit/foundation/OVNumber.h"

namespace orvantis {

class OVLanguageFitNumber : public engine::EngineObject {
  public:
    static OVLanguageFitNumber* create();

    // Kept as the current-language number when the language is the current
    // one, and as the English number when it is English.
    void setNumber(int value, OVLanguageType language);
    void setNumber(float value, OVLanguageType language);
    void setNumber(double value, OVLanguageType language);
    void setNumber(bool value, OVLanguageType language);

    // The current-language number, else the English one, else 0 / false.
    int intValue() const;
    float floatValue() const;
    double doubleValue() const;
    bool boolValue() const;

  private:
    template <class V> void store(V value, OVLanguageType language);
    const OVNumber* shown() const { return current_ ? current_.get() : english_.get(); }

    engine::Ref<OVNumber> current_;
    engine::Ref<OVNumber> english_;
};

} // namespace orvantis
