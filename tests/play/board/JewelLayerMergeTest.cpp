// Scripted boards played through real touches: each drop's reports with their times, the
// board it leaves and whether the board stays locked.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/nodes/SpriteFrame.h"
#include "tests/play/board/support/JewelLayerStage.h"

using playtest::Cell;

namespace {

struct Logged {
    double time;
    const char* text;
};

struct Case {
    const char* name;
    std::vector<Cell> board;
    std::vector<JewelsValue> piece;
    int dropX, dropY;        // cell of the piece's first jewel (flat pieces reach right)
    std::vector<Logged> log; // times from the release
    const char* finalBoard;  // sorted "x_y=v", or null to skip
    bool gameOver;
    int shadows; // explosion flashes on the board when the result arrives (-1: skip)
};

// Every cell but (4, 4), no two neighbours equal: no group anywhere.
std::vector<Cell> boardWithoutGroups() {
    std::vector<Cell> cells;
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y)
            if (!(x == 4 && y == 4)) cells.push_back({x, y, static_cast<JewelsValue>((x + 2 * y) % 5 + 1)});
    return cells;
}

const std::vector<Case>& cases() {
    static const std::vector<Case> all = {
        {"L-shaped merge, placed at the corner",
         {{1, 2, JewelsValue3}, {2, 1, JewelsValue3}},
         {JewelsValue3},
         1,
         1,
         {{0, "DidLock"},
          {0, "DidFixJewelsPosition"},
          {0.706, "DidEliminateJewels combo=0 score=9 merged=1 explosions=0 eliminated=3 at=1_1 value=3"},
          {0.706, "DidLock"},
          {0.706, "DidActionDone"},
          {1.006, "DidUnlock"}},
         "1_1=4",
         false,
         -1},
        {"chain 2 -> 3 -> 4 on the produced jewel",
         {{1, 2, JewelsValue2},
          {3, 2, JewelsValue2},
          {2, 3, JewelsValue3},
          {2, 4, JewelsValue3},
          {2, 1, JewelsValue4},
          {2, 0, JewelsValue4}},
         {JewelsValue2},
         2,
         2,
         {{0, "DidLock"},
          {0, "DidFixJewelsPosition"},
          {0.706, "SeriesOfEliminated 2_2 1"},
          {1.362, "SeriesOfEliminated 2_2 2"},
          {2.017, "DidEliminateJewels combo=2 score=27 merged=3 explosions=0 eliminated=9 at=2_2 value=4"},
          {2.017, "DidLock"},
          {2.017, "DidActionDone"},
          {2.317, "DidUnlock"}},
         "2_2=5",
         false,
         -1},
        {"a 5 and a 2: the lower pending jewel goes first, the 5 last",
         {{2, 3, JewelsValue2},
          {2, 1, JewelsValue2},
          {3, 2, JewelsValue3},
          {3, 3, JewelsValue3},
          {0, 2, JewelsValue5},
          {1, 3, JewelsValue5}},
         {JewelsValue5, JewelsValue2},
         1,
         2,
         {{0, "DidLock"},
          {0, "DidFixJewelsPosition"},
          {0.756, "SeriesOfEliminated 2_2 1"},
          {1.412, "SeriesOfEliminated 1_2 2"},
          {2.067, "DidEliminateJewels combo=2 score=30 merged=3 explosions=0 eliminated=9 at=1_2 value=5"},
          {2.067, "DidLock"},
          {2.067, "DidActionDone"},
          {2.367, "DidUnlock"}},
         "1_2=6 2_2=4",
         false,
         -1},
        {"a group of five",
         {{1, 2, JewelsValue1}, {3, 2, JewelsValue1}, {2, 3, JewelsValue1}, {2, 1, JewelsValue1}},
         {JewelsValue1},
         2,
         2,
         {{0, "DidLock"},
          {0, "DidFixJewelsPosition"},
          {0.706, "DidEliminateJewels combo=0 score=5 merged=1 explosions=0 eliminated=5 at=2_2 value=1"},
          {0.706, "DidLock"},
          {0.706, "DidActionDone"},
          {1.006, "DidUnlock"}},
         "2_2=2",
         false,
         -1},
        {"three 7s explode at the left edge",
         {{0, 3, JewelsValueMax},
          {0, 1, JewelsValueMax},
          {1, 1, JewelsValue2},
          {1, 2, JewelsValue3},
          {1, 3, JewelsValue4},
          {2, 2, JewelsValue5},
          {0, 4, JewelsValue6}},
         {JewelsValueMax},
         0,
         2,
         {{0, "DidLock"},
          {0, "DidFixJewelsPosition"},
          {0.426, "DidEliminateJewels combo=0 score=30 merged=1 explosions=1 eliminated=3 at=0_2 value=7"},
          {1.726, "DidLock"},
          {2.026, "DidUnlock"}},
         "0_4=6 2_2=5",
         false,
         6},
        {"three 7s explode in a corner",
         {{1, 0, JewelsValueMax}, {0, 1, JewelsValueMax}, {1, 1, JewelsValue6}, {2, 2, JewelsValue1}},
         {JewelsValueMax},
         0,
         0,
         {{0, "DidLock"},
          {0, "DidFixJewelsPosition"},
          {0.426, "DidEliminateJewels combo=0 score=27 merged=1 explosions=1 eliminated=3 at=0_0 value=7"},
          {1.726, "DidLock"},
          {2.026, "DidUnlock"}},
         "2_2=1",
         false,
         4},
        {"a chain ending in an explosion leaves a group on the board unmerged",
         {{1, 2, JewelsValue6},
          {3, 2, JewelsValue6},
          {2, 3, JewelsValueMax},
          {2, 4, JewelsValueMax},
          {1, 1, JewelsValue4},
          {3, 3, JewelsValue5},
          {3, 0, JewelsValue1},
          {4, 0, JewelsValue1},
          {4, 1, JewelsValue1}},
         {JewelsValue6},
         2,
         2,
         {{0, "DidLock"},
          {0, "DidFixJewelsPosition"},
          {0.706, "SeriesOfEliminated 2_2 1"},
          {1.082, "DidEliminateJewels combo=1 score=48 merged=2 explosions=1 eliminated=6 at=2_2 value=7"},
          {2.382, "DidLock"},
          {2.682, "DidUnlock"}},
         "3_0=1 4_0=1 4_1=1",
         false,
         9},
        {"the 25th cell filled without a merge ends the game",
         boardWithoutGroups(),
         {JewelsValue5},
         4,
         4,
         {{0, "DidLock"},
          {0, "DidFixJewelsPosition"},
          {0.05, "DidLock"},
          {0.05, "Gameover"},
          {0.05, "DidActionDone"}},
         nullptr,
         true,
         -1},
    };
    return all;
}

class JewelLayerMergeTest : public playtest::JewelLayerStage {
  protected:
    std::string sortedBoard() const {
        std::vector<std::string> cells;
        for (const auto& e : layer_->getGame()->getJewels()->entries()) {
            auto* j = engine::objectCast<JewelData>(e.object.get());
            cells.push_back(e.key.strKey() + "=" + std::to_string(j->getValue()));
        }
        std::sort(cells.begin(), cells.end());
        std::string out;
        for (const std::string& c : cells)
            out += (out.empty() ? "" : " ") + c;
        return out;
    }
    int shadowsOnBoard() const {
        int n = 0;
        for (engine::Node* c : layer_->getBoardNode()->getChildren()) {
            auto* s = engine::objectCast<engine::Sprite>(c);
            if (s && s->getSpriteFrame() && s->getSpriteFrame()->getName() == "GameLayer/jewelShadow.png")
                ++n;
        }
        return n;
    }
};

} // namespace

TEST_F(JewelLayerMergeTest, ScriptedBoards) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        GameData* game = makeGame(c.board, c.piece);
        ASSERT_NE(makeLayer(game), nullptr);
        int shadows = -1;
        log_.onEntry = [&](const std::string& text) {
            if (text.rfind("DidEliminateJewels", 0) == 0) shadows = shadowsOnBoard();
        };
        const double t0 = dropAt(pieceCentreFor(c.dropX, c.dropY, static_cast<int>(c.piece.size())));
        advance(3.0);
        log_.onEntry = nullptr;

        const auto& got = log_.entries();
        ASSERT_EQ(got.size(), c.log.size()) << log_.dump();
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].text, c.log[i].text) << "entry " << i << "\n" << log_.dump();
            EXPECT_NEAR(got[i].time - t0, c.log[i].time, 0.01) << got[i].text;
        }
        if (c.finalBoard) {
            EXPECT_EQ(sortedBoard(), c.finalBoard);
        }
        EXPECT_TRUE(spritesMatchRecord());
        EXPECT_EQ(layer_->getIsGameOver(), c.gameOver);
        EXPECT_EQ(layer_->getIsLock(), c.gameOver);
        EXPECT_FALSE(layer_->getIsMerging());
        EXPECT_EQ(layer_->getEliminatedAttrbute(), EliminatedAttrbute{});
        if (c.shadows >= 0) {
            EXPECT_EQ(shadows, c.shadows);
        }
        if (!c.gameOver) {
            EXPECT_NE(layer_->getTouchedBox(), nullptr);
            EXPECT_GT(game->getWaitingJewels()->count(), 0u);
        }
        layer_->removeFromParent();
        layer_ = nullptr;
        log_.clear();
    }
}

TEST_F(JewelLayerMergeTest, ChainCountsOneOperationComboAndRaisesTheHighestValue) {
    GameData* game =
        makeGame({{1, 2, JewelsValue2}, {3, 2, JewelsValue2}, {2, 3, JewelsValue3}, {2, 4, JewelsValue3}},
                 {JewelsValue2});
    ASSERT_NE(makeLayer(game), nullptr);
    dropAt(pieceCentreFor(2, 2, 1));
    advance(2.5);
    EXPECT_EQ(game->getOperationComboCount(), 1);
    EXPECT_EQ(game->getEnableMaxValueType(), JewelsValue4);
    EXPECT_EQ(sortedBoard(), "2_2=4");
}

// A host may drop the board from inside the move's report; the board finishes its step and goes.
TEST_F(JewelLayerMergeTest, HostReleasesTheBoardInsideTheReport) {
    engine::Ref<GameData> game(makeGame({{1, 2, JewelsValue3}, {2, 1, JewelsValue3}}, {JewelsValue3}));
    ASSERT_NE(makeLayer(game), nullptr);
    bool removed = false;
    log_.onEntry = [&](const std::string& text) {
        if (text.rfind("DidEliminateJewels", 0) != 0 || removed) return;
        removed = true;
        layer_->setDelegate(nullptr);
        layer_->removeFromParent(); // the scene held the only reference
        layer_ = nullptr;
    };
    dropAt(pieceCentreFor(1, 1, 1));
    advance(2.0);
    EXPECT_TRUE(removed);
    EXPECT_EQ(log_.count("DidActionDone"), 0); // the delegate was cleared with the board
    ASSERT_NE(game->getJewel(1, 1), nullptr);
    EXPECT_EQ(game->getJewel(1, 1)->getValue(), JewelsValue4);
    EXPECT_EQ(driver_.findFirst<JewelLayer>(), nullptr);
}
