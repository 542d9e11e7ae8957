/*
 * Turns offer-wall reports into notifications on the shared NotificationCenter. The payload is a
 * boxed number or the array itself, and neither form uses the platform argument.
 */
#include "kit/bridge/OVPointWallHandler.h"

#include "engine/base/NotificationCenter.h"
#include "kit/foundation/OVNumber.h"

namespace orvantis {

void OVPointWallHandler::didRecievePoints(int points, OVAdPlatform) {
    if (points < 1) return;
    engine::NotificationCenter::getInstance()->postNotification(kNotificationDidReceivePointsFromWall,
                                                                OVNumber::create(points));
}

// Only null is stopped here; an empty array is still posted.
void OVPointWallHandler::didRecievePoint(engine::EngineArray* units, OVAdPlatform) {
    if (!units) return;
    engine::NotificationCenter::getInstance()->postNotification(kNotificationDidReceivePointUnitsFromWall,
                                                                units);
}

} // namespace orvantis
