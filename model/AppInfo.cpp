/*
 * Carries the application record to and from a coder and compares its stored version with the
 * running one. Encoding and decoding share their key strings, so changing one on a single side
 * loses that value. A new record holds an empty version, which updateVersion replaces as soon as
 * the host reports a real one.
 */
#include "model/AppInfo.h"

#include <algorithm>

#include "kit/bridge/OVGameCommon.h"
#include "kit/foundation/OVCoder.h"

AppInfo* AppInfo::create() {
    return engine::createDefault<AppInfo>();
}

bool AppInfo::init() {
    localAppVersion_ = engine::EngineString::create("");
    return localAppVersion_ != nullptr;
}

void AppInfo::encodeWithCoder(orvantis::OVCoder* coder) {
    if (!coder) return;
    coder->encodeStringForKey(localAppVersion_.get(), "localAppVersion");
    coder->encodeBoolForKey(didRate_, "didRate");
    coder->encodeIntForKey(showRatePlayTimes_, "showRatePlayTimes");
    coder->encodeIntForKey(playGameTimes_, "playGameTimes");
    coder->encodeBoolForKey(isFirstLaunch_, "IsFirstLaunch");
}

void AppInfo::initWithCoder(orvantis::OVCoder* coder) {
    if (!coder) return;
    engine::EngineString* version = coder->decodeStringForKey("localAppVersion");
    // A record stored without a version counts as 1.0.0, so updateVersion still returns true
    // unless that is the running version.
    localAppVersion_ =
        version ? engine::EngineString::create(version->getString()) : engine::EngineString::create("1.0.0");
    didRate_ = coder->decodeBoolForKey("didRate", false);
    // What the setter keeps: a count from 0 up to the cap.
    showRatePlayTimes_ = std::clamp(coder->decodeIntForKey("showRatePlayTimes", 5), 0, kMaxShowRatePlayTimes);
    playGameTimes_ = coder->decodeIntForKey("playGameTimes", 0);
    // A stored record belongs to a player who has launched before.
    isFirstLaunch_ = coder->decodeBoolForKey("IsFirstLaunch", false);
}

engine::EngineString* AppInfo::currentAppVersion() {
    return orvantis::OVGameCommon::getAppVersion();
}

engine::EngineString* AppInfo::appName() {
    return orvantis::OVGameCommon::getAppName();
}

bool AppInfo::updateVersion() {
    engine::EngineString* running = currentAppVersion();
    // A null version from the host compares as empty text, so a new record is then left unchanged
    // and the result is false.
    const std::string current = running ? running->getString() : std::string();
    if (localAppVersion_ && localAppVersion_->getString() == current) return false;
    localAppVersion_ = engine::EngineString::create(current);
    return true;
}

void AppInfo::setShowRatePlayTimes(int n) {
    if (n == showRatePlayTimes_) return;
    // For example, 25 is stored as 20, while 7 is stored unchanged.
    showRatePlayTimes_ = n > kMaxShowRatePlayTimes ? kMaxShowRatePlayTimes : n;
}
