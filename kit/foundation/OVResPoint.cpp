/*
 * Holds one point that a setter replaces only when its class matches the shared helper's at the
 * time of the call. Until a match it stays value-initialized, and the last match wins.
 */
#include "kit/foundation/OVResPoint.h"

#include "kit/foundation/OVResolutionHelper.h"

namespace orvantis {

OVResPoint* OVResPoint::create() {
    return engine::createWith<OVResPoint>([](OVResPoint*) { return true; });
}

void OVResPoint::setPoint(const engine::Vec2& value, OVFitResolutionType f) {
    if (f == OVResolutionHelper::sharedResolutionHelper()->getFitResolutionType()) value_ = value;
}

void OVResPoint::setPoint(const engine::Vec2& v, OVResolutionType t) {
    if (OVResolutionHelper::getFitResolutionType(t) !=
        OVResolutionHelper::sharedResolutionHelper()->getFitResolutionType())
        return;
    float s = OVResolutionHelper::getFitContentScale(t);
    // {160, 80} for type 7 is stored as {100, 50}.
    value_ = s != 0 ? engine::Vec2{v.x / s, v.y / s} : v;
}

} // namespace orvantis
