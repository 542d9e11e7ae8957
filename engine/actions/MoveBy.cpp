/*
 * Moves a node by a displacement, or to a position that is turned into a displacement at start.
 * Starting records the node's position in the StackedMove, and each update hands it the whole
 * offset due at that fraction of the run, not an increment. MoveTo therefore needs no update of
 * its own.
 */
#include "engine/actions/MoveBy.h"

#include "engine/scene/Node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    return createWith<MoveBy>([&](MoveBy* a) { return a->initWithDuration(duration, delta); });
}

bool MoveBy::initWithDuration(float duration, const Vec2& delta) {
    if (!ActionInterval::initWithDuration(duration)) return false;
    delta_ = delta;
    return true;
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) move_.start(target);
}

void MoveBy::update(float t) {
    Node* target = getTarget();
    if (target) move_.place(target, delta_ * t);
}

Action* MoveBy::clone() const {
    return MoveBy::create(duration_, delta_);
}
Action* MoveBy::reverse() const {
    return MoveBy::create(duration_, -delta_);
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return createWith<MoveTo>([&](MoveTo* a) { return a->initWithDuration(duration, position); });
}

bool MoveTo::initWithDuration(float duration, const Vec2& position) {
    if (!ActionInterval::initWithDuration(duration)) return false;
    endPosition_ = position;
    return true;
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // From (10, 0) to (30, 0) the displacement is (20, 0), so update(0.5) asks for an offset of
    // (10, 0).
    if (target) delta_ = endPosition_ - target->getPosition();
}

Action* MoveTo::clone() const {
    return MoveTo::create(duration_, endPosition_);
}

} // namespace engine
