#pragma once
// A board cell: column, then row (row 0 at the bottom).
#include <cstdint>

struct POS {
    int32_t x = 0;
    int32_t y = 0;

    bool operator==(const POS&) const = default;
};
