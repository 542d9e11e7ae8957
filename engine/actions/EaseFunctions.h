#pragma once
// Easing curves as pure functions of progress t in [0, 1]. Every curve maps 0 to 0
// and 1 to exactly 1, so an eased action always lands on its end value.
namespace engine::ease {

constexpr float kBackOvershoot = 1.70158f;
constexpr float kElasticPeriod = 0.3f;

float rateIn(float t, float rate);  // t^rate
float rateOut(float t, float rate); // t^(1/rate)
float rateInOut(float t, float rate);

float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);

float exponentialIn(float t);  // 2^(10(t-1))
float exponentialOut(float t); // 1 - 2^(-10t)
float exponentialInOut(float t);

float backIn(float t); // overshoot kBackOvershoot
float backOut(float t);
float backInOut(float t);

float elasticIn(float t, float period = kElasticPeriod);
float elasticOut(float t, float period = kElasticPeriod);
float elasticInOut(float t, float period = kElasticPeriod * 1.5f);

float bounceIn(float t);
float bounceOut(float t);
float bounceInOut(float t);

} // namespace engine::ease
