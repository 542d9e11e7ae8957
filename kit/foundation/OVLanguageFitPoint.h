#pragma once
// A layout value for the current language, with the English one as fall-back.
#include "engine/base/EngineObject.h"
#include "engine/base/Geometry.h"
#include "kit/foundation/OVLanguageType.h"

namespace orvantis {

class OVLanguageFitPoint : public engine::EngineObject {
  public:
    static OVLanguageFitPoint* create();

    // Kept as the current-language value when the language is the current
    // one, and as the English value when it is English.
    void setPoint(const engine::Vec2& value, OVLanguageType language);
    // The current-language value when one was set, else the English value.
    engine::Vec2 getPoint() const { return currentSet_ ? current_ : english_; }

  private:
    engine::Vec2 current_{};
    engine::Vec2 english_{};
    bool currentSet_ = false;
};

} // namespace orvantis
