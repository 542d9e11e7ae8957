#pragma once
// The sprite-frame name of a picture with words for the current language:
// "<prefix>_<suffix>.png", falling back to the Chinese or English frame when
// the language's own frame is not cached.
#include "engine/base/EngineObject.h"
#include "engine/base/EngineString.h"
#include "kit/foundation/OVLanguageType.h"

namespace orvantis {

class OVLanguageFitString : public engine::EngineObject {
  public:
    static OVLanguageFitString* create();
    static OVLanguageFitString* create(const char* prefix); // null for a null prefix
    bool init() { return true; }
    virtual bool initWithStr(const char* prefix);

    // A name for the current language, and for English when that language is
    // English; other languages are ignored. Null clears the name.
    void setString(const char* name, OVLanguageType language);
    // The current-language name, else the English name, else null.
    const char* getString() const;

  private:
    engine::Ref<engine::EngineString> current_;
    engine::Ref<engine::EngineString> english_;
};

} // namespace orvantis
