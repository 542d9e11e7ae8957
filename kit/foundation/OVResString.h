#pragma once
// A text written once per screen class and read back for the device's class.
#include "engine/base/EngineObject.h"
#include "engine/base/EngineString.h"
#include "kit/foundation/OVResolutionType.h"

namespace orvantis {

class OVResString : public engine::EngineObject {
  public:
    static OVResString* create();
    bool init();

    engine::EngineString* getString() const { return value_.get(); }
    // Kept as given (texts are never scaled) when the class matches the device's.
    void setString(engine::EngineString* text, OVFitResolutionType f);
    void setString(engine::EngineString* text, OVResolutionType t);

  private:
    engine::Ref<engine::EngineString> value_;
};

} // namespace orvantis
