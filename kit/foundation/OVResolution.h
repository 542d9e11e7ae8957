#pragma once
// One resolution type as an object, and the table of types.
#include "engine/base/EngineObject.h"
#include "engine/base/EngineString.h"
#include "engine/base/Geometry.h"
#include "kit/foundation/OVResolutionType.h"

namespace orvantis {

class OVResolution : public engine::EngineObject {
  public:
    static OVResolution* create(OVResolutionType type);

    void setResolutionType(OVResolutionType type) { type_ = type; }
    OVResolutionType getResolutionType() const { return type_; }
    engine::Size getResolutionSize() const { return getSizeFromType(type_); }

    // The type's size (portrait; exchanged when the frame is landscape).
    static engine::Size getSizeFromType(OVResolutionType type);
    // Autoreleased folder name of the type ("768x1280").
    static engine::EngineString* getDefaultSearchPath(OVResolutionType type);
    // The table itself, without the landscape exchange.
    static engine::Size portraitSize(OVResolutionType type);
    static OVFitResolutionType fitTypeOf(OVResolutionType type);
    static float contentScaleOf(OVResolutionType type);
    // Types 0 and 4..10 are applied by a fit; 1, 2, 3 and unknown types are not.
    static bool isAppliedType(OVResolutionType type);

  private:
    OVResolutionType type_ = 4;
};

} // namespace orvantis
