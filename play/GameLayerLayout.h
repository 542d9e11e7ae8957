#pragma once
// The play scene's layout and timing numbers in one table. Lengths are written for the 768-wide
// art of resolution types 8, 7 and 6 and read back through the per-type values (a pair gives type 8,
// then types 7 and 6); scales marked "per type" are per-type values too; times are in seconds.
#include "engine/base/Geometry.h"

struct GameLayerLayout {
    // The bars.
    float propsBarY8 = 92, propsBarY76 = 63;
    float topBarBelowTop = 0.58f; // of the bar's height, below the window's top
    float topBarSlide = 0.8f;

    // Drifting stars.
    int stars = 20;
    float starFirstDelay = 6;
    float starMinScale = 0.6f;
    float starMinOpacity = 0.4f; // of full opacity
    float starLongest = 15, starShortest = 8;
    float starHighest = 0.6f, starLowest = 0.1f; // of the window's height
    float starTurn = 2000;
    float starNextDelay = 3;

    // Combo counter.
    float comboOverlap = 32, comboOverlapFirst = 35;
    float comboDigitsGap = 20, comboDigitsGapFirst = 8;
    float comboDigitsRaiseChinese = 4, comboDigitsRaise = 2;
    float comboRise = 240;
    float comboFirstScale = 0.5f;
    int comboFirstOpacity = 80;
    float comboFirstSeconds = 0.25f;
    float comboPulseScale = 1.7f, comboPulseSeconds = 0.1f;
    float comboFade = 0.35f;
    engine::Vec2 comboDigitsAnchor{0.5f, 0};
    engine::Vec2 comboCaptionAnchor{0.98f, 0.5f};

    // Score pop-up.
    engine::Vec2 popupDigitsOffset{-10, 0};
    float popupScale = 0.4f;
    float popupRise = 160, popupRiseSeconds = 0.6f, popupElasticPeriod = 4;
    float popupBigScale = 1.3f; // per type
    float popupComboScaleX = 1.7f, popupComboScaleY = 2.0f, popupComboStretch = 0.2f;
    float popupComboSqueeze = 0.6f, popupComboBounce = 1.3f, popupComboStep = 0.1f;
    float popupComboHold = 0.3f;
    float popupBigHold = 0.15f, popupHold = 0.05f;
    float popupFade = 0.4f;
    float scoreSoundDelay = 0.2f;
    float multiplierDelay = 0.2f;

    // Praise word.
    float praiseScale = 0.5f;
    float praiseLongWait = 1.3f, praiseWait = 0.8f;
    float praiseAppear = 0.25f, praiseRise = 240, praiseHold = 0.2f, praiseFade = 0.35f;

    // Multiplier "X%d".
    engine::Vec2 multiplierDigitsOffset{-30, 0};
    float multiplierScale8 = 5.48f, multiplierScale76 = 5.9f; // per type
    engine::Vec2 multiplierGap{10, 14};
    float multiplierAppear = 0.3f, multiplierEaseRate = 5, multiplierHold = 0.2f, multiplierFade = 0.3f;

    // End of game.
    float declineDelay = 0.3f;
    float continueDelay = 0.6f;
    int shadeOpacity = 160;
    float shadeIn = 0.5f, shadeHold = 1.65f, shadeOut = 0.51f;
    float diamondBonusLife = 2.66f;
    float captionDropChinese = 10, captionDrop = 27;
    float captionFirstScale = 0.2f, captionGrow = 0.33f, captionHold = 1, captionOut = 0.17f;
    float bonusScoreDelay = 2.2f;
    float bonusRise = 170, bonusRiseSeconds = 0.5f, bonusElasticPeriod = 6;
    int bonusOpacity = 230;
    float bonusFall = 0.7f, bonusFallSeconds = 0.6f;

    // Props.
    float binLife = 0.8f;
    int binOpenFrame = 9;
    float videoRecycleDelay = 0.2f;
};

inline constexpr GameLayerLayout kGameLayerLayout{};
