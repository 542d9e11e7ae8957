#pragma once
// The steps of the rating dialog.
enum RateStep : int {
    RateStepNone = 0, // no star chosen yet
    // 1 to 5: the number of stars chosen on the star step
    RateStepOneStar = 1,
    RateStepFiveStars = 5,
    RateStepStore = 6,
    RateStepFeedback = 7,
    RateStepThanks = 8,
};
