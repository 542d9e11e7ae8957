#pragma once
// The look of one day of the daily bonus's seven-day cycle.
enum BonusCellState : int {
    BonusCellStateCollected = 1, // an earlier day of the cycle, already paid
    BonusCellStateToday = 2,     // the day that can be (or is being) collected
    BonusCellStateWaiting = 3,   // a later day of the cycle
};
