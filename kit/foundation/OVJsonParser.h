#pragma once
// JSON text to engine containers: objects become EngineDictionary, arrays
// EngineArray, strings EngineString, numbers and true/false OVNumber, null OVNull.
#include <string>
#include <vector>

#include "engine/base/EngineArray.h"
#include "engine/base/EngineDictionary.h"
#include "engine/base/EngineString.h"
#include "kit/foundation/OVJsonBase.h"
#include "kit/foundation/OVJsonParserInterface.h"

namespace orvantis {

class OVNumber;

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

    // Releases the scratch values from `base` on.
    void dropScratch(std::size_t base);

    const char* c_ = nullptr;
    OVNumber* const* sharedInts_ = nullptr; // OVNumber::sharedInts(), looked up once per read
    std::string scratch_;
    // Values and member names of the containers being read, innermost last;
    // the names are kept (and their buffers reused) from one read to the next.
    std::vector<engine::EngineObject*> values_;
    std::vector<std::string> keys_;
    std::size_t keyCount_ = 0;
};

} // namespace orvantis
