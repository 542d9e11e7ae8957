#pragma once
// A boxed number that keeps one value in five views at once (bool, int, float,
// double, int64) plus the kind it was given in. Readers take whichever view
// they need; only writers look at the kind.
#include <climits>
#include <cstdint>
#include <string_view>

#include "engine/base/EngineObject.h"
#include "engine/base/EngineString.h"

namespace orvantis {

class OVNumber final : public engine::EngineObject {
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

    // Shared, immortal numbers for the reader: the two truth values, and the
    // plain integer texts from kSharedMin to kSharedMax (the numbers they
    // give are exactly those of createFromText). Their values never change:
    // setValue and setFromText leave a shared number as it is.
    static constexpr int kSharedMin = -16;
    static constexpr int kSharedMax = 1023;
    static OVNumber* sharedBool(bool b);
    static OVNumber* sharedInt(int i); // null outside [kSharedMin, kSharedMax]
    // All of them, the one for i at [i - kSharedMin].
    static OVNumber* const* sharedInts();

    OVNumber() = default;

    int valueType() const { return kind_; }
    bool boolValue() const { return bool_; }
    // The int and float views follow from the others by the rules of the
    // creates, so only the double and int64 views are stored.
    int intValue() const {
        return kind_ == kFloat || kind_ == kDouble ? truncToInt(double_) : static_cast<int>(int64_);
    }
    float floatValue() const {
        return floatOfInt64_ ? static_cast<float>(int64_) : static_cast<float>(double_);
    }
    double doubleValue() const { return double_; }
    long long int64Value() const { return int64_; }

    // Truncation toward zero as the hardware does it: a value out of range (or
    // NaN) gives the type's "indefinite" minimum instead of undefined behaviour.
    static int truncToInt(double v) {
        if (!(v > double(INT_MIN) - 1.0 && v < double(INT_MAX) + 1.0)) return INT_MIN;
        return static_cast<int>(v);
    }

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
    friend class OVNumberSharing;
    // 32 bytes with the object header: the small fields fill the header's tail.
    std::uint8_t kind_ = kInt;
    bool bool_ = false;
    bool floatOfInt64_ = false; // the float view converts the int64 view (kind int64 from a 64-bit integer)
    double double_ = 0.0;
    long long int64_ = 0;
};

} // namespace orvantis
