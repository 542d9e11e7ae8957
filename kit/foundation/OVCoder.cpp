/*
 * Converts object trees to the plain form for saving and back, and gives records keyed access to
 * one dictionary of fields. Encoding recurses through encodeValue(), which calls back into the
 * public conversions; a record adds a further loop, since its encodeWithCoder() may encode more
 * records. A per-thread depth count spans that whole recursion. Decoding comes in two variants,
 * one that builds new containers and one that reuses the given tree, and both turn a tagged
 * dictionary into a coder over its decoded fields.
 */
#include "kit/foundation/OVCoder.h"

#include <cmath>
#include <string>
#include <typeinfo>

#include "engine/base/EngineValue.h"
#include "kit/foundation/OVCoding.h"
#include "kit/foundation/OVJsonBase.h"
#include "kit/foundation/OVNull.h"
#include "kit/foundation/OVNumber.h"

namespace orvantis {

namespace {

using engine::EngineArray;
using engine::EngineDictionary;
using engine::EngineObject;
using engine::EngineString;

// Containers deeper than the JSON writer's limit cannot be saved anyway. Encoding stops there
// (the container at that level is left empty, so the writer still refuses the tree), which
// keeps a dictionary that holds itself, or a hostile nesting, from exhausting the stack.
constexpr int kMaxEncodeDepth = static_cast<int>(OVJsonBase::kDefaultMaxDepth);
// Kept outside the call arguments because the recursion passes through encodeWithCoder(), which
// has no depth parameter. Being per thread, encodings on different threads do not add to each
// other's depth.
thread_local int gEncodeDepth = 0;

// Adds its levels on construction and takes them off on every way out of the scope, early returns
// included. A copy would subtract the same levels twice, hence the deleted copy operations.
class EncodeLevel {
  public:
    explicit EncodeLevel(int levels) : levels_(levels) { gEncodeDepth += levels_; }
    ~EncodeLevel() { gEncodeDepth -= levels_; }
    EncodeLevel(const EncodeLevel&) = delete;
    EncodeLevel& operator=(const EncodeLevel&) = delete;
    // The levels of the asking container are already counted, so one exactly at the limit is still
    // filled and the next one down is left empty.
    bool tooDeep() const { return gEncodeDepth > kMaxEncodeDepth; }

  private:
    int levels_;
};

// One value in the plain form, or null when the value has no such form and is dropped.
EngineObject* encodeValue(EngineObject* value) {
    // Values already in plain form are returned as the same object, so the encoded tree shares its
    // leaves with the source.
    if (engine::objectCast<OVNull>(value) || engine::objectCast<OVNumber>(value)) return value;
    if (engine::objectCast<EngineString>(value)) return value;
    if (auto* a = engine::objectCast<EngineArray>(value)) return OVCoder::getEncodeArray(a);
    if (auto* d = engine::objectCast<EngineDictionary>(value)) return OVCoder::getEncodeDictionary(d);
    if (auto* i = engine::objectCast<engine::EngineInteger>(value)) return OVNumber::create(i->getValue());
    if (auto* f = engine::objectCast<engine::EngineFloat>(value)) return OVNumber::create(f->getValue());
    if (auto* b = engine::objectCast<engine::EngineBool>(value)) return OVNumber::create(b->getValue());
    if (auto* c = engine::objectCast<OVCoding>(value)) return OVCoder::getObjectDictionary(c);
    return nullptr;
}

// The object as T when it is one. The exact type is checked by the address of
// its type_info first, much cheaper than dynamic_cast's walk on a miss.
template <class T> T* valueAs(EngineObject* o) {
    if (!o) return nullptr;
    if (&typeid(*o) == &typeid(T)) return static_cast<T*>(o);
    // A different address does not prove a different type: the object may be of a subclass of T,
    // so the full cast decides.
    return engine::objectCast<T>(o);
}

// A tagged dictionary's inner values, or null when the dictionary is plain.
EngineDictionary* taggedValue(EngineDictionary* d) {
    auto* cls = valueAs<EngineString>(d->objectForKey(OVCodingClassKey));
    auto* inner = valueAs<EngineDictionary>(d->objectForKey(OVCodingValueKey));
    // Both keys must fit. A dictionary that has the class text but no dictionary under the value
    // key counts as plain, and its entries are decoded one by one.
    return cls && inner && cls->getString() == OVCoderClassName ? inner : nullptr;
}

EngineArray* decodeArrayInPlace(EngineArray* array);

// One value of a tree decoded in place: what stands in its place afterwards.
EngineObject* decodeValueInPlace(EngineObject* value) {
    // Only a tagged dictionary gets a new object here. Plain containers are changed inside and
    // returned as the same pointer, which callers can compare to see whether a replacement is
    // needed.
    if (auto* d = valueAs<EngineDictionary>(value)) {
        if (EngineDictionary* inner = taggedValue(d))
            return OVCoder::create(OVCoder::decodeDictionaryInPlace(inner));
        return OVCoder::decodeDictionaryInPlace(d);
    }
    if (auto* a = valueAs<EngineArray>(value)) return decodeArrayInPlace(a);
    return value;
}

EngineArray* decodeArrayInPlace(EngineArray* array) {
    for (std::size_t i = 0; i < array->count(); ++i) {
        EngineObject* item = array->objectAtIndex(i);
        EngineObject* decoded = decodeValueInPlace(item);
        // The new coder retains the inner dictionary, so that dictionary outlives the tagged one
        // that is replaced here.
        if (decoded != item) array->replaceObjectAtIndex(i, decoded);
    }
    return array;
}

// The copying counterpart of decodeValueInPlace(): containers are built anew, while numbers,
// strings and nulls are shared with the source.
EngineObject* decodeValue(EngineObject* value) {
    if (auto* d = valueAs<EngineDictionary>(value)) {
        if (EngineDictionary* inner = taggedValue(d))
            return OVCoder::create(OVCoder::getDecodeDictionary(inner));
        return OVCoder::getDecodeDictionary(d);
    }
    if (auto* a = valueAs<EngineArray>(value)) return OVCoder::getDecodeArray(a);
    return value;
}

} // namespace

OVCoder::~OVCoder() = default;

OVCoder* OVCoder::create() {
    return create(nullptr);
}

OVCoder* OVCoder::create(EngineDictionary* values) {
    return engine::createWith<OVCoder>([&](OVCoder* c) {
        // The keyed methods use values_ without a null check, so they need a coder made by
        // create(); one that is merely constructed has no dictionary.
        c->values_.reset(values ? values : EngineDictionary::create());
        return true;
    });
}

EngineObject* OVCoder::valueForKey(std::string_view key) const {
    return values_->objectForKey(key);
}

void OVCoder::encodeIntForKey(int value, std::string_view key) {
    // Scalars are boxed as OVNumber at once, so the fields are in plain form as soon as they are
    // set and getEncodeDic() needs no further conversion.
    values_->setObject(OVNumber::create(value), key);
}
void OVCoder::encodeInt64ForKey(long long value, std::string_view key) {
    values_->setObject(OVNumber::create(value), key);
}
void OVCoder::encodeFloatForKey(float value, std::string_view key) {
    values_->setObject(OVNumber::create(value), key);
}
void OVCoder::encodeDoubleForKey(double value, std::string_view key) {
    values_->setObject(OVNumber::create(value), key);
}
void OVCoder::encodeBoolForKey(bool value, std::string_view key) {
    values_->setObject(OVNumber::create(value), key);
}

void OVCoder::encodeStringForKey(EngineString* value, std::string_view key) {
    // Passes on the caller's own string object, whereas dictionaries and arrays go in as converted
    // copies.
    if (value) values_->setObject(value, key);
}
void OVCoder::encodeDictionaryForKey(EngineDictionary* value, std::string_view key) {
    encodeDictionaryForKeyTo(value, key, values_.get());
}
void OVCoder::encodeArrayForKey(EngineArray* value, std::string_view key) {
    encodeArrayForKeyTo(value, key, values_.get());
}
void OVCoder::encodeObjectForKey(OVCoding* object, std::string_view key) {
    if (object) values_->setObject(getObjectDictionary(object), key);
}

void OVCoder::encodeDictionaryForKeyTo(EngineDictionary* value, std::string_view key,
                                       EngineDictionary* target) {
    if (value && target) target->setObject(getEncodeDictionary(value), key);
}
void OVCoder::encodeArrayForKeyTo(EngineArray* value, std::string_view key, EngineDictionary* target) {
    if (value && target) target->setObject(getEncodeArray(value), key);
}
void OVCoder::encodeArrayToArray(EngineArray* value, EngineArray* target) {
    if (value && target) target->addObject(getEncodeArray(value));
}
void OVCoder::encodeDictionaryToArray(EngineDictionary* value, EngineArray* target) {
    if (value && target) target->addObject(getEncodeDictionary(value));
}

int OVCoder::decodeIntForKey(std::string_view key, int defaultValue) const {
    // Only an OVNumber is accepted: a text such as "12" is not parsed and gives the default.
    auto* n = valueAs<OVNumber>(valueForKey(key));
    return n ? n->intValue() : defaultValue;
}
long long OVCoder::decodeInt64ForKey(std::string_view key, long long defaultValue) const {
    auto* n = valueAs<OVNumber>(valueForKey(key));
    return n ? n->int64Value() : defaultValue;
}
// A value that is not finite (for a float: also one above the float range) could not be saved
// again, since the writer refuses it; it reads as the default like a mistyped one.
float OVCoder::decodeFloatForKey(std::string_view key, float defaultValue) const {
    auto* n = valueAs<OVNumber>(valueForKey(key));
    // A stored 1e300 is beyond the float range and gives the default here, while
    // decodeDoubleForKey() returns it.
    return n && std::isfinite(n->floatValue()) ? n->floatValue() : defaultValue;
}
double OVCoder::decodeDoubleForKey(std::string_view key, double defaultValue) const {
    auto* n = valueAs<OVNumber>(valueForKey(key));
    return n && std::isfinite(n->doubleValue()) ? n->doubleValue() : defaultValue;
}
bool OVCoder::decodeBoolForKey(std::string_view key, bool defaultValue) const {
    auto* n = valueAs<OVNumber>(valueForKey(key));
    return n ? n->boolValue() : defaultValue;
}
EngineString* OVCoder::decodeStringForKey(std::string_view key, EngineString* defaultValue) const {
    auto* s = valueAs<EngineString>(valueForKey(key));
    return s ? s : defaultValue;
}
EngineDictionary* OVCoder::decodeDictionaryForKey(std::string_view key,
                                                  EngineDictionary* defaultValue) const {
    auto* d = valueAs<EngineDictionary>(valueForKey(key));
    return d ? d : defaultValue;
}
EngineArray* OVCoder::decodeArrayForKey(std::string_view key, EngineArray* defaultValue) const {
    auto* a = valueAs<EngineArray>(valueForKey(key));
    return a ? a : defaultValue;
}
OVCoder* OVCoder::decodeObjectForKey(std::string_view key) const {
    // Finds a record only in decoded fields. In a coder that has just been written to, the record
    // is still a tagged dictionary, so this gives null and decodeDictionaryForKey() returns the
    // tagged form.
    return valueAs<OVCoder>(valueForKey(key));
}

EngineDictionary* OVCoder::getEncodeDictionary(EngineDictionary* dictionary) {
    if (!dictionary) return nullptr;
    EngineDictionary* out = EngineDictionary::create();
    EncodeLevel level(1);
    if (level.tooDeep()) return out;
    for (const auto& entry : dictionary->entries()) {
        EngineObject* converted = encodeValue(entry.object.get());
        if (!converted) continue;
        if (entry.key.isInt())
            out->setObject(converted, std::to_string(entry.key.intKey()));
        else
            out->setObject(converted, entry.key.strKey());
    }
    return out;
}

EngineArray* OVCoder::getEncodeArray(EngineArray* array) {
    if (!array) return nullptr;
    EncodeLevel level(1);
    if (level.tooDeep()) return EngineArray::create();
    EngineArray* out = EngineArray::createWithCapacity(array->count());
    // Encoding an item can run a record's encodeWithCoder(), which is free to change the source
    // array; walking a snapshot keeps the loop independent of that.
    for (const auto& item : array->snapshot())
        out->addObject(encodeValue(item.get()));
    return out;
}

EngineDictionary* OVCoder::getObjectDictionary(OVCoding* object) {
    if (!object) return nullptr;
    engine::Ref<OVCoder> coder(OVCoder::create());
    // The tagged dictionary and the record's own fields are two levels.
    EncodeLevel level(2);
    // This check also ends a chain of records that refer back to themselves. Past the limit the
    // record is not asked for its fields, but the tags are still written, around an empty
    // dictionary.
    if (!level.tooDeep()) object->encodeWithCoder(coder.get());
    EngineDictionary* tagged = EngineDictionary::create();
    tagged->setObject(EngineString::create(OVCoderClassName), OVCodingClassKey);
    // Hands over the coder's own dictionary, not a copy; it stays alive in the tagged one after
    // the coder is gone.
    tagged->setObject(coder->getEncodeDic(), OVCodingValueKey);
    return tagged;
}

// Decoding only reads the source, so it walks it without a snapshot.
EngineDictionary* OVCoder::getDecodeDictionary(EngineDictionary* dictionary) {
    if (!dictionary) return nullptr;
    EngineDictionary* out = EngineDictionary::create();
    out->reserve(dictionary->count());
    dictionary->forEachUnsafe([&](const engine::DictKey& key, EngineObject* value) {
        // Unlike encoding, which turns integer keys into text, decoding leaves such entries out.
        if (!key.isInt()) out->setObject(decodeValue(value), key);
    });
    return out;
}

EngineArray* OVCoder::getDecodeArray(EngineArray* array) {
    if (!array) return nullptr;
    EngineArray* out = EngineArray::createWithCapacity(array->count());
    for (EngineObject* item : *array)
        out->addObject(decodeValue(item));
    return out;
}

EngineDictionary* OVCoder::decodeDictionaryInPlace(EngineDictionary* dictionary) {
    if (!dictionary) return nullptr;
    // Keys that are not text are left out, as by getDecodeDictionary (a reader makes none).
    bool intKeys = false;
    dictionary->forEachUnsafe(
        [&](const engine::DictKey& key, EngineObject*) { intKeys = intKeys || key.isInt(); });
    // Integer keys are removed in a pass of their own, over a separate key list, because the walk
    // above must not have entries removed under it. The list is built only when the walk found
    // such a key.
    if (intKeys)
        for (const engine::DictKey& key : dictionary->keys())
            if (key.isInt()) dictionary->removeObjectForKey(key);
    // Values are swapped under their existing keys, so the dictionary keeps its identity and a
    // parent holding it needs no update.
    dictionary->replaceValuesUnsafe(
        [](const engine::DictKey&, EngineObject* value) { return decodeValueInPlace(value); });
    return dictionary;
}

OVCoder* OVCoder::getDecodeObject(EngineDictionary* dictionary) {
    // The top dictionary is taken as the fields themselves and its tags are not looked at: given a
    // tagged dictionary, the coder would hold the keys "CodingClass" and "CodingValue" instead of
    // the record's fields.
    return dictionary ? OVCoder::create(getDecodeDictionary(dictionary)) : nullptr;
}

} // namespace orvantis
