#pragma once
// The kind of a lucky-wheel sector: its index + 1 (0 for an index above 7).
enum SpinBonusType : int {
    SpinBonusTypeNone = 0,
    SpinBonusType1 = 1,
    SpinBonusType2 = 2,
    SpinBonusType3 = 3,
    SpinBonusType4 = 4,
    SpinBonusType5 = 5,
    SpinBonusType6 = 6,
    SpinBonusType7 = 7,
    SpinBonusType8 = 8,
};
