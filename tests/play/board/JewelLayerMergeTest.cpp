// Scripted boards played through real touches: each drop's reports with their times, the
// board it leaves and whether the board stays locked.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/nodes/Armature.h"
#include "engine/nodes/SpriteFrame.h"
#include "kit/foundation/OVCoder.h"
#include "kit/foundation/OVJSON.h"
#include "tests/play/board/support/JewelLayerStage.h"

using playtest::Cell;

namespace {

// One expected report: the text must match the log entry exactly, the time only to within 0.01 s.
struct Logged {
    double time;
    const char* text;
};

// One scripted drop with everything it should leave behind. A new case needs no code of its own;
// the optional checks are switched off by a null finalBoard or by -1 shadows.
struct Case {
    // Shown in the failure trace, and also the key by which the save test finds its chain case, so
    // that case's name has to change in both places.
    const char* name;
    std::vector<Cell> board;
    // Values in order from the first jewel. {5, 2} dropped at (1, 2) puts the 5 on (1, 2) and the
    // 2 on (2, 2).
    std::vector<JewelsValue> piece;
    int dropX, dropY;        // cell of the piece's first jewel (flat pieces reach right)
    // The times add up from steps. The merge check comes at 0.05 s for one jewel and 0.1 s for
    // two, an ordinary merge takes about 0.656 s and an explosion reports after about 0.376 s. One
    // jewel and one merge thus give 0.706, a pair 0.756, and a chain of three 0.706, 1.362 and
    // 2.017. The unlock follows the last DidLock by 0.3 s.
    std::vector<Logged> log; // times from the release
    const char* finalBoard;  // sorted "x_y=v", or null to skip
    // Also the expected lock state after the move: a finished game stays locked, while in the
    // other cases the board has unlocked by then.
    bool gameOver;
    // The count is the 3 x 3 block around the blast, cut off at the board's edge: 9 at (2, 2), 6
    // at (0, 2) and 4 at (0, 0).
    int shadows; // explosion flashes on the board when the result arrives (-1: skip)
};

// Every cell but (4, 4), no two neighbours equal: no group anywhere.
std::vector<Cell> boardWithoutGroups() {
    // The formula steps by 1 along x and by 2 along y, modulo 5, so neighbours cannot be equal.
    // The open corner has a 2 on its left at (3, 4) and a 1 below it at (4, 3), so the 5 dropped
    // there joins nothing and the board is full.
    std::vector<Cell> cells;
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y)
            if (!(x == 4 && y == 4)) cells.push_back({x, y, static_cast<JewelsValue>((x + 2 * y) % 5 + 1)});
    return cells;
}

// Built once and returned by reference, so iterators from separate calls belong to the same
// vector. Scores are the sum of the values removed: three 3s give 9, and the chain 2, 3, 4 gives 6
// + 9 + 12 = 27. An explosion adds the bystanders it clears: 21 for the 7s at the left edge plus 2
// + 3 + 4 makes 30. Those bystanders count in the score but not in eliminated, which stays at 3.
// The combo is one less than the merges.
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
        {"two equal placed jewels: the first is the pivot",
         {{1, 2, JewelsValue3}},
         {JewelsValue3, JewelsValue3},
         1,
         1,
         {{0, "DidLock"},
          {0, "DidFixJewelsPosition"},
          {0.756, "DidEliminateJewels combo=0 score=9 merged=1 explosions=0 eliminated=3 at=1_1 value=3"},
          {0.756, "DidLock"},
          {0.756, "DidActionDone"},
          {1.056, "DidUnlock"}},
         "1_1=4",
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

// The helpers look at two different things: sortedBoard reads the game's record, shadowsOnBoard
// the nodes in the scene. Whether the two agree is checked separately with spritesMatchRecord.
class JewelLayerMergeTest : public playtest::JewelLayerStage {
  protected:
    // Sorting makes the text independent of the dictionary's order, so it can be compared with a
    // literal such as "1_2=6 2_2=4". An empty board gives an empty string.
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
    // Counts direct children of the board node only. A shadow attached to a jewel's own sprite, as
    // showEliminateShadow does it, is not included.
    int shadowsOnBoard() const {
        int n = 0;
        for (engine::Node* c : layer_->getBoardNode()->getChildren()) {
            auto* s = engine::objectCast<engine::Sprite>(c);
            // A sprite may have no frame, so that is tested before its name is read.
            if (s && s->getSpriteFrame() && s->getSpriteFrame()->getName() == "GameLayer/jewelShadow.png")
                ++n;
        }
        return n;
    }
};

} // namespace

// Every case runs on a fresh game and layer within the same fixture, so whatever a case leaves in
// the log or in layer_ has to be cleared at the end of the loop body.
TEST_F(JewelLayerMergeTest, ScriptedBoards) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        GameData* game = makeGame(c.board, c.piece);
        ASSERT_NE(makeLayer(game), nullptr);
        int shadows = -1;
        // The flashes have to be counted while the result is being reported, since the board is
        // only examined again seconds later. The hook is set before the drop so that it cannot
        // miss the report.
        log_.onEntry = [&](const std::string& text) {
            if (text.rfind("DidEliminateJewels", 0) == 0) shadows = shadowsOnBoard();
        };
        // The moment of the release, from which the table's times are measured.
        const double t0 = dropAt(pieceCentreFor(c.dropX, c.dropY, static_cast<int>(c.piece.size())));
        // Longer than the slowest case, whose last report comes at 2.682 s, so a surplus report
        // would also arrive in time to upset the count below.
        advance(3.0);
        // The hook refers to a variable of this loop pass and must not outlive it.
        log_.onEntry = nullptr;

        const auto& got = log_.entries();
        // Fatal on purpose: the loop below indexes the expected log by the position in the actual
        // one.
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
        // The per-move totals must be back at zero, or the next move would start with this one's
        // score and counts.
        EXPECT_EQ(layer_->getEliminatedAttrbute(), EliminatedAttrbute{});
        if (c.shadows >= 0) {
            EXPECT_EQ(shadows, c.shadows);
        }
        // Only a game that goes on has a next piece ready to be dragged.
        if (!c.gameOver) {
            EXPECT_NE(layer_->getTouchedBox(), nullptr);
            EXPECT_GT(game->getWaitingJewels()->count(), 0u);
        }
        // The old board leaves the scene before the next case builds its own, and the emptied log
        // lets that case's entries start at index 0.
        layer_->removeFromParent();
        layer_ = nullptr;
        log_.clear();
    }
}

// The operation combo counts moves that chained, not the merges inside them: two merges and three
// merges both leave it at 1.
TEST_F(JewelLayerMergeTest, ChainCountsOneOperationComboAndRaisesTheHighestValue) {
    struct Case {
        std::vector<Cell> board;
        // The value of the last jewel produced, one above the last group merged.
        JewelsValue highest;
        const char* finalBoard;
    };
    // In the first board the dropped 2 makes a 3 with its two neighbours, and that 3 joins the two
    // 3s above it to make a 4. The second board adds two 4s below, which carry the chain on to a
    // 5.
    const Case cases[] = {
        {{{1, 2, JewelsValue2}, {3, 2, JewelsValue2}, {2, 3, JewelsValue3}, {2, 4, JewelsValue3}},
         JewelsValue4,
         "2_2=4"},
        // Three merges in a row are still one chained move.
        {{{1, 2, JewelsValue2},
          {3, 2, JewelsValue2},
          {2, 3, JewelsValue3},
          {2, 4, JewelsValue3},
          {2, 1, JewelsValue4},
          {2, 0, JewelsValue4}},
         JewelsValue5,
         "2_2=5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.finalBoard);
        GameData* game = makeGame(c.board, {JewelsValue2});
        ASSERT_NE(makeLayer(game), nullptr);
        dropAt(pieceCentreFor(2, 2, 1));
        advance(3.0);
        EXPECT_EQ(game->getOperationComboCount(), 1);
        EXPECT_EQ(game->getEnableMaxValueType(), c.highest);
        EXPECT_EQ(sortedBoard(), c.finalBoard);
        layer_->removeFromParent();
    }
}

// Both first-game flags, the user's and the game's, are cleared by the explosion itself and not by
// the drop that leads to it.
TEST_F(JewelLayerMergeTest, TheFirstExplosionEndsTheFirstGame) {
    GameData* game = makeGame({{0, 3, JewelsValueMax}, {0, 1, JewelsValueMax}}, {JewelsValueMax});
    ASSERT_NE(makeLayer(game), nullptr);
    // Set after the layer exists and before the drop, so the move is what clears them.
    user()->setIsFirstPalyGame(true);
    game->setIsFirstPlay(true);
    dropAt(pieceCentreFor(0, 2, 1));
    // The explosion reports at about 0.426 s, so the checks at 0.4 s and 0.5 s lie on either side
    // of it.
    advance(0.4);
    EXPECT_TRUE(user()->getIsFirstPalyGame()); // not before the blast
    EXPECT_TRUE(game->getIsFirstPlay());
    advance(0.1);
    ASSERT_EQ(log_.count("DidEliminateJewels"), 1);
    EXPECT_FALSE(user()->getIsFirstPalyGame());
    EXPECT_FALSE(game->getIsFirstPlay());
}

// A save may come at any frame (the app going to the background): what it stores and reloads is
// the game as it was before the drop, or as it is once the move has settled, never a game in
// between.
TEST_F(JewelLayerMergeTest, ASaveAtAnyFrameOfAMoveHoldsTheGameBeforeOrAfterIt) {
    // The table's 6 -> 7 chain that ends in an explosion, beside a group of 1s left unmerged.
    const auto chain = std::find_if(cases().begin(), cases().end(), [](const Case& c) {
        // Matches the full name, so rewording it in the table makes the assertion below fail
        // instead of picking another case.
        return std::string(c.name) == "a chain ending in an explosion leaves a group on the board unmerged";
    });
    ASSERT_NE(chain, cases().end());
    GameData* game = makeGame(chain->board, chain->piece);
    ASSERT_NE(makeLayer(game), nullptr);
    // Puts the state into one comparable line: board, waiting piece, highest value and combo
    // count. A save counts as a half-finished game if any of these differs from both end states.
    auto describe = [](GameData* g) {
        std::vector<std::string> board;
        for (const auto& e : g->getJewels()->entries())
            board.push_back(e.key.strKey() + "=" +
                            std::to_string(engine::objectCast<JewelData>(e.object.get())->getValue()));
        std::sort(board.begin(), board.end());
        std::string out;
        for (const std::string& b : board)
            out += b + " ";
        out += "| piece";
        for (const auto& e : g->getWaitingJewels()->entries())
            out += " " + e.key.strKey() + "=" +
                   std::to_string(engine::objectCast<JewelData>(e.object.get())->getValue());
        return out + engine::formatString(" | highest %d combos %d", g->getEnableMaxValueType(),
                                          g->getOperationComboCount());
    };
    // Through the coder and the JSON text, as the save and the next start do.
    auto saveAndReload = [&] {
        // The lambda runs some three thousand times, so each pass releases its temporary objects
        // here. The result is a plain string and outlives the pool.
        engine::AutoreleasePool pool;
        engine::EngineDictionary* tagged = orvantis::OVCoder::getObjectDictionary(game);
        engine::EngineString* text = orvantis::OVJSON::create()->stringWithObject(tagged);
        auto* parsed = engine::objectCast<engine::EngineDictionary>(
            orvantis::OVJSON::create()->objectWithString(text ? text->getCString() : ""));
        auto* fields = parsed ? parsed->objectForKeyAs<engine::EngineDictionary>("CodingValue") : nullptr;
        // This text equals neither the state before nor the one after, so an unreadable save fails
        // the test at its frame.
        if (!fields) return std::string("unreadable");
        GameData* reloaded = GameData::create();
        reloaded->initWithCoder(orvantis::OVCoder::getDecodeObject(fields));
        return describe(reloaded);
    };
    // Taken before the drop. The round trip is then checked on the resting game, so that a later
    // difference comes from the move and not from the coder or the JSON.
    const std::string before = describe(game);
    EXPECT_EQ(saveAndReload(), before);
    dropAt(pieceCentreFor(chain->dropX, chain->dropY, 1));
    // The first save is made right at the release, before any time passes, so entry i in the list
    // belongs to i milliseconds after it.
    std::vector<std::string> saves{saveAndReload()};
    // 3000 steps of 1 ms cover 3 s, past this chain's unlock at 2.682 s.
    for (int frame = 0; frame < 3000; ++frame) {
        advance(0.001);
        saves.push_back(saveAndReload());
    }
    ASSERT_FALSE(layer_->getIsLock());
    const std::string after = describe(game);
    // If the move changed nothing, the either-or check below would hold trivially.
    ASSERT_NE(after, before);
    // A drop alone must not reach the save, and the finished move must. These two pin the ends;
    // the loop then rules out mixtures in between.
    EXPECT_EQ(saves.front(), before);
    EXPECT_EQ(saves.back(), after);
    for (std::size_t i = 0; i < saves.size(); ++i)
        ASSERT_TRUE(saves[i] == before || saves[i] == after)
            << "frame " << i << ": " << saves[i] << "\nbefore: " << before << "\nafter:  " << after;
}

// The magic jewel's blast, which no move starts: the cell and its four neighbours go after 1 s,
// the counter and the second slot are reset 0.5 s later, then the board unlocks and reports.
TEST_F(JewelLayerMergeTest, MagicJewelBlastClearsItsCellAndTheFourNeighbours) {
    // The four neighbours share an edge with the magic jewel. The 5 at (3, 3) touches it only
    // diagonally and the 6 at (0, 0) lies far off, so both must survive.
    GameData* game = makeGame({{2, 2, JewelsValueMagic},
                               {2, 3, JewelsValue1},
                               {2, 1, JewelsValue2},
                               {1, 2, JewelsValue3},
                               {3, 2, JewelsValue4},
                               {3, 3, JewelsValue5},
                               {0, 0, JewelsValue6}},
                              {JewelsValue2});
    ASSERT_NE(makeLayer(game), nullptr);
    // Any value but zero would do; it makes the later reset visible.
    game->setMagicJewelComboCount(3);
    // Locked by hand because no drop has done it here. Clearing the log afterwards leaves only the
    // blast's own reports for the exact comparison below.
    layer_->jewelLayerIsLock();
    log_.clear();
    const double t0 = now_;
    layer_->eliminateMagicJewels(game->getJewel(2, 2));
    // Searches anew on each call, so the same helper shows that the effect is there at the start
    // and gone at the end.
    auto blast = [this]() -> engine::Armature* {
        for (engine::Node* n : layer_->getBoardNode()->getChildren())
            if (auto* a = engine::objectCast<engine::Armature>(n); a && a->getArmatureName() == "MagicJewel")
                return a;
        return nullptr;
    };
    ASSERT_NE(blast(), nullptr);
    EXPECT_EQ(blast()->getAnimation()->getCurrentMovementID(), "MagicJewel_Bomb");
    EXPECT_EQ(blast()->getLocalZOrder(), 4);
    EXPECT_EQ(blast()->getPosition(), layer_->positionWithPos(2, 2));
    // Just short of the 1 s mark: all seven jewels must still be in the record. The next step
    // reaches 1.14 s, when the five are gone but the board is still locked.
    advance(0.99);
    EXPECT_EQ(game->getJewels()->count(), 7u);
    advance(0.15);
    EXPECT_EQ(sortedBoard(), "0_0=6 3_3=5");
    EXPECT_TRUE(spritesMatchRecord());
    EXPECT_TRUE(layer_->getIsLock());
    // Now at 1.64 s, past the reset and unlock due at 1.5 s.
    advance(0.5);
    // The whole list is compared, so an ordinary DidEliminateJewels report would fail here too.
    ASSERT_EQ(log_.texts(), (std::vector<std::string>{"DidUnlock", "DidEliminateMagicJewels"}));
    EXPECT_NEAR(log_.entries()[0].time - t0, 1.5, 0.01);
    EXPECT_FALSE(layer_->getIsLock());
    EXPECT_EQ(game->getMagicJewelComboCount(), 0);
    EXPECT_FALSE(layer_->getRightArea()->isVisible());
    EXPECT_EQ(blast(), nullptr);
    // Unlike an explosion of 7s, this blast scores nothing for the jewels it clears.
    EXPECT_EQ(game->getScore(), 0);
}

// Calls the effect methods directly, without a merge, and judges them by the nodes they add or
// remove.
TEST_F(JewelLayerMergeTest, SmallForwardersOfTheMergeEffects) {
    GameData* game = makeGame({{1, 1, JewelsValue3}}, {JewelsValue2});
    ASSERT_NE(makeLayer(game), nullptr);
    auto* sprite = layer_->getJewelsSprite()->objectForKeyAs<JewelSprite>("1_1");
    ASSERT_NE(sprite, nullptr);
    // Looks at the jewel sprite's own children, since these effects hang on the jewel and not on
    // the board node.
    auto childrenNamed = [sprite](const char* frame) {
        int n = 0;
        for (engine::Node* c : sprite->getChildren())
            if (auto* s = engine::objectCast<engine::Sprite>(c);
                s && s->getSpriteFrame() && s->getSpriteFrame()->getName() == frame)
                ++n;
        return n;
    };
    layer_->showEliminateShadow(sprite);
    EXPECT_EQ(childrenNamed("GameLayer/jewelShadow.png"), 1);
    sprite->setMoveDirection(MoveDirectionUp);
    // The particle call adds its shadow at once but the direction light only after this delay:
    // none at 0.05 s, one at 0.11 s.
    sprite->setDelayTimes(0.1f);
    layer_->showEliminateParticle(sprite);
    EXPECT_EQ(childrenNamed("GameLayer/jewelShadow.png"), 2);
    advance(0.05);
    EXPECT_EQ(childrenNamed("GameLayer/directionLight.png"), 0);
    advance(0.06);
    EXPECT_EQ(childrenNamed("GameLayer/directionLight.png"), 1);

    engine::Armature* effect = engine::Armature::create("Jewel maker");
    layer_->getBoardNode()->addChild(effect, 4);
    layer_->stopMergeParticle(effect);
    EXPECT_EQ(effect->getParent(), nullptr);
    // Nothing to forward to.
    layer_->showEliminateShadow(nullptr);
    // No expectation follows; these calls pass simply by returning, also for a node that is not
    // null.
    layer_->showEliminateParticle(layer_->getBoardNode());
    layer_->stopMergeParticle(nullptr);
}

// A host may drop the board from inside the move's report; the board finishes its step and goes.
TEST_F(JewelLayerMergeTest, HostReleasesTheBoardInsideTheReport) {
    // The test keeps its own reference because it reads the game after the board that used it is
    // gone.
    engine::Ref<GameData> game(makeGame({{1, 2, JewelsValue3}, {2, 1, JewelsValue3}}, {JewelsValue3}));
    ASSERT_NE(makeLayer(game), nullptr);
    bool removed = false;
    log_.onEntry = [&](const std::string& text) {
        // Acts on the first result only. Later reports, and a second result if there were one,
        // must not touch layer_, which is null by then.
        if (text.rfind("DidEliminateJewels", 0) != 0 || removed) return;
        removed = true;
        // The delegate goes first, so nothing the board still does on its way out reaches the log.
        layer_->setDelegate(nullptr);
        layer_->removeFromParent(); // the scene held the only reference
        layer_ = nullptr;
    };
    dropAt(pieceCentreFor(1, 1, 1));
    // Runs well past 1.006 s, when this merge would have unlocked, so that steps still pending on
    // the removed board would get their turn.
    advance(2.0);
    EXPECT_TRUE(removed);
    EXPECT_EQ(log_.count("DidActionDone"), 0); // the delegate was cleared with the board
    ASSERT_NE(game->getJewel(1, 1), nullptr);
    // The merge was completed in the record although the board went away during its report: three
    // 3s left a 4.
    EXPECT_EQ(game->getJewel(1, 1)->getValue(), JewelsValue4);
    // Nothing may keep the removed board in the scene.
    EXPECT_EQ(driver_.findFirst<JewelLayer>(), nullptr);
}

namespace {

// The board with the merge sounds in place and the recording audio back end.
class JewelLayerMergeSoundTest : public JewelLayerMergeTest {
  protected:
    // Needs the base fixture's directory, so the base set-up runs first.
    void SetUp() override {
        JewelLayerMergeTest::SetUp();
        std::filesystem::create_directories(dir_ / "assets/Sound");
        // Values 1 to 7 play the sound numbered one higher, hence 2 to 8. The content is a dummy,
        // as the back end records calls and the test reads only their paths.
        for (int n = 2; n <= 8; ++n)
            std::ofstream(dir_ / engine::formatString("assets/Sound/merge%d.wav", n)) << "sound";
        engine::FileUtils::getInstance()->setAssetsRoot(dir_ / "assets");
        // An engine left from earlier is dropped before the recording back end is installed.
        engine::AudioEngine::destroyInstance();
        engine::AudioEngine::installBackend(&backend_);
    }
    // Undoes the set-up in reverse. The engine must go while backend_ still exists, since it was
    // given a pointer to this fixture's member.
    void TearDown() override {
        engine::AudioEngine::destroyInstance();
        engine::FileUtils::getInstance()->setAssetsRoot("");
        JewelLayerMergeTest::TearDown();
    }
    engine::RecordingAudioBackend backend_;
};

} // namespace

// The merge effect and its sound come w after the merge check: 0.34 x K / tile for values below
// 7, 0.4 x K / tile for 7s; the sound is merge(v + 1), at least 2, and 8 for the 7s.
TEST_F(JewelLayerMergeSoundTest, MergeSoundNumberAndTime) {
    struct Case {
        JewelsValue value;
        const char* sound;
        double delay; // after the release: the check at 0.05 s, then w
    };
    // About 0.676, which puts the sound at 0.05 + 0.230 = 0.280 s for values below 7 and at 0.05 +
    // 0.270 = 0.320 s for the 7s.
    const double ratio = 84.0 / 124.3;
    const Case cases[] = {
        {JewelsValue1, "Sound/merge2.wav", 0.05 + 0.34 * ratio},
        {JewelsValue3, "Sound/merge4.wav", 0.05 + 0.34 * ratio},
        {JewelsValue6, "Sound/merge7.wav", 0.05 + 0.34 * ratio},
        {JewelsValueMax, "Sound/merge8.wav", 0.05 + 0.4 * ratio},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sound);
        GameData* game = makeGame({{1, 2, c.value}, {2, 1, c.value}}, {c.value});
        ASSERT_NE(makeLayer(game), nullptr);
        const double t0 = dropAt(pieceCentreFor(1, 1, 1));
        // Discards sounds made by the touch and the drop; the merge sound is not due for another
        // quarter of a second.
        backend_.clear();
        // Stays at -1 if no merge sound comes. The loop then ends after 1 s, and both expectations
        // fail instead of the test hanging.
        double heard = -1;
        std::string file;
        while (heard < 0 && now_ - t0 < 1.0) {
            // Steps of 1 ms keep the measured time within the 0.002 s allowed below.
            advance(0.001);
            for (const auto& call : backend_.calls())
                if (call.name == "playEffect" && call.path.find("/Sound/merge") != std::string::npos) {
                    heard = now_ - t0;
                    // Cuts off the assets root, which differs between runs, and keeps the part
                    // that the table names.
                    file = call.path.substr(call.path.find("Sound/"));
                }
        }
        EXPECT_EQ(file, c.sound);
        EXPECT_NEAR(heard, c.delay, 0.002);
        // Lets the move finish before the board is removed; the explosion of the 7s needs about
        // 2.03 s from the release.
        advance(2.0);
        layer_->removeFromParent();
    }
}
