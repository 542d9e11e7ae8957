#pragma once
// The marker object that stands for a JSON null. Every create makes a new one.
#include "engine/base/EngineObject.h"

namespace orvantis {

class OVNull final : public engine::EngineObject {
  public:
    static OVNull* create(); // autoreleased
    // The reader's null: one immortal marker shared by every tree (nothing compares nulls).
    static OVNull* shared();
    OVNull() = default;
};

} // namespace orvantis
