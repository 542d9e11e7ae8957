/*
 * Creates keyboard listeners through the createDefault helper of the base classes.
 */
#include "engine/input/EventListenerKeyboard.h"

namespace engine {

EventListenerKeyboard* EventListenerKeyboard::create() {
    return createDefault<EventListenerKeyboard>();
}

} // namespace engine
