#pragma once
// Receives the points an offer wall reports and announces them. Nothing in
// the game opens a wall or observes these notifications.
#include "engine/base/EngineArray.h"

namespace orvantis {

// The offer-wall networks.
enum OVAdPlatform {
    kOVAdPlatformYouMi = 2,
    kOVAdPlatformWaps = 3,
    kOVAdPlatformLiMei = 4,
    kOVAdPlatformTapjoy = 5
};

inline constexpr const char* kNotificationDidReceivePointsFromWall = "kNotificationDidReceivePointsFromWall";
inline constexpr const char* kNotificationDidReceivePointUnitsFromWall =
    "kNotificationDidReceivePointUnitsFromWall";

class OVPointWallHandler {
  public:
    // Posts the points as an OVNumber (int) when there is at least one; the platform is not passed on.
    static void didRecievePoints(int points, OVAdPlatform platform);
    // Posts the array of OVPointWallUnit as received; a null array posts nothing.
    static void didRecievePoint(engine::EngineArray* units, OVAdPlatform platform);
};

} // namespace orvantis
