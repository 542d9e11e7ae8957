/*
 * Keeps the ids of the touches a listener has claimed in a plain vector.
 */
#include "engine/input/EventListenerTouchOneByOne.h"

#include <algorithm>

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    return createDefault<EventListenerTouchOneByOne>();
}

bool EventListenerTouchOneByOne::hasClaimed(int touchId) const {
    return std::find(claimed_.begin(), claimed_.end(), touchId) != claimed_.end();
}

void EventListenerTouchOneByOne::claim(int touchId) {
    // Each id is stored once, so claimedCount counts touches.
    if (!hasClaimed(touchId)) claimed_.push_back(touchId);
}

// An id that is not claimed changes nothing.
void EventListenerTouchOneByOne::unclaim(int touchId) {
    claimed_.erase(std::remove(claimed_.begin(), claimed_.end(), touchId), claimed_.end());
}

} // namespace engine
