/*
 * Moves a node along a cubic Bezier curve by placing it, on each update, at an offset from its
 * start. The curve begins at offset zero, so only the two control points and the end are stored.
 * BezierTo reuses this evaluation: when it starts, it turns its parent-space points into offsets
 * in config_, which the inherited update() then reads.
 */
#include "engine/actions/BezierBy.h"

#include "engine/scene/Node.h"

namespace engine {
namespace {

// Weights the four points by u^3, 3tu^2, 3t^2u and t^3, which add up to 1. With 0, 10, 20, 30 and
// t = 0.5 that is 3.75 + 7.5 + 3.75 = 15.
float bezierAt(float a, float b, float c, float d, float t) {
    const float u = 1 - t;
    return u * u * u * a + 3 * t * u * u * b + 3 * t * t * u * c + t * t * t * d;
}

} // namespace

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    return createWith<BezierBy>([&](BezierBy* a) { return a->initWithDuration(duration, config); });
}

bool BezierBy::initWithDuration(float duration, const BezierConfig& config) {
    if (!ActionInterval::initWithDuration(duration)) return false;
    config_ = config;
    return true;
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) move_.start(target);
}

void BezierBy::update(float t) {
    Node* target = getTarget();
    if (!target) return;
    const Vec2 p1 = config_.controlPoint_1, p2 = config_.controlPoint_2, end = config_.endPosition;
    Vec2 offset(bezierAt(0, p1.x, p2.x, end.x, t), bezierAt(0, p1.y, p2.y, end.y, t));
    if (t == 1.0f) offset = end;
    move_.place(target, offset);
}

Action* BezierBy::clone() const {
    return BezierBy::create(duration_, config_);
}

Action* BezierBy::reverse() const {
    // The reverse starts at the old end, so the control points swap and are measured from there:
    // 10 and 25 with end 30 become -5 and -20 with end -30.
    BezierConfig r;
    r.endPosition = -config_.endPosition;
    r.controlPoint_1 = config_.controlPoint_2 - config_.endPosition;
    r.controlPoint_2 = config_.controlPoint_1 - config_.endPosition;
    return BezierBy::create(duration_, r);
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    return createWith<BezierTo>([&](BezierTo* a) { return a->initWithDuration(duration, config); });
}

bool BezierTo::initWithDuration(float duration, const BezierConfig& config) {
    if (!ActionInterval::initWithDuration(duration)) return false;
    toConfig_ = config;
    return true;
}

void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    if (!target) return;
    // toConfig_ stays as given, so each start derives fresh offsets from the current position. A
    // node at 100 with end point 130 gets the offset 30.
    const Vec2 start = target->getPosition();
    config_.controlPoint_1 = toConfig_.controlPoint_1 - start;
    config_.controlPoint_2 = toConfig_.controlPoint_2 - start;
    config_.endPosition = toConfig_.endPosition - start;
}

Action* BezierTo::clone() const {
    return BezierTo::create(duration_, toConfig_);
}

} // namespace engine
