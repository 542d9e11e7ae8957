#pragma once
// Kinds of guide stages, help pages and demo boards; the free-prop video
// dialogs of the play scene reuse the numbers of their prop's help.
enum GuideTypes : int {
    GuideTypeNone = 0,
    GuideTypePlayStage1 = 1,   // how-to-play, a one-jewel piece
    GuideTypePlayStage2 = 2,   // how-to-play, a two-jewel piece
    GuideTypePlayEnd = 3,      // how-to-play, end page
    GuideTypeRecycle = 4,      // recycle help; the free recycle by video
    GuideTypeMaxJewel = 5,     // largest-jewel help
    GuideTypeLevel = 6,        // level help
    GuideTypeRecycleVideo = 7, // recycle-by-video help
    GuideTypeMagicJewel = 8,   // magic-jewel help (shows boards 9 and 10)
    GuideTypeGetMagicJewel = 9,
    GuideTypeUseMagicJewel = 10,
    GuideTypeHammers = 11, // hammer help and demo; the free hammer by video
    GuideTypeRevoke = 12,  // undo help and demo; the free undo by video
};
