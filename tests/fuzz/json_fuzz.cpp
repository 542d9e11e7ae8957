// Fuzz entry point for the JSON reader: whatever parses must be written, and
// the written text must parse again to an equal value and write the same
// text; every object made along the way must be freed.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/EngineArray.h"
#include "engine/base/EngineDictionary.h"
#include "engine/base/EngineString.h"
#include "kit/foundation/OVJSON.h"
#include "kit/foundation/OVNull.h"
#include "kit/foundation/OVNumber.h"

using namespace engine;
using namespace orvantis;

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "json fuzz: %s\n", what);
    std::abort();
}

// Equal as the writer sees them: numbers by their kind and the view that kind prints.
bool sameValue(EngineObject* a, EngineObject* b) {
    if (auto* da = objectCast<EngineDictionary>(a)) {
        auto* db = objectCast<EngineDictionary>(b);
        if (!db || da->count() != db->count()) return false;
        const auto ea = da->entries();
        const auto eb = db->entries();
        for (std::size_t i = 0; i < ea.size(); ++i)
            if (!(ea[i].key == eb[i].key) || !sameValue(ea[i].object.get(), eb[i].object.get())) return false;
        return true;
    }
    if (auto* aa = objectCast<EngineArray>(a)) {
        auto* ab = objectCast<EngineArray>(b);
        if (!ab || aa->count() != ab->count()) return false;
        for (std::size_t i = 0; i < aa->count(); ++i)
            if (!sameValue(aa->objectAtIndex(i), ab->objectAtIndex(i))) return false;
        return true;
    }
    if (auto* sa = objectCast<EngineString>(a)) {
        auto* sb = objectCast<EngineString>(b);
        return sb && sa->getString() == sb->getString();
    }
    if (auto* na = objectCast<OVNumber>(a)) {
        auto* nb = objectCast<OVNumber>(b);
        if (!nb || na->valueType() != nb->valueType()) return false;
        switch (na->valueType()) {
        case OVNumber::kBool:
            return na->boolValue() == nb->boolValue();
        case OVNumber::kInt:
            return na->intValue() == nb->intValue();
        case OVNumber::kInt64:
            return na->int64Value() == nb->int64Value();
        default:
            return false; // the reader makes no other kind
        }
    }
    if (objectCast<OVNull>(a)) return objectCast<OVNull>(b) != nullptr;
    return false;
}

void roundTrip(const std::string& text) {
    AutoreleasePool pool;
    OVJSON* json = OVJSON::create();
    EngineObject* first = json->objectWithString(text.c_str());
    if (!first) {
        if (!json->errorTrace() || json->errorTrace()->count() == 0) fail("failure without an error");
        return;
    }
    EngineString* written = json->stringWithObject(first);
    if (!written) fail("parsed value could not be written");
    EngineObject* second = json->objectWithString(written->getCString());
    if (!second) fail("written text did not parse");
    if (!sameValue(first, second)) fail("value changed in a round trip");
    EngineString* again = json->stringWithObject(second);
    if (!again || again->getString() != written->getString()) fail("second write differs");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const long before = EngineObject::liveObjectCount();
    // The reader takes NUL-terminated text: an embedded NUL ends it.
    roundTrip(std::string(reinterpret_cast<const char*>(data), size));
    if (EngineObject::liveObjectCount() != before) fail("objects leaked");
    return 0;
}
