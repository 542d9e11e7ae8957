#pragma once
// The lucky wheel dialog's state; it can be closed only while idle.
enum LuckySpinStatus : int {
    LuckySpinStatusIdle = 0,
    LuckySpinStatusSpinning = 1,
    LuckySpinStatusVideoShowing = 2, // a rewarded video was started and has not ended
    LuckySpinStatusVideoPrize = 3,   // the prize of a video spin waits for Claim
    LuckySpinStatusGoldPrize = 4,    // the prize of a gold spin waits for Claim
};
