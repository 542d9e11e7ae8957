#pragma once
// A game in its middle for the art's scenes and pictures: every jewel value from 1 to 8 on the
// board, gaps between them.
#include "model/GameData.h"
#include "model/JewelData.h"

namespace inventorytest {

inline GameData* midGameOfEveryValue(int score = 0) {
    GameData* game = GameData::create();
    game->removeAllJewels();
    // Rows from the top of the board down.
    const int board[5][5] = {
        {1, 2, 0, 3, 1}, {4, 0, 5, 0, 2}, {0, 6, 7, 8, 0}, {3, 0, 2, 0, 5}, {6, 4, 0, 0, 1}};
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            if (board[4 - y][x])
                game->addJewel(JewelData::create(static_cast<JewelsValue>(board[4 - y][x]), x, y));
    game->setScore(score);
    return game;
}

} // namespace inventorytest
