#pragma once
// Typed reads out of dictionaries from property lists or JSON, where a
// number may be stored as text, as an engine boxed value or as an OVNumber.
// A key holding "/" is a path through nested dictionaries ("a/b"; empty
// pieces are skipped, a path ending in "/" gives the dictionary reached).
#include <string_view>

#include "engine/base/EngineArray.h"
#include "engine/base/EngineDictionary.h"
#include "engine/base/EngineObject.h"
#include "engine/base/EngineString.h"

namespace orvantis {

class OVDictionaryUtil {
  public:
    OVDictionaryUtil() = delete;

    // Every operation gives its fallback for a null dictionary.
    static engine::EngineObject* tryToGetObjectValue(const engine::EngineDictionary* dictionary,
                                                     std::string_view key);
    // Text: leading decimal integer; boxed integer; OVNumber int view; else the default.
    static int tryToGetIntValue(const engine::EngineDictionary* dictionary, std::string_view key,
                                int defaultValue = 0);
    // Text, boxed float or OVNumber; else 0.
    static float tryToGetFloatValue(const engine::EngineDictionary* dictionary, std::string_view key);
    // Text, boxed double or float, or OVNumber; else 0.
    static double tryToGetDoubleValue(const engine::EngineDictionary* dictionary, std::string_view key);
    // Text: true exactly for "true", "1" and "TRUE"; boxed bool; OVNumber bool view; else the default.
    static bool tryToGetBoolValue(const engine::EngineDictionary* dictionary, std::string_view key,
                                  bool defaultValue = false);
    // The string found; else a new string of tryToGetIntValue's decimal text ("0" when missing).
    static engine::EngineString* tryToGetStringValue(const engine::EngineDictionary* dictionary,
                                                     std::string_view key);
    // The string found; nothing found: a new string of defaultValue (null for
    // null); another value: its int value's decimal text.
    static engine::EngineString* tryToGetStringValue(const engine::EngineDictionary* dictionary,
                                                     std::string_view key, const char* defaultValue);
    static engine::EngineDictionary* tryToGetDictionaryValue(const engine::EngineDictionary* dictionary,
                                                             std::string_view key);
    static engine::EngineArray* tryToGetArrayValue(const engine::EngineDictionary* dictionary,
                                                   std::string_view key,
                                                   engine::EngineArray* defaultValue = nullptr);
};

} // namespace orvantis
