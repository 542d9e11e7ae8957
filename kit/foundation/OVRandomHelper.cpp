#include "kit/foundation/OVRandomHelper.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <ctime>
#include <deque>

namespace orvantis {

namespace {

bool gSeeded = false;
std::deque<int> gScripted;

// The largest raw value: g has 31 bits.
constexpr int kTop = 0x7FFFFFFF;
// 2^-31 in single precision.
constexpr float kUnit = 0x1p-31f;

// PCG32 (a 64-bit linear congruential state, output by a xorshift and a state-dependent
// rotation). Unlike the runtime's additive generator, its outputs a few calls apart are not
// related, which the piece draws (three to five values each) would show.
struct Pcg32 {
    static constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
    static constexpr std::uint64_t kStream = 54; // any fixed odd increment will do

    std::uint64_t state = 0x853C49E6748FEA9BULL;
    std::uint64_t inc = (kStream << 1) | 1;

    void seed(std::uint64_t initial) {
        state = 0;
        next();
        state += initial;
        next();
    }
    std::uint32_t next() {
        const std::uint64_t old = state;
        state = old * kMultiplier + inc;
        const auto xorshifted = static_cast<std::uint32_t>(((old >> 18) ^ old) >> 27);
        const auto rot = static_cast<std::uint32_t>(old >> 59);
        return (xorshifted >> rot) | (xorshifted << ((32 - rot) & 31));
    }
};

Pcg32 gGenerator;

void ensureSeeded() {
    if (gSeeded) return;
    gSeeded = true;
    gGenerator.seed(static_cast<std::uint64_t>(std::time(nullptr)));
}

// One raw generator value g in [0, 2^31 - 1]: the top 31 bits of the generator's output.
int draw() {
    if (!gScripted.empty()) {
        const int g = std::clamp(gScripted.front(), 0, kTop);
        gScripted.pop_front();
        return g;
    }
    return static_cast<int>(gGenerator.next() >> 1);
}

float unit() {
    return static_cast<float>(draw()) * kUnit;
}

// lo + (g mod (hi - lo)) in 64 bits, so bounds far apart cannot overflow.
int between(long long lo, long long hi) {
    if (lo == hi) return static_cast<int>(lo);
    if (lo > hi) std::swap(lo, hi);
    return static_cast<int>(lo + static_cast<long long>(draw()) % (hi - lo));
}

long long clampToInt(long long v) {
    return std::clamp<long long>(v, INT_MIN, INT_MAX);
}

} // namespace

void OVRandomHelper::initialize() {
    ensureSeeded();
}

bool OVRandomHelper::randomBool() {
    ensureSeeded();
    return unit() >= 0.5f;
}

float OVRandomHelper::random0_1() {
    ensureSeeded();
    return unit();
}

float OVRandomHelper::randomPercent() {
    ensureSeeded();
    return unit() * 100.0f;
}

int OVRandomHelper::randomIntBetween(int a, int b) {
    ensureSeeded();
    return between(a, b);
}

int OVRandomHelper::randomIntRange(int centre, int radius) {
    ensureSeeded();
    return between(clampToInt((long long)centre - radius), clampToInt((long long)centre + radius));
}

int OVRandomHelper::randomInt(int n) {
    ensureSeeded();
    if (n == 0) return 0;
    return n > 0 ? between(0, n) : between(n, 0);
}

float OVRandomHelper::randomFloatBetween(float a, float b) {
    ensureSeeded();
    const float lo = std::min(a, b);
    const float width = std::max(a, b) - lo;
    if (width == 0.0f) return lo;
    return lo + width * unit();
}

float OVRandomHelper::randomFloatRange(float centre, float radius) {
    return randomFloatBetween(centre - radius, centre + radius);
}

float OVRandomHelper::randomFloat(float x) {
    return randomFloatBetween(0.0f, x);
}

void OVRandomHelper::seedForTesting(unsigned seed) {
    gSeeded = true;
    gGenerator.seed(seed);
}

void OVRandomHelper::setScriptedValues(std::vector<int> values) {
    gScripted.assign(values.begin(), values.end());
}

void OVRandomHelper::clearScriptedValues() {
    gScripted.clear();
}

std::size_t OVRandomHelper::scriptedValuesLeft() {
    return gScripted.size();
}

} // namespace orvantis
