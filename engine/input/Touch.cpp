/*
 * Tracks one finger's start, previous and current positions.
 */
#include "engine/input/Touch.h"

namespace engine {

Touch* Touch::create(int id, const Vec2& location) {
    return createWith<Touch>([&](Touch* t) {
        t->setTouchInfo(id, location);
        return true;
    });
}

void Touch::setTouchInfo(int id, const Vec2& location) {
    id_ = id;
    location_ = start_ = previous_ = location;
}

void Touch::moveTo(const Vec2& location) {
    // Must come first, or getDelta() would yield zero after each move.
    previous_ = location_;
    location_ = location;
}

} // namespace engine
