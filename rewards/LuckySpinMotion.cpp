#include "rewards/LuckySpinMotion.h"

#include <algorithm>

float LuckySpinMotion::targetRotationFor(int index) {
    return static_cast<float>((kSectors - index) * kSectorAngle + kWholeTurns - kPointerOffset);
}

int LuckySpinMotion::restAngleFor(int index) {
    const int k = static_cast<int>(targetRotationFor(index));
    return k - 360 * (k / 360);
}

void LuckySpinMotion::start(int index, float currentRotation) {
    targetRotation = targetRotationFor(index);
    rotationDistance = targetRotation - currentRotation;
    speed = 0;
    elapsedTime = 0;
    acceleration = kAcceleration;
    deceleration = kDeceleration;
    accelerateTime = kAccelerateTime;
    decelerateTime = kDecelerateTime;
    maxSpeed = kMaxSpeed;
    uniformTime = (rotationDistance - kAccelerateAngle - kDecelerateAngle) / kMaxSpeed;
}

LuckySpinMotion::Frame LuckySpinMotion::step(float rotation, float dt) {
    const float t1 = accelerateTime;
    const float t2 = uniformTime;
    const float t3 = decelerateTime;
    const float a = acceleration;
    const float b = deceleration;
    const float vmax = maxSpeed;
    const float v = speed;
    const float t = elapsedTime;

    // The profile is over: creep onto the target's whole degree. A step never
    // goes past the target, so a long frame cannot jump over it.
    if (t - t1 - t2 - t3 >= kEpsilon) {
        const int whole = static_cast<int>(rotation);
        const int target = static_cast<int>(targetRotation);
        if (whole > target) {
            const float left = rotation - targetRotation;
            const float move = kCreepSpeed * dt;
            return {move >= left ? targetRotation : rotation - move, false};
        }
        if (whole < target) {
            const float left = targetRotation - rotation;
            const float move = kCreepSpeed * dt;
            return {move >= left ? targetRotation : rotation + move, false};
        }
        return {static_cast<float>(whole - 360 * (whole / 360)), true};
    }

    const float tn = t + dt;
    elapsedTime = tn;
    float vn = 0;
    float delta = 0;
    if (t1 - tn >= kEpsilon) {
        vn = v + a * dt;
        delta = (v + vn) / 2 * dt;
    } else if (t1 + t2 - tn >= kEpsilon) {
        vn = vmax;
        // The frame that ends the acceleration counts only its part before t1.
        delta = t1 - t >= kEpsilon ? (t1 - t) * (v + vmax) / 2 : vmax * dt;
    } else {
        const float td = tn - t1 - t2;
        if (t1 + t2 - t > kEpsilon) {
            // The frame in which deceleration begins. One that spans the whole
            // cruise and more would brake below 0: the speed stops at 0.
            vn = std::max(0.0f, v - td * b);
            delta = v * (dt - td) + td * (v + vn) / 2;
        } else if (td - t3 > kEpsilon) {
            vn = 0;
            delta = v / 2 * (dt - (td - t3));
        } else {
            vn = std::max(0.0f, v - b * dt);
            delta = (v + vn) / 2 * dt;
        }
    }
    speed = vn;
    return {rotation + delta, false};
}
