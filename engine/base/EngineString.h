#pragma once
// Byte-exact string object (may hold NUL bytes). Number conversions ignore the locale.
#include <cstdarg>
#include <string>
#include <string_view>

#include "engine/base/EngineObject.h"

namespace engine {

class EngineString final : public EngineObject {
  public:
    static EngineString* create(std::string_view text = {});
    static EngineString* createWithFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static EngineString* createWithData(const unsigned char* data, std::size_t length);

    const std::string& getString() const { return value_; }
    const char* getCString() const { return value_.c_str(); }
    std::size_t length() const { return value_.size(); }
    void setString(std::string_view text) { value_.assign(text); }

    // As atoi: leading spaces, a sign, digits; out-of-range values wrap as the C library does.
    int intValue() const;
    // The leading decimal number, 0 when there is none.
    float floatValue() const;
    double doubleValue() const;
    // False only for "", "0" and "false".
    bool boolValue() const;

    bool isEqual(const EngineObject* other) const;
    int compare(std::string_view other) const { return value_.compare(other); }

  private:
    std::string value_;
};

// Free conversions shared by the string object and readers of plist text values.
int textToInt(std::string_view text);
long long textToInt64(std::string_view text);
double textToDouble(std::string_view text);
bool textToBool(std::string_view text);
// printf-style formatting into a std::string.
std::string formatString(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string formatStringV(const char* format, va_list args);

} // namespace engine
