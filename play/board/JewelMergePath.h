#pragma once
// Where a merging jewel flies: a zig-zag through the cells of its group toward the merge cell,
// as cell centres in board coordinates. Used by the board and by the guides' demo boards.
#include "engine/actions/CardinalSplineTo.h"
#include "engine/base/EngineDictionary.h"
#include "engine/base/Geometry.h"
#include "model/JewelData.h"
#include "play/board/MoveDirection.h"

class JewelMergePath {
  public:
    // The centre of cell (x, y) for a tile edge: (tile * (x + 0.5), tile * (y + 0.5)).
    static engine::Vec2 cellCentre(int x, int y, float tileSize);

    // The path of the member at (x, y) toward the merge cell (px, py) of a group of `value`.
    // `group` holds the group's jewel sprites (or jewel records) by cell key; a cell counts as a
    // member when its entry has the given value. Autoreleased; null only for a null group.
    static engine::PointArray* targetPointArray(const engine::EngineDictionary* group, int x, int y, int px,
                                                int py, JewelsValue value, float tileSize);

    // The first step of a flight from cell (x, y): toward the cell of the path's second point.
    // None for a path of fewer than two points or a zero tile.
    static MoveDirection firstStepDirection(const engine::PointArray* path, int x, int y, float tileSize);
};
