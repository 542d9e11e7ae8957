#pragma once
// The result of one move on the board, as the board reports it to its host.
#include <cstdint>

struct EliminatedAttrbute {
    int32_t comboCount = 0;      // merges after the first within the move
    int32_t score = 0;           // points before the host's multiplier
    int32_t mergedCount = 0;     // merges (groups of three or more) in the move
    int32_t explosionCount = 0;  // explosions of largest jewels (0 or 1; one ends the move)
    int32_t eliminatedCount = 0; // jewels removed by merges (not those blown away)
    int32_t posX = 0;            // column of the last merge (the explosion's centre)
    int32_t posY = 0;            // row of that cell
    int32_t value = 0;           // value of the last merge's jewels (7 after an explosion)

    bool operator==(const EliminatedAttrbute&) const = default;
};
