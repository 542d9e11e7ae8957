#pragma once
// JSON text to engine containers: objects become EngineDictionary, arrays
// EngineArray, strings EngineString, numbers and true/false OVNumber, null OVNull.
#include <string>

#include "engine/base/EngineArray.h"
#include "engine/base/EngineDictionary.h"
#include "engine/base/EngineString.h"
#include "kit/foundation/OVJsonBase.h"
#include "kit/foundation/OVJsonParserInterface.h"

namespace orvantis {

class OVJsonParser : public OVJsonBase, public OVJsonParserInterface {
  public:
    static OVJsonParser* create(); // autoreleased, depth limit 512
    OVJsonParser() = default;

    // Clears the trace first; on failure the trace holds the errors, innermost first.
    engine::EngineObject* objectWithString(const char* text) override;

  private:
    // Each scan returns a retained object (the caller owns one reference), or null after adding an error.
    engine::EngineObject* scanObject();
    engine::EngineDictionary* scanRestOfDictionary();
    engine::EngineArray* scanRestOfArray();
    engine::EngineString* scanRestOfString();
    bool scanRestOfStringInto(std::string& out);
    engine::EngineObject* scanNumber();
    bool scanUnicodeChar(std::string& out);
    bool scanHexQuad(unsigned& unit);
    void skipWhitespace();

    const char* c_ = nullptr;
    std::string scratch_;
};

} // namespace orvantis
