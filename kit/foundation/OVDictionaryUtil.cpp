/*
 * Finds a value by key or path and converts it to the type the caller wants. The typed readers go
 * through tryToGetObjectValue, then try the stored types one after another and use their fallback
 * when none fits. Nothing is written to the dictionary, and objects found are handed back
 * themselves, not as copies.
 */
#include "kit/foundation/OVDictionaryUtil.h"

#include <string>

#include "engine/base/EngineValue.h"
#include "kit/foundation/OVNumber.h"

namespace orvantis {

using engine::EngineDictionary;
using engine::EngineObject;
using engine::EngineString;

EngineObject* OVDictionaryUtil::tryToGetObjectValue(const EngineDictionary* dictionary,
                                                    std::string_view key) {
    if (!dictionary) return nullptr;
    // A key without a slash is one plain lookup. Any slash makes the key a path, so an entry whose
    // own name contains "/" cannot be reached here.
    if (key.find('/') == std::string_view::npos) return dictionary->objectForKey(key);
    const EngineDictionary* current = dictionary;
    EngineObject* result = nullptr;
    std::size_t from = 0;
    // Walks one piece per turn. For "shop/price", "shop" must give a dictionary, which becomes
    // current, and "price" is then looked up in it and may be of any type. "shop//price" gives the
    // same result, because the empty piece is skipped.
    for (;;) {
        const std::size_t at = key.find('/', from);
        const bool last = at == std::string_view::npos;
        const std::string_view piece = key.substr(from, (last ? key.size() : at) - from);
        if (!piece.empty()) {
            EngineObject* found = current->objectForKey(piece);
            if (!found) return nullptr;
            if (auto* d = engine::objectCast<EngineDictionary>(found)) {
                // Remembered as the result as well, so "shop/" ends on its empty last piece with
                // the dictionary for "shop". A key of "/" alone never gets here and gives null.
                current = d;
                result = d;
            } else if (last) {
                result = found;
            } else {
                return nullptr; // a plain value cannot be walked into
            }
        }
        if (last) break;
        from = at + 1;
    }
    return result;
}

// A boxed float or double is not among the types tried, so it gives the default, as does an array
// or a dictionary.
int OVDictionaryUtil::tryToGetIntValue(const EngineDictionary* dictionary, std::string_view key,
                                       int defaultValue) {
    EngineObject* o = tryToGetObjectValue(dictionary, key);
    if (!o) return defaultValue;
    if (auto* s = engine::objectCast<EngineString>(o)) return s->intValue();
    if (auto* i = engine::objectCast<engine::EngineInteger>(o)) return i->getValue();
    if (auto* n = engine::objectCast<OVNumber>(o)) return n->intValue();
    return defaultValue;
}

// A boxed double or boxed integer is not converted and gives 0, the same answer as a missing key.
float OVDictionaryUtil::tryToGetFloatValue(const EngineDictionary* dictionary, std::string_view key) {
    EngineObject* o = tryToGetObjectValue(dictionary, key);
    if (!o) return 0.0f;
    if (auto* s = engine::objectCast<EngineString>(o)) return s->floatValue();
    if (auto* f = engine::objectCast<engine::EngineFloat>(o)) return f->getValue();
    if (auto* n = engine::objectCast<OVNumber>(o)) return n->floatValue();
    return 0.0f;
}

double OVDictionaryUtil::tryToGetDoubleValue(const EngineDictionary* dictionary, std::string_view key) {
    EngineObject* o = tryToGetObjectValue(dictionary, key);
    if (!o) return 0.0;
    if (auto* s = engine::objectCast<EngineString>(o)) return s->doubleValue();
    if (auto* d = engine::objectCast<engine::EngineDouble>(o)) return d->getValue();
    // A boxed float widens to double without loss, so it is accepted here, while the float reader
    // does not take a boxed double.
    if (auto* f = engine::objectCast<engine::EngineFloat>(o)) return f->getValue();
    if (auto* n = engine::objectCast<OVNumber>(o)) return n->doubleValue();
    return 0.0;
}

bool OVDictionaryUtil::tryToGetBoolValue(const EngineDictionary* dictionary, std::string_view key,
                                         bool defaultValue) {
    EngineObject* o = tryToGetObjectValue(dictionary, key);
    if (!o) return defaultValue;
    if (auto* s = engine::objectCast<EngineString>(o)) {
        const std::string& t = s->getString();
        // Text that is found decides the answer even when it is none of these three: "yes" gives
        // false although the default may be true. The default is for missing values and other
        // types.
        return t == "true" || t == "1" || t == "TRUE";
    }
    if (auto* b = engine::objectCast<engine::EngineBool>(o)) return b->getValue();
    if (auto* n = engine::objectCast<OVNumber>(o)) return n->boolValue();
    return defaultValue;
}

EngineString* OVDictionaryUtil::tryToGetStringValue(const EngineDictionary* dictionary,
                                                    std::string_view key) {
    // Without this test a null dictionary would come out as the text "0", because the fallback
    // below turns everything missing into 0.
    if (!dictionary) return nullptr;
    if (auto* s = engine::objectCast<EngineString>(tryToGetObjectValue(dictionary, key))) return s;
    // The second lookup repeats the path walk to get the number: an OVNumber whose int value is 7
    // becomes "7", and a nested dictionary becomes "0".
    return EngineString::create(std::to_string(tryToGetIntValue(dictionary, key, 0)));
}

EngineString* OVDictionaryUtil::tryToGetStringValue(const EngineDictionary* dictionary, std::string_view key,
                                                    const char* defaultValue) {
    EngineObject* o = tryToGetObjectValue(dictionary, key);
    // Missing is told apart from present but not text, so the default replaces only a value that
    // was not found. A null dictionary counts as not found.
    if (!o) return defaultValue ? EngineString::create(defaultValue) : nullptr;
    if (auto* s = engine::objectCast<EngineString>(o)) return s;
    return EngineString::create(std::to_string(tryToGetIntValue(dictionary, key, 0)));
}

// Also null when the key leads to a value of another type, so callers cannot tell that from a
// missing key.
EngineDictionary* OVDictionaryUtil::tryToGetDictionaryValue(const EngineDictionary* dictionary,
                                                            std::string_view key) {
    return engine::objectCast<EngineDictionary>(tryToGetObjectValue(dictionary, key));
}

engine::EngineArray* OVDictionaryUtil::tryToGetArrayValue(const EngineDictionary* dictionary,
                                                          std::string_view key,
                                                          engine::EngineArray* defaultValue) {
    // A value of another type is treated like a missing one and gives the default, which is null
    // unless the caller passes an array.
    auto* a = engine::objectCast<engine::EngineArray>(tryToGetObjectValue(dictionary, key));
    return a ? a : defaultValue;
}

} // namespace orvantis
