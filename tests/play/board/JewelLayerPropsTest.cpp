// What the board does for the props and the end moves: hammer, the two recycles, undo after a
// merging drop, continue on a full board, the end-of-game bonus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/EaseFunctions.h"
#include "kit/foundation/OVRandomHelper.h"
#include "tests/play/board/support/JewelLayerStage.h"

using engine::Vec2;
using playtest::Cell;

namespace {

// Drives a JewelLayer through time moved on by hand and checks the game record, the sprites and
// the timed reports in log_ against each other. A test builds a GameData, hands it to makeLayer,
// calls a prop or drags the piece, then lets advance() run the animations before it compares.
// Where the host has to decide, a log_.onEntry callback answers from inside the report. A test
// that needs a second board takes the first layer out with removeFromParent() before building the
// next. Recycling, undo and continue share one rhythm: a lock at once, a second lock later, and
// the unlock 0.3 s after that.
class JewelLayerPropsTest : public playtest::JewelLayerStage {
  protected:
    // Entries as "time text" relative to t0, rounded to 10 ms.
    std::vector<std::string> timedLog(double t0) const {
        std::vector<std::string> out;
        for (const auto& e : log_.entries())
            out.push_back(engine::formatString("%.2f %s", e.time - t0, e.text.c_str()));
        return out;
    }
    // Values run from 1 to 5 and differ by 1 along x and by 2 along y (mod 5), so no two
    // side-by-side cells match. The cells are listed column by column: index 12 is (2, 2), and the
    // last one is (4, 4).
    std::vector<Cell> fullBoard() const {
        std::vector<Cell> cells;
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 5; ++y)
                cells.push_back({x, y, static_cast<JewelsValue>((x + 2 * y) % 5 + 1)});
        return cells;
    }
};

} // namespace

TEST_F(JewelLayerPropsTest, HammerRemovesOnlyAJewelUnderThePoint) {
    GameData* game =
        makeGame({{1, 1, JewelsValue3}, {2, 1, JewelsValue3}, {3, 1, JewelsValue2}}, {JewelsValue3});
    ASSERT_NE(makeLayer(game), nullptr);
    layer_->showHammerSprite();
    // Showing the hammer hangs a tips node on each jewel sprite; the one that is struck must lose
    // it again below.
    for (const auto& e : layer_->getJewelsSprite()->entries())
        EXPECT_NE(
            engine::objectCast<engine::Node>(e.object.get())->getChildByTag(JewelSprite::kHammerTipsTag),
            nullptr);
    EXPECT_FALSE(layer_->touchOnJewelsForHammers({5, 5}));          // off the board
    EXPECT_FALSE(layer_->touchOnJewelsForHammers(cellWorld(4, 4))); // an empty cell
    EXPECT_EQ(game->getJewels()->count(), 3u);
    JewelSprite* sprite = layer_->getJewelsSprite()->objectForKeyAs<JewelSprite>("3_1");
    // The layer drops its entry for the sprite at the hit, so this reference keeps the sprite
    // alive for the parent checks after the fade.
    engine::Ref<JewelSprite> hold(sprite);
    EXPECT_TRUE(layer_->touchOnJewelsForHammers(cellWorld(3, 1)));
    // Record and sprite table are both updated within the touch call; only the fading sprite
    // outlives it.
    EXPECT_EQ(game->getJewel(3, 1), nullptr);
    EXPECT_FALSE(layer_->existWithPos(3, 1));
    EXPECT_EQ(sprite->getChildByTag(JewelSprite::kHammerTipsTag), nullptr);
    EXPECT_NE(driver_.findByName("", layer_->getBoardNode()), nullptr);
    advance(0.09);
    EXPECT_NE(sprite->getParent(), nullptr); // waits 0.1 s, then fades 0.1 s
    // 0.29 s in all, past the 0.2 s that the wait and the fade take together.
    advance(0.2);
    EXPECT_EQ(sprite->getParent(), nullptr);
    layer_->hiddenHammerSprite();
    advance(1.0);
    EXPECT_TRUE(log_.entries().empty()); // no merge check, no report
    // The two 3s at (1, 1) and (2, 1) are neighbours and still both there: a hammer hit sets off
    // no merging.
    EXPECT_EQ(game->getJewels()->count(), 2u);
    EXPECT_FALSE(layer_->getIsLock());
}

TEST_F(JewelLayerPropsTest, RecycleOnTheBinShrinksOnceAndBringsANewPiece) {
    GameData* game = makeGame({}, {JewelsValue2, JewelsValue4});
    ASSERT_NE(makeLayer(game), nullptr);
    const Vec2 bin{500, 100};
    // Plays the host that accepts the recycle. The report's text carries coordinates after its
    // name, hence the prefix test.
    log_.onEntry = [&](const std::string& text) {
        if (text.rfind("MovingTouchedEnd", 0) == 0) layer_->eliminatedWaitingJewels(bin);
    };
    pickUp();
    layer_->movingTouchedRecycle();
    layer_->movingTouchedRecycle(); // a second hover sees 0.7 and does nothing
    EXPECT_FLOAT_EQ(layer_->getTouchedBox()->getScale(), 0.7f);
    EXPECT_TRUE(layer_->getIsOnRecycle());
    // Marking the piece also greys each of its jewels, which is the visible half of the state that
    // recoveryOriginState() undoes.
    for (const auto& e : layer_->getWaitingJewelSprite()->entries()) {
        auto* s = engine::objectCast<JewelSprite>(e.object.get());
        EXPECT_EQ(s->getPictureSprite()->getColor(), (engine::Color3B{120, 120, 120}));
    }
    // Released over the board while marked: not dropped, the host is told.
    holdPieceAt(pieceCentreFor(1, 1, 2));
    // Drops the entries of the pick-up and the drag, so that the list below starts with the
    // release.
    log_.clear();
    const double t0 = now_;
    release();
    advance(1.0);
    // The piece hovered over the free cells (1, 1) and (2, 1), so only the recycle mark kept it
    // from landing.
    EXPECT_EQ(game->getJewels()->count(), 0u);
    // The host's answer runs inside MovingTouchedEnd, so the first lock carries the same time. The
    // old piece is gone by 0.15 s, and the new one then takes 0.3 s to pop.
    EXPECT_EQ(timedLog(t0), (std::vector<std::string>{engine::formatString("0.00 MovingTouchedEnd %.0f,%.0f",
                                                                           touchAt_.x, touchAt_.y),
                                                      "0.00 DidLock", "0.15 DidLock", "0.45 DidUnlock"}));
    EXPECT_FALSE(layer_->getIsLock());
    // This is the new piece's box; the 0.7 of the recycled one must not carry over.
    EXPECT_FLOAT_EQ(layer_->getTouchedBox()->getScale(), 1.0f);
}

TEST_F(JewelLayerPropsTest, LeavingTheBinRestoresThePiece) {
    GameData* game = makeGame({}, {JewelsValue2, JewelsValue4});
    ASSERT_NE(makeLayer(game), nullptr);
    pickUp();
    layer_->recoveryOriginState(); // not shrunk: nothing to restore
    EXPECT_FLOAT_EQ(layer_->getTouchedBox()->getScale(), 1.0f);
    layer_->movingTouchedRecycle();
    layer_->recoveryOriginState();
    EXPECT_FLOAT_EQ(layer_->getTouchedBox()->getScale(), 1.0f);
    EXPECT_FALSE(layer_->getIsOnRecycle());
    for (const auto& e : layer_->getWaitingJewelSprite()->entries())
        EXPECT_EQ(engine::objectCast<JewelSprite>(e.object.get())->getPictureSprite()->getColor(),
                  (engine::Color3B{255, 255, 255}));
    // Marked again and released: the host declines, the piece is restored and flies back.
    layer_->movingTouchedRecycle();
    // Plays the host that refuses: it restores the piece from inside the report instead of
    // eliminating it.
    log_.onEntry = [&](const std::string& text) {
        if (text.rfind("MovingTouchedEnd", 0) == 0) layer_->cleanStateAndBackToOrigin();
    };
    holdPieceAt({270, 150});
    release();
    advance(1.0);
    // Scale and position are both checked, since the piece was shrunk as well as dragged away when
    // it was let go.
    EXPECT_FLOAT_EQ(layer_->getTouchedBox()->getScale(), 1.0f);
    EXPECT_EQ(layer_->getTouchedBox()->getPosition(), layer_->getWaitingJewelsPosition());
    EXPECT_FALSE(layer_->getIsLock());
}

TEST_F(JewelLayerPropsTest, RecycleByTheButtonFliesOffAndUnlocksAfterTheNewPop) {
    GameData* game = makeGame({}, {JewelsValue2, JewelsValue4});
    ASSERT_NE(makeLayer(game), nullptr);
    // The layer replaces its box during the recycle. Holding the old one lets the test read where
    // it ended, and keeps its address from being reused before the comparison at the end.
    engine::Ref<engine::Node> old(layer_->getTouchedBox());
    const double t0 = now_;
    layer_->recycledWaitingJewelsAction({80, 60});
    advance(0.6);
    EXPECT_NEAR(old->getPositionX(), 80, 0.5);
    EXPECT_NEAR(old->getPositionY(), 60, 0.5);
    EXPECT_NEAR(old->getScale(), 0.15f, 1e-3);
    advance(1.0);
    // The flight has ended by 0.6 s, but the new piece only starts its pop at 0.80 s; the board
    // stays locked until that pop is over at 1.10 s.
    EXPECT_EQ(timedLog(t0), (std::vector<std::string>{"0.00 DidLock", "0.80 DidLock", "1.10 DidUnlock"}));
    EXPECT_NE(layer_->getTouchedBox(), old.get());
    EXPECT_GT(game->getWaitingJewels()->count(), 0u);
}

TEST_F(JewelLayerPropsTest, UndoAfterAMergingDropRestoresTheSameRecords) {
    GameData* game =
        makeGame({{1, 2, JewelsValue3}, {2, 1, JewelsValue3}, {4, 4, JewelsValue1}}, {JewelsValue3});
    ASSERT_NE(makeLayer(game), nullptr);
    // Held so that the checks after the undo can compare addresses: the undo has to put back these
    // very records, not new ones of equal value.
    engine::Ref<JewelData> a(game->getJewel(1, 2)), b(game->getJewel(2, 1));
    // The dropped 3 touches both other 3s, so the three become a 4 on (1, 1), and (1, 2) and (2,
    // 1) are emptied.
    dropAt(pieceCentreFor(1, 1, 1));
    advance(1.2);
    ASSERT_EQ(game->getJewel(1, 1)->getValue(), JewelsValue4);
    ASSERT_EQ(game->getJewel(1, 2), nullptr);
    // Remembers the piece drawn after the drop. The undo puts the earlier piece in its place, so
    // the game's own dictionary no longer shows it.
    engine::Ref<engine::EngineDictionary> setAside(
        engine::EngineDictionary::createWithDictionary(game->getWaitingJewels()));

    log_.clear();
    const double t0 = now_;
    layer_->revokeAction();
    // The record is back before any time passes; only the waiting piece's change and the reports
    // follow later.
    EXPECT_EQ(game->getJewel(1, 2), a.get());
    EXPECT_EQ(game->getJewel(2, 1), b.get());
    EXPECT_EQ(game->getJewel(1, 1), nullptr);
    EXPECT_EQ(game->getJewels()->count(), 3u);
    EXPECT_TRUE(spritesMatchRecord());
    advance(0.5);
    EXPECT_EQ(timedLog(t0), (std::vector<std::string>{"0.00 DidLock", "0.10 DidLock", "0.10 RevokeActionDone",
                                                      "0.40 DidUnlock"}));
    ASSERT_EQ(game->getWaitingJewels()->count(), 1u);
    EXPECT_EQ(engine::objectCast<JewelData>(game->getWaitingJewels()->entries()[0].object.get())->getValue(),
              JewelsValue3);

    // The host marks the undo; after the restored piece lands, the set-aside piece comes back.
    game->setUsingRevokeTools(true);
    // Repeats the same merging drop, since the piece set aside returns only after the restored one
    // has been placed.
    dropAt(pieceCentreFor(1, 1, 1));
    advance(1.2);
    ASSERT_EQ(game->getWaitingJewels()->count(), setAside->count());
    for (const auto& e : setAside->entries())
        EXPECT_EQ(game->getWaitingJewels()->objectForKey(e.key), e.object.get());
    // The mark is used up by this one drop.
    EXPECT_FALSE(game->getUsingRevokeTools());
}

TEST_F(JewelLayerPropsTest, ContinueBlowsAwayASquareOnAFullBoardOnly) {
    std::vector<Cell> almost = fullBoard();
    // Removes (4, 4), the last cell listed, which leaves 24 of 25.
    almost.pop_back();
    GameData* game = makeGame(almost, {JewelsValue2});
    ASSERT_NE(makeLayer(game), nullptr);
    layer_->continueGame(); // 24 jewels: nothing
    advance(2.0);
    EXPECT_TRUE(log_.entries().empty());
    layer_->removeFromParent();

    game = makeGame(fullBoard(), {JewelsValue2});
    ASSERT_NE(makeLayer(game), nullptr);
    // Set by hand so that the check after continueGame() proves the call clears it.
    layer_->setIsGameOver(true);
    orvantis::OVRandomHelper::setScriptedValues({12}); // the 13th sprite: cell (2, 2)
    const int score = game->getScore();
    const double t0 = now_;
    layer_->continueGame();
    EXPECT_FALSE(layer_->getIsGameOver());
    // The game-over flag falls at once, but the records stay complete for at least 0.29 s.
    advance(0.29);
    EXPECT_EQ(game->getJewels()->count(), 25u);
    advance(1.5);
    EXPECT_EQ(timedLog(t0), (std::vector<std::string>{"0.00 DidLock", "1.10 DidLock", "1.40 DidUnlock"}));
    // The 3 by 3 square around (2, 2) is gone: 25 - 9 = 16.
    EXPECT_EQ(game->getJewels()->count(), 16u);
    for (int x = 1; x <= 3; ++x)
        for (int y = 1; y <= 3; ++y)
            EXPECT_EQ(game->getJewel(x, y), nullptr) << x << "," << y;
    // Jewels blown away by a continue earn no points.
    EXPECT_EQ(game->getScore(), score);
    EXPECT_TRUE(spritesMatchRecord());
    EXPECT_FALSE(layer_->getIsLock());
}

TEST_F(JewelLayerPropsTest, EndBonusReportsEveryLargestJewel) {
    GameData* game = makeGame(
        {{0, 0, JewelsValueMax}, {1, 0, JewelsValue2}, {4, 1, JewelsValueMax}, {2, 3, JewelsValueMax}},
        {JewelsValue2});
    ASSERT_NE(makeLayer(game), nullptr);
    EXPECT_TRUE(layer_->checkLastBonus());
    const double t0 = now_;
    layer_->showLastBonus();
    advance(2.0);
    // The part that the three reports have in common; only the time and the cell differ.
    const std::string rest = " combo=0 score=7 merged=0 explosions=0 eliminated=0 at=";
    // One report for each largest jewel, 0.2 s apart from 0.10 s on, and the closing one 1.3 s
    // after the last.
    EXPECT_EQ(timedLog(t0), (std::vector<std::string>{"0.10 LastBonusOfMaxJewels" + rest + "0_0 value=0",
                                                      "0.30 LastBonusOfMaxJewels" + rest + "4_1 value=0",
                                                      "0.50 LastBonusOfMaxJewels" + rest + "2_3 value=0",
                                                      "1.80 LastBonusActionDone"}));
    EXPECT_EQ(game->getJewels()->count(), 4u); // the bonus removes nothing

    layer_->removeFromParent();
    ASSERT_NE(makeLayer(makeGame({{1, 1, JewelsValue6}}, {JewelsValue2})), nullptr);
    EXPECT_FALSE(layer_->checkLastBonus());
    // With no largest jewel there is nothing to wait for: the closing report comes within the
    // call, without any advance().
    layer_->showLastBonus();
    EXPECT_EQ(log_.texts(), (std::vector<std::string>{"LastBonusActionDone"}));
}

// The recycle by the button flies the piece on a cubic curve whose second control point is
// (0.4 x (start x + target x), start y + target y), under an exponential ease.
TEST_F(JewelLayerPropsTest, RecycleByTheButtonFollowsItsCurve) {
    ASSERT_NE(makeLayer(makeGame({}, {JewelsValue2, JewelsValue4})), nullptr);
    engine::Ref<engine::Node> old(layer_->getTouchedBox());
    const Vec2 start = old->getPosition();
    const Vec2 target = layer_->convertToWorldSpace({80, 60});
    layer_->recycledWaitingJewelsAction({80, 60});
    // Half of the 0.6 s flight, hence the ease is taken at 0.5 below.
    advance(0.3);
    const float e = engine::ease::exponentialInOut(0.5f);
    const Vec2 c2(0.4f * (start.x + target.x), start.y + target.y);
    // Cubic Bezier polynomial at the eased time e. With e = 0.5, for example, the four points
    // weigh 1/8, 3/8, 3/8 and 1/8.
    auto bezier = [e](float a, float b, float c, float d) {
        const float u = 1 - e;
        return u * u * u * a + 3 * e * u * u * b + 3 * e * e * u * c + e * e * e * d;
    };
    // The start is passed twice because the first control point lies on it. An exponential ease
    // runs fastest around its middle, where a small shift in time is already a visible distance,
    // so the tolerance is 2 points.
    EXPECT_NEAR(old->getPositionX(), bezier(start.x, start.x, c2.x, target.x), 2.0f);
    EXPECT_NEAR(old->getPositionY(), bezier(start.y, start.y, c2.y, target.y), 2.0f);
}

// A prop the host grants while the piece is turning finishes the turn at once, so the board
// stays playable afterwards.
TEST_F(JewelLayerPropsTest, APropDuringATurnFinishesTheTurnFirst) {
    // The prop is a plain function pointer, so the lambdas in the table capture nothing and get
    // the layer as their argument.
    struct Case {
        const char* name;
        void (*prop)(JewelLayer*);
    };
    const Case cases[] = {
        {"recycle by the button",
         [](JewelLayer* l) {
             l->recycledWaitingJewelsAction({80, 60});
         }},
        {"undo", [](JewelLayer* l) { l->revokeAction(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameData* game = makeGame({{4, 4, JewelsValue1}}, {JewelsValue3});
        ASSERT_NE(makeLayer(game), nullptr);
        // One drop, so that there is something to undo; the next piece is the pair 1, 2.
        orvantis::OVRandomHelper::setScriptedValues({1, 1 << 30, 0, 1 << 30, 1});
        dropAt(pieceCentreFor(0, 0, 1));
        advance(0.5);
        // A one-jewel piece does not turn, so the test means something only if the scripted draw
        // gave a pair.
        ASSERT_EQ(game->getWaitingJewels()->count(), 2u);
        // Both props put a new box in place; the reference keeps the turned one readable
        // afterwards.
        engine::Ref<engine::Node> box(layer_->getTouchedBox());
        log_.clear();
        tapPiece();
        // A turn lasts 2/9 s, about 0.22 s, so the prop arrives well before its end.
        advance(0.05);
        ASSERT_TRUE(layer_->getIsRotating());
        c.prop(layer_);
        EXPECT_FALSE(layer_->getIsRotating());
        // The box jumps to the full quarter turn instead of stopping at the angle it had reached.
        EXPECT_FLOAT_EQ(box->getRotation(), 90);
        EXPECT_FLOAT_EQ(layer_->getCurAngle(), 90);
        ASSERT_GE(log_.entries().size(), 3u);
        // Entry 0 is the tap's own touch report. The turn has to be reported before the prop takes
        // its lock.
        EXPECT_EQ(log_.entries()[1].text, "RotationDone");
        EXPECT_EQ(log_.entries()[2].text, "DidLock");
        advance(1.5);
        // The turn that was cut short must not report a second time when its normal end would have
        // come.
        EXPECT_EQ(log_.count("RotationDone"), 1);
        EXPECT_FALSE(layer_->getIsLock());
        // A rotating flag or a lock left behind would make this pick-up fail.
        pickUp();
        EXPECT_TRUE(layer_->getIsDragging());
        release();
        advance(1.0);
        layer_->removeFromParent();
    }
}

// A piece let go on the bin before its lift has ended: the next piece stands at its place.
TEST_F(JewelLayerPropsTest, AQuickDropOnTheBinStopsTheLift) {
    ASSERT_NE(makeLayer(makeGame({}, {JewelsValue2, JewelsValue4})), nullptr);
    log_.onEntry = [&](const std::string& text) {
        if (text.rfind("MovingTouchedEnd", 0) == 0) layer_->eliminatedWaitingJewels({500, 100});
    };
    const Vec2 at = waitingWorld();
    driver_.touchDown(at);
    // 40 points is beyond the 30 that a finger must move before the piece is picked up.
    driver_.touchMove({at.x, at.y + 40});
    // At 450 points per second the lift has risen only about 9 of its 75 points.
    advance(0.02);
    ASSERT_LT(layer_->getCurOffsetY(), layer_->getOffsetY());
    layer_->movingTouchedRecycle();
    driver_.touchUp({at.x, at.y + 40});
    advance(1.0);
    log_.onEntry = nullptr;
    EXPECT_EQ(log_.count("MovingTouchedEnd"), 1);
    // A lift still running after the release would show here as an offset from the waiting place.
    EXPECT_EQ(layer_->getTouchedBox()->getPosition(), layer_->getWaitingJewelsPosition());
    EXPECT_FALSE(layer_->getIsLock());
}
