#include "kit/foundation/OVNumber.h"

#include <cassert>
#include <climits>
#include <cmath>
#include <string>

namespace orvantis {

namespace {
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

namespace {
// Made once, never destroyed: the numbers are immortal.
struct SharedNumbers {
    OVNumber* truth[2];
    OVNumber* ints[OVNumber::kSharedMax - OVNumber::kSharedMin + 1];
};
} // namespace

class OVNumberSharing {
  public:
    template <class Fill> static OVNumber* makeShared(Fill&& fill) {
        auto* n = new OVNumber();
        fill(n);
        n->makeImmortal(); // from here on its value is fixed
        return n;
    }
    static const SharedNumbers& numbers() {
        static const SharedNumbers shared = [] {
            SharedNumbers s{};
            for (int b = 0; b < 2; ++b)
                s.truth[b] = makeShared([&](OVNumber* n) { n->setValue(b != 0); });
            for (int i = OVNumber::kSharedMin; i <= OVNumber::kSharedMax; ++i)
                s.ints[i - OVNumber::kSharedMin] =
                    makeShared([&](OVNumber* n) { n->setFromText(std::to_string(i)); });
            return s;
        }();
        return shared;
    }
};

OVNumber* OVNumber::sharedBool(bool b) {
    return OVNumberSharing::numbers().truth[b ? 1 : 0];
}

OVNumber* const* OVNumber::sharedInts() {
    return OVNumberSharing::numbers().ints;
}

OVNumber* OVNumber::sharedInt(int i) {
    if (i < kSharedMin || i > kSharedMax) return nullptr;
    return OVNumberSharing::numbers().ints[i - kSharedMin];
}

// A shared number stands in many trees at once: changing it would change them all.
#define OV_NUMBER_KEEP_SHARED()                                                                              \
    do {                                                                                                     \
        if (isImmortal()) {                                                                                  \
            assert(!"a shared number is never changed");                                                     \
            return;                                                                                          \
        }                                                                                                    \
    } while (0)

void OVNumber::setValue(bool b) {
    OV_NUMBER_KEEP_SHARED();
    kind_ = kBool;
    bool_ = b;
    floatOfInt64_ = false;
    double_ = b ? 1.0 : 0.0;
    int64_ = b ? 1 : 0;
}

void OVNumber::setValue(int i) {
    OV_NUMBER_KEEP_SHARED();
    kind_ = kInt;
    bool_ = i != 0;
    floatOfInt64_ = false; // a 32-bit integer converts to float alike through double
    double_ = static_cast<double>(i);
    int64_ = i;
}

void OVNumber::setValue(float f) {
    OV_NUMBER_KEEP_SHARED();
    kind_ = kFloat;
    bool_ = f != 0.0f;
    floatOfInt64_ = false; // the float widened to double converts back exactly
    double_ = static_cast<double>(f);
    int64_ = truncToInt64(f);
}

void OVNumber::setValue(double d) {
    OV_NUMBER_KEEP_SHARED();
    kind_ = kDouble;
    bool_ = d != 0.0;
    floatOfInt64_ = false;
    double_ = d;
    int64_ = truncToInt64(d);
}

void OVNumber::setValue(long long n) {
    OV_NUMBER_KEEP_SHARED();
    kind_ = kInt64;
    bool_ = n != 0;
    floatOfInt64_ = true; // through double it could round twice
    double_ = static_cast<double>(n);
    int64_ = n;
}

void OVNumber::setFromText(std::string_view text) {
    OV_NUMBER_KEEP_SHARED();
    floatOfInt64_ = false;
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
        // atoi keeps the low 32 bits on this platform: the int view is the int64 view's.
        int64_ = v;
        double_ = static_cast<double>(v);
        bool_ = !(text == "0");
    } else {
        // textToInt is the low 32 bits of textToInt64, as the int view reads them.
        int64_ = engine::textToInt64(text);
        double_ = engine::textToDouble(text);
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
