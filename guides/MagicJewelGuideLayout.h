#pragma once
// The demo board's layout and timings: lengths in units of the 768-wide art (read through the
// resolution values), times in seconds.
#include "engine/base/Geometry.h"

namespace magicjewelguide {

inline constexpr int kCells = 3; // columns and rows of the demo board

struct Layout {
    engine::Size nodeSize;
    float tileShare; // the tile edge as a share of the game's
    float magicTitleBelowTop, propTitleBelowTop;
    engine::Size boardSize;
    engine::Vec2 boardPosition;
    float pieceScale; // tiles, jewels and effects
    float popStartScale, popUpScale, popUpDuration, popDownDuration;
    float bombScale;
    int titleZ, boardZ, tileZ, jewelZ, madeJewelZ, effectZ;
};
inline constexpr Layout kLayout{{590, 600}, 0.85f, 208,   82, {320, 320}, {179, 169}, 0.85f, 0.17f, 1.02f,
                                0.11f,      0.16f, 0.82f, 1,  1,          0,          1,     3,     4};

// The prop pieces beside the board, in the board container's frame.
struct Pieces {
    engine::Vec2 propPosition; // ring, magic jewel, prop buttons
    engine::Vec2 handPosition; // the hand of the hammer and revoke demos
    engine::Vec2 handAnchor;
    float handRotation;
    engine::Vec2 textPosition; // the texts above the board
    engine::Vec2 pricePosition;
    float priceGap;
    int ringZ, magicJewelZ, magicHandZ, buttonZ, iconZ, handZ, textZ, priceZ, placedMagicZ;
};
inline constexpr Pieces kPieces{
    {464, 148}, {464, 158}, {0.08f, 1.0f}, 16, {276, 432}, {460, 104}, 5, 2, 3, 1, 1, 1, 3, 1, 1, 2};

// The board's rules.
inline constexpr float kShowTimePerJewel = 0.05f;
inline constexpr float kStagger = 0.05f;
inline constexpr float kMoveConstant = 84;      // a mover's time is this over its distance
inline constexpr float kPivotWaitShare = 0.34f; // of the move constant over the tile edge
inline constexpr float kLandingLead = 0.25f;    // the new jewel pops this long before the longest move ends
inline constexpr float kRecheckDelay = 0.23f;
inline constexpr float kMergeEffectLife = 0.8f;
inline constexpr float kBombShadowDelay = 1.0f;
inline constexpr float kBombEndDelay = 0.5f;
inline constexpr float kRemainedDelay = 0.4f;
inline constexpr float kRebuildDelay = 1.2f;

// The scripts.
inline constexpr float kPlaceFadeDuration = 0.2f; // the centre jewel is placed
inline constexpr float kRevokePlaceDelay = 0.2f;
inline constexpr float kFlySpeed = 800; // progress particles, art units per second
inline constexpr float kFlyStagger = 0.05f;
inline constexpr float kFlyHighControl = 1.2f; // control heights of particles 0 and 2
inline constexpr float kFlyLowControl = 0.8f;
inline constexpr float kFlyFadeShare = 0.5f; // of the flight time
inline constexpr float kFlyLifeShare = 1.5f;
inline constexpr float kRingLead = 0.15f; // the ring fills this long after the particles land
inline constexpr float kRingTarget = 33;
inline constexpr float kRingHideDelay = 0.2f;
inline constexpr float kMagicJewelMove = 0.8f;
inline constexpr float kMagicJewelCheckDelay = 0.2f;
inline constexpr float kHandDelay = 0.2f;
inline constexpr float kPressDuration = 0.5f;
inline constexpr float kPressScale = 0.7f;
inline constexpr float kReleaseDuration = 0.3f;
inline constexpr float kPressStep = 15;
inline constexpr float kHandToCell = 0.1f;
inline constexpr float kHandFade = 0.2f;
inline constexpr float kHandTrailingWait = 2.0f;
inline constexpr float kSmashDelay = 1.0f;
inline constexpr float kSmashEffectLife = 0.75f;
inline constexpr float kJewelFade = 0.1f;
inline constexpr float kBackDelay = 1.0f;
inline constexpr float kNextCycleDelay = 0.2f;
inline constexpr float kUnableToRevoke = 0.2f;
inline constexpr float kRevokeToDone = 0.8f;
inline constexpr float kRevokeRestoreDelay = 0.2f;

inline constexpr const char* kJewelMakerArmature = "Jewel maker";
inline constexpr const char* kMagicJewelArmature = "MagicJewel";
inline constexpr const char* kMagicJewelBomb = "MagicJewel_Bomb";
inline constexpr const char* kHammerArmature = "HammerEliminate";
inline constexpr const char* kHammerSmash = "JewelEliminate5";

} // namespace magicjewelguide
