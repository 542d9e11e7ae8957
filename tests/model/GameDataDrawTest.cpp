// The waiting-piece draw with scripted generator values. A raw value g feeds
// one draw: the piece size is 1 + g % 2; a limit draw (random0_1 * 10 < 1)
// gives 8 for g = 0 and 7 for g = 2^30; a value draw in [1, bound) gives
// 1 + g % (bound - 1).
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "kit/foundation/OVRandomHelper.h"
#include "model/GameData.h"

using engine::AutoreleasePool;
using orvantis::OVRandomHelper;

namespace {
constexpr int kLimit8 = 0;       // random0_1 = 0: the rare limit 8
constexpr int kLimit7 = 1 << 30; // random0_1 = 0.5: the usual limit 7
constexpr int kOne = 0;          // piece size 1
constexpr int kTwo = 1;          // piece size 2

std::string pieceOf(const GameData* game) {
    std::string out;
    for (const auto& entry : game->getWaitingJewels()->entries()) {
        auto* jewel = engine::objectCast<JewelData>(entry.object.get());
        out += entry.key.strKey() + "=" + std::to_string(jewel->getValue()) + " ";
    }
    return out;
}

// A game whose highest value is m, with the first piece out of the way.
GameData* gameWithMax(JewelsValue m) {
    OVRandomHelper::clearScriptedValues();
    GameData* game = GameData::create();
    game->setEnableMaxValueType(m);
    return game;
}

class GameDataDraw : public ::testing::Test {
  protected:
    void TearDown() override { OVRandomHelper::clearScriptedValues(); }
    // Draws one piece from the script and checks that every value was used.
    std::string draw(GameData* game, std::vector<int> script) {
        OVRandomHelper::setScriptedValues(std::move(script));
        game->createJewels();
        EXPECT_EQ(OVRandomHelper::scriptedValuesLeft(), 0u) << "the draw took fewer values than scripted";
        return pieceOf(game);
    }
    AutoreleasePool pool;
};
} // namespace

TEST_F(GameDataDraw, SizeAndValueBound) {
    struct Case {
        JewelsValue max;
        std::vector<int> script;
        const char* piece;
    } cases[] = {
        // Up to a highest value of 5 the bound is max + 1, after one limit draw.
        {JewelsValue2, {kOne, kLimit7, 1}, "0_0=2 "},
        {JewelsValue2, {kOne, kLimit8, 2}, "0_0=1 "}, // 1 + 2 % 2: values 1 and 2 only
        {JewelsValue5, {kOne, kLimit7, 4}, "0_0=5 "},
        {JewelsValue5, {kOne, kLimit7, 5}, "0_0=1 "}, // 6 is out of range
        // At 6: a first limit of 8 keeps the bound 7; otherwise a second limit decides.
        {JewelsValue6, {kOne, kLimit8, 6}, "0_0=1 "},
        {JewelsValue6, {kOne, kLimit7, kLimit8, 6}, "0_0=7 "},
        {JewelsValue6, {kOne, kLimit7, kLimit7, 6}, "0_0=1 "},
        // At 7 the second limit always decides.
        {JewelsValueMax, {kOne, kLimit8, kLimit8, 6}, "0_0=7 "},
        {JewelsValueMax, {kOne, kLimit8, kLimit7, 5}, "0_0=6 "},
        // Two jewels: the second differs from the first.
        {JewelsValue4, {kTwo, kLimit7, 2, kLimit7, 0}, "0_0=3 1_0=1 "},
    };
    for (const Case& c : cases) {
        GameData* game = gameWithMax(c.max);
        game->setCurTotalAngle(270);
        EXPECT_EQ(draw(game, c.script), c.piece) << "max " << c.max;
        EXPECT_EQ(game->getCurTotalAngle(), 0.0f);
        const auto entries = game->getWaitingJewels()->entries();
        EXPECT_EQ(game->getPrevJewelValue(),
                  engine::objectCast<JewelData>(entries.back().object.get())->getValue());
    }
}

TEST_F(GameDataDraw, ANewGameDrawsItsFirstPiece) {
    OVRandomHelper::setScriptedValues({kTwo, kLimit7, 1, kLimit7, 1, kLimit7, 0});
    GameData* game = GameData::create();
    EXPECT_EQ(OVRandomHelper::scriptedValuesLeft(), 0u);
    EXPECT_EQ(pieceOf(game), "0_0=2 1_0=1 ");
}

TEST_F(GameDataDraw, PairsAlwaysDiffer) {
    // A second jewel equal to the first is drawn again until it differs.
    GameData* game = gameWithMax(JewelsValue2);
    EXPECT_EQ(draw(game, {kTwo, kLimit7, 0, kLimit7, 0, kLimit7, 0, kLimit7, 1}), "0_0=1 1_0=2 ");
    for (int i = 0; i < 200; ++i) { // with the highest value 2 every pair is a 1 and a 2
        game->createJewels();
        const std::string piece = pieceOf(game);
        if (game->getWaitingJewels()->count() == 2) {
            EXPECT_TRUE(piece == "0_0=1 1_0=2 " || piece == "0_0=2 1_0=1 ") << piece;
        }
    }
}

TEST_F(GameDataDraw, FirstGameBringsTheLargestJewel) {
    GameData* game = gameWithMax(JewelsValueMax);
    game->setIsFirstPlay(true);
    EXPECT_EQ(draw(game, {kOne}), "0_0=7 "); // no value draw at all
    // The second jewel of a pair is drawn anew and is never a 7.
    EXPECT_EQ(draw(game, {kTwo, kLimit7, kLimit8, 6, kLimit7, kLimit7, 2}), "0_0=7 1_0=3 ");

    GameData* notYet = gameWithMax(JewelsValue6);
    notYet->setIsFirstPlay(true);
    EXPECT_EQ(draw(notYet, {kOne, kLimit7, kLimit7, 3}), "0_0=4 ");
}

TEST_F(GameDataDraw, DrawAfterARecycle) {
    struct Case {
        const char* name;
        JewelsValue max;
        std::vector<int> oldPiece; // values of the recycled piece
        std::vector<int> script;
        const char* piece;
    } cases[] = {
        // A low game gets a single jewel after a recycle; a redrawn value is not checked again.
        {"low, replaced", JewelsValue3, {3}, {kTwo, kLimit7, 2, kLimit7, 1}, "0_0=2 "},
        {"low, redrawn the same", JewelsValue3, {3}, {kOne, kLimit7, 2, kLimit7, 2}, "0_0=3 "},
        {"low, kept", JewelsValue3, {3}, {kOne, kLimit7, 0}, "0_0=1 "},
        // After a recycle of a pair in a low game only the first old value is avoided.
        {"low pair", JewelsValue3, {1, 2}, {kTwo, kLimit7, 1}, "0_0=2 "},
        // Higher games keep pairs and avoid both old values.
        // The first jewel is a 4, drawn again as a 4 and kept; the second, a 2, becomes a 3.
        {"pair",
         JewelsValue4,
         {2, 4},
         {kTwo, kLimit7, 3, kLimit7, 3, kLimit7, 1, kLimit7, 2},
         "0_0=4 1_0=3 "},
        {"pair, second old value",
         JewelsValue4,
         {2, 4},
         {kTwo, kLimit7, 0, kLimit7, 1, kLimit7, 2},
         "0_0=1 1_0=3 "},
        {"single old value", JewelsValue4, {2}, {kTwo, kLimit7, 0, kLimit7, 1, kLimit7, 3}, "0_0=1 1_0=4 "},
    };
    for (const Case& c : cases) {
        GameData* game = gameWithMax(c.max);
        game->removeAllWaitingJewels();
        for (int i = 0; i < static_cast<int>(c.oldPiece.size()); ++i)
            game->getWaitingJewels()->setObject(JewelData::create(JewelsValue(c.oldPiece[i]), i, 0),
                                                JewelData::keyFromPos(i, 0));
        game->countUsedRecycleData();
        EXPECT_TRUE(game->getDidUsedRecycle()) << c.name;
        EXPECT_EQ(game->getRecycledCount(), static_cast<int>(c.oldPiece.size())) << c.name;
        EXPECT_EQ(draw(game, c.script), c.piece) << c.name;
        // The memory of the recycle is spent by one draw.
        EXPECT_FALSE(game->getDidUsedRecycle()) << c.name;
        EXPECT_EQ(game->getRecycledCount(), 0) << c.name;
        EXPECT_EQ(game->getRecycledValue1(), 0) << c.name;
        EXPECT_EQ(game->getRecycledValue2(), 0) << c.name;
    }

    // Nothing to remember without a waiting piece.
    GameData* empty = gameWithMax(JewelsValue4);
    empty->removeAllWaitingJewels();
    empty->countUsedRecycleData();
    EXPECT_FALSE(empty->getDidUsedRecycle());
}

TEST_F(GameDataDraw, NoPairsWithoutTwoAdjacentFreeCells) {
    GameData* game = gameWithMax(JewelsValue4);
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y)
            if ((x + y) % 2 == 1) game->addJewel(JewelData::create(JewelsValue6, x, y));
    game->addJewel(JewelData::create(JewelsValue6, 2, 2));
    ASSERT_FALSE(game->isAllowDoubles());
    EXPECT_EQ(draw(game, {kTwo, kLimit7, 1}), "0_0=2 ");
    // A missing piece dictionary is made anew.
    game->setWaitingJewels(nullptr);
    EXPECT_EQ(draw(game, {kOne, kLimit7, 0}), "0_0=1 ");
}

TEST_F(GameDataDraw, FitValueAvoidsTheLastValue) {
    GameData* game = gameWithMax(JewelsValue3);
    draw(game, {kOne, kLimit7, 1}); // last drawn value: 2
    OVRandomHelper::setScriptedValues({kLimit7, 1, kLimit7, 1, kLimit7, 2});
    EXPECT_EQ(game->fitValue(), JewelsValue3);
    EXPECT_EQ(OVRandomHelper::scriptedValuesLeft(), 0u);
    EXPECT_EQ(pieceOf(game), "0_0=2 "); // nothing stored
}

TEST_F(GameDataDraw, SeededValueDistribution) {
    // At highest value 6 the first jewel of a piece is 7 with probability 0.09 / 7
    // and each of 1 to 6 with 0.09 / 7 + 0.91 / 6; half the pieces are pairs.
    OVRandomHelper::seedForTesting(20261225);
    GameData* game = GameData::create();
    game->setEnableMaxValueType(JewelsValue6);
    constexpr int kDraws = 60000;
    std::array<int, 9> firsts{};
    int pairs = 0;
    for (int i = 0; i < kDraws; ++i) {
        game->createJewels();
        auto* first = game->getWaitingJewels()->objectForKeyAs<JewelData>("0_0");
        ASSERT_NE(first, nullptr);
        ASSERT_GE(first->getValue(), 1);
        ASSERT_LE(first->getValue(), 7);
        ++firsts[static_cast<std::size_t>(first->getValue())];
        if (auto* second = game->getWaitingJewels()->objectForKeyAs<JewelData>("1_0")) {
            ++pairs;
            ASSERT_NE(second->getValue(), first->getValue());
        }
    }
    const double seven = 0.09 / 7;
    EXPECT_NEAR(firsts[7] / double(kDraws), seven, 0.003);
    for (int v = 1; v <= 6; ++v)
        EXPECT_NEAR(firsts[v] / double(kDraws), seven + 0.91 / 6, 0.01) << v;
    EXPECT_NEAR(pairs / double(kDraws), 0.5, 0.01);
}

// The first jewel of a pair over a large seeded draw, against its exact probabilities, by a
// chi-square test at 6 degrees of freedom. At the highest value 7 the bound is 8 with the largest
// jewel's chance of 0.1 and 7 otherwise, so 1 to 6 come with 0.9 / 6 + 0.1 / 7 each and 7 with
// 0.1 / 7. A generator whose draws a few calls apart are related (the piece takes three to five)
// favours the odd or the even values here.
TEST_F(GameDataDraw, FirstJewelsFitTheirProbabilities) {
    OVRandomHelper::seedForTesting(20261226);
    GameData* game = GameData::create();
    game->setEnableMaxValueType(JewelsValueMax);
    constexpr int kPieces = 1000000;
    std::array<double, 8> seen{};
    int pairs = 0;
    for (int i = 0; i < kPieces; ++i) {
        AutoreleasePool each;
        game->createJewels();
        if (game->getWaitingJewels()->count() != 2) continue;
        auto* first = game->getWaitingJewels()->objectForKeyAs<JewelData>("0_0");
        ASSERT_NE(first, nullptr);
        ASSERT_GE(first->getValue(), 1);
        ASSERT_LE(first->getValue(), 7);
        seen[static_cast<std::size_t>(first->getValue())] += 1;
        ++pairs;
    }
    EXPECT_NEAR(pairs / double(kPieces), 0.5, 0.005);
    double chi2 = 0;
    for (int v = 1; v <= 7; ++v) {
        const double p = v == 7 ? 0.1 / 7 : 0.9 / 6 + 0.1 / 7;
        const double expected = p * pairs;
        chi2 += (seen[v] - expected) * (seen[v] - expected) / expected;
    }
    std::printf("[ chi-square ] first jewels of %d pairs: %.2f at 6 degrees of freedom\n", pairs, chi2);
    // 22.46 is the 0.1 % point of the chi-square law at 6 degrees of freedom.
    EXPECT_LT(chi2, 22.46) << "chi-square " << chi2 << ", counts 1..7: " << seen[1] << " " << seen[2] << " "
                           << seen[3] << " " << seen[4] << " " << seen[5] << " " << seen[6] << " " << seen[7];
}
