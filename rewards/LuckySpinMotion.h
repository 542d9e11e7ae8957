#pragma once
// The lucky wheel's rotation profile as a pure stepper: from a start angle it
// accelerates, cruises and decelerates (a trapezoid speed profile), then
// creeps at 8 degrees per second onto the whole-degree target that puts the
// drawn sector under the pointer, and stops there, the angle brought back to
// 0..359. Nothing here touches a node: the dialog feeds it the wheel's
// rotation and each frame's dt and writes back what it answers.
class LuckySpinMotion {
  public:
    static constexpr float kAcceleration = 1000;          // degrees per second squared
    static constexpr float kDeceleration = 210;           // degrees per second squared
    static constexpr float kAccelerateTime = 0.86f;       // t1
    static constexpr float kDecelerateTime = 4.0952382f;  // t3 = 860 / 210
    static constexpr float kMaxSpeed = 860;               // 1000 x 0.86
    static constexpr float kAccelerateAngle = 369.8f;     // 1000 x 0.86^2 / 2
    static constexpr float kDecelerateAngle = 1760.9524f; // 860^2 / (2 x 210)
    static constexpr float kCreepSpeed = 8;               // degrees per second
    // The tolerance of every time comparison (2^-23).
    static constexpr float kEpsilon = 1.1920929e-7f;
    // Seven whole turns before the sector's own angle.
    static constexpr int kWholeTurns = 2520;
    static constexpr int kSectorAngle = 45;
    static constexpr int kSectors = 8;
    static constexpr int kPointerOffset = 22;

    // The rotation at rest for a sector: (8 - i) x 45 + 2520 - 22 (index 0 gives 2858, 7 gives 2543).
    static float targetRotationFor(int index);
    // The angle the wheel keeps after stopping on a sector, 0..359 (index 0 gives 338, 7 gives 23).
    static int restAngleFor(int index);

    // Prepares a spin to sector `index` from the wheel's current rotation.
    void start(int index, float currentRotation);

    struct Frame {
        float rotation; // the wheel's new rotation
        bool stopped;   // the wheel has come to rest: stop stepping
    };
    // One frame of dt seconds from `rotation`.
    Frame step(float rotation, float dt);

    // The profile, in the order the dialog keeps it (degrees, seconds, degrees per second).
    float targetRotation = 0;
    float rotationDistance = 0;
    float speed = 0;
    float elapsedTime = 0;
    float acceleration = kAcceleration;
    float deceleration = kDeceleration;
    float accelerateTime = kAccelerateTime;
    float decelerateTime = kDecelerateTime;
    float uniformTime = 0;
    float maxSpeed = kMaxSpeed;
};
