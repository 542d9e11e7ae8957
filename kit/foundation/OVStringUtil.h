#pragma once
// Text replacement and splitting.
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/EngineArray.h"
#include "engine/base/EngineString.h"
#include "engine/base/Geometry.h"

namespace orvantis {

class OVStringUtil {
  public:
    OVStringUtil() = delete;

    // Replaces, in the string object itself, every occurrence of search from
    // left to right; an inserted replacement is never searched again. An
    // empty search changes nothing; null is ignored.
    static void replaceStringWithString(engine::EngineString* text, std::string_view search,
                                        std::string_view replacement);
    // The same into a new autoreleased string; null for null.
    static engine::EngineString* stringByReplacingOccurrencesOfString(engine::EngineString* text,
                                                                      std::string_view search,
                                                                      std::string_view replacement);
    // New strings between the separators, empty pieces dropped. An empty
    // separator gives an array holding text itself; a null or empty text gives null.
    static engine::EngineArray* componentsSeparatedByString(engine::EngineString* text,
                                                            std::string_view separator);
    // The pieces between separators, each empty piece (the one after a
    // trailing separator included) replaced by filler. Empty text or separator: empty list.
    static std::vector<std::string> split(std::string_view text, std::string_view separator,
                                          std::string_view filler);
    // Appends every piece, empty ones included, and the rest after the last
    // separator. An empty separator appends nothing.
    static void splitStr(std::string_view text, std::string_view separator, std::vector<std::string>& list);
    // True, with the two pieces in list, for text holding "{a,b}" (both pieces
    // non-empty, no further brace inside); otherwise list is left empty.
    static bool splitWithFormString(std::string_view text, std::vector<std::string>& list);
    // "{x,y}" as a point; the zero point when the text is no such pair.
    static engine::Vec2 Vec2FromString(std::string_view text);
    // "{{x,y},{w,h}}" as a rectangle; the zero rectangle otherwise.
    static engine::Rect RectFromString(std::string_view text);
};

} // namespace orvantis
