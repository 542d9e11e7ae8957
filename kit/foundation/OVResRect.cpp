/*
 * Holds one rectangle that a setter replaces only when its class matches the shared helper's at
 * the time of the call; other writes leave the earlier value.
 */
#include "kit/foundation/OVResRect.h"

#include "kit/foundation/OVResolutionHelper.h"

namespace orvantis {

OVResRect* OVResRect::create() {
    return engine::createWith<OVResRect>([](OVResRect*) { return true; });
}

void OVResRect::setRect(const engine::Rect& value, OVFitResolutionType f) {
    if (f == OVResolutionHelper::sharedResolutionHelper()->getFitResolutionType()) value_ = value;
}

void OVResRect::setRect(const engine::Rect& v, OVResolutionType t) {
    if (OVResolutionHelper::getFitResolutionType(t) !=
        OVResolutionHelper::sharedResolutionHelper()->getFitResolutionType())
        return;
    float s = OVResolutionHelper::getFitContentScale(t);
    // Origin and size are both divided, so the whole rectangle moves into design units.
    value_ = s != 0 ? engine::Rect{v.origin.x / s, v.origin.y / s, v.size.width / s, v.size.height / s} : v;
}

} // namespace orvantis
