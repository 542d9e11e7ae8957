/*
 * Hands out null markers, either a new one per call or a single immortal one built on first use.
 */
#include "kit/foundation/OVNull.h"

namespace orvantis {

OVNull* OVNull::create() {
    return engine::createWith<OVNull>([](OVNull*) { return true; });
}

OVNull* OVNull::shared() {
    static OVNull* const null = [] {
        auto* n = new OVNull();
        n->makeImmortal();
        return n;
    }();
    return null;
}

} // namespace orvantis
