/*
 * Turns placements into level progress: step adds the pending ones to those the fraction already
 * stands for, then either folds them into the fraction or reports a full level and keeps the
 * surplus for the next.
 */
#include "play/board/LevelArithmetic.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "model/GameData.h"

long long LevelArithmetic::filledPlacements(float fraction, int stand) {
    const float filled = fraction * static_cast<float>(stand);
    // Not a number counts as nothing filled; the cast alone would be undefined out of range.
    if (!(filled == filled)) return 0;
    const float whole = std::trunc(filled);
    // INT_MAX has no exact float, so the test uses 2^31 itself.
    if (whole >= 2147483648.0f) return INT_MAX;
    if (whole <= -2147483648.0f) return INT_MIN;
    return static_cast<long long>(whole);
}

float LevelArithmetic::fractionOf(int placed, int stand) {
    return stand != 0 ? static_cast<float>(placed) / static_cast<float>(stand) : 0.0f;
}

bool LevelArithmetic::step(int level, float& fraction, int& placed) {
    const int stand = GameData::getPlacedStand(level);
    // With stand 40, fraction 0.5 and placed 30, t is 20 + 30 = 50: the level is full and 10
    // placements stay in placed.
    const long long t = static_cast<long long>(placed) + filledPlacements(fraction, stand);
    if (t < stand) {
        fraction = fraction + fractionOf(placed, stand);
        if (fraction >= 1.0f) fraction = 1.0f;
        placed = 0;
        return false;
    }
    fraction = 1.0f;
    placed = static_cast<int>(std::clamp<long long>(t - stand, 0, INT_MAX));
    return true;
}
