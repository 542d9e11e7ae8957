// The demo board's own rules: the merge paths through the group, the first-step directions,
// a group of two that never merges, and its boards and pauses by kind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "guides/MagicJewelGuideNode.h"
#include "tests/guides/support/GuideStage.h"

namespace {

using guidestest::GuideStage;

struct Cell {
    int x, y;
    bool operator==(const Cell&) const = default;
};

std::vector<Cell> cellsOf(const engine::PointArray* path, float tile) {
    std::vector<Cell> out;
    for (std::size_t i = 0; path && i < path->count(); ++i) {
        const engine::Vec2 p = path->getControlPointAtIndex(i);
        out.push_back({static_cast<int>(p.x / tile), static_cast<int>(p.y / tile)});
    }
    return out;
}

// A demo on the stage that never starts its script.
MagicJewelGuideNode* lockedDemo(GuideStage& s, GuideTypes kind) {
    MagicJewelGuideNode* demo = MagicJewelGuideNode::create(kind);
    if (!demo) return nullptr;
    demo->setIsLock(true);
    s.stage().host()->addChild(demo);
    return demo;
}

TEST(MagicJewelGuideNodeTest, MergePathsZigZagThroughTheGroup) {
    GuideStage s;
    MagicJewelGuideNode* demo = lockedDemo(s, GuideTypeGetMagicJewel);
    ASSERT_NE(demo, nullptr);
    struct Case {
        const char* name;
        std::vector<Cell> group; // all of value 3
        Cell from, pivot;
        std::vector<Cell> path;
    };
    const std::vector<Case> cases{
        {"the example: the cell beside it belongs to the group",
         {{0, 0}, {1, 0}, {1, 1}, {2, 0}, {2, 1}, {2, 2}},
         {0, 0},
         {2, 2},
         {{0, 0}, {1, 0}, {1, 1}, {2, 0}, {2, 1}, {2, 2}}},
        {"beside it outside the group: up its own column first",
         {{0, 0}, {0, 1}, {1, 1}},
         {0, 0},
         {1, 1},
         {{0, 0}, {0, 1}, {1, 1}}},
        {"in the pivot's row: the pivot stands twice",
         {{0, 1}, {1, 1}, {0, 2}},
         {0, 1},
         {1, 1},
         {{0, 1}, {1, 1}, {1, 1}}},
        {"kind 9's diagonal member", {{1, 1}, {0, 1}, {0, 2}}, {0, 2}, {1, 1}, {{0, 2}, {0, 1}, {1, 1}}},
        {"in the pivot's column, two rows away",
         {{1, 2}, {1, 1}, {1, 0}},
         {1, 2},
         {1, 0},
         {{1, 2}, {1, 1}, {1, 0}}},
        {"down and left", {{2, 2}, {2, 1}, {1, 1}}, {2, 2}, {1, 1}, {{2, 2}, {2, 1}, {1, 1}}},
    };
    const float tile = demo->getTileEdge();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::EngineDictionary* group = demo->getMergeGroup();
        group->removeAllObjects();
        for (const Cell& g : c.group)
            group->setObject(JewelSprite::createWithData(JewelData::create(JewelsValue3, g.x, g.y)),
                             JewelData::keyFromPos(g.x, g.y));
        EXPECT_EQ(
            cellsOf(demo->getTargetPointArray(c.from.x, c.from.y, c.pivot.x, c.pivot.y, JewelsValue3), tile),
            c.path);
        // A member of another value is not a stop on the way.
        EXPECT_EQ(
            cellsOf(demo->getTargetPointArray(c.from.x, c.from.y, c.pivot.x, c.pivot.y, JewelsValue4), tile)
                .size(),
            c.from.x == c.pivot.x || c.from.y == c.pivot.y ? 3u : 2u);
    }
    demo->getMergeGroup()->removeAllObjects();
}

TEST(MagicJewelGuideNodeTest, TheFirstStepPointsTowardThePathsSecondCell) {
    GuideStage s;
    MagicJewelGuideNode* demo = lockedDemo(s, GuideTypeGetMagicJewel);
    ASSERT_NE(demo, nullptr);
    struct Case {
        int dx, dy;
        MoveDirection direction;
    };
    const Case cases[] = {
        {0, 0, MoveDirectionNone},       {0, 1, MoveDirectionUp},      {0, -1, MoveDirectionDown},
        {-1, 0, MoveDirectionLeft},      {1, 0, MoveDirectionRight},   {-1, 1, MoveDirectionUpLeft},
        {-1, -1, MoveDirectionDownLeft}, {1, 1, MoveDirectionUpRight}, {1, -1, MoveDirectionDownRight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        engine::PointArray* path = engine::PointArray::create(2);
        path->addControlPoint(demo->cellCentre(1, 1));
        path->addControlPoint(demo->cellCentre(1 + c.dx, 1 + c.dy));
        EXPECT_EQ(demo->getWillMoveToDirection(path, 1, 1), c.direction);
    }
}

TEST(MagicJewelGuideNodeTest, AGroupOfTwoNeverMerges) {
    GuideStage s;
    MagicJewelGuideNode* demo = lockedDemo(s, GuideTypeGetMagicJewel);
    ASSERT_NE(demo, nullptr);
    s.stage().advance(1.0);
    demo->setIsMerging(true);
    // The 4s on (2, 0) and (2, 1) make a group of two.
    demo->getCheckTable()->setObject(demo->getGame()->getJewel(2, 1), "2_1");
    demo->checkMerged();
    EXPECT_EQ(demo->getMergeGroup()->count(), 0u);
    EXPECT_EQ(demo->getCheckTable()->count(), 0u);
    EXPECT_FALSE(demo->getIsMerging());
    s.stage().advance(1.0);
    EXPECT_EQ(demo->getSpriteTable()->count(), 5u) << "both stay on the board";
    EXPECT_EQ(demo->getNumberOfRunningActions(), 0u);
}

// The boards laid out from the record and the pause before the first cycle start (0.05 s per
// jewel); the centre jewel waits unseen where the script places it.
TEST(MagicJewelGuideNodeTest, BoardsAndPausesByKind) {
    struct Case {
        GuideTypes kind;
        int jewels;
        int centreOpacity; // -1: no centre jewel
    };
    const Case cases[] = {{GuideTypeGetMagicJewel, 5, 0},
                          {GuideTypeUseMagicJewel, 8, -1},
                          {GuideTypeHammers, 5, 255},
                          {GuideTypeRevoke, 5, 0},
                          {GuideTypeMaxJewel, 0, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        GuideStage s;
        MagicJewelGuideNode* demo = lockedDemo(s, c.kind);
        ASSERT_NE(demo, nullptr);
        EXPECT_EQ(demo->getSpriteTable()->count(), static_cast<std::size_t>(c.jewels));
        auto* centre = demo->getSpriteTable()->objectForKeyAs<JewelSprite>("1_1");
        EXPECT_EQ(centre ? int(centre->getOpacity()) : -1, c.centreOpacity);
        // The cycle start comes after the pause and waits for the lock.
        s.stage().driver().setFrameRate(1000);
        if (c.jewels > 0) {
            s.stage().step(c.jewels * 50 - 1);
            EXPECT_FALSE(demo->getDidShow());
        }
        s.stage().step(2);
        EXPECT_TRUE(demo->getDidShow());
        // A kind without a script does nothing at its cycle start.
        if (c.jewels == 0) {
            demo->resStartShowAction();
            EXPECT_EQ(demo->getNumberOfRunningActions(), 0u);
        }
    }
}

} // namespace
