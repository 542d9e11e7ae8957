#pragma once
// The records that the host's rating answers and video-sound query read and
// change: the app-info record's rating counters and the settings record's
// sound-effect switch. The game model installs hooks over its records (which
// create the data source on first use); until then nothing is stored and
// video sound follows the settings' initial state (on).
namespace orvantis {

class OVNativeRecordHooks {
  public:
    virtual ~OVNativeRecordHooks();

    // AppInfo: the games to wait before the rate prompt (the record caps it), the
    // games played since, and whether the player rated.
    virtual int getShowRatePlayTimes() { return 0; }
    virtual void setShowRatePlayTimes(int) {}
    virtual void setPlayGameTimes(int) {}
    virtual bool getDidRate() { return false; }
    virtual void setDidRate(bool) {}
    // AppSetting: the sound-effect switch.
    virtual bool getIsEffectSoundOn() { return true; }

    // Never null: the neutral hooks until a real one is installed.
    static OVNativeRecordHooks* current();
    // Not owned; null puts the neutral hooks back. Answers the hooks it replaced.
    static OVNativeRecordHooks* install(OVNativeRecordHooks* hooks);
};

} // namespace orvantis
