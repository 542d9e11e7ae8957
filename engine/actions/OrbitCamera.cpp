/*
 * Imitates a turning card by scaling a node with the cosines of two angles in degrees. Starting
 * divides the turn at the start angles out of the node's current scale, and each update multiplies
 * that base by the cosines of the angles reached so far. The scale is set outright, so changes
 * made to it elsewhere during the turn are overwritten.
 */
#include "engine/actions/OrbitCamera.h"

#include <cmath>
#include <numbers>

#include "engine/scene/Node.h"

namespace engine {
namespace {

double cosDeg(double deg) {
    return std::cos(deg * std::numbers::pi / 180.0);
}

// The unturned scale: the node's scale divided by the turn it already shows.
float baseScale(float current, float angle) {
    const double c = cosDeg(angle);
    if (std::fabs(c) < 1e-3) return 1.0f; // edge-on: nothing to recover, assume unscaled
    return static_cast<float>(current / c);
}

} // namespace

OrbitCamera* OrbitCamera::create(float duration, float radius, float deltaRadius, float angleZ,
                                 float deltaAngleZ, float angleX, float deltaAngleX) {
    return createWith<OrbitCamera>([&](OrbitCamera* a) {
        return a->initWithDuration(duration, radius, deltaRadius, angleZ, deltaAngleZ, angleX, deltaAngleX);
    });
}

bool OrbitCamera::initWithDuration(float duration, float radius, float deltaRadius, float angleZ,
                                   float deltaAngleZ, float angleX, float deltaAngleX) {
    if (!ActionInterval::initWithDuration(duration)) return false;
    radius_ = radius;
    deltaRadius_ = deltaRadius;
    angleZ_ = angleZ;
    deltaAngleZ_ = deltaAngleZ;
    angleX_ = angleX;
    deltaAngleX_ = deltaAngleX;
    return true;
}

void OrbitCamera::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    // A node left at x scale -1 by a half turn and started again from angle 180 gives -1 / -1 = 1,
    // so the turn back ends at 1 instead of staying mirrored.
    baseScaleX_ = baseScale(target->getScaleX(), angleZ_);
    baseScaleY_ = baseScale(target->getScaleY(), angleX_);
}

void OrbitCamera::update(float t) {
    Node* target = getTarget();
    if (!target) return;
    const double z = angleZ_ + double(deltaAngleZ_) * t;
    const double x = angleX_ + double(deltaAngleX_) * t;
    target->setScale(static_cast<float>(baseScaleX_ * cosDeg(z)),
                     static_cast<float>(baseScaleY_ * cosDeg(x)));
}

Action* OrbitCamera::clone() const {
    return OrbitCamera::create(duration_, radius_, deltaRadius_, angleZ_, deltaAngleZ_, angleX_,
                               deltaAngleX_);
}

Action* OrbitCamera::reverse() const {
    // Starts at the angles where the forward turn ends and runs the deltas backwards: 0 by 180
    // becomes 180 by -180. The flips do not override this, so reversing one gives a plain
    // OrbitCamera.
    return OrbitCamera::create(duration_, radius_ + deltaRadius_, -deltaRadius_, angleZ_ + deltaAngleZ_,
                               -deltaAngleZ_, angleX_ + deltaAngleX_, -deltaAngleX_);
}

FlipX3D* FlipX3D::create(float duration) {
    // The x cosine passes through 0 halfway and ends at -1, so the node finishes mirrored.
    return createWith<FlipX3D>([&](FlipX3D* a) { return a->initWithDuration(duration, 1, 0, 0, 180, 0, 0); });
}

FlipY3D* FlipY3D::create(float duration) {
    return createWith<FlipY3D>([&](FlipY3D* a) { return a->initWithDuration(duration, 1, 0, 0, 0, 0, 180); });
}

} // namespace engine
