#include "play/board/JewelMoveAction.h"

#include <algorithm>
#include <cstddef>

#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Node.h"

using engine::Vec2;

JewelMoveAction* JewelMoveAction::create(float duration, engine::PointArray* points) {
    return engine::createWith<JewelMoveAction>(
        [&](JewelMoveAction* a) { return a->initWithDuration(duration, points); });
}

JewelMoveAction::~JewelMoveAction() = default;

bool JewelMoveAction::initWithDuration(float duration, engine::PointArray* points) {
    // An empty path has no end to fly to.
    if (!points || points->count() == 0) return false;
    if (!engine::ActionInterval::initWithDuration(duration)) return false;
    setPoints(points);
    endPosition_ = points->getControlPointAtIndex(static_cast<std::ptrdiff_t>(points->count()) - 1);
    return true;
}

Vec2 JewelMoveAction::cardinalSplinePoint(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    const float s = (1 - kTension) / 2;
    const float b1 = s * (-t3 + 2 * t2 - t);
    const float b3 = s * (t3 - 2 * t2 + t) + (-2 * t3 + 3 * t2);
    const float b4 = s * (t3 - t2);
    // The four weights add up to 1, so p1's weight is left out and the others act on the
    // differences from p1: a path whose points coincide then stays exactly on them.
    return {p1.x + (p0.x - p1.x) * b1 + (p2.x - p1.x) * b3 + (p3.x - p1.x) * b4,
            p1.y + (p0.y - p1.y) * b1 + (p2.y - p1.y) * b3 + (p3.y - p1.y) * b4};
}

void JewelMoveAction::startWithTarget(engine::Node* target) {
    engine::ActionInterval::startWithTarget(target);
    const std::size_t n = points_ ? points_->count() : 0;
    deltaT_ = n > 1 ? 1.0f / static_cast<float>(n - 1) : 1.0f;
    accumulatedDiff_ = {};
    if (!target) return;
    previousPosition_ = target->getPosition();
    // The fade runs beside the flight as the target's own action.
    const float d = getDuration();
    target->runAction(engine::Sequence::create(
        {engine::DelayTime::create(kFadeStart * d), engine::FadeOut::create(kFadeDuration * d)}));
}

void JewelMoveAction::update(float t) {
    if (!getTarget() || !points_ || points_->count() == 0) return;
    const auto last = static_cast<std::ptrdiff_t>(points_->count()) - 1;
    std::ptrdiff_t p;
    float u;
    if (t >= 1.0f || last == 0) {
        p = last;
        u = 1;
    } else {
        p = static_cast<std::ptrdiff_t>(t / deltaT_);
        // Rounding at a segment's end may name the next segment: stay on the path.
        p = std::min(p, last - 1);
        u = (t - deltaT_ * static_cast<float>(p)) / deltaT_;
    }
    const Vec2 p0 = points_->getControlPointAtIndex(p - 1);
    const Vec2 p1 = points_->getControlPointAtIndex(p);
    const Vec2 p2 = points_->getControlPointAtIndex(p + 1);
    const Vec2 p3 = points_->getControlPointAtIndex(p + 2);
    updatePosition(cardinalSplinePoint(p0, p1, p2, p3, u));
}

void JewelMoveAction::updatePosition(Vec2 position) {
    getTarget()->setPosition(position);
    previousPosition_ = position;
}
