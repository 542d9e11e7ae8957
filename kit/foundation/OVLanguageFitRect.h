#pragma once
// A layout value for the current language, with the English one as fall-back.
#include "engine/base/EngineObject.h"
#include "engine/base/Geometry.h"
#include "kit/foundation/OVLanguageType.h"

namespace orvantis {

class OVLanguageFitRect : public engine::EngineObject {
  public:
    static OVLanguageFitRect* create();

    // Kept as the current-language value when the language is the current
    // one, and as the English value when it is English.
    void setRect(const engine::Rect& value, OVLanguageType language);
    // The current-language value when one was set, else the English value.
    engine::Rect getRect() const { return currentSet_ ? current_ : english_; }

  private:
    engine::Rect current_{};
    engine::Rect english_{};
    bool currentSet_ = false;
};

} // namespace orvantis
