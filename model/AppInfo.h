#pragma once
// The application record: the version last run, the rating prompt's counters
// and the first-launch flag.
#include "engine/base/EngineString.h"
#include "kit/foundation/OVCoding.h"

class AppInfo : public orvantis::OVCoding {
  public:
    static constexpr int kMaxShowRatePlayTimes = 20;

    static AppInfo* create();
    bool init();

    void encodeWithCoder(orvantis::OVCoder* coder) override;
    void initWithCoder(orvantis::OVCoder* coder) override;

    // The stored version; the running one and the app's name come from the host.
    engine::EngineString* localAppVersion() const { return localAppVersion_.get(); }
    static engine::EngineString* currentAppVersion();
    static engine::EngineString* appName();
    // Stores the running version when it differs from the stored one; true then.
    bool updateVersion();

    bool getDidRate() const { return didRate_; }
    void setDidRate(bool rated) { didRate_ = rated; }
    int getShowRatePlayTimes() const { return showRatePlayTimes_; }
    // Capped at 20.
    void setShowRatePlayTimes(int n);
    int getPlayGameTimes() const { return playGameTimes_; }
    void setPlayGameTimes(int n) { playGameTimes_ = n; }
    bool getIsFirstLaunch() const { return isFirstLaunch_; }
    void setIsFirstLaunch(bool first) { isFirstLaunch_ = first; }

  protected:
    AppInfo() = default;
    template <class T, class Init> friend T* engine::createWith(Init&&);

  private:
    engine::Ref<engine::EngineString> localAppVersion_;
    bool didRate_ = false;
    int showRatePlayTimes_ = 5;
    int playGameTimes_ = 0;
    bool isFirstLaunch_ = true;
};
