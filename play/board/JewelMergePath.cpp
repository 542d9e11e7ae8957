/*
 * Works out the cells a merging jewel passes through and turns them into points at the cell
 * centres. The grid deltas decide between a straight path and a walk through the group, where each
 * candidate cell is looked up by key and compared by value. firstStepDirection reads the second
 * point back into a cell, so it needs the same tile size that built the path.
 */
#include "play/board/JewelMergePath.h"

#include <cmath>

#include "play/board/JewelSprite.h"

using engine::Vec2;

namespace {

int signOf(int v) {
    return (v > 0) - (v < 0);
}

// The value of the group's entry under the key, or empty when there is none.
JewelsValue memberValue(const engine::EngineDictionary* group, int x, int y) {
    engine::EngineObject* o = group->objectForKey(JewelData::keyFromPos(x, y));
    if (auto* sprite = engine::objectCast<JewelSprite>(o)) return sprite->getValue();
    if (auto* data = engine::objectCast<JewelData>(o)) return data->getValue();
    return JewelsValueEmpty;
}

} // namespace

Vec2 JewelMergePath::cellCentre(int x, int y, float tileSize) {
    return {tileSize * (static_cast<float>(x) + 0.5f), tileSize * (static_cast<float>(y) + 0.5f)};
}

engine::PointArray* JewelMergePath::targetPointArray(const engine::EngineDictionary* group, int x, int y,
                                                     int px, int py, JewelsValue value, float tileSize) {
    if (!group) return nullptr;
    engine::PointArray* points = engine::PointArray::create(3);
    if (!points) return nullptr;
    const int dx = px - x;
    const int dy = py - y;
    const int sx = signOf(dx);
    const int sy = signOf(dy);
    points->addControlPoint(cellCentre(x, y, tileSize));
    // A straight path gets the neighbouring cell as its second point: (0, 2) to (3, 2) passes (1,
    // 2). For an adjacent merge cell that point equals the end.
    if (dx == 0 && dy != 0) {
        points->addControlPoint(cellCentre(x, y + sy, tileSize));
    } else if (dy == 0 && dx != 0) {
        points->addControlPoint(cellCentre(x + sx, y, tileSize));
    } else if (dx != 0 && dy != 0) {
        // Through the group, column by column: start beside the member when that cell is one
        // of the group, else start in the member's own column one row toward the merge cell.
        const bool besideIsMember = memberValue(group, x + sx, y) == value;
        const int firstColumn = besideIsMember ? x + sx : x;
        const int firstRow = besideIsMember ? y : y + sy;
        // The bounds lie one step past the merge cell, so its row and column are included. From
        // (1, 1) to (3, 2) with members at (2, 1) and (3, 1), the path is (1, 1), (2, 1), (3, 1),
        // (3, 2).
        for (int i = firstColumn; i != px + sx; i += sx) {
            for (int j = firstRow; j != py + sy; j += sy) {
                if ((i == x && j == y) || (i == px && j == py)) continue;
                if (memberValue(group, i, j) == value) points->addControlPoint(cellCentre(i, j, tileSize));
            }
        }
    }
    points->addControlPoint(cellCentre(px, py, tileSize));
    return points;
}

MoveDirection JewelMergePath::firstStepDirection(const engine::PointArray* path, int x, int y,
                                                 float tileSize) {
    if (!path || path->count() < 2 || !(tileSize > 0)) return MoveDirectionNone;
    const Vec2 second = path->getControlPointAtIndex(1);
    // Truncation recovers the cell because centres lie half a tile in: with a tile of 100, 250
    // gives 2.5 and so cell 2.
    const int cx = static_cast<int>(second.x / tileSize);
    const int cy = static_cast<int>(second.y / tileSize);
    return moveDirectionForDelta(cx - x, cy - y);
}
