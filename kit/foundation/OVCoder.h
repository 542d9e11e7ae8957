#pragma once
// The keyed container through which persisted records write and read their
// fields, and the conversion of whole trees into and out of the plain form
// the JSON writer accepts (OVNumber, OVNull, EngineString, text-keyed
// EngineDictionary, EngineArray).
//
// Encoding converts values: the engine's boxed int, float and bool become
// OVNumber; an OVCoding record becomes the tagged dictionary
// {"CodingClass": "OVCoder", "CodingValue": {its fields}}; integer keys
// become their decimal text; anything else (the engine's boxed double
// included) is dropped. Decoding turns each tagged dictionary into an
// OVCoder over its decoded fields; keys stay texts.
#include <string_view>

#include "engine/base/EngineArray.h"
#include "engine/base/EngineDictionary.h"
#include "engine/base/EngineObject.h"
#include "engine/base/EngineString.h"

namespace orvantis {

class OVCoding;

inline constexpr const char* OVCodingClassKey = "CodingClass";
inline constexpr const char* OVCodingValueKey = "CodingValue";
inline constexpr const char* OVCoderClassName = "OVCoder";

class OVCoder : public engine::EngineObject {
  public:
    // Autoreleased coder over a new empty dictionary.
    static OVCoder* create();
    // Autoreleased coder over the given dictionary (retained, not copied); null gives an empty one.
    static OVCoder* create(engine::EngineDictionary* values);

    OVCoder() = default;
    ~OVCoder() override;

    engine::EngineDictionary* getEncodeDic() const { return values_.get(); }

    // Each replaces an earlier value under the key; null objects are ignored.
    void encodeIntForKey(int value, std::string_view key);
    void encodeInt64ForKey(long long value, std::string_view key);
    void encodeFloatForKey(float value, std::string_view key);
    void encodeDoubleForKey(double value, std::string_view key);
    void encodeBoolForKey(bool value, std::string_view key);
    void encodeStringForKey(engine::EngineString* value, std::string_view key);
    void encodeDictionaryForKey(engine::EngineDictionary* value, std::string_view key); // converted copy
    void encodeArrayForKey(engine::EngineArray* value, std::string_view key);           // converted copy
    void encodeObjectForKey(OVCoding* object, std::string_view key);                    // tagged dictionary

    // Converted copies stored in, or appended to, another container (nothing when either is null).
    static void encodeDictionaryForKeyTo(engine::EngineDictionary* value, std::string_view key,
                                         engine::EngineDictionary* target);
    static void encodeArrayForKeyTo(engine::EngineArray* value, std::string_view key,
                                    engine::EngineDictionary* target);
    static void encodeArrayToArray(engine::EngineArray* value, engine::EngineArray* target);
    static void encodeDictionaryToArray(engine::EngineDictionary* value, engine::EngineArray* target);

    // Numbers are read through the view asked for, whatever their kind; a
    // missing key or a value of another type gives the default.
    int decodeIntForKey(std::string_view key, int defaultValue = 0) const;
    long long decodeInt64ForKey(std::string_view key, long long defaultValue = 0) const;
    float decodeFloatForKey(std::string_view key, float defaultValue = 0.0f) const;
    double decodeDoubleForKey(std::string_view key, double defaultValue = 0.0) const;
    bool decodeBoolForKey(std::string_view key, bool defaultValue = false) const;
    engine::EngineString* decodeStringForKey(std::string_view key,
                                             engine::EngineString* defaultValue = nullptr) const;
    // The coder's own objects, not copies.
    engine::EngineDictionary* decodeDictionaryForKey(std::string_view key,
                                                     engine::EngineDictionary* defaultValue = nullptr) const;
    engine::EngineArray* decodeArrayForKey(std::string_view key,
                                           engine::EngineArray* defaultValue = nullptr) const;
    // The nested record's coder, or null; the owner makes the record and calls its initWithCoder.
    OVCoder* decodeObjectForKey(std::string_view key) const;

    // Whole-tree conversions; each returns a new autoreleased container, null for null.
    static engine::EngineDictionary* getEncodeDictionary(engine::EngineDictionary* dictionary);
    static engine::EngineArray* getEncodeArray(engine::EngineArray* array);
    static engine::EngineDictionary* getObjectDictionary(OVCoding* object);
    static engine::EngineDictionary* getDecodeDictionary(engine::EngineDictionary* dictionary);
    static engine::EngineArray* getDecodeArray(engine::EngineArray* array);
    // The result of getDecodeDictionary, made out of the given tree itself:
    // its plain dictionaries and arrays are kept and only their tagged
    // dictionaries are replaced. For a tree nobody else holds (a reader's
    // fresh result), which it changes; null gives null.
    static engine::EngineDictionary* decodeDictionaryInPlace(engine::EngineDictionary* dictionary);
    static OVCoder* getDecodeObject(engine::EngineDictionary* dictionary);

  private:
    engine::EngineObject* valueForKey(std::string_view key) const;

    engine::Ref<engine::EngineDictionary> values_;
};

} // namespace orvantis
