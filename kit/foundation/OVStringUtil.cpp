/*
 * Replaces, splits and parses small texts. The two replacement methods share one scan that builds
 * a new string; split adds a filler step to splitStr, and the point and rectangle readers go
 * through splitWithFormString, which accepts one braced pair. Malformed geometry text gives zeros
 * rather than an error.
 */
#include "kit/foundation/OVStringUtil.h"

namespace orvantis {

namespace {
std::string replaced(std::string_view text, std::string_view search, std::string_view replacement) {
    std::string out;
    if (search.empty()) return std::string(text);
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = text.find(search, from);
        if (at == std::string_view::npos) break;
        out.append(text.substr(from, at - from));
        out.append(replacement);
        // The search goes on after the match in the source text, so "aaa" with "aa" replaced by
        // "b" gives "ba": one match at 0, then the rest from 2.
        from = at + search.size();
    }
    out.append(text.substr(from));
    return out;
}

// The number before a comma as the runtime's atof reads it (locale-independent).
float readFloat(const std::string& text) {
    return static_cast<float>(engine::textToDouble(text));
}
} // namespace

void OVStringUtil::replaceStringWithString(engine::EngineString* text, std::string_view search,
                                           std::string_view replacement) {
    if (!text || search.empty()) return;
    // The result is complete before setString runs, so search and replacement may be views into
    // this same string.
    text->setString(replaced(text->getString(), search, replacement));
}

engine::EngineString* OVStringUtil::stringByReplacingOccurrencesOfString(engine::EngineString* text,
                                                                         std::string_view search,
                                                                         std::string_view replacement) {
    if (!text) return nullptr;
    return engine::EngineString::create(replaced(text->getString(), search, replacement));
}

engine::EngineArray* OVStringUtil::componentsSeparatedByString(engine::EngineString* text,
                                                               std::string_view separator) {
    if (!text || text->length() == 0) return nullptr;
    engine::EngineArray* out = engine::EngineArray::create();
    if (separator.empty()) {
        out->addObject(text);
        return out;
    }
    const std::string_view s = text->getString();
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = s.find(separator, from);
        const std::size_t end = at == std::string_view::npos ? s.size() : at;
        // Two separators in a row, or one at either end, make end equal to from and add nothing:
        // ",a,,b" split at the comma gives a and b. A text of separators alone gives an empty
        // array, not null.
        if (end > from) out->addObject(engine::EngineString::create(s.substr(from, end - from)));
        if (at == std::string_view::npos) break;
        from = at + separator.size();
    }
    return out;
}

std::vector<std::string> OVStringUtil::split(std::string_view text, std::string_view separator,
                                             std::string_view filler) {
    std::vector<std::string> out;
    if (text.empty() || separator.empty()) return out;
    splitStr(text, separator, out);
    // With the filler "0", the text "a,,b," becomes a, 0, b, 0, so each piece keeps its position.
    for (auto& piece : out)
        if (piece.empty()) piece.assign(filler);
    return out;
}

void OVStringUtil::splitStr(std::string_view text, std::string_view separator,
                            std::vector<std::string>& list) {
    if (separator.empty()) return; // would never advance
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = text.find(separator, from);
        if (at == std::string_view::npos) break;
        list.emplace_back(text.substr(from, at - from));
        from = at + separator.size();
    }
    // Added even when empty, so n separators give n + 1 pieces; splitWithFormString counts on
    // that.
    list.emplace_back(text.substr(from));
}

bool OVStringUtil::splitWithFormString(std::string_view text, std::vector<std::string>& list) {
    // Cleared before the checks, so a failed call leaves no old pieces; text must therefore not be
    // a view into list.
    list.clear();
    const std::size_t open = text.find('{');
    const std::size_t close = text.find('}');
    // A closing brace before the opening one would make the unsigned length below wrap to a huge
    // value.
    if (open == std::string_view::npos || close == std::string_view::npos || close < open) return false;
    const std::string_view inner = text.substr(open + 1, close - open - 1);
    if (inner.empty() || inner.find('{') != std::string_view::npos) return false;
    std::vector<std::string> pieces;
    splitStr(inner, ",", pieces);
    // "{1,2}" gives two pieces and passes; "{1,2,3}" gives three and "{1,}" an empty second one,
    // so both are refused.
    if (pieces.size() != 2 || pieces[0].empty() || pieces[1].empty()) return false;
    list = std::move(pieces);
    return true;
}

engine::Vec2 OVStringUtil::Vec2FromString(std::string_view text) {
    std::vector<std::string> pair;
    if (!splitWithFormString(text, pair)) return {};
    return {readFloat(pair[0]), readFloat(pair[1])};
}

engine::Rect OVStringUtil::RectFromString(std::string_view text) {
    // "{{x,y},{w,h}}": strip the outer braces, then the first pair ends at the first closing brace.
    const std::size_t open = text.find('{');
    const std::size_t close = text.rfind('}');
    if (open == std::string_view::npos || close == std::string_view::npos || close <= open) return {};
    const std::string_view inner = text.substr(open + 1, close - open - 1);
    // For "{{1,2},{3,4}}" inner is "{1,2},{3,4}": the first closing brace is at 4 and the comma at
    // 5, so origin is read from "{1,2}" and size from the rest, "{3,4}".
    const std::size_t firstEnd = inner.find('}');
    if (firstEnd == std::string_view::npos) return {};
    const std::size_t comma = inner.find(',', firstEnd);
    if (comma == std::string_view::npos) return {};
    std::vector<std::string> origin, size;
    // Both pairs must split before a number is read, so the result is never half filled.
    if (!splitWithFormString(inner.substr(0, firstEnd + 1), origin)) return {};
    if (!splitWithFormString(inner.substr(comma + 1), size)) return {};
    return {readFloat(origin[0]), readFloat(origin[1]), readFloat(size[0]), readFloat(size[1])};
}

} // namespace orvantis
