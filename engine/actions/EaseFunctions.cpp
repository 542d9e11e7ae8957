/*
 * Computes easing curves in double and returns them as float, keeping no state. Each curve first
 * lets atEnd() answer for t at or beyond 0 and 1, so the formulas handle what lies between. The
 * in-out forms other than sineInOut() join two halves at 0.5, and the bounce curves share
 * bounceTime().
 */
#include "engine/actions/EaseFunctions.h"

#include <cmath>
#include <numbers>

namespace engine::ease {
namespace {

constexpr double kPi = std::numbers::pi;

// The end points are pinned so that rounding never leaves an action short of its target.
bool atEnd(float t, float& out) {
    if (t <= 0.0f) {
        out = 0.0f;
        return true;
    }
    if (t >= 1.0f) {
        out = 1.0f;
        return true;
    }
    return false;
}

// Four pieces of the same parabola. Because 7.5625 is 2.75 squared, each reaches 1 at its right
// edge, where the next begins: at t = 2/2.75 the second gives 0.25 + 0.75. The added constants are
// the low points of the rebounds.
double bounceTime(double t) {
    if (t < 1 / 2.75) return 7.5625 * t * t;
    if (t < 2 / 2.75) {
        t -= 1.5 / 2.75;
        return 7.5625 * t * t + 0.75;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return 7.5625 * t * t + 0.9375;
    }
    t -= 2.625 / 2.75;
    return 7.5625 * t * t + 0.984375;
}

} // namespace

float rateIn(float t, float rate) {
    float r;
    if (atEnd(t, r)) return r;
    return static_cast<float>(std::pow(double(t), double(rate)));
}

float rateOut(float t, float rate) {
    float r;
    if (atEnd(t, r)) return r;
    // Avoids dividing by zero; any t between the ends then maps to 1.
    if (rate == 0.0f) return 1.0f;
    return static_cast<float>(std::pow(double(t), 1.0 / rate));
}

float rateInOut(float t, float rate) {
    float r;
    if (atEnd(t, r)) return r;
    double x = t * 2.0;
    // The first half is rateIn() at double speed and half height, the second its mirror image:
    // with rate 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
    if (x < 1) return static_cast<float>(0.5 * std::pow(x, double(rate)));
    return static_cast<float>(1.0 - 0.5 * std::pow(2.0 - x, double(rate)));
}

float sineIn(float t) {
    float r;
    if (atEnd(t, r)) return r;
    return static_cast<float>(1.0 - std::cos(t * kPi / 2));
}

float sineOut(float t) {
    float r;
    if (atEnd(t, r)) return r;
    return static_cast<float>(std::sin(t * kPi / 2));
}

float sineInOut(float t) {
    float r;
    if (atEnd(t, r)) return r;
    return static_cast<float>(-0.5 * (std::cos(kPi * t) - 1.0));
}

float exponentialIn(float t) {
    float r;
    if (atEnd(t, r)) return r;
    // Just above 0 this is still about 2^-10, roughly 0.001, so only atEnd() makes the start
    // exact.
    return static_cast<float>(std::pow(2.0, 10.0 * (t - 1.0)));
}

float exponentialOut(float t) {
    float r;
    if (atEnd(t, r)) return r;
    return static_cast<float>(1.0 - std::pow(2.0, -10.0 * t));
}

float exponentialInOut(float t) {
    float r;
    if (atEnd(t, r)) return r;
    double x = t * 2.0;
    if (x < 1) return static_cast<float>(0.5 * std::pow(2.0, 10.0 * (x - 1.0)));
    return static_cast<float>(0.5 * (2.0 - std::pow(2.0, -10.0 * (x - 1.0))));
}

float backIn(float t) {
    float r;
    if (atEnd(t, r)) return r;
    const double s = kBackOvershoot;
    // Dips below 0 before rising: t = 0.5 gives about -0.088. Whoever uses the result must accept
    // values outside 0 to 1.
    return static_cast<float>(t * t * ((s + 1) * t - s));
}

float backOut(float t) {
    float r;
    if (atEnd(t, r)) return r;
    const double s = kBackOvershoot;
    double x = t - 1.0;
    // Equals 1 - backIn(1 - t), so it overshoots instead: t = 0.5 gives about 1.088.
    return static_cast<float>(x * x * ((s + 1) * x + s) + 1.0);
}

float backInOut(float t) {
    float r;
    if (atEnd(t, r)) return r;
    const double s = kBackOvershoot * 1.525;
    double x = t * 2.0;
    if (x < 1) return static_cast<float>(x * x * ((s + 1) * x - s) / 2);
    x -= 2;
    return static_cast<float>(x * x * ((s + 1) * x + s) / 2 + 1);
}

float elasticIn(float t, float period) {
    float r;
    if (atEnd(t, r)) return r;
    // A zero or negative period takes the default, as the formula divides by p.
    double p = period > 0 ? period : kElasticPeriod;
    // A shift of a quarter period makes the sine -1 at x = 0, which brings the curve to 1 there.
    double s = p / 4;
    double x = t - 1.0;
    return static_cast<float>(-std::pow(2.0, 10.0 * x) * std::sin((x - s) * 2 * kPi / p));
}

float elasticOut(float t, float period) {
    float r;
    if (atEnd(t, r)) return r;
    double p = period > 0 ? period : kElasticPeriod;
    double s = p / 4;
    return static_cast<float>(std::pow(2.0, -10.0 * t) * std::sin((t - s) * 2 * kPi / p) + 1.0);
}

float elasticInOut(float t, float period) {
    float r;
    if (atEnd(t, r)) return r;
    double p = period > 0 ? period : kElasticPeriod * 1.5;
    double s = p / 4;
    double x = t * 2.0 - 1.0;
    if (x < 0) return static_cast<float>(-0.5 * std::pow(2.0, 10.0 * x) * std::sin((x - s) * 2 * kPi / p));
    return static_cast<float>(std::pow(2.0, -10.0 * x) * std::sin((x - s) * 2 * kPi / p) * 0.5 + 1.0);
}

float bounceIn(float t) {
    float r;
    if (atEnd(t, r)) return r;
    return static_cast<float>(1.0 - bounceTime(1.0 - t));
}

float bounceOut(float t) {
    float r;
    if (atEnd(t, r)) return r;
    return static_cast<float>(bounceTime(t));
}

float bounceInOut(float t) {
    float r;
    if (atEnd(t, r)) return r;
    // bounceIn() and then bounceOut(), each at half height: t = 0.25 gives (1 - 0.765625) * 0.5 =
    // 0.1171875.
    if (t < 0.5f) return static_cast<float>((1.0 - bounceTime(1.0 - t * 2.0)) * 0.5);
    return static_cast<float>(bounceTime(t * 2.0 - 1.0) * 0.5 + 0.5);
}

} // namespace engine::ease
