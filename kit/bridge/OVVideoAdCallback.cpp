/*
 * Announces video-ad events from the host as notifications that carry the platform number. A
 * completed video is also reported to analytics under a readable platform name. One name table
 * serves both that report and getVideoAdsPlatformString.
 */
#include "kit/bridge/OVVideoAdCallback.h"

#include <string_view>

#include "engine/base/EngineDictionary.h"
#include "engine/base/EngineValue.h"
#include "engine/base/NotificationCenter.h"
#include "kit/bridge/OVUmengHelper.h"

namespace orvantis {

namespace {

// Observers receive the platform boxed as an EngineInteger and must unbox it to tell the networks
// apart.
void post(const char* name, OVVideoAdsPlatform platform) {
    engine::NotificationCenter::getInstance()->postNotification(
        name, engine::EngineInteger::create(static_cast<int>(platform)));
}

// Names used in analytics, by platform number.
const char* platformName(int platform) {
    // These texts end up in analytics records, so changing one splits the data of that network. A
    // number outside the list gives null, which both callers check.
    switch (platform) {
    case kOVVideoAdsPlatformChartboost:
        return "Chartboost";
    case kOVVideoAdsPlatformVungle:
        return "Vungle";
    case kOVVideoAdsPlatformAdColony:
        return "Colony";
    case kOVVideoAdsPlatformAdmob:
        return "Admob";
    case kOVVideoAdsPlatformFacebook:
        return "Facebook";
    case kOVVideoAdsPlatformUnity:
        return "Unity";
    default:
        return nullptr;
    }
}

} // namespace

void OVVideoAdCallback::videoAdsDidCache(OVVideoAdsPlatform platform) {
    post(kNotificationVideoAdsDidCache, platform);
}
void OVVideoAdCallback::videoAdsDidShow(OVVideoAdsPlatform platform) {
    post(kNotificationVideoAdsDidShow, platform);
}
void OVVideoAdCallback::videoAdsDidDismiss(OVVideoAdsPlatform platform) {
    post(kNotificationVideoAdsDidDismiss, platform);
}
void OVVideoAdCallback::videoAdsPlayFailed(OVVideoAdsPlatform platform) {
    post(kNotificationVideoAdsPlayFailed, platform);
}

// The notification goes out for any platform number, but analytics gets only named ones. For
// Vungle the event is "VideoCompleted" with the attributes "{VideoCompleted: Vungle}", the same
// word serving as event name and key.
void OVVideoAdCallback::videoAdsCompleted(OVVideoAdsPlatform platform) {
    post(kNotificationVideoAdsCompleted, platform);
    const char* name = platformName(platform);
    if (!name) return;
    engine::EngineDictionary* attributes = engine::EngineDictionary::create();
    attributes->setObject(engine::EngineString::create(name), "VideoCompleted");
    OVUmengHelper::event("VideoCompleted", attributes);
}

// Null for a platform without a name, so check the result before use.
engine::EngineString* OVVideoAdCallback::getVideoAdsPlatformString(OVVideoAdsPlatform platform) {
    const char* name = platformName(platform);
    return name ? engine::EngineString::create(name) : nullptr;
}

} // namespace orvantis
