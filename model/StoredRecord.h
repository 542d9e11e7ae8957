#pragma once
// Reads one stored record back: a new record of the type, filled from the
// stored coder. A missing entry, one that is not a record, or a record that
// cannot be made gives null, so that the caller keeps what it has.
#include <string_view>

#include "engine/base/EngineObject.h"
#include "kit/foundation/OVCoder.h"

class StoredRecord {
  public:
    // From a stored entry (an element of a stored array or dictionary); `make` makes the record.
    template <class T, class Make> static T* decode(engine::EngineObject* entry, Make make) {
        auto* coder = engine::objectCast<orvantis::OVCoder>(entry);
        if (!coder) return nullptr;
        T* record = make();
        if (record) record->initWithCoder(coder);
        return record;
    }
    template <class T> static T* decode(engine::EngineObject* entry) {
        return decode<T>(entry, [] { return T::create(); });
    }
    // From the entry under a key of a stored record.
    template <class T> static T* decodeForKey(orvantis::OVCoder* coder, std::string_view key) {
        return coder ? decode<T>(coder->decodeObjectForKey(key)) : nullptr;
    }
};
