#pragma once
// The first step of a merging jewel's flight, from its cell toward the first point of its path.
// Rows grow upwards.

enum MoveDirection : int {
    MoveDirectionNone = 0,
    MoveDirectionUp = 1,
    MoveDirectionDown = 2,
    MoveDirectionLeft = 3,
    MoveDirectionRight = 4,
    MoveDirectionUpLeft = 5,
    MoveDirectionDownLeft = 6,
    MoveDirectionUpRight = 7,
    MoveDirectionDownRight = 8,
};

// The direction of a step by (dx, dy) cells.
constexpr MoveDirection moveDirectionForDelta(int dx, int dy) {
    if (dx == 0 && dy == 0) return MoveDirectionNone;
    if (dx == 0) return dy > 0 ? MoveDirectionUp : MoveDirectionDown;
    if (dy == 0) return dx > 0 ? MoveDirectionRight : MoveDirectionLeft;
    if (dx > 0) return dy > 0 ? MoveDirectionUpRight : MoveDirectionDownRight;
    return dy > 0 ? MoveDirectionUpLeft : MoveDirectionDownLeft;
}
