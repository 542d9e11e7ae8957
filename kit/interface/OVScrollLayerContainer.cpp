/*
 * Creation goes through the engine's createDefault helper; nothing is configured here.
 */
#include "kit/interface/OVScrollLayerContainer.h"

namespace orvantis {

OVScrollLayerContainer* OVScrollLayerContainer::create() {
    return engine::createDefault<OVScrollLayerContainer>();
}

} // namespace orvantis
