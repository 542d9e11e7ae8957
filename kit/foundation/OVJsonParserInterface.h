#pragma once
// The reading side of the JSON kit.
#include "engine/base/EngineObject.h"

namespace orvantis {

class OVJsonParserInterface {
  public:
    virtual ~OVJsonParserInterface() = default;
    // The top-level dictionary or array (autoreleased), or null on failure.
    virtual engine::EngineObject* objectWithString(const char* text) = 0;
};

} // namespace orvantis
