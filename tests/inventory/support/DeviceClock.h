#pragma once
// The device clock the profile's timers read, held at a settable time, in UTC
// so that midnights are whole days; the server time the reward dialogs ask for
// is scripted beside it.
#include "engine/base/ScopedInstall.h"
#include "tests/rewards/support/HomeRewardsStage.h"
#include "tests/rewards/support/ScriptedServerTime.h"

namespace inventorytest {

class DeviceClock {
  public:
    DeviceClock() = default;
    DeviceClock(const DeviceClock&) = delete;
    DeviceClock& operator=(const DeviceClock&) = delete;

    // Seconds since the epoch on the device; noon of the first test day to begin with.
    double now = rewardstest::kDay0 + 12 * 3600;
    rewardstest::ScriptedServerTime server;

  private:
    rewardstest::ScopedTimeZone zone_{"UTC0"};
    engine::ScopedInstall<&engine::Clock::installSource> clock_{[this](long long& sec, long& usec) {
        sec = static_cast<long long>(now);
        usec = 0;
        return true;
    }};
};

} // namespace inventorytest
