#pragma once
// Texts by key in the current game language, from property-list tables that
// hold every language side by side (a dictionary of column -> text per key).
// The first look-up of a table prepares it for the current language and
// keeps it until the language changes. One lock guards the cache, so the
// thread-safe form may be called from the host's own thread.
#include <mutex>
#include <string>
#include <string_view>

#include "engine/base/EngineDictionary.h"
#include "engine/base/EngineObject.h"
#include "engine/base/EngineString.h"
#include "kit/foundation/OVLanguageType.h"

namespace orvantis {

inline constexpr const char* kOVLocalizedDefaultPlist = "Text/OVLocalizedText.plist";

class OVLocalizedString : public engine::EngineObject {
  public:
    static OVLocalizedString* sharedInstance();

    // Engine thread. The table's own text, valid until the cache is emptied;
    // a missing text is a new autoreleased empty string. A null table is the default one.
    engine::EngineString* getLocalizedString(const char* key);
    engine::EngineString* getLocalizedString(const char* key, const char* table);
    // Any thread: a copy of the text, "" when missing. Creates no autoreleased object.
    std::string getLocalizedStringThreadSafe(const char* key, const char* table);
    // "%s_%s.fnt" with "zh", "zht", "ru" or "en" by the current language.
    engine::EngineString* getLocalizedFntName(const char* name);

    static void releaseCache();
    void releaseCacheData();

    // The column a language reads ("En" for 1, 6, 9 and unknown values).
    static const char* columnFor(int language);
    // Whether a table is prepared in the cache (tests).
    bool isTableCached(std::string_view table);

    OVLocalizedString();
    ~OVLocalizedString() override;

  private:
    // Lock held: the prepared table, loading it when absent; null when the file cannot be read.
    engine::EngineDictionary* tableLocked(const char* table);

    std::mutex mutex_;
    engine::Ref<engine::EngineDictionary> cache_;
};

} // namespace orvantis
