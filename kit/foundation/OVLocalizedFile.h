#pragma once
// Per-language file names: "bg.png" becomes "bg_ru.png" in Russian when that
// file exists, else the English "bg_en.png", else the name itself.
#include "engine/base/EngineDictionary.h"
#include "engine/base/EngineObject.h"
#include "engine/base/EngineString.h"
#include "kit/foundation/OVLanguageType.h"

namespace orvantis {

class OVLocalizedFile : public engine::EngineObject {
  public:
    static OVLocalizedFile* sharedInstance();
    bool init();

    void setSuffixForLanguage(const char* suffix, OVLanguageType language); // null is ignored
    engine::EngineString* getSuffix(OVLanguageType language) const;         // null when none
    // Autoreleased; null for a null name.
    engine::EngineString* getLocalizedFile(const char* name) const;

    // The name with the suffix before its extension (before both of a
    // ".ccz" / ".gz" double extension). Exposed for tests.
    static std::string insertSuffix(const std::string& name, const std::string& suffix);

  private:
    engine::Ref<engine::EngineDictionary> suffixes_;
};

} // namespace orvantis
