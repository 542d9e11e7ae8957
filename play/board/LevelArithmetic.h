#pragma once
// The level arithmetic shared by the level badge and the game-over panel: a level L needs
// GameData::getPlacedStand(L) placements, and the player's state is a level with the fraction of
// it already filled. Single precision throughout, as the badge and the stored records keep it.

class LevelArithmetic {
  public:
    // trunc(fraction x stand) in single precision: the filled fraction as whole placements, toward
    // zero, saturated to the int range (a huge stand with a full fraction does not overflow).
    static long long filledPlacements(float fraction, int stand);

    // One step for `level`, in place: with s its stand and t = placed + filledPlacements(fraction, s),
    // a level not reached (t < s) takes placed / s more (at most 1) and placed becomes 0, and the
    // answer is false; a reached level is full (fraction 1), the surplus t - s (never below 0) stays
    // in placed, and the answer is true.
    static bool step(int level, float& fraction, int& placed);

    // placed / stand in single precision (0 for a stand of 0).
    static float fractionOf(int placed, int stand);
};
