/*
 * Checks the rules GameData keeps for one game on a board of 5 by 5 cells: storing jewels, prices
 * and rewards, counters, undo and the magic jewel. Jewels live in dictionaries under "x_y" keys,
 * and the tests compare those keys, the stored pointers or the computed numbers. Undo needs a
 * fixed order of calls: a snapshot before the move, the new piece set aside before the board is
 * restored, and that piece brought back afterwards. Because a new game draws a random piece, tests
 * that need a known one clear it first. Tests that create objects open an AutoreleasePool before
 * anything else.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "kit/foundation/OVResolutionHelper.h"
#include "model/GameData.h"

using engine::AutoreleasePool;
using engine::EngineDictionary;

namespace {
std::string keysOf(const EngineDictionary* d) {
    // The text shows order as well as content, which lets a test see that a replaced jewel moved
    // to the end.
    std::string out;
    for (const auto& k : d->keys())
        out += k.strKey() + " ";
    return out;
}

// Fills the board with `count` jewels of value 1, row by row from (0, 0).
void fillBoard(GameData* game, int count) {
    // The remainder is the column and the quotient the row: i = 6 lands on (1, 1). The count must
    // not exceed 25, since i = 25 would give row 5, which is off the board.
    for (int i = 0; i < count; ++i)
        game->addJewel(JewelData::create(JewelsValue1, i % 5, i / 5));
}
} // namespace

TEST(GameData, NewRecord) {
    AutoreleasePool pool;
    // The first piece is random, so many rounds are run to meet both single jewels and pairs.
    for (int round = 0; round < 50; ++round) {
        GameData* game = GameData::create();
        EXPECT_EQ(game->getScore(), 0);
        EXPECT_EQ(game->getEnableMaxValueType(), JewelsValue2);
        EXPECT_EQ(game->getJewels()->count(), 0u);
        EXPECT_TRUE(game->getIsNewGame());
        EXPECT_FALSE(game->getIsGameOver());
        EXPECT_EQ(game->getIconValue(), 1);
        EXPECT_EQ(game->getHRDatas()->getUserName()->getString(), "Player");
        // One jewel of 1 or 2, or the pair 1 and 2.
        EngineDictionary* piece = game->getWaitingJewels();
        // An ASSERT, because the branches below dereference the jewels they look up.
        ASSERT_TRUE(piece->count() == 1 || piece->count() == 2);
        if (piece->count() == 1) {
            const int v = piece->objectForKeyAs<JewelData>("0_0")->getValue();
            EXPECT_TRUE(v == 1 || v == 2) << v;
        } else {
            EXPECT_EQ(keysOf(piece), "0_0 1_0 ");
            // The sum leaves the order open: the pair may be 1 then 2, or 2 then 1.
            EXPECT_EQ(piece->objectForKeyAs<JewelData>("0_0")->getValue() +
                          piece->objectForKeyAs<JewelData>("1_0")->getValue(),
                      3);
        }
        EXPECT_EQ(game->checkRotation(), piece->count() == 2);
    }
}

TEST(GameData, BoardStoresAndRemovesJewels) {
    AutoreleasePool pool;
    GameData* game = GameData::create();
    JewelData* a = JewelData::create(JewelsValue3, 2, 4);
    game->addJewel(a);
    game->addJewel(nullptr);
    // The board hands back the very object that was added, not a copy, so a later change to the
    // jewel is seen through both pointers.
    EXPECT_EQ(game->getJewel(2, 4), a);
    EXPECT_EQ(game->getJewelForKey("2_4"), a);
    EXPECT_EQ(game->getJewelForKey(nullptr), nullptr);
    // The key has x before y, so (2, 4) and (4, 2) are different cells.
    EXPECT_EQ(game->getJewel(4, 2), nullptr);
    EXPECT_EQ(game->getJewel(7, 7), nullptr);

    // A new jewel on the same cell replaces the old one and moves to the end of the order.
    game->produceNextLevelJewel(JewelsValue1, 0, 0);
    // The key 2_4 was on the board before 0_0. Had the new jewel kept the old slot, the order
    // would read "2_4 0_0".
    game->produceNextLevelJewel(JewelsValue4, 2, 4);
    EXPECT_EQ(keysOf(game->getJewels()), "0_0 2_4 ");
    EXPECT_EQ(game->getJewel(2, 4)->getValue(), JewelsValue4);
    EXPECT_EQ(game->getEnableMaxValueType(), JewelsValue2); // producing does not raise it

    game->removeJewel(game->getJewel(2, 4));
    game->removeJewelForKey(nullptr);
    game->removeJewel(nullptr);
    EXPECT_EQ(keysOf(game->getJewels()), "0_0 ");
    game->removeJewelForKey("0_0");
    EXPECT_EQ(game->getJewels()->count(), 0u);

    // Without a board every operation is a no-op.
    game->setJewels(nullptr);
    game->addJewel(a);
    game->produceNextLevelJewel(JewelsValue2, 1, 1);
    game->removeAllJewels();
    EXPECT_EQ(game->getJewel(2, 4), nullptr);
    EXPECT_FALSE(game->checkGameOver());
    EXPECT_FALSE(game->checkJumpAction());
    EXPECT_FALSE(game->checkLastBonus());
    // The one check here that answers true without a board, so a missing board does not rule out
    // pairs.
    EXPECT_TRUE(game->isAllowDoubles());
}

TEST(GameData, FullAndNearFullBoards) {
    AutoreleasePool pool;
    struct Case {
        // The jump is offered while one to three of the 25 cells are free, that is from 22 to 24
        // jewels. A full board turns it off and ends the game instead.
        int jewels;
        bool gameOver, jump;
    } cases[] = {
        {0, false, false}, {21, false, false}, {22, false, true}, {24, false, true}, {25, true, false}};
    for (const Case& c : cases) {
        GameData* game = GameData::create();
        fillBoard(game, c.jewels);
        EXPECT_EQ(game->checkGameOver(), c.gameOver) << c.jewels;
        EXPECT_EQ(game->checkJumpAction(), c.jump) << c.jewels;
    }
    GameData* game = GameData::create();
    fillBoard(game, 24);
    EXPECT_FALSE(game->checkLastBonus());
    // Row by row, 24 jewels leave just (4, 4) free. Filling it with a jewel of the highest value
    // makes the last bonus and the end of the game true together, so a caller that treats them
    // differently has to pick which to ask first.
    game->produceNextLevelJewel(JewelsValueMax, 4, 4);
    EXPECT_TRUE(game->checkLastBonus());
    EXPECT_TRUE(game->checkGameOver());
}

TEST(GameData, DoublesNeedTwoAdjacentFreeCells) {
    AutoreleasePool pool;
    // Free cells on one colour of a checkerboard touch no other free cell.
    auto checkerboard = [](GameData* game) {
        // Takes the 12 cells whose coordinates add up to an odd number, which already passes the
        // limit of 10 jewels below which the cells are not looked at.
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 5; ++y)
                if ((x + y) % 2 == 1) game->addJewel(JewelData::create(JewelsValue2, x, y));
    };
    GameData* game = GameData::create();
    fillBoard(game, 10);
    EXPECT_TRUE(game->isAllowDoubles()); // up to 10 jewels: no look at the cells

    GameData* blocked = GameData::create();
    checkerboard(blocked);
    blocked->addJewel(JewelData::create(JewelsValue2, 0, 0)); // 13 jewels, 12 lone free cells
    EXPECT_FALSE(blocked->isAllowDoubles());
    blocked->removeJewelForKey("1_0"); // (1, 0) is now free beside the free (2, 0)
    EXPECT_TRUE(blocked->isAllowDoubles());

    // Two free cells at the edge of the board count, but never across it.
    GameData* edge = GameData::create();
    fillBoard(edge, 25);
    // In row-by-row order (4, 0) is index 4 and (0, 1) is index 5. Neighbours therefore have to be
    // judged by coordinates, not by consecutive indices.
    edge->removeJewelForKey("4_0");
    edge->removeJewelForKey("0_1"); // next to each other only in row-by-row order
    EXPECT_FALSE(edge->isAllowDoubles());
    // (4, 1) lies directly below or above (4, 0) in the same column, so a vertical pair of free
    // cells is enough.
    edge->removeJewelForKey("4_1");
    EXPECT_TRUE(edge->isAllowDoubles());
}

TEST(GameData, PropPricesAndUses) {
    AutoreleasePool pool;
    struct Case {
        // The price is 100 doubled once per use: 3 uses give 100 * 8 = 800, and 24 give
        // 1677721600. The next doubling, 3355443200, no longer fits an int, so from 25 uses on the
        // price stays at INT_MAX. The 4000 row covers a count far beyond the width of any integer
        // shift.
        int uses, price;
    } cases[] = {{0, 100},         {1, 200},      {3, 800},       {10, 102400},
                 {24, 1677721600}, {25, INT_MAX}, {4000, INT_MAX}};
    for (const Case& c : cases) {
        GameData* game = GameData::create();
        // A new game starts with no uses, so adding sets each count to exactly c.uses. The three
        // props follow the same price curve, each from its own count.
        game->addUsedRecycleCount(c.uses);
        game->addUserdHammersCount(c.uses);
        game->addUsedRevokeCount(c.uses);
        EXPECT_EQ(game->getRecyclePrice(), c.price) << c.uses;
        EXPECT_EQ(game->getHammersPrice(), c.price) << c.uses;
        EXPECT_EQ(game->getRevokePrice(), c.price) << c.uses;
    }
    GameData* game = GameData::create();
    game->addUsedRecycleCount(2);
    // 2 - 5 would be -3; the count stops at 0, which keeps the exponent of the price from going
    // negative.
    game->addUsedRecycleCount(-5);
    EXPECT_EQ(game->getUsedRecycleCount(), 0);
    game->addUserdHammersCount(INT_MAX);
    // A second INT_MAX would overflow the sum, so the count stays at the limit instead of wrapping
    // to a negative number.
    game->addUserdHammersCount(INT_MAX);
    EXPECT_EQ(game->getUsedHammersCount(), INT_MAX);
    EXPECT_EQ(game->getHammersPrice(), INT_MAX);
    game->addUsedRevokeCount(-1);
    EXPECT_EQ(game->getUsedRevokeCount(), 0);
}

TEST(GameData, PlacementsPerLevel) {
    struct Case {
        // Outside levels 1 to 7 the expected values follow 20 * level * (level + 1): level 8 gives
        // 1440, level 20 gives 8400, and level -3 gives 20 * -3 * -2 = 120. Level 7 has a value of
        // its own, 735 instead of 1120. At level 20000 the product is 8000400000, so the result is
        // held at the largest int.
        int level, placements;
    } cases[] = {{1, 100},  {2, 220},  {3, 240},   {4, 280}, {5, 360}, {6, 540},  {7, 735},
                 {8, 1440}, {9, 1800}, {20, 8400}, {0, 0},   {-1, 0},  {-3, 120}, {20000, 2147483647}};
    for (const Case& c : cases)
        EXPECT_EQ(GameData::getPlacedStand(c.level), c.placements) << c.level;
}

TEST(GameData, LevelUpRewards) {
    struct Case {
        // The reward is 60 + 20 * level, up to 600, which level 27 reaches exactly. For UINT_MAX,
        // 32-bit unsigned arithmetic would wrap the formula round to 40, so the limit cannot
        // simply be applied to a result computed that way.
        unsigned level;
        int gold;
    } cases[] = {{0, 60}, {1, 80}, {10, 260}, {26, 580}, {27, 600}, {500, 600}, {UINT_MAX, 600}};
    for (const Case& c : cases)
        EXPECT_EQ(GameData::getLevelUpRewards(c.level), c.gold) << c.level;
}

TEST(GameData, RewardGoldInSinglePrecision) {
    AutoreleasePool pool;
    // ceil(0.4x + (0.0001x)^2 + 20) with x = score / 10, at most 150. Where the square
    // term is below a float step of the sum it vanishes (100 pays 24, not 25).
    struct Case {
        // At 3249 the sum is 129.96 + 0.001 + 20, which rounds up to 150 by itself. At 3250 it is
        // just over 150 and would round up to 151, so there the cap decides. At 1000 the small
        // square term does count: 60.0001 pays 61, not 60.
        int score, gold;
    } cases[] = {{0, 20},     {10, 21},    {50, 22},    {100, 24},     {110, 25},     {1000, 61},
                 {3000, 141}, {3249, 150}, {3250, 150}, {100000, 150}, {INT_MAX, 150}};
    for (const Case& c : cases) {
        GameData* game = GameData::create();
        game->setScore(c.score);
        EXPECT_EQ(game->getRewardGoldNum(), c.gold) << c.score;
    }
}

TEST(GameData, ComboAndExplosionRewards) {
    AutoreleasePool pool;
    struct Case {
        // Combos pay 1 gold each and explosions 4 each. The caps are 50 and 100 gold, reached at
        // 50 combos and at 25 explosions.
        int combos, combosGold, explosions, explosionsGold;
    } cases[] = {{0, 0, 0, 0}, {49, 49, 24, 96}, {50, 50, 25, 100}, {51, 50, 26, 100}};
    for (const Case& c : cases) {
        GameData* game = GameData::create();
        game->setComboNum(c.combos);
        game->setExplosionNum(c.explosions);
        EXPECT_EQ(game->getComboRewards(), c.combosGold);
        EXPECT_EQ(game->getExplosionRewards(), c.explosionsGold);
    }
}

TEST(GameData, ScoreValuesAndCounters) {
    AutoreleasePool pool;
    // The score is the jewel value times the number of jewels: 3 * 4 = 12.
    EXPECT_EQ(GameData::getScoreForJewels(JewelsValue3, 4), 12);
    EXPECT_EQ(GameData::getScoreForJewels(JewelsValue1, 0), 0);

    GameData* game = GameData::create();
    game->addScore(40);
    // 40 is already there, so this sum would overflow an int; the score stops at INT_MAX.
    game->addScore(INT_MAX);
    EXPECT_EQ(game->getScore(), INT_MAX);

    game->setEnableMaxValueType(JewelsValue5);
    // The setter only ever raises the highest value, so a lower one is ignored and the 5 stays.
    game->setEnableMaxValueType(JewelsValue4);
    EXPECT_EQ(game->getEnableMaxValueType(), JewelsValue5);

    game->addPlacedCount(3);
    game->addLevelUpCount(1);
    game->addMergedCount(5);
    game->addComboCount(2);
    game->addExplosionCount(1);
    game->addOperationCombeCount(1);
    game->addMagicJewelPlacedCount(2);
    // Added to the 3 from before, UINT_MAX would wrap round to 2 in 32-bit unsigned arithmetic.
    // The counter has to saturate at INT_MAX instead.
    game->addPlacedCount(UINT_MAX);
    EXPECT_EQ(game->getPlacedCount(), INT_MAX);
    EXPECT_EQ(game->getLevelUpCount(), 1);
    EXPECT_EQ(game->getMergedNum(), 5);
    EXPECT_EQ(game->getComboNum(), 2);
    EXPECT_EQ(game->getExplosionNum(), 1);
    EXPECT_EQ(game->getOperationComboCount(), 1);
    EXPECT_EQ(game->getMagicJewelPlacedCount(), 2);
}

TEST(GameData, HistoryDuplicateTestAndIcons) {
    AutoreleasePool pool;
    GameData* a = GameData::create();
    GameData* b = GameData::create();
    a->setScore(300);
    b->setScore(300);
    a->setMergedNum(4);
    b->setMergedNum(4);
    b->setPlacedCount(99); // not part of the test
    EXPECT_TRUE(a->isEqualToGameData(b));
    b->setExplosionNum(1);
    EXPECT_FALSE(a->isEqualToGameData(b));
    // Put back so that the combo count is the only difference in the next comparison.
    b->setExplosionNum(0);
    b->setComboNum(1);
    EXPECT_FALSE(a->isEqualToGameData(b));
    EXPECT_FALSE(a->isEqualToGameData(nullptr));

    a->setIconData(IconData::create(8));
    // A null icon is ignored and the 8 stays in place.
    a->setIconData(nullptr);
    EXPECT_EQ(a->getIconValue(), 8);
    // The icon needs the record set with setHRDatas: without it, setting icon 3 has no effect and
    // the value reads 0.
    a->setHRDatas(nullptr);
    a->setIconData(IconData::create(3));
    EXPECT_EQ(a->getIconValue(), 0);
}

TEST(GameData, UndoRestoresBoardAndPiece) {
    AutoreleasePool pool;
    GameData* game = GameData::create();
    JewelData* a = JewelData::create(JewelsValue2, 0, 0);
    JewelData* b = JewelData::create(JewelsValue2, 1, 0);
    game->addJewel(a);
    game->addJewel(b);
    // Drops the random first piece so that the piece to be restored is a known object.
    game->removeAllWaitingJewels();
    JewelData* waiting = JewelData::create(JewelsValue2, 0, 0);
    game->getWaitingJewels()->setObject(waiting, "0_0");
    EXPECT_FALSE(game->checkRevokeIsEnable());

    // The move: snapshot, place the 2 at (2, 0), the three 2s merge into a 3, next piece.
    game->saveLastJewelsData();
    EXPECT_TRUE(game->checkRevokeIsEnable());
    JewelData* placed = JewelData::create(JewelsValue2, 2, 0);
    game->addJewel(placed);
    // The merge is played out by hand, because adding a jewel does not merge anything by itself.
    game->removeJewel(a);
    game->removeJewel(b);
    game->removeJewel(placed);
    game->produceNextLevelJewel(JewelsValue3, 2, 0);
    // Empties the waiting dictionary that was current at the snapshot. The undo still finds the
    // old piece, so the snapshot must keep its own list of jewels and not just a pointer to this
    // dictionary.
    game->removeAllWaitingJewels();
    JewelData* next = JewelData::create(JewelsValue1, 0, 0);
    game->getWaitingJewels()->setObject(next, "0_0");

    // The undo: set the new piece aside, restore board and piece.
    game->saveCurWaitingJewelsOfRevoke();
    game->revokeJewelsData();
    EXPECT_EQ(keysOf(game->getJewels()), "0_0 1_0 ");
    EXPECT_EQ(game->getJewel(0, 0), a); // the same objects come back
    EXPECT_EQ(game->getJewel(1, 0), b);
    EXPECT_EQ(game->getWaitingJewels()->objectForKey("0_0"), waiting);
    // Restoring uses up the snapshot, so just one move can be taken back until the next
    // saveLastJewelsData.
    EXPECT_FALSE(game->checkRevokeIsEnable());
    EXPECT_EQ(game->getLastJewels()->count(), 0u);

    // After the restored piece is placed again, the set-aside piece returns.
    game->setUsingRevokeTools(true);
    // Stands for placing the restored piece, which leaves the waiting dictionary empty for the one
    // set aside.
    game->removeAllWaitingJewels();
    game->showCurWaitingJewelsOfRevoke();
    EXPECT_EQ(game->getWaitingJewels()->objectForKey("0_0"), next);
    EXPECT_EQ(game->getTempWaitingJewels()->count(), 0u);
}

// The piece an undo set aside comes back as it was, unless it is a pair and no two neighbouring
// cells are free any more: then a new piece is drawn, as a draw would have done.
TEST(GameData, ASetAsidePairComesBackOnlyWhereAPairFits) {
    AutoreleasePool pool;
    // The same steps run on an empty board and on a crowded one, so the free cells are the only
    // difference that can change the outcome.
    for (const bool crowded : {false, true}) {
        SCOPED_TRACE(crowded ? "no two neighbouring cells free" : "room for a pair");
        GameData* game = GameData::create();
        game->removeAllJewels();
        if (crowded) {
            for (int x = 0; x < 5; ++x)
                for (int y = 0; y < 5; ++y)
                    if ((x + y) % 2 == 1) game->addJewel(JewelData::create(JewelsValue6, x, y));
            // Makes 13 jewels. The 12 cells left free have coordinates with an even sum, and all
            // their neighbours are taken.
            game->addJewel(JewelData::create(JewelsValue6, 2, 2));
            ASSERT_FALSE(game->isAllowDoubles());
        }
        game->removeAllWaitingJewels();
        JewelData* first = JewelData::create(JewelsValue1, 0, 0);
        game->getWaitingJewels()->setObject(first, "0_0");
        game->getWaitingJewels()->setObject(JewelData::create(JewelsValue2, 1, 0), "1_0");
        game->saveCurWaitingJewelsOfRevoke();
        // Cleared so that whatever waits after the next call was put there by that call.
        game->removeAllWaitingJewels();
        game->showCurWaitingJewelsOfRevoke();
        // On the crowded board the piece is drawn at random, so its size can be checked but not
        // its value. The draw gives a single jewel there because isAllowDoubles is false.
        EXPECT_EQ(game->getWaitingJewels()->count(), crowded ? 1u : 2u);
        if (!crowded) {
            EXPECT_EQ(game->getWaitingJewels()->objectForKey("0_0"), first);
        }
        // The set-aside piece is cleared in both cases, even when it was not used, so it cannot
        // come back at a later call.
        EXPECT_EQ(game->getTempWaitingJewels()->count(), 0u);
    }
}

TEST(GameData, UndoKeysJewelsByTheirCurrentCell) {
    AutoreleasePool pool;
    GameData* game = GameData::create();
    JewelData* a = JewelData::create(JewelsValue4, 1, 1);
    game->addJewel(a);
    game->saveLastJewelsData();
    // Changing the position does not move the jewel's entry on the board, which is still under
    // 1_1. The snapshot holds the jewel object itself, so the undo builds the key from the new
    // position and files it under 3_1.
    a->setPosX(3); // moved after the snapshot
    game->revokeJewelsData();
    EXPECT_EQ(keysOf(game->getJewels()), "3_1 ");

    game->saveLastJewelsData();
    game->removeAllLastJewelsData();
    // Callers need this check before an undo: with an emptied snapshot, revokeJewelsData still
    // runs and clears the board.
    EXPECT_FALSE(game->checkRevokeIsEnable());
    game->revokeJewelsData(); // nothing saved: empties the board
    EXPECT_EQ(game->getJewels()->count(), 0u);

    // Missing dictionaries make the undo operations do nothing.
    game->setLastJewels(nullptr);
    game->setLastWaitingJewels(nullptr);
    game->setTempWaitingJewels(nullptr);
    // Puts one jewel on the board to tell the two cases apart: an empty snapshot dictionary wipes
    // the board, while a missing one leaves it as it is.
    game->addJewel(a);
    game->revokeJewelsData();
    game->saveCurWaitingJewelsOfRevoke();
    game->showCurWaitingJewelsOfRevoke();
    game->removeAllLastJewelsData();
    EXPECT_FALSE(game->checkRevokeIsEnable());
    EXPECT_EQ(game->getJewels()->count(), 1u);
}

TEST(GameData, MagicJewelCounter) {
    AutoreleasePool pool;
    GameData* game = GameData::create();
    // The steps build on each other in one game: 0, 1, 2, and then 2 + 5, which is held at 3. The
    // percentage is the counter's share of 3, so it cannot pass 100, and the magic jewel is
    // enabled only at the full 3.
    struct Step {
        int add, counter;
        float percentage;
        bool enabled;
    } steps[] = {
        {0, 0, 0.0f, false}, {1, 1, 100.0f / 3, false}, {1, 2, 200.0f / 3, false}, {5, 3, 100.0f, true}};
    for (const Step& s : steps) {
        game->addMagicJewelComboCount(s.add);
        EXPECT_EQ(game->getMagicJewelComboCount(), s.counter);
        EXPECT_FLOAT_EQ(game->getMagicJewelPercentage(), s.percentage);
        EXPECT_EQ(game->checkMagicJewelIsEnable(), s.enabled);
    }
    game->checkCanCrateMagicJewel();
    // A second call must not add another magic jewel while one is waiting.
    game->checkCanCrateMagicJewel();
    ASSERT_EQ(keysOf(game->getWaitingMagicJewels()), "0_0 ");
    EXPECT_EQ(game->getWaitingMagicJewels()->objectForKeyAs<JewelData>("0_0")->getValue(), JewelsValueMagic);
    // Creating the jewel does not spend the counter; resetting it is left to the caller.
    EXPECT_EQ(game->getMagicJewelComboCount(), 3);
    game->removeAllWaitingMagicJewels();
    EXPECT_EQ(game->getWaitingMagicJewels()->count(), 0u);

    GameData* low = GameData::create();
    low->setMagicJewelComboCount(2);
    low->checkCanCrateMagicJewel();
    EXPECT_EQ(low->getWaitingMagicJewels()->count(), 0u);
}

TEST(GameData, TileSizeByScreenClass) {
    AutoreleasePool pool;
    auto* helper = orvantis::OVResolutionHelper::sharedResolutionHelper();
    // The helper is shared by the whole process, so its class is remembered and put back at the
    // end. The loop uses EXPECT, which does not leave the test on a failure, so the last line is
    // still reached.
    const orvantis::OVResolutionType before = helper->getResolutionType();
    struct Case {
        orvantis::OVResolutionType type;
        float tile;
    } cases[] = {
        // 124.3 art units over the content scale 1.6, on each class the game supports.
        {0, 77.6875f}, {4, 77.6875f}, {5, 77.6875f}, {6, 77.6875f},
        {7, 77.6875f}, {8, 77.6875f}, {9, 0.0f}, // the 3:4 class has no value
    };
    for (const Case& c : cases) {
        // Has to come first, since getGameTileSize takes no argument and depends on the class set
        // here.
        helper->fitResolution(c.type);
        EXPECT_FLOAT_EQ(GameData::getGameTileSize(), c.tile) << "type " << c.type;
    }
    helper->fitResolution(before);
}

TEST(GameData, WaitingJewelsRemoval) {
    AutoreleasePool pool;
    GameData* game = GameData::create();
    game->removeAllWaitingJewels();
    JewelData* first = JewelData::create(JewelsValue1, 0, 0);
    JewelData* second = JewelData::create(JewelsValue2, 1, 0);
    // getKey gives the key for the jewel's own cell, 0_0 here and 1_0 for the second, the same two
    // keys a drawn pair has.
    game->getWaitingJewels()->setObject(first, first->getKey());
    game->getWaitingJewels()->setObject(second, second->getKey());
    EXPECT_TRUE(game->checkRotation());
    game->removeWaitingJewel(nullptr);
    game->removeWaitingJewelForKey(nullptr);
    game->removeWaitingJewel(first);
    // Rotation depends on how many jewels wait at this moment, so it ends as soon as one of the
    // pair is gone.
    EXPECT_FALSE(game->checkRotation());
    game->removeWaitingJewelForKey(second->getKey());
    EXPECT_EQ(game->getWaitingJewels()->count(), 0u);

    game->setWaitingJewels(nullptr);
    game->removeWaitingJewel(first);
    game->removeAllWaitingJewels();
    EXPECT_FALSE(game->checkRotation());
    game->setWaitingMagicJewels(nullptr);
    // A full counter would normally create the magic jewel, so the missing dictionary is the only
    // thing that prevents it. The dictionary is not made anew and stays null.
    game->setMagicJewelComboCount(3);
    game->checkCanCrateMagicJewel();
    game->removeAllWaitingMagicJewels();
    EXPECT_EQ(game->getWaitingMagicJewels(), nullptr);
}
