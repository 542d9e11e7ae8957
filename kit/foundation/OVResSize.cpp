/*
 * Holds one size that a setter replaces only when its class matches the shared helper's at the
 * time of the call; without a match it keeps what it had.
 */
#include "kit/foundation/OVResSize.h"

#include "kit/foundation/OVResolutionHelper.h"

namespace orvantis {

OVResSize* OVResSize::create() {
    return engine::createWith<OVResSize>([](OVResSize*) { return true; });
}

void OVResSize::setSize(const engine::Size& value, OVFitResolutionType f) {
    if (f == OVResolutionHelper::sharedResolutionHelper()->getFitResolutionType()) value_ = value;
}

void OVResSize::setSize(const engine::Size& v, OVResolutionType t) {
    if (OVResolutionHelper::getFitResolutionType(t) !=
        OVResolutionHelper::sharedResolutionHelper()->getFitResolutionType())
        return;
    float s = OVResolutionHelper::getFitContentScale(t);
    // {768, 1280} for type 7 becomes {480, 800}.
    value_ = s != 0 ? engine::Size{v.width / s, v.height / s} : v;
}

} // namespace orvantis
