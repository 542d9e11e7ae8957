#pragma once
// A record that writes its fields into a keyed coder and reads them back.
#include "engine/base/EngineObject.h"

namespace orvantis {

class OVCoder;

class OVCoding : public engine::EngineObject {
  public:
    // Puts the record's fields into the coder under fixed text keys.
    virtual void encodeWithCoder(OVCoder* coder) = 0;
    // Reads them back; a missing or mistyped key keeps the field's current value.
    virtual void initWithCoder(OVCoder* coder) = 0;

  protected:
    OVCoding() = default;
};

} // namespace orvantis
