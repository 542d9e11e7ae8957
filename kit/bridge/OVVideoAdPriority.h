#pragma once
// Reads the rewarded-video priority text ("platform-priority-plays" items
// joined by "_") and the platform switches text ("platform-flag" items).
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/EngineObject.h"
#include "engine/base/EngineString.h"

namespace orvantis {

// Items split at "_", fields at "-", empty pieces dropped; fields read as atoi does.
std::vector<std::vector<int>> OVParseAdPriorityItems(std::string_view text);

class OVVideoAdPriority : public engine::EngineObject {
  public:
    // Null strings are skipped.
    static OVVideoAdPriority* create(engine::EngineString* priority, engine::EngineString* platformEnable);
    bool init() { return true; }

    // Later items for a platform overwrite earlier ones; unknown platforms are ignored.
    void parsePriority(engine::EngineString* text);
    // A flag of 0 (or none) disables that platform.
    void parsePlatformEnable(engine::EngineString* text);

    int getAdmobPriority() const { return admob_.priority; }
    int getAdmobPlayTimes() const { return admob_.playTimes; }
    bool getIsAdmobEnable() const { return admob_.enabled; }
    int getFacebookPriority() const { return facebook_.priority; }
    int getFacebookPlayTimes() const { return facebook_.playTimes; }
    bool getIsFacebookEnable() const { return facebook_.enabled; }
    int getVunglePriority() const { return vungle_.priority; }
    int getVunglePlayTimes() const { return vungle_.playTimes; }
    bool getIsVungleEnable() const { return vungle_.enabled; }
    int getUnityPriority() const { return unity_.priority; }
    int getUnityPlayTimes() const { return unity_.playTimes; }
    bool getIsUnityEnable() const { return unity_.enabled; }

  private:
    struct Network {
        int priority = 0;
        int playTimes = 0;
        bool enabled = true;
    };
    Network* network(int platform);

    Network admob_;
    Network facebook_;
    Network vungle_;
    Network unity_;
};

} // namespace orvantis
