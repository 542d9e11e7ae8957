#pragma once
// The one source of random numbers: a PCG32 generator of our own, seeded once
// per process from the clock (whole seconds) on the first call of any operation.
// g is one raw value in [0, 2^31 - 1] (the generator's top 31 bits); r is g as a
// float times 2^-31, which rounds up to exactly 1.0 for the top 64 values of g.
// Integer ranges are half-open (the larger bound never comes out) and take
// their bounds in either order; degenerate ranges return without drawing.
#include <cstddef>
#include <vector>

namespace orvantis {

class OVRandomHelper {
  public:
    OVRandomHelper() = delete;

    static void initialize();
    static bool randomBool();                          // r >= 0.5
    static float random0_1();                          // r
    static float randomPercent();                      // r * 100
    static int randomIntBetween(int a, int b);         // [min, max); min when equal
    static int randomIntRange(int centre, int radius); // randomIntBetween(centre - radius, centre + radius)
    static int randomInt(int n);                       // [0, n) for n > 0; 0 for 0; [n, 0) for n < 0
    static float randomFloatBetween(float a, float b); // min + width * r; min when width is 0
    static float randomFloatRange(float centre, float radius);
    static float randomFloat(float x); // randomFloatBetween(0, x)

    // Test seam. seedForTesting reseeds the generator (and counts as the one
    // clock seeding, which then never happens).
    static void seedForTesting(unsigned seed);
    // Each scripted value is a raw generator value g in [0, 2^31 - 1] (values
    // outside are clamped); the next draws consume them in order, then the
    // generator takes over again. E.g. randomIntBetween(0, 6) with g = 9 gives
    // 3; random0_1 with g = 1073741824 gives 0.5. A new call replaces what is left.
    static void setScriptedValues(std::vector<int> values);
    static void clearScriptedValues();
    static std::size_t scriptedValuesLeft();
};

} // namespace orvantis
