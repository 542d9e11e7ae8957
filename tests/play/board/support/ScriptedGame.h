#pragma once
// A game record with a scripted board and waiting piece, for tests that lay out a position.
#include <cstddef>
#include <vector>

#include "model/GameData.h"
#include "model/JewelData.h"

namespace playtest {

// One jewel of a scripted board.
struct Cell {
    int x, y;
    JewelsValue value;
};

// A game record with exactly this board and this waiting piece (laid out as the record draws them).
inline GameData* scriptedGame(const std::vector<Cell>& board, const std::vector<JewelsValue>& piece) {
    GameData* game = GameData::create();
    game->removeAllJewels();
    for (const Cell& c : board)
        game->addJewel(JewelData::create(c.value, c.x, c.y));
    game->removeAllWaitingJewels();
    for (std::size_t i = 0; i < piece.size(); ++i)
        game->getWaitingJewels()->setObject(JewelData::create(piece[i], static_cast<int>(i), 0),
                                            JewelData::keyFromPos(static_cast<int>(i), 0));
    game->setCurTotalAngle(0);
    return game;
}

} // namespace playtest
