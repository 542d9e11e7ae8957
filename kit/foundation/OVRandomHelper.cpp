#include "kit/foundation/OVRandomHelper.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <deque>

namespace orvantis {

namespace {

bool gSeeded = false;
std::deque<int> gScripted;

// 2^-31 in single precision.
constexpr float kUnit = 0x1p-31f;

void ensureSeeded() {
    if (gSeeded) return;
    gSeeded = true;
    std::srand(static_cast<unsigned>(std::time(nullptr)));
}

// One raw generator value g in [0, RAND_MAX].
int draw() {
    if (!gScripted.empty()) {
        const int g = std::clamp(gScripted.front(), 0, RAND_MAX);
        gScripted.pop_front();
        return g;
    }
    return std::rand();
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
    std::srand(seed);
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
