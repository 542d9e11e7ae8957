#pragma once
// The marker object that stands for a JSON null. Every create makes a new one.
#include "engine/base/EngineObject.h"

namespace orvantis {

class OVNull : public engine::EngineObject {
  public:
    static OVNull* create(); // autoreleased
    OVNull() = default;
};

} // namespace orvantis
