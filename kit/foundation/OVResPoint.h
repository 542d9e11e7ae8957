#pragma once
// A layout value written once per screen class and read back for the
// device's class, in design units.
#include "engine/base/EngineObject.h"
#include "engine/base/Geometry.h"
#include "kit/foundation/OVResolutionType.h"

namespace orvantis {

class OVResPoint : public engine::EngineObject {
  public:
    static OVResPoint* create();

    engine::Vec2 getPoint() const { return value_; }
    // Kept when f is the device's fit type.
    void setPoint(const engine::Vec2& value, OVFitResolutionType f);
    // Kept when t's fit type is the device's; divided by t's content scale.
    void setPoint(const engine::Vec2& value, OVResolutionType t);

  private:
    engine::Vec2 value_{};
};

} // namespace orvantis
