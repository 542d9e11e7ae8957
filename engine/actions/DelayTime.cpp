/*
 * Builds a wait by running the inherited initWithDuration() on a new object.
 */
#include "engine/actions/DelayTime.h"

namespace engine {

DelayTime* DelayTime::create(float duration) {
    return createWith<DelayTime>([&](DelayTime* a) { return a->initWithDuration(duration); });
}

} // namespace engine
