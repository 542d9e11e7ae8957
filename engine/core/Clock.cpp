/*
 * Answers the wall-clock time from a replaceable source, with gettimeofday as the fallback, and
 * has both now() overloads go through the checks in timeOfDay.
 */
#include "engine/core/Clock.h"

#include <sys/time.h>

#include <mutex>
#include <utility>

namespace engine {

namespace {

std::mutex& sourceMutex() {
    static std::mutex m;
    return m;
}

Clock::Source& source() {
    static Clock::Source s;
    return s;
}

bool systemTimeOfDay(long long& sec, long& usec) {
    timeval tv{};
    if (gettimeofday(&tv, nullptr) != 0) return false;
    sec = tv.tv_sec;
    usec = static_cast<long>(tv.tv_usec);
    return true;
}

} // namespace

bool Clock::timeOfDay(long long& sec, long& usec) {
    Source s;
    {
        // The lock covers only the copy. The source runs after its release, so one that calls
        // installSource itself does not deadlock.
        std::lock_guard<std::mutex> lock(sourceMutex());
        s = source();
    }
    long long sc = 0;
    long us = 0;
    const bool ok = s ? s(sc, us) : systemTimeOfDay(sc, us);
    // The caller's variables are written only past this check, so a failed read leaves them
    // untouched. 999999 microseconds pass, 1000000 do not.
    if (!ok || us < 0 || us >= 1000000) return false;
    sec = sc;
    usec = us;
    return true;
}

bool Clock::now(double& seconds) {
    long long sec = 0;
    long usec = 0;
    if (!timeOfDay(sec, usec)) return false;
    seconds = static_cast<double>(sec) + static_cast<double>(usec) / 1e6;
    return true;
}

double Clock::now() {
    double s = 0;
    return now(s) ? s : 0.0;
}

Clock::Source Clock::installSource(Source s) {
    std::lock_guard<std::mutex> lock(sourceMutex());
    return std::exchange(source(), std::move(s));
}

Clock::Source Clock::fixed(long long sec, long usec) {
    return [sec, usec](long long& s, long& u) {
        s = sec;
        u = usec;
        return true;
    };
}

Clock::Source Clock::failing() {
    return [](long long&, long&) { return false; };
}

} // namespace engine
