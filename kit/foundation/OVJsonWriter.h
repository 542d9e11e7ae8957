#pragma once
// Engine containers to JSON text. Accepts EngineDictionary (text keys),
// EngineArray, EngineString, OVNumber and OVNull only.
#include <string>

#include "engine/base/EngineArray.h"
#include "engine/base/EngineDictionary.h"
#include "engine/base/EngineString.h"
#include "kit/foundation/OVJsonBase.h"
#include "kit/foundation/OVJsonWriterInterface.h"

namespace orvantis {

class OVNumber;

class OVJsonWriter : public OVJsonBase, public OVJsonWriterInterface {
  public:
    static OVJsonWriter* create(); // autoreleased, depth limit 512
    OVJsonWriter() = default;

    // The top level must be a dictionary or an array. Numbers print
    // independently of the process locale; a non-finite number is an error (code 1).
    engine::EngineString* stringWithObject(engine::EngineObject* object) override;

  private:
    bool appendValue(engine::EngineObject* object);
    bool appendDictionary(engine::EngineDictionary* dictionary);
    bool appendArray(engine::EngineArray* array);
    void appendString(const std::string& text);
    bool appendNumber(const OVNumber* number);
    void appendNewlineIndent();

    std::string out_;
};

} // namespace orvantis
