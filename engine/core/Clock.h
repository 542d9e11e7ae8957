#pragma once
// Wall-clock time of day. Frame time is not here: it comes from whoever
// calls the director's mainLoop. Tests replace the source to fix or fail it.
#include <functional>

namespace engine {

class Clock {
  public:
    // Fills seconds and microseconds since the epoch; false when unavailable.
    using Source = std::function<bool(long long& sec, long& usec)>;

    static bool timeOfDay(long long& sec, long& usec);
    // Seconds since the epoch, or 0 when the clock fails.
    static double now();
    static bool now(double& seconds);
    // An empty source restores the system clock. Answers the source it replaced.
    static Source installSource(Source source);
    // A source that always answers the given time (usec below 1,000,000).
    static Source fixed(long long sec, long usec);
    // A source that always fails.
    static Source failing();
};

} // namespace engine
