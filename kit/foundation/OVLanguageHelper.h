#pragma once
// The current game language: chosen from the device's language on first use,
// later set from the player's settings. Reading it is safe from any thread.
#include <functional>
#include <string>
#include <string_view>

#include "kit/foundation/OVLanguageType.h"

namespace orvantis {

class OVLanguageHelper {
  public:
    static OVLanguageType getCurrentLanguage();
    // A different value is stored and empties the localized-string cache;
    // nothing is posted (the language chooser posts the change itself).
    // Engine thread.
    static void setCurrentLanguage(OVLanguageType language);

    // Where the device language comes from: the host's answer when a source
    // is installed, else the engine's report of the device's language.
    // The traditional-Chinese question goes to the host; without one, no.
    // Each answers the source it replaced.
    static std::function<std::string()> installDeviceLanguageSource(std::function<std::string()> source);
    static std::function<bool()> installTraditionalChineseSource(std::function<bool()> source);
    // The device's ISO 639-1 code ("en" when nothing says otherwise).
    static std::string getDeviceLanguageCode();
    // The code of a locale value such as "pt_BR.UTF-8" ("" for "C" or "POSIX").
    static std::string languageCodeOfLocale(std::string_view locale);
    // The game language for a device language code.
    static OVLanguageType languageForDeviceCode(std::string_view code);

    // Frame suffixes: the language's own and its fall-back ("En" for unknown values).
    static const char* frameSuffix(int language);
    static const char* fallbackFrameSuffix(int language);

    // Forgets the choice (tests).
    static void resetForTesting();
};

} // namespace orvantis
