#pragma once
// Turns the host's rewarded-video reports into notifications that every
// screen offering a video can follow. The object of each notification is an
// EngineInteger with the platform number as the host gave it.
#include "engine/base/EngineString.h"

namespace orvantis {

// The network that served a video; 3 and other values have no name.
enum OVVideoAdsPlatform {
    kOVVideoAdsPlatformChartboost = 1,
    kOVVideoAdsPlatformVungle = 2,
    kOVVideoAdsPlatformAdColony = 4,
    kOVVideoAdsPlatformAdmob = 5,
    kOVVideoAdsPlatformFacebook = 6,
    kOVVideoAdsPlatformUnity = 7,
};

inline constexpr const char* kNotificationVideoAdsDidCache = "kNotificationVideoAdsDidCache";
inline constexpr const char* kNotificationVideoAdsDidShow = "kNotificationVideoAdsDidShow";
inline constexpr const char* kNotificationVideoAdsCompleted = "kNotificationVideoAdsCompleted";
inline constexpr const char* kNotificationVideoAdsDidDismiss = "kNotificationVideoAdsDidDismiss";
inline constexpr const char* kNotificationVideoAdsPlayFailed = "kNotificationVideoAdsPlayFailed";

class OVVideoAdCallback {
  public:
    static void videoAdsDidCache(OVVideoAdsPlatform platform);
    static void videoAdsDidShow(OVVideoAdsPlatform platform);
    // Posts first, then reports "VideoCompleted" {"VideoCompleted": name} when the platform has a name.
    static void videoAdsCompleted(OVVideoAdsPlatform platform);
    static void videoAdsDidDismiss(OVVideoAdsPlatform platform);
    static void videoAdsPlayFailed(OVVideoAdsPlatform platform);
    // The analytics name of a platform (autoreleased), or null.
    static engine::EngineString* getVideoAdsPlatformString(OVVideoAdsPlatform platform);
};

} // namespace orvantis
