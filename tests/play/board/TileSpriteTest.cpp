// The board cell's background and its placement ghost: idle, showing a value, switching value,
// values without a picture, hiding, and the greyed cells of the how-to-play game.
#include <gtest/gtest.h>

#include <string>

#include "engine/nodes/Sprite.h"
#include "play/board/TileSprite.h"
#include "tests/play/board/support/BoardStage.h"

namespace {

// Puts one tile on the board stage's scene and reads its ghost through the node tree, so the tests
// check what is really attached.
class TileSpriteTest : public playtest::BoardStage {
  protected:
    void SetUp() override {
        BoardStage::SetUp();
        tile_ = TileSprite::create();
        ASSERT_NE(tile_, nullptr);
        scene_->addChild(tile_);
    }
    // Looked up by tag at each call because the tile may replace or remove its ghost; null means
    // that none is attached.
    engine::Sprite* ghost() const {
        return engine::objectCast<engine::Sprite>(tile_->getChildByTag(TileSprite::kGhostTag));
    }
    // A missing ghost and a ghost without a frame both read as "none".
    std::string ghostFrame() const {
        engine::Sprite* g = ghost();
        return g && g->getSpriteFrame() ? g->getSpriteFrame()->getName() : std::string("none");
    }

    TileSprite* tile_ = nullptr;
};

} // namespace

TEST_F(TileSpriteTest, StartsIdleOnItsPicture) {
    EXPECT_EQ(tile_->getSpriteFrame()->getName(), "GameLayer/jewelBox.png");
    EXPECT_EQ(tile_->getContentSize(), engine::Size(kTileEdge, kTileEdge));
    EXPECT_EQ(tile_->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_TRUE(tile_->isCascadeOpacityEnabled());
    EXPECT_FALSE(tile_->getDidShow());
    EXPECT_FALSE(tile_->getCanShow());
    EXPECT_TRUE(tile_->getEnable());
    EXPECT_EQ(tile_->getCurShowValue(), JewelsValueEmpty);
    EXPECT_EQ(tile_->getChildrenCount(), 0u);
    tile_->setPosX(4);
    tile_->setPosY(0);
    EXPECT_EQ(tile_->getKey(), "4_0") << "column first, then row";
    EXPECT_EQ(TileSprite::keyFromPos(2, 3), "2_3");
}

TEST_F(TileSpriteTest, GhostFollowsTheValueShown) {
    struct Step {
        const char* action;
        int value; // for "show"
        bool didShow;
        const char* ghost; // frame of the ghost, "none" for no ghost
    } steps[] = {
        {"show", 2, true, "GameLayer/jewel2.png"},
        {"show", 2, true, "GameLayer/jewel2.png"},
        {"show", 5, true, "GameLayer/jewel5.png"},
        {"show", 7, true, "none"}, // the largest jewel is an animation: marked, nothing drawn
        {"show", 3, true, "GameLayer/jewel3.png"},
        {"hide", 0, false, "none"},
        {"hide", 0, false, "none"},
        {"show", 8, true, "none"},
        {"show", 8, true, "none"},
        {"show", 1, true, "GameLayer/jewel1.png"},
    };
    // The ghost left by the step before, kept to tell a reused sprite from a newly made one.
    engine::Sprite* previous = nullptr;
    int index = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(::testing::Message() << "step " << index++ << " " << s.action << " " << s.value);
        // Worked out before the action, which overwrites the value and flag compared here. The
        // second "show 2" counts as the same; a show after "hide" does not, because didShow is
        // false by then.
        const bool same =
            std::string(s.action) == "show" && s.value == tile_->getCurShowValue() && tile_->getDidShow();
        if (std::string(s.action) == "show")
            tile_->showHighLight(JewelsValue(s.value));
        else
            tile_->hiddenHighLight();
        EXPECT_EQ(tile_->getDidShow(), s.didShow);
        EXPECT_EQ(tile_->getCanShow(), s.didShow);
        EXPECT_EQ(ghostFrame(), s.ghost);
        // Changing from 2 to 5 must replace the ghost, not lay a second one over it.
        EXPECT_LE(tile_->getChildrenCount(), 1u);
        if (std::string(s.action) == "show") {
            EXPECT_EQ(tile_->getCurShowValue(), s.value);
        }
        if (same) {
            // For the repeated 8 both pointers are null, so this also holds for a value without a
            // picture.
            EXPECT_EQ(ghost(), previous) << "the same value keeps its ghost";
        }
        if (engine::Sprite* g = ghost()) {
            EXPECT_EQ(g->getOpacity(), 37); // the ghost of a preview is faint
            EXPECT_EQ(g->getLocalZOrder(), 1);
            // The ghost sits in the middle of the tile, given in the tile's own coordinates.
            EXPECT_EQ(g->getPosition(), engine::Vec2(kTileEdge / 2.0f, kTileEdge / 2.0f));
        }
        previous = ghost();
    }
}

TEST_F(TileSpriteTest, TheBoardsScratchMarkDoesNotHideTheGhost) {
    tile_->showHighLight(JewelsValue4);
    // Clears only the mark; the ghost and didShow stay. Showing the same value again must still
    // set the mark, although there is no new picture to draw.
    tile_->setCanShow(false);
    tile_->showHighLight(JewelsValue4);
    EXPECT_TRUE(tile_->getCanShow()) << "a tile still under the piece is marked again";
    EXPECT_EQ(ghostFrame(), "GameLayer/jewel4.png");
}

TEST_F(TileSpriteTest, GreyedTileTakesNoPreview) {
    tile_->setGuideState();
    EXPECT_FALSE(tile_->getEnable());
    EXPECT_EQ(tile_->getColor(), engine::Color3B(110, 110, 110));
    // A disabled tile ignores the call altogether: no flag is set and no ghost is attached.
    tile_->showHighLight(JewelsValue2);
    EXPECT_FALSE(tile_->getDidShow());
    EXPECT_FALSE(tile_->getCanShow());
    EXPECT_EQ(ghost(), nullptr);
    // Hiding with nothing shown must not give the tile its normal colour back.
    tile_->hiddenHighLight();
    EXPECT_FALSE(tile_->getDidShow());
    EXPECT_EQ(tile_->getColor(), engine::Color3B(110, 110, 110));
}

TEST_F(TileSpriteTest, PlainSetUpOnAnExistingTileResetsIt) {
    tile_->showHighLight(JewelsValue2);
    tile_->setPosX(3);
    // A second init on a used tile must succeed and clear the old state: the preview of value 2 is
    // dropped and the column goes from 3 back to 0.
    ASSERT_TRUE(tile_->init());
    EXPECT_FALSE(tile_->getDidShow());
    EXPECT_EQ(tile_->getPosX(), 0);
    EXPECT_EQ(tile_->getSpriteFrame()->getName(), "GameLayer/jewelBox.png");
}
