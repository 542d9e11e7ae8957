#pragma once
// A layout value for the current language, with the English one as fall-back.
#include "engine/base/EngineObject.h"
#include "engine/base/Geometry.h"
#include "kit/foundation/OVLanguageType.h"

namespace orvantis {

class OVLanguageFitSize : public engine::EngineObject {
  public:
    static OVLanguageFitSize* create();

    // Kept as the current-language value when the language is the current
    // one, and as the English value when it is English.
    void setSize(const engine::Size& value, OVLanguageType language);
    // The current-language value when one was set, else the English value.
    engine::Size getSize() const { return currentSet_ ? current_ : english_; }

  private:
    engine::Size current_{};
    engine::Size english_{};
    bool currentSet_ = false;
};

} // namespace orvantis
