// Merge paths: the zig-zag of target points through a group toward its merge cell, and the
// first-step direction that picks a merging jewel's light.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/EngineDictionary.h"
#include "model/JewelData.h"
#include "play/board/JewelMergePath.h"
#include "play/board/JewelSprite.h"
#include "play/board/MoveDirection.h"

namespace {

using Cell = std::pair<int, int>;
// A tile edge of 10 puts the centres of cells 0, 1 and 2 at 5, 15 and 25, so dividing by it and
// rounding down gives the cell back.
constexpr float kTile = 10;

// The group as the board holds it: jewel sprites by cell key.
engine::EngineDictionary* groupOf(const std::vector<Cell>& cells, JewelsValue value) {
    // Nothing is released by hand here or in the callers, so each test opens an AutoreleasePool
    // before it builds a group.
    engine::EngineDictionary* group = engine::EngineDictionary::create();
    for (auto [x, y] : cells) {
        // The key is taken from the record itself, so a sprite can be looked up from its column
        // and row alone.
        JewelData* data = JewelData::create(value, x, y);
        group->setObject(JewelSprite::createWithData(data), data->getKey());
    }
    return group;
}

// Cells of a path of cell centres.
std::vector<Cell> cellsOf(const engine::PointArray* path) {
    // Rounding down instead of a bare cast matters below zero: a point at -5 would count as cell
    // -1, while a cast alone would fold it into cell 0 and hide the mistake.
    std::vector<Cell> out;
    for (const engine::Vec2& p : path->getControlPoints())
        out.emplace_back(static_cast<int>(std::floor(p.x / kTile)),
                         static_cast<int>(std::floor(p.y / kTile)));
    return out;
}

} // namespace

// A path starts on the member's own cell, lists the members met while scanning column by column,
// and ends on the merge cell. In the first case column 1 gives (1,0) and (1,1), passing by (1,2)
// because no member stands there, and column 2 gives rows 0 to 2. When member and merge cell share
// a row or column there is no scan: the path is the start, the next cell and the merge cell, even
// if the group itself goes another way round.
TEST(JewelMergePath, TargetPointsThroughTheGroup) {
    engine::AutoreleasePool pool;
    struct Case {
        const char* name;
        std::vector<Cell> group;
        Cell member, mergeCell;
        std::vector<Cell> path;
        MoveDirection firstStep;
    } cases[] = {
        {"the worked example: the neighbour in the row is a member, so columns 1..2 and rows 0..2",
         {{0, 0}, {1, 0}, {1, 1}, {2, 0}, {2, 1}, {2, 2}},
         {0, 0},
         {2, 2},
         {{0, 0}, {1, 0}, {1, 1}, {2, 0}, {2, 1}, {2, 2}},
         MoveDirectionRight},
        {"the row neighbour is no member: columns 0..1 from the next row up",
         {{0, 0}, {0, 1}, {1, 1}},
         {0, 0},
         {1, 1},
         {{0, 0}, {0, 1}, {1, 1}},
         MoveDirectionUp},
        {"toward lower columns and rows the scan runs backwards",
         {{3, 3}, {2, 3}, {2, 2}, {2, 1}, {1, 1}},
         {3, 3},
         {1, 1},
         {{3, 3}, {2, 3}, {2, 2}, {2, 1}, {1, 1}},
         MoveDirectionLeft},
        {"directly above the merge cell: the merge cell comes twice",
         {{2, 3}, {2, 2}, {1, 2}},
         {2, 3},
         {2, 2},
         {{2, 3}, {2, 2}, {2, 2}},
         MoveDirectionDown},
        {"in a column the next cell is taken whether it is a member or not",
         {{1, 4}, {0, 4}, {0, 3}, {0, 2}, {0, 1}, {1, 1}},
         {1, 4},
         {1, 1},
         {{1, 4}, {1, 3}, {1, 1}},
         MoveDirectionDown},
        {"in a row likewise",
         {{0, 2}, {1, 2}, {2, 2}, {3, 2}},
         {0, 2},
         {3, 2},
         {{0, 2}, {1, 2}, {3, 2}},
         MoveDirectionRight},
        {"a member already on the merge cell stays",
         {{4, 4}, {4, 3}, {3, 4}},
         {4, 4},
         {4, 4},
         {{4, 4}, {4, 4}},
         MoveDirectionNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each member gets the same value that the path is asked for, so in this table only the
        // presence of a cell decides whether it is scanned in.
        engine::EngineDictionary* group = groupOf(c.group, JewelsValue3);
        engine::PointArray* path =
            JewelMergePath::targetPointArray(group, c.member.first, c.member.second, c.mergeCell.first,
                                             c.mergeCell.second, JewelsValue3, kTile);
        // The lines below dereference the path, so a null one has to end the test here; that also
        // skips the remaining cases.
        ASSERT_NE(path, nullptr);
        EXPECT_EQ(cellsOf(path), c.path);
        // The first point is the member's own cell, so the direction comes from the point after
        // it: (0,0) to (1,0) is right. Where both points are the same cell there is no direction.
        EXPECT_EQ(JewelMergePath::firstStepDirection(path, c.member.first, c.member.second, kTile),
                  c.firstStep);
    }
}

// An uneven tile size shows that points are scaled as (cell + 0.5) * tile: 0.5, 1.5 and 2.5 times
// 77.6875 are 38.84375, 116.53125 and 194.21875. Cell (1,1) is occupied but holds another value,
// so no point (116.53125, 116.53125) may appear.
TEST(JewelMergePath, PointsAreCellCentresAndOnlyMembersOfTheValueCount) {
    engine::AutoreleasePool pool;
    engine::EngineDictionary* group = groupOf({{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}}, JewelsValue3);
    // A jewel of another value in a scanned cell is passed by.
    JewelData* other = JewelData::create(JewelsValue4, 1, 1);
    group->setObject(JewelSprite::createWithData(other), other->getKey());
    engine::PointArray* path = JewelMergePath::targetPointArray(group, 0, 0, 2, 2, JewelsValue3, 77.6875f);
    ASSERT_NE(path, nullptr);
    const std::vector<engine::Vec2> expected = {{38.84375f, 38.84375f},
                                                {116.53125f, 38.84375f},
                                                {194.21875f, 38.84375f},
                                                {194.21875f, 116.53125f},
                                                {194.21875f, 194.21875f}};
    // The loop indexes the path by the expected size, so the counts must agree before it runs.
    ASSERT_EQ(path->count(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_FLOAT_EQ(path->getControlPoints()[i].x, expected[i].x) << i;
        EXPECT_FLOAT_EQ(path->getControlPoints()[i].y, expected[i].y) << i;
    }
}

// A missing group gives a null path, and a null path gives no direction, so the two calls can be
// chained without a check between them.
TEST(JewelMergePath, NoGroupNoPath) {
    engine::AutoreleasePool pool;
    EXPECT_EQ(JewelMergePath::targetPointArray(nullptr, 0, 0, 1, 1, JewelsValue2, kTile), nullptr);
    EXPECT_EQ(JewelMergePath::firstStepDirection(nullptr, 0, 0, kTile), MoveDirectionNone);
}

// Only the signs of the step count, not its length: (3,0) is right just as (1,0) would be, and
// (1,-3) is down-right although it is mostly down. Positive y is up.
TEST(MoveDirection, FromTheStepToTheFirstPoint) {
    struct Case {
        int dx, dy;
        MoveDirection direction;
    } cases[] = {
        {0, 0, MoveDirectionNone},       {0, 1, MoveDirectionUp},      {0, -2, MoveDirectionDown},
        {-1, 0, MoveDirectionLeft},      {3, 0, MoveDirectionRight},   {-1, 1, MoveDirectionUpLeft},
        {-1, -1, MoveDirectionDownLeft}, {2, 1, MoveDirectionUpRight}, {1, -3, MoveDirectionDownRight},
    };
    // The step is streamed into the failure message because the cases carry no names.
    for (const Case& c : cases)
        EXPECT_EQ(moveDirectionForDelta(c.dx, c.dy), c.direction) << c.dx << "," << c.dy;
}
