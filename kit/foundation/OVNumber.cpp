#include "kit/foundation/OVNumber.h"

#include <climits>
#include <cmath>

namespace orvantis {

namespace {
// Truncation toward zero as the hardware does it: a value out of range (or
// NaN) gives the type's "indefinite" minimum instead of undefined behaviour.
int truncToInt(double v) {
    if (!(v > double(INT_MIN) - 1.0 && v < double(INT_MAX) + 1.0)) return INT_MIN;
    return static_cast<int>(v);
}
long long truncToInt64(double v) {
    if (!(v >= -9223372036854775808.0 && v < 9223372036854775808.0)) return LLONG_MIN;
    return static_cast<long long>(v);
}

template <class F> OVNumber* make(F&& fill) {
    return engine::createWith<OVNumber>([&](OVNumber* n) {
        fill(n);
        return true;
    });
}
} // namespace

OVNumber* OVNumber::create() {
    return make([](OVNumber*) {});
}
OVNumber* OVNumber::create(bool b) {
    return make([&](OVNumber* n) { n->setValue(b); });
}
OVNumber* OVNumber::create(int i) {
    return make([&](OVNumber* n) { n->setValue(i); });
}
OVNumber* OVNumber::create(float f) {
    return make([&](OVNumber* n) { n->setValue(f); });
}
OVNumber* OVNumber::create(double d) {
    return make([&](OVNumber* n) { n->setValue(d); });
}
OVNumber* OVNumber::create(long long v) {
    return make([&](OVNumber* n) { n->setValue(v); });
}
OVNumber* OVNumber::create(engine::EngineString* s) {
    return make([&](OVNumber* n) {
        if (s) n->setFromText(s->getString());
    });
}
OVNumber* OVNumber::createFromText(std::string_view text) {
    return make([&](OVNumber* n) { n->setFromText(text); });
}

void OVNumber::setValue(bool b) {
    kind_ = kBool;
    bool_ = b;
    int_ = b ? 1 : 0;
    float_ = b ? 1.0f : 0.0f;
    double_ = b ? 1.0 : 0.0;
    int64_ = b ? 1 : 0;
}

void OVNumber::setValue(int i) {
    kind_ = kInt;
    bool_ = i != 0;
    int_ = i;
    float_ = static_cast<float>(i);
    double_ = static_cast<double>(i);
    int64_ = i;
}

void OVNumber::setValue(float f) {
    kind_ = kFloat;
    bool_ = f != 0.0f;
    int_ = truncToInt(f);
    float_ = f;
    double_ = static_cast<double>(f);
    int64_ = truncToInt64(f);
}

void OVNumber::setValue(double d) {
    kind_ = kDouble;
    bool_ = d != 0.0;
    int_ = truncToInt(d);
    float_ = static_cast<float>(d);
    double_ = d;
    int64_ = truncToInt64(d);
}

void OVNumber::setValue(long long n) {
    kind_ = kInt64;
    bool_ = n != 0;
    int_ = static_cast<int>(n); // the low 32 bits
    float_ = static_cast<float>(n);
    double_ = static_cast<double>(n);
    int64_ = n;
}

void OVNumber::setFromText(std::string_view text) {
    // Plain integers (what JSON mostly holds) take a direct road with the
    // same results as the general conversions below.
    std::size_t i = 0;
    bool neg = false;
    if (!text.empty() && text[0] == '-') {
        neg = true;
        i = 1;
    }
    const std::size_t digits = text.size() - i;
    bool plain = digits > 0 && digits <= 18;
    long long mag = 0;
    for (std::size_t k = i; plain && k < text.size(); ++k) {
        const char c = text[k];
        if (c < '0' || c > '9')
            plain = false;
        else
            mag = mag * 10 + (c - '0');
    }
    if (plain) {
        const long long v = neg ? -mag : mag;
        int64_ = v;
        int_ = static_cast<int>(v); // atoi keeps the low 32 bits on this platform
        double_ = static_cast<double>(v);
        float_ = static_cast<float>(double_);
        bool_ = !(text == "0");
    } else {
        int64_ = engine::textToInt64(text);
        int_ = engine::textToInt(text);
        double_ = engine::textToDouble(text);
        float_ = static_cast<float>(double_);
        bool_ = engine::textToBool(text);
    }
    if (text == "true" || text == "false") {
        kind_ = kBool;
    } else if (int64_ < INT_MIN || int64_ > INT_MAX) {
        // The integer part needs 64 bits: keep it exact for the writer.
        kind_ = kInt64;
    } else {
        kind_ = kInt;
    }
}

} // namespace orvantis
