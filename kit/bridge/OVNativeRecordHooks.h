#pragma once
// What the host's rating answers and video-sound query do to the player's
// records. The game model installs its own; until then the rating answers
// change nothing and video sound follows the settings' initial state (on).
namespace orvantis {

class OVNativeRecordHooks {
public:
    virtual ~OVNativeRecordHooks();
    // "Later": the rate prompt waits five more games.
    virtual void didPressRateLaterButton() {}
    virtual void didPressRateButton() {}
    // The sound-effect switch of the settings record.
    virtual bool isVideoAdsSoundEnable() { return true; }

    // Never null: the neutral hooks until a real one is installed.
    static OVNativeRecordHooks* current();
    // Not owned; null puts the neutral hooks back.
    static void install(OVNativeRecordHooks* hooks);
};

}  // namespace orvantis
