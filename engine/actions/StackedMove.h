#pragma once
// The bookkeeping that makes moves stack: each step puts the node at the
// move's own offset from an origin that first takes in whatever other code (or
// another move) did to the node's position since the move's previous step.
#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

namespace engine {

class StackedMove {
  public:
    // Offsets are from where the node stands now.
    void start(const Node* target) { start(target, target->getPosition()); }
    // Offsets are from the given origin (a path of absolute points starts from zero).
    void start(const Node* target, const Vec2& origin) {
        origin_ = origin;
        previous_ = target->getPosition();
    }
    // Places the node at origin + offset, keeping what others moved it by.
    void place(Node* target, const Vec2& offset) {
        origin_ += target->getPosition() - previous_;
        previous_ = origin_ + offset;
        target->setPosition(previous_);
    }

  private:
    Vec2 origin_;
    Vec2 previous_;
};

} // namespace engine
