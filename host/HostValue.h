#pragma once
// One argument or result of a host method: nothing, a Java boolean, int,
// float, double or string. Strings are byte texts (modified UTF-8 on a JVM).
#include <string>
#include <string_view>
#include <variant>

namespace host {

class HostValue {
  public:
    enum class Kind { None, Bool, Int, Float, Double, String };

    HostValue() = default;
    static HostValue none() { return HostValue(); }
    static HostValue ofBool(bool v) { return HostValue(Value(std::in_place_index<1>, v)); }
    static HostValue ofInt(int v) { return HostValue(Value(std::in_place_index<2>, v)); }
    static HostValue ofFloat(float v) { return HostValue(Value(std::in_place_index<3>, v)); }
    static HostValue ofDouble(double v) { return HostValue(Value(std::in_place_index<4>, v)); }
    // A null text travels as "" (hosts never see a null string argument).
    static HostValue ofString(const char* v) { return ofString(std::string_view(v ? v : "")); }
    static HostValue ofString(std::string_view v) {
        return HostValue(Value(std::in_place_index<5>, std::string(v)));
    }

    Kind kind() const { return static_cast<Kind>(value_.index()); }
    bool isNone() const { return kind() == Kind::None; }

    // Each reader gives the value when the kind matches, else the type's zero.
    bool asBool() const;
    int asInt() const;
    float asFloat() const;
    double asDouble() const;
    const std::string& asString() const;

    // The JNI type letter of the kind ('V' for none, 'Z', 'I', 'F', 'D', 'S' for a string).
    char typeLetter() const;
    // Readable form for logs and test messages: true, 5, 1.5f, 2.5, "text", or void.
    std::string describe() const;

    bool operator==(const HostValue& other) const = default;

  private:
    using Value = std::variant<std::monostate, bool, int, float, double, std::string>;
    explicit HostValue(Value v) : value_(std::move(v)) {}
    Value value_;
};

} // namespace host
