#pragma once
// A boxed number that keeps one value in five views at once (bool, int, float,
// double, int64) plus the kind it was given in. Readers take whichever view
// they need; only writers look at the kind.
#include <string_view>

#include "engine/base/EngineObject.h"
#include "engine/base/EngineString.h"

namespace orvantis {

class OVNumber : public engine::EngineObject {
  public:
    enum Kind : int { kBool = 0, kInt = 1, kFloat = 2, kDouble = 3, kInt64 = 4 };

    // Each returns an autoreleased number.
    static OVNumber* create(); // kind int, every view zero
    static OVNumber* create(bool b);
    static OVNumber* create(int i);
    static OVNumber* create(float f);
    static OVNumber* create(double d);
    static OVNumber* create(long long n);
    static OVNumber* create(long n) { return create(static_cast<long long>(n)); }
    // From text: "true"/"false" give kind bool; otherwise kind int64 when the
    // integer part does not fit in 32 bits, else kind int (also for texts with
    // a fraction, whose float and double views keep the full value). Null gives create().
    static OVNumber* create(engine::EngineString* s);
    // Same rule as create(EngineString*), without making a string object first.
    static OVNumber* createFromText(std::string_view text);
    // A string literal would silently pick the bool overload.
    static OVNumber* create(const char*) = delete;

    OVNumber() = default;

    int valueType() const { return kind_; }
    bool boolValue() const { return bool_; }
    int intValue() const { return int_; }
    float floatValue() const { return float_; }
    double doubleValue() const { return double_; }
    long long int64Value() const { return int64_; }

    // Each sets the kind and refreshes every view by the rule of the matching create.
    void setValue(bool b);
    void setValue(int i);
    void setValue(float f);
    void setValue(double d);
    void setValue(long long n);
    void setValue(long n) { setValue(static_cast<long long>(n)); }
    void setValue(const char*) = delete;
    // The text rule of create(EngineString*).
    void setFromText(std::string_view text);

  private:
    bool bool_ = false;
    int int_ = 0;
    float float_ = 0.0f;
    double double_ = 0.0;
    long long int64_ = 0;
    int kind_ = kInt;
};

} // namespace orvantis
