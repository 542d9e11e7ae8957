#pragma once
// A layout number written once per screen class and read back for the
// device's class, in design units.
#include "engine/base/EngineObject.h"
#include "kit/foundation/OVNumber.h"
#include "kit/foundation/OVResolutionType.h"

namespace orvantis {

class OVResNumber : public engine::EngineObject {
  public:
    static OVResNumber* create();
    bool init();

    int intValue() const { return number_->intValue(); }
    float floatValue() const { return number_->floatValue(); }
    double doubleValue() const { return number_->doubleValue(); }
    bool boolValue() const { return number_->boolValue(); }
    OVNumber* getNumber() const { return number_.get(); }

    // By screen class: kept as given when f is the device's class.
    void setNumber(int value, OVFitResolutionType f);
    void setNumber(float value, OVFitResolutionType f);
    void setNumber(double value, OVFitResolutionType f);
    void setNumber(bool value, OVFitResolutionType f);
    // By resolution type: kept when t's class is the device's, divided by t's
    // content scale; an int becomes a float (intValue then truncates), a bool
    // is never divided.
    void setNumber(int value, OVResolutionType t);
    void setNumber(float value, OVResolutionType t);
    void setNumber(double value, OVResolutionType t);
    void setNumber(bool value, OVResolutionType t);

  private:
    engine::Ref<OVNumber> number_;
};

} // namespace orvantis
