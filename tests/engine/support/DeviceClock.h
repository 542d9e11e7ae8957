#pragma once
// The device clock for a scope: a time of day in seconds since 1970 that the
// test sets and moves by hand; the system clock comes back afterwards.
#include "engine/base/ScopedInstall.h"
#include "engine/core/Clock.h"

namespace testsupport {

class DeviceClock {
  public:
    explicit DeviceClock(double start)
        : now_(start), installed_([this](long long& sec, long& usec) {
              sec = static_cast<long long>(now_);
              usec = static_cast<long>((now_ - static_cast<double>(sec)) * 1e6);
              return true;
          }) {}
    DeviceClock(const DeviceClock&) = delete;
    DeviceClock& operator=(const DeviceClock&) = delete;

    void set(double seconds) { now_ = seconds; }
    double now() const { return now_; }
    void pass(double seconds) { now_ += seconds; }

  private:
    double now_;
    engine::ScopedInstall<&engine::Clock::installSource> installed_;
};

} // namespace testsupport
