/*
 * Moves a node along a smooth curve through its control points, each segment taking the same share
 * of the progress. update() turns progress into a segment and a position within it, blends four
 * neighbouring points and hands the result to the virtual updatePosition(), where the relative
 * variant adds the start position. startWithTarget() has to run first, as it sets deltaT_ and that
 * start position. The Catmull-Rom types only fix the tension and keep their own type when cloned.
 */
#include "engine/actions/CardinalSplineTo.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {
namespace {

// Runs from p1 at t = 0 to p2 at t = 1; p0 and p3 only shape the tangents, s * (p2 - p0) and s *
// (p3 - p1). The weights add up to 1. Tension 1 makes s zero, which leaves a straight line between
// p1 and p2.
Vec2 cardinalSplineAt(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float tension, float t) {
    const float t2 = t * t, t3 = t2 * t;
    const float s = (1 - tension) / 2;
    const float b1 = s * (-t3 + 2 * t2 - t);
    const float b2 = s * (-t3 + t2) + (2 * t3 - 3 * t2 + 1);
    const float b3 = s * (t3 - 2 * t2 + t) + (-2 * t3 + 3 * t2);
    const float b4 = s * (t3 - t2);
    return {p0.x * b1 + p1.x * b2 + p2.x * b3 + p3.x * b4, p0.y * b1 + p1.y * b2 + p2.y * b3 + p3.y * b4};
}

} // namespace

PointArray* PointArray::create(std::size_t capacity) {
    return createWith<PointArray>([&](PointArray* a) {
        a->points_.reserve(capacity);
        return true;
    });
}

PointArray* PointArray::create(std::vector<Vec2> points) {
    return createWith<PointArray>([&](PointArray* a) {
        a->points_ = std::move(points);
        return true;
    });
}

Vec2 PointArray::getControlPointAtIndex(std::ptrdiff_t index) const {
    if (points_.empty()) return {};
    // update() asks for index -1 and for indexes past the end; clamping repeats the end points, so
    // the outer segments have four points too.
    index = std::clamp<std::ptrdiff_t>(index, 0, static_cast<std::ptrdiff_t>(points_.size()) - 1);
    return points_[static_cast<std::size_t>(index)];
}

PointArray* PointArray::clone() const {
    return create(points_);
}

PointArray* PointArray::reverse() const {
    return create(std::vector<Vec2>(points_.rbegin(), points_.rend()));
}

CardinalSplineTo* CardinalSplineTo::create(float duration, PointArray* points, float tension) {
    return createWith<CardinalSplineTo>(
        [&](CardinalSplineTo* a) { return a->initWithDuration(duration, points, tension); });
}

bool CardinalSplineTo::initWithDuration(float duration, PointArray* points, float tension) {
    // Later code relies on at least one point: update() takes count() - 1 as an index and the
    // relative reverse() reads back().
    if (!points || points->count() == 0) return false;
    if (!ActionInterval::initWithDuration(duration)) return false;
    // Shares the caller's array. Points added after the start change the last index but not
    // deltaT_, so the path should be complete by then.
    points_ = points;
    tension_ = tension;
    return true;
}

void CardinalSplineTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    const std::size_t n = points_->count();
    // n points make n - 1 segments; a single point would divide by zero.
    deltaT_ = n > 1 ? 1.0f / static_cast<float>(n - 1) : 1.0f;
    if (target) move_.start(target, Vec2());
}

void CardinalSplineTo::update(float t) {
    if (!getTarget()) return;
    std::ptrdiff_t p;
    float lt;
    const auto last = static_cast<std::ptrdiff_t>(points_->count()) - 1;
    // p + 1 clamps to the last point here, and lt = 1 lands on it.
    if (t == 1.0f || last == 0) {
        p = last;
        lt = 1;
    } else {
        // With 5 points deltaT_ is 0.25, so t = 0.6 gives p = 2 and lt = 0.1 / 0.25 = 0.4, between
        // points 2 and 3.
        p = static_cast<std::ptrdiff_t>(t / deltaT_);
        lt = (t - deltaT_ * static_cast<float>(p)) / deltaT_;
    }
    Vec2 point = cardinalSplineAt(points_->getControlPointAtIndex(p - 1), points_->getControlPointAtIndex(p),
                                  points_->getControlPointAtIndex(p + 1),
                                  points_->getControlPointAtIndex(p + 2), tension_, lt);
    if (t == 1.0f) point = points_->getControlPointAtIndex(last);
    updatePosition(point);
}

void CardinalSplineTo::updatePosition(const Vec2& pathPoint) {
    move_.place(getTarget(), pathPoint);
}

Action* CardinalSplineTo::clone() const {
    return CardinalSplineTo::create(duration_, points_->clone(), tension_);
}
Action* CardinalSplineTo::reverse() const {
    // CatmullRomTo inherits this, so its reverse is a CardinalSplineTo with the same tension.
    return CardinalSplineTo::create(duration_, points_->reverse(), tension_);
}

CardinalSplineBy* CardinalSplineBy::create(float duration, PointArray* points, float tension) {
    return createWith<CardinalSplineBy>(
        [&](CardinalSplineBy* a) { return a->initWithDuration(duration, points, tension); });
}

void CardinalSplineBy::startWithTarget(Node* target) {
    CardinalSplineTo::startWithTarget(target);
    if (target) startPosition_ = target->getPosition();
}

void CardinalSplineBy::updatePosition(const Vec2& pathPoint) {
    CardinalSplineTo::updatePosition(pathPoint + startPosition_);
}

Action* CardinalSplineBy::clone() const {
    return CardinalSplineBy::create(duration_, points_->clone(), tension_);
}

Action* CardinalSplineBy::reverse() const {
    // Offsets from the end point, walked backwards, so the reverse retraces the path.
    const auto& pts = points_->getControlPoints();
    // Offsets 0, 10, 30 become 0, -20, -30; started where the forward path ended, they lead back
    // through 10 to 0.
    const Vec2 end = pts.back();
    std::vector<Vec2> rev;
    for (auto it = pts.rbegin(); it != pts.rend(); ++it)
        rev.push_back(*it - end);
    return CardinalSplineBy::create(duration_, PointArray::create(std::move(rev)), tension_);
}

CatmullRomTo* CatmullRomTo::create(float duration, PointArray* points) {
    return createWith<CatmullRomTo>(
        [&](CatmullRomTo* a) { return a->initWithDuration(duration, points, 0.5f); });
}
Action* CatmullRomTo::clone() const {
    return CatmullRomTo::create(duration_, points_->clone());
}

CatmullRomBy* CatmullRomBy::create(float duration, PointArray* points) {
    return createWith<CatmullRomBy>(
        [&](CatmullRomBy* a) { return a->initWithDuration(duration, points, 0.5f); });
}
Action* CatmullRomBy::clone() const {
    return CatmullRomBy::create(duration_, points_->clone());
}

} // namespace engine
