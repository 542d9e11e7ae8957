#pragma once
// One-line layout values: a number, point or size written for the 768-wide art
// of resolution types 8, 7 and 6 (and, where a screen says so, the 1536-wide
// type 10), read back for the device's screen class in design units. A value
// given once stands for all three types.
#include <optional>

#include "engine/base/Geometry.h"

namespace orvantis {

// Per-type values; `t10`, when given, is written for type 10 as well.
template <typename T> struct OVResChoice {
    T t8;
    T t7;
    T t6;
    std::optional<T> t10{};
};

float resNumber(float all);
float resNumber(float t8, float t7, float t6);
float resNumber(const OVResChoice<float>& choice);
// The number as an int written with setNumber(int, type): divided in single
// precision and truncated toward zero.
int resInt(int all);
int resInt(int t8, int t7, int t6);
int resInt(const OVResChoice<int>& choice);

engine::Vec2 resPoint(engine::Vec2 all);
engine::Vec2 resPoint(engine::Vec2 t8, engine::Vec2 t7, engine::Vec2 t6);
engine::Vec2 resPoint(const OVResChoice<engine::Vec2>& choice);

engine::Size resSize(engine::Size all);
engine::Size resSize(engine::Size t8, engine::Size t7, engine::Size t6);
engine::Size resSize(const OVResChoice<engine::Size>& choice);

} // namespace orvantis
