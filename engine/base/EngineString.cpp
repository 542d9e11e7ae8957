/*
 * Reads numbers and booleans from text, builds strings from printf formats, and wraps text in a
 * reference-counted object. The free functions do the parsing on string views, and the object's
 * getters hand them the stored text, so both routes give the same answer. The other two factories
 * end in create, which returns an autoreleased object: a caller that keeps it must retain it.
 */
#include "engine/base/EngineString.h"

#include <charconv>
#include <climits>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

namespace engine {

namespace {
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// strtoll semantics: saturates at the long long range.
long long parseLeadingInteger(std::string_view t) {
    std::size_t i = 0;
    while (i < t.size() && isSpace(t[i]))
        ++i;
    bool neg = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) neg = t[i++] == '-';
    unsigned long long acc = 0;
    bool overflow = false;
    // A negative number may go one further than a positive one, because LLONG_MIN has no positive
    // counterpart.
    const unsigned long long limit =
        neg ? (unsigned long long)LLONG_MAX + 1ULL : (unsigned long long)LLONG_MAX;
    for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
        unsigned d = unsigned(t[i] - '0');
        // Tested before multiplying, so acc never wraps. With the positive limit and d = 8 the
        // quotient is 922337203685477579, so an acc of 922337203685477580 overflows, while d = 7
        // still fits. Once at the limit, further digits leave acc there.
        if (acc > (limit - d) / 10) {
            overflow = true;
            acc = limit;
        } else if (!overflow) {
            acc = acc * 10 + d;
        }
    }
    // The magnitude of LLONG_MIN does not fit a long long, so it is returned directly instead of
    // being negated.
    if (neg) return acc >= (unsigned long long)LLONG_MAX + 1ULL ? LLONG_MIN : -(long long)acc;
    return (long long)acc;
}
} // namespace

// Values beyond int keep their low 32 bits: "4294967297" gives 1. Saturation comes first, so a
// huge positive number gives -1.
int textToInt(std::string_view text) {
    // atoi is (int)strtol: on this 64-bit platform the long value is truncated to int.
    return (int)(long)parseLeadingInteger(text);
}

long long textToInt64(std::string_view text) {
    return parseLeadingInteger(text);
}

double textToDouble(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isSpace(text[i]))
        ++i;
    // from_chars accepts neither leading white space nor a plus sign, so both are stepped over
    // here; it reads a minus itself.
    if (i < text.size() && text[i] == '+') ++i;
    double v = 0.0;
    const char* first = text.data() + i;
    const char* last = text.data() + text.size();
    auto res = std::from_chars(first, last, v, std::chars_format::general);
    if (res.ec == std::errc::result_out_of_range) {
        // from_chars leaves the value alone here; the C library gives ±HUGE_VAL or the underflow.
        static locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", locale_t(0));
        // strtod_l needs a terminated string, which a view does not promise.
        std::string copy(first, std::size_t(last - first));
        return cLocale ? strtod_l(copy.c_str(), nullptr, cLocale) : 0.0;
    }
    if (res.ec != std::errc()) return 0.0;
    return v;
}

// Compares the whole text, with no trimming or case folding: "False", "00" and " 0" are all true.
bool textToBool(std::string_view text) {
    return !(text.empty() || text == "0" || text == "false");
}

std::string formatStringV(const char* format, va_list args) {
    va_list copy;
    // The first vsnprintf uses up its argument list, so it gets a copy and args stays fresh for a
    // second pass.
    va_copy(copy, args);
    char buf[256];
    int n = std::vsnprintf(buf, sizeof buf, format, copy);
    va_end(copy);
    if (n < 0) return {};
    // n leaves out the terminator: 255 characters still fit the buffer, 256 need the second pass.
    if (std::size_t(n) < sizeof buf) return std::string(buf, std::size_t(n));
    std::string out(std::size_t(n), '\0');
    std::vsnprintf(out.data(), out.size() + 1, format, args);
    return out;
}

std::string formatString(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string s = formatStringV(format, args);
    va_end(args);
    return s;
}

EngineString* EngineString::create(std::string_view text) {
    return createWith<EngineString>([&](EngineString* s) {
        s->value_.assign(text);
        return true;
    });
}

EngineString* EngineString::createWithFormat(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string s = formatStringV(format, args);
    va_end(args);
    return create(s);
}

// Null data gives an empty string whatever the length says.
EngineString* EngineString::createWithData(const unsigned char* data, std::size_t length) {
    return create(std::string_view(reinterpret_cast<const char*>(data), data ? length : 0));
}

int EngineString::intValue() const {
    return textToInt(value_);
}
float EngineString::floatValue() const {
    return (float)textToDouble(value_);
}
double EngineString::doubleValue() const {
    return textToDouble(value_);
}
bool EngineString::boolValue() const {
    return textToBool(value_);
}

bool EngineString::isEqual(const EngineObject* other) const {
    auto* s = objectCast<EngineString>(other);
    return s && s->value_ == value_;
}

} // namespace engine
