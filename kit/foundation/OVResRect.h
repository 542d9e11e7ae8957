#pragma once
// A layout value written once per screen class and read back for the
// device's class, in design units.
#include "engine/base/EngineObject.h"
#include "engine/base/Geometry.h"
#include "kit/foundation/OVResolutionType.h"

namespace orvantis {

class OVResRect : public engine::EngineObject {
  public:
    static OVResRect* create();

    engine::Rect getRect() const { return value_; }
    // Kept when f is the device's fit type.
    void setRect(const engine::Rect& value, OVFitResolutionType f);
    // Kept when t's fit type is the device's; divided by t's content scale.
    void setRect(const engine::Rect& value, OVResolutionType t);

  private:
    engine::Rect value_{};
};

} // namespace orvantis
