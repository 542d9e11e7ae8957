// The board's input: set-up, pick-up and drag, drops that land or fly back, the lift and drag
// limits, the placement preview, quarter turns by taps, the hand hint and the guide's drops.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/nodes/SpriteFrame.h"
#include "tests/play/board/support/JewelLayerStage.h"

using engine::Vec2;
using playtest::Cell;

namespace {

class JewelLayerTest : public playtest::JewelLayerStage {
  protected:
    TileSprite* tileAt(int x, int y) const {
        return layer_->getTileSprites()->objectForKeyAs<TileSprite>(TileSprite::keyFromPos(x, y));
    }
    // Cells whose tile shows a preview, as "x_y=v".
    std::vector<std::string> previews() const {
        std::vector<std::string> out;
        for (const auto& e : layer_->getTileSprites()->entries()) {
            auto* t = engine::objectCast<TileSprite>(e.object.get());
            if (t && t->getDidShow()) out.push_back(t->getKey() + "=" + std::to_string(t->getCurShowValue()));
        }
        return out;
    }
    // World centres of the waiting piece's jewels, in the piece's order.
    std::vector<Vec2> pieceJewels() const {
        std::vector<Vec2> out;
        for (const auto& e : layer_->getWaitingJewelSprite()->entries()) {
            auto* s = engine::objectCast<JewelSprite>(e.object.get());
            out.push_back(layer_->getTouchedBox()->convertToWorldSpace(s->getPosition()));
        }
        return out;
    }
};

} // namespace

TEST_F(JewelLayerTest, SetUpLaysOutTilesAreasAndShowsJewels) {
    GameData* game =
        makeGame({{0, 0, JewelsValue1}, {4, 4, JewelsValue6}, {2, 3, JewelsValue3}}, {JewelsValue2});
    layer_ = JewelLayer::createWithData(game);
    ASSERT_NE(layer_, nullptr);
    scene_->addChild(layer_);
    EXPECT_EQ(layer_->getTileSprites()->count(), 25u);
    EXPECT_EQ(layer_->getJewelsSprite()->count(), 0u); // the host shows them
    EXPECT_FLOAT_EQ(layer_->showJewels(), 0.06f);
    EXPECT_TRUE(layer_->existWithPos(2, 3));
    EXPECT_FALSE(layer_->existWithPos(3, 2));
    // Layout values are the written ones over the tall screens' scale of 1.6.
    EXPECT_FLOAT_EQ(layer_->getOffsetY(), 75.0f);
    EXPECT_NEAR(layer_->getGameTileSize(), 77.6875f, 1e-4);
    EXPECT_NEAR(layer_->getBoardNode()->getContentSize().width, 390.625f, 1e-3);
    EXPECT_NEAR(layer_->getWaitingJewelsPosition().y, 480.0f - 486.0f / 1.6f, 1e-3);
    EXPECT_FALSE(layer_->getRightArea()->isVisible());
    const Vec2 c = layer_->getWorldPosistion(1, 0);
    const Vec2 origin = layer_->getBoardNode()->convertToWorldSpace({0, 0});
    EXPECT_NEAR(c.x - origin.x, 77.6875f * 1.5f, 1e-3);
    EXPECT_NEAR(c.y - origin.y, 77.6875f * 0.5f, 1e-3);

    log_.clear();
    layer_->setDelegate(&log_);
    layer_->showWaitingJewels();
    EXPECT_TRUE(layer_->getIsLock());
    advance(0.31);
    EXPECT_EQ(log_.texts(), (std::vector<std::string>{"DidLock", "DidUnlock"}));
    EXPECT_NEAR(log_.entries()[1].time - log_.entries()[0].time, 0.3, 0.01);
    EXPECT_FALSE(layer_->getIsLock());
    EXPECT_FLOAT_EQ(layer_->getTouchedBox()->getScale(), 1.0f);
}

// A drag: the finger goes down on the piece, moves, the piece is picked up and dropped on free
// cells; records at the target cells and the reports in their order.
TEST_F(JewelLayerTest, DragWritesRecordsAtTargetCellsInOrder) {
    GameData* game = makeGame({{0, 0, JewelsValue1}}, {JewelsValue2, JewelsValue4});
    ASSERT_NE(makeLayer(game), nullptr);
    const Vec2 start = waitingWorld();
    driver_.touchDown(start);
    driver_.touchMove({start.x, start.y + 20}); // not yet 30 points: nothing picked up
    EXPECT_FALSE(layer_->getIsDragging());
    driver_.touchMove({start.x, start.y + 30}); // exactly 30 is not farther than 30
    EXPECT_FALSE(layer_->getIsDragging());
    driver_.touchMove({start.x, start.y + 31});
    EXPECT_TRUE(layer_->getIsDragging());
    EXPECT_TRUE(layer_->getIsLock());
    advance(0.4);
    holdPieceAt(pieceCentreFor(3, 1, 2));
    const double t0 = now_;
    release();
    EXPECT_EQ(game->getJewel(3, 1)->getValue(), JewelsValue2);
    EXPECT_EQ(game->getJewel(4, 1)->getValue(), JewelsValue4);
    // The undo snapshot holds the board from before the drop.
    EXPECT_EQ(game->getLastJewels()->count(), 1u);
    EXPECT_EQ(game->getLastWaitingJewels()->count(), 2u);
    advance(1.0);
    EXPECT_EQ(log_.texts(), (std::vector<std::string>{"TouchBegan " + std::to_string(std::lround(start.x)) +
                                                          "," + std::to_string(std::lround(start.y)),
                                                      "DidLock", "DidLock", "DidFixJewelsPosition", "DidLock",
                                                      "DidActionDone", "DidUnlock"}))
        << log_.dump();
    EXPECT_GT(log_.movesSeen, 0);
    // Two jewels wait 0.1 s before the check; the next piece pops for 0.3 s.
    EXPECT_NEAR(log_.entries()[4].time - t0, 0.1, 0.01);
    EXPECT_NEAR(log_.entries()[6].time - t0, 0.4, 0.01);
    EXPECT_TRUE(spritesMatchRecord());
    EXPECT_EQ(layer_->getJewelsSprite()->count(), 3u);
}

TEST_F(JewelLayerTest, BadDropsFlyBackAtReturnSpeedAndChangeNothing) {
    struct Case {
        const char* name;
        Vec2 pieceCentreOnBoard; // in board coordinates
    };
    const float t = 77.6875f;
    const Case cases[] = {
        {"second jewel on an occupied cell", {2 * t, 2.5f * t}}, // (1, 2) and (2, 2), (2, 2) taken
        {"second jewel off the right edge", {5 * t, 0.5f * t}},  // (4, 0) and (5, 0)
        {"both jewels truncate into one cell", {8, 3.5f * t}},   // x -30.8 and 46.8 both give column 0
        {"released beside the board", {-120, 2.5f * t}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameData* game = makeGame({{2, 2, JewelsValue5}}, {JewelsValue2, JewelsValue4});
        ASSERT_NE(makeLayer(game), nullptr);
        const std::string before = recordBoard();
        const Vec2 centre = layer_->getBoardNode()->convertToWorldSpace(c.pieceCentreOnBoard);
        pickUp();
        holdPieceAt(centre);
        log_.clear();
        const double t0 = now_;
        release();
        const float distance =
            layer_->getTouchedBox()->getPosition().distance(layer_->getWaitingJewelsPosition());
        advance(1.0);
        EXPECT_EQ(recordBoard(), before);
        EXPECT_EQ(game->getLastJewels()->count(), 0u); // no snapshot: nothing was dropped
        ASSERT_EQ(log_.texts(), (std::vector<std::string>{"DidLock", "DidUnlock"}));
        // 2500 written, 1562.5 design points per second.
        EXPECT_NEAR(log_.entries()[1].time - t0, distance / 1562.5, 0.01);
        EXPECT_EQ(layer_->getTouchedBox()->getPosition(), layer_->getWaitingJewelsPosition());
        EXPECT_FALSE(layer_->getIsLock());
        EXPECT_EQ(layer_->getWaitingJewelSprite()->count(), 2u);
        layer_->removeFromParent();
    }
}

TEST_F(JewelLayerTest, LiftAndDragLimits) {
    GameData* game = makeGame({}, {JewelsValue2, JewelsValue4});
    ASSERT_NE(makeLayer(game), nullptr);
    const float frameRise = 450.0f / static_cast<float>(fps_);
    // 450 points per second while it lifts: 45 after a tenth of a second.
    const Vec2 at = waitingWorld();
    driver_.touchDown(at);
    driver_.touchMove({at.x, at.y + 40});
    advance(0.1);
    EXPECT_NEAR(layer_->getCurOffsetY(), 45.0f, 0.01f);
    driver_.touchUp({at.x, at.y + 40});
    advance(1.0);
    pickUp();
    EXPECT_GE(layer_->getCurOffsetY(), 75.0f);
    EXPECT_LE(layer_->getCurOffsetY(), 75.0f + frameRise + 1e-3f);
    struct Case {
        Vec2 finger;
        Vec2 piece;
    };
    const float lowest = (960.0f - 1350.0f / 1.6f) / 2;
    const float lift = layer_->getCurOffsetY();
    const Case cases[] = {
        {{-100, 500}, {0, 500 + lift}},
        {{700, 500}, {540, 500 + lift}},
        {{200, -100}, {200, lowest}},
        {{200, 2000}, {200, 960}},
    };
    for (const Case& c : cases) {
        driver_.touchMove(c.finger);
        EXPECT_NEAR(layer_->getTouchedBox()->getPositionX(), c.piece.x, 1e-3);
        EXPECT_NEAR(layer_->getTouchedBox()->getPositionY(), c.piece.y, 1e-3);
    }
    driver_.touchUp({200, 2000});
    advance(1.0);

    // A piece turned upright is lifted half a tile more.
    tapPiece();
    advance(0.3);
    ASSERT_FLOAT_EQ(layer_->getCurAngle(), 90);
    pickUp();
    EXPECT_GE(layer_->getCurOffsetY(), 75.0f + tile() / 2);
    EXPECT_LE(layer_->getCurOffsetY(), 75.0f + tile() / 2 + frameRise + 1e-3f);
    // Let go beside the board: the piece flies back and stays the same.
    driver_.touchMove({20, 900});
    driver_.touchUp({20, 900});
    advance(1.0);

    // Upright the other way up (270) too; flat again (180) it is the plain lift.
    for (const float angle : {180.0f, 270.0f}) {
        tapPiece();
        advance(0.3);
        ASSERT_FLOAT_EQ(layer_->getCurAngle(), angle);
        pickUp();
        const float expected = 75.0f + (angle == 270.0f ? tile() / 2 : 0.0f);
        EXPECT_GE(layer_->getCurOffsetY(), expected) << angle;
        EXPECT_LE(layer_->getCurOffsetY(), expected + frameRise + 1e-3f) << angle;
        driver_.touchMove({20, 900});
        driver_.touchUp({20, 900});
        advance(1.0);
    }
}

TEST_F(JewelLayerTest, PreviewFollowsThePieceOnFreeEnabledTiles) {
    GameData* game = makeGame({{2, 2, JewelsValue5}}, {JewelsValue2, JewelsValue4});
    ASSERT_NE(makeLayer(game), nullptr);
    pickUp();
    holdPieceAt(pieceCentreFor(1, 1, 2));
    EXPECT_EQ(previews(), (std::vector<std::string>{"1_1=2", "2_1=4"}));
    engine::Node* ghost = tileAt(1, 1)->getChildByTag(TileSprite::kGhostTag);
    ASSERT_NE(ghost, nullptr);
    holdPieceAt(pieceCentreFor(1, 1, 2) + Vec2(5, 5)); // still over the same cells: the same ghost
    EXPECT_EQ(tileAt(1, 1)->getChildByTag(TileSprite::kGhostTag), ghost);
    holdPieceAt(pieceCentreFor(2, 1, 2)); // one column on: 2_1 now shows the 2
    EXPECT_EQ(previews(), (std::vector<std::string>{"2_1=2", "3_1=4"}));
    EXPECT_EQ(tileAt(1, 1)->getChildByTag(TileSprite::kGhostTag), nullptr);
    holdPieceAt(pieceCentreFor(1, 2, 2)); // onto the taken (2, 2): no preview at all
    EXPECT_TRUE(previews().empty());
    holdPieceAt({20, 100}); // off the board
    EXPECT_TRUE(previews().empty());
    holdPieceAt(pieceCentreFor(3, 3, 2));
    release();
    EXPECT_TRUE(previews().empty()); // a drop clears every preview
}

TEST_F(JewelLayerTest, TapsTurnTheTwoJewelPieceClockwise) {
    GameData* game = makeGame({}, {JewelsValue2, JewelsValue4});
    ASSERT_NE(makeLayer(game), nullptr);
    for (float expected : {90.0f, 180.0f, 270.0f, 360.0f, 90.0f}) {
        tapPiece();
        EXPECT_TRUE(layer_->getIsRotating());
        advance(0.25);
        EXPECT_FLOAT_EQ(layer_->getCurAngle(), expected);
        EXPECT_FLOAT_EQ(game->getCurTotalAngle(), expected);
        EXPECT_FALSE(layer_->getIsRotating());
        if (expected == 90.0f) {
            // Jewel 0 above jewel 1.
            const std::vector<Vec2> j = pieceJewels();
            EXPECT_NEAR(j[0].x, j[1].x, 1e-2);
            EXPECT_NEAR(j[0].y - j[1].y, tile(), 1e-2);
        }
    }
    EXPECT_EQ(log_.count("RotationDone"), 5);
    EXPECT_EQ(log_.count("DidLock"), 0); // a turn does not lock

    // Two quick taps from 0 end at 180.
    layer_->removeFromParent();
    ASSERT_NE(makeLayer(makeGame({}, {JewelsValue2, JewelsValue4})), nullptr);
    tapPiece();
    advance(0.05);
    tapPiece();
    advance(0.3);
    EXPECT_FLOAT_EQ(layer_->getCurAngle(), 180);
    EXPECT_NEAR(layer_->getTouchedBox()->getRotation(), 180, 1e-3);
    EXPECT_EQ(log_.count("RotationDone"), 1); // the first turn was cut short

    // A one-jewel piece does not turn.
    layer_->removeFromParent();
    ASSERT_NE(makeLayer(makeGame({}, {JewelsValue3})), nullptr);
    tapPiece();
    advance(0.3);
    EXPECT_FLOAT_EQ(layer_->getCurAngle(), 0);
    EXPECT_EQ(log_.count("RotationDone"), 0);
}

TEST_F(JewelLayerTest, TurnedPieceDropsUprightAndIsRebuiltTurned) {
    GameData* game = makeGame({}, {JewelsValue2, JewelsValue4});
    ASSERT_NE(makeLayer(game), nullptr);
    tapPiece();
    advance(0.3);
    dropAt(pieceCentreFor(1, 3, 2, true));
    EXPECT_EQ(game->getJewel(1, 3)->getValue(), JewelsValue2);
    EXPECT_EQ(game->getJewel(1, 2)->getValue(), JewelsValue4);
    advance(0.5);
    EXPECT_FLOAT_EQ(layer_->getCurAngle(), 0); // the next piece starts flat

    // A piece shown at a stored angle stands turned, its jewels counter-turned.
    GameData* turned = makeGame({}, {JewelsValue2, JewelsValue4});
    turned->setCurTotalAngle(270);
    layer_->removeFromParent();
    ASSERT_NE(makeLayer(turned), nullptr);
    EXPECT_FLOAT_EQ(layer_->getTouchedBox()->getRotation(), 270);
    for (const auto& e : layer_->getWaitingJewelSprite()->entries())
        EXPECT_FLOAT_EQ(engine::objectCast<engine::Node>(e.object.get())->getRotation(), -270);
}

TEST_F(JewelLayerTest, TouchesAreRefusedWhileLockedAndOnLargestJewelsReported) {
    GameData* game = makeGame({{2, 2, JewelsValueMax}}, {JewelsValue2});
    ASSERT_NE(makeLayer(game), nullptr);
    layer_->jewelLayerIsLock();
    log_.clear();
    driver_.touchDown(waitingWorld());
    driver_.touchMove(waitingWorld() + Vec2(0, 100));
    driver_.touchUp(waitingWorld() + Vec2(0, 100));
    EXPECT_TRUE(log_.entries().empty());
    EXPECT_FALSE(layer_->getIsDragging());
    layer_->jewelLayerIsUnlock();
    log_.clear();
    driver_.tap(cellWorld(2, 2));
    EXPECT_EQ(log_.count("ToucheOnMaxJewel"), 1);
    driver_.tap(cellWorld(3, 2));
    EXPECT_EQ(log_.count("ToucheOnMaxJewel"), 1);
    EXPECT_EQ(log_.count("TouchBegan"), 2);
}

TEST_F(JewelLayerTest, HandHintOnlyForANewPlayerAfterTheHowToPlay) {
    struct Case {
        bool guideDone;
        bool placedBefore;
        bool hand;
    };
    for (const Case& c : {Case{true, false, true}, Case{false, false, false}, Case{true, true, false}}) {
        user()->setDidGuidePalyGame(c.guideDone);
        user()->setDidPlacedJewel(c.placedBefore);
        GameData* game = makeGame({}, {JewelsValue3});
        ASSERT_NE(makeLayer(game), nullptr);
        advance(2.1);
        engine::Sprite* hand = layer_->getHandSprite();
        EXPECT_EQ(hand != nullptr, c.hand);
        if (hand) {
            EXPECT_EQ(hand->getSpriteFrame()->getName(), "CommonResources/hands.png");
            EXPECT_TRUE(hand->isVisible());
            dropAt(pieceCentreFor(0, 0, 1));
            EXPECT_TRUE(user()->getDidPlacedJewel());
            EXPECT_FALSE(hand->isVisible());
            advance(3.0);
            EXPECT_FALSE(layer_->getHandSprite()->isVisible()); // never again
        }
        layer_->removeFromParent();
    }
}

TEST_F(JewelLayerTest, GuideModeAcceptsOnlyTheTutorialDrop) {
    GameData* game = GameData::create();
    game->createForGuide(GuideTypePlayStage2); // 4s at (1, 3) and (3, 3); the piece is a 4 and a 5
    ASSERT_NE(makeLayer(game), nullptr);
    layer_->updateTileState(GuideTypePlayStage2);
    int greyed = 0;
    for (const auto& e : layer_->getTileSprites()->entries())
        if (!engine::objectCast<TileSprite>(e.object.get())->getEnable()) ++greyed;
    EXPECT_EQ(greyed, 21);

    // Flat at (2, 3) and (3, 3)... taken; flat at (2, 2) and (3, 2): fits the board, not the guide.
    pickUp();
    holdPieceAt(pieceCentreFor(2, 2, 2));
    EXPECT_TRUE(previews().empty());
    release();
    advance(0.5);
    EXPECT_EQ(game->getJewels()->count(), 2u);

    // Turned once: the 4 on (2, 3) above the 5 on (2, 2).
    tapPiece();
    advance(0.3);
    pickUp();
    holdPieceAt(pieceCentreFor(2, 3, 2, true));
    EXPECT_EQ(previews(), (std::vector<std::string>{"2_2=5", "2_3=4"}));
    log_.clear();
    release();
    advance(2.0);
    EXPECT_EQ(log_.texts(),
              (std::vector<std::string>{
                  "DidLock", "DidFixJewelsPosition", "EliminateJewelsCanMerged",
                  "DidEliminateJewels combo=0 score=12 merged=1 explosions=0 eliminated=3 at=2_3 value=4",
                  "DidActionDone"}))
        << log_.dump();
    // Stage 2 draws no next piece, and the board stays locked for the guide.
    EXPECT_EQ(layer_->getTouchedBox(), nullptr);
    EXPECT_EQ(game->getWaitingJewels()->count(), 0u);
    EXPECT_EQ(game->getJewel(2, 3)->getValue(), JewelsValue5);
}

TEST_F(JewelLayerTest, GuideFitTable) {
    struct Case {
        std::vector<JewelsValue> piece;
        int x, y;
        bool upright;
        bool fits;
    };
    const Case cases[] = {
        {{JewelsValue4}, 2, 3, false, true},
        {{JewelsValue4}, 2, 2, false, false},
        {{JewelsValue3}, 2, 3, false, false},
        {{JewelsValue4, JewelsValue5}, 2, 3, true, true},
        {{JewelsValue4, JewelsValue5}, 2, 3, false, false},
        {{JewelsValue4, JewelsValue3}, 2, 3, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.piece.size() << " jewels at " << c.x << "," << c.y);
        GameData* game = makeGame({}, c.piece);
        ASSERT_NE(makeLayer(game), nullptr);
        if (c.upright) {
            tapPiece();
            advance(0.3);
        }
        pickUp();
        holdPieceAt(pieceCentreFor(c.x, c.y, static_cast<int>(c.piece.size()), c.upright));
        EXPECT_EQ(layer_->checkFitIntoForGuide(), c.fits);
        release();
        advance(1.0);
        layer_->removeFromParent();
    }
}

// The second waiting slot: shown only when the record's magic counter is full, dragged and
// dropped like the main piece.
TEST_F(JewelLayerTest, SecondSlotShowsAndDropsTheMagicJewel) {
    GameData* game = makeGame({}, {JewelsValue2});
    ASSERT_NE(makeLayer(game), nullptr);
    layer_->checkShowWaitingMagicJewels();
    EXPECT_FALSE(layer_->getRightArea()->isVisible());
    EXPECT_EQ(layer_->getTouchedBoxRight(), nullptr);

    game->setMagicJewelComboCount(3);
    layer_->checkShowWaitingMagicJewels();
    EXPECT_TRUE(layer_->getRightArea()->isVisible());
    ASSERT_NE(layer_->getTouchedBoxRight(), nullptr);
    EXPECT_TRUE(layer_->getIsLock());
    advance(0.31);
    EXPECT_FALSE(layer_->getIsLock());

    const Vec2 from = layer_->convertToWorldSpace(layer_->getRightArea()->getPosition());
    driver_.touchDown(from);
    driver_.touchMove({from.x, from.y + 40});
    advance(0.4);
    touchAt_ = cellWorld(2, 2) - Vec2(0, layer_->getCurOffsetY());
    driver_.touchMove(touchAt_);
    release();
    ASSERT_NE(game->getJewel(2, 2), nullptr);
    EXPECT_EQ(game->getJewel(2, 2)->getValue(), JewelsValueMagic);
    EXPECT_EQ(layer_->getTouchedBoxRight(), nullptr);
    EXPECT_NE(layer_->getTouchedBox(), nullptr); // the main piece is untouched
    advance(1.0);
    EXPECT_FALSE(layer_->getIsLock());
    EXPECT_TRUE(spritesMatchRecord());
}

// The turn lasts 2/9 s; its report comes while the flag is still set, and the flag clears after it.
TEST_F(JewelLayerTest, TurnLastsTwoNinthsAndReportsBeforeItClearsTheFlag) {
    ASSERT_NE(makeLayer(makeGame({}, {JewelsValue2, JewelsValue4})), nullptr);
    bool rotatingWhenReported = false;
    log_.onEntry = [&](const std::string& text) {
        if (text == "RotationDone") rotatingWhenReported = layer_->getIsRotating();
    };
    const double t0 = now_;
    tapPiece();
    advance(0.3);
    log_.onEntry = nullptr;
    ASSERT_EQ(log_.texts(),
              (std::vector<std::string>{"TouchBegan " + std::to_string(std::lround(waitingWorld().x)) + "," +
                                            std::to_string(std::lround(waitingWorld().y)),
                                        "RotationDone"}));
    EXPECT_NEAR(log_.entries()[1].time - t0, 2.0 / 9.0, 0.002);
    EXPECT_TRUE(rotatingWhenReported);
    EXPECT_FALSE(layer_->getIsRotating());
}

// A touch that ends while the board is locked turns nothing, and the board unlocks as it should.
TEST_F(JewelLayerTest, ATouchEndingWhileLockedNeitherTurnsThePieceNorKeepsTheBoardLocked) {
    GameData* game = makeGame({}, {JewelsValue2, JewelsValue4});
    ASSERT_NE(makeLayer(game), nullptr);
    const Vec2 at = waitingWorld();
    // Two fingers on the piece: one drags it off the board and lets go, the other lifts during
    // the fly-back.
    driver_.touchDown(at, 1);
    driver_.touchDown(at, 2);
    driver_.touchMove({at.x, at.y + 40}, 2);
    advance(0.1);
    driver_.touchMove({20, 900}, 2);
    driver_.touchUp({20, 900}, 2);
    ASSERT_TRUE(layer_->getIsLock());
    driver_.touchUp(at, 1);
    advance(1.0);
    EXPECT_FALSE(layer_->getIsLock());
    EXPECT_FLOAT_EQ(layer_->getCurAngle(), 0);
    EXPECT_EQ(log_.count("RotationDone"), 0);
    EXPECT_EQ(layer_->getTouchedBox()->getPosition(), layer_->getWaitingJewelsPosition());

    // A finger resting on the piece while the host recycles it lifts during the new piece's pop.
    driver_.touchDown(at, 3);
    layer_->recycledWaitingJewelsAction({80, 60});
    advance(0.9);
    ASSERT_TRUE(layer_->getIsLock());
    driver_.touchUp(at, 3);
    advance(1.0);
    EXPECT_FALSE(layer_->getIsLock());
    EXPECT_FLOAT_EQ(layer_->getCurAngle(), 0);
    EXPECT_FLOAT_EQ(layer_->getTouchedBox()->getScale(), 1.0f);
    EXPECT_EQ(log_.count("RotationDone"), 0);
}
