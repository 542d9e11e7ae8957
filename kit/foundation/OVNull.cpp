#include "kit/foundation/OVNull.h"

namespace orvantis {

OVNull* OVNull::create() {
    return engine::createWith<OVNull>([](OVNull*) { return true; });
}

} // namespace orvantis
