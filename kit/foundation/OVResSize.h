#pragma once
// A layout value written once per screen class and read back for the
// device's class, in design units.
#include "engine/base/EngineObject.h"
#include "engine/base/Geometry.h"
#include "kit/foundation/OVResolutionType.h"

namespace orvantis {

class OVResSize : public engine::EngineObject {
  public:
    static OVResSize* create();

    engine::Size getSize() const { return value_; }
    // Kept when f is the device's fit type.
    void setSize(const engine::Size& value, OVFitResolutionType f);
    // Kept when t's fit type is the device's; divided by t's content scale.
    void setSize(const engine::Size& value, OVResolutionType t);

  private:
    engine::Size value_{};
};

} // namespace orvantis
