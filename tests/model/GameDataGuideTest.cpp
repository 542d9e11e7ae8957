/*
 * Checks the fixed boards and pieces that GameData lays out for its tutorial. createForGuide sets
 * up a whole how-to-play stage: it replaces the board and the waiting piece and marks the game as
 * guiding. createMagicJewelGuide swaps only the board and leaves the piece and the guide state
 * alone. Each case first puts a jewel on the board, or starts from a fresh game, and then compares
 * the result as text or by count.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/AutoreleasePool.h"
#include "model/GameData.h"

using engine::AutoreleasePool;
using engine::EngineDictionary;

namespace {
// "key=value " for every jewel, in the dictionary's order.
std::string dump(const EngineDictionary* d) {
    // Expected strings depend on the order in which GameData adds the jewels, so reordering a demo
    // board breaks these tests even if the cells stay the same.
    std::string out;
    for (const auto& e : d->entries())
        out += e.key.strKey() + "=" +
               std::to_string(engine::objectCast<JewelData>(e.object.get())->getValue()) + " ";
    return out;
}
} // namespace

TEST(GameDataGuide, HowToPlayStages) {
    AutoreleasePool pool;
    struct Case {
        GuideTypes type;
        const char* piece;
        bool rotates;
    } cases[] = {
        {GuideTypePlayStage1, "0_0=4 ", false},
        {GuideTypePlayStage2, "0_0=4 1_0=5 ", true},
        {GuideTypePlayEnd, "0_0=4 ", false},
    };
    for (const Case& c : cases) {
        GameData* game = GameData::create();
        // Kept only to compare addresses below; it is not read again once createForGuide has put
        // another dictionary in its place.
        EngineDictionary* drawnPiece = game->getWaitingJewels();
        // A leftover that would show as "0_0=6" if the old board survived.
        game->produceNextLevelJewel(JewelsValue6, 0, 0);
        game->createForGuide(c.type);
        EXPECT_EQ(dump(game->getJewels()), "1_3=4 3_3=4 ") << c.type; // the earlier board is gone
        EXPECT_EQ(dump(game->getWaitingJewels()), c.piece) << c.type;
        EXPECT_NE(game->getWaitingJewels(), drawnPiece);
        EXPECT_EQ(game->checkRotation(), c.rotates);
        EXPECT_TRUE(game->getIsGuiding());
        EXPECT_EQ(game->getGuideType(), c.type);
    }
}

TEST(GameDataGuide, DemoBoards) {
    AutoreleasePool pool;
    struct Case {
        GuideTypes type;
        bool variant;
        const char* board;
    } cases[] = {
        {GuideTypeGetMagicJewel, false, "0_1=3 0_2=3 1_1=3 2_0=4 2_1=4 "},
        {GuideTypeUseMagicJewel, false, "0_0=6 0_1=3 0_2=6 1_0=5 1_2=4 2_0=5 2_1=4 2_2=5 "},
        {GuideTypeHammers, false, "0_1=6 0_2=6 1_1=5 2_0=6 2_1=6 "},
        {GuideTypeRevoke, false, "0_0=6 1_0=6 1_1=4 1_2=6 2_2=6 "},
        {GuideTypeHammers, true, "0_1=6 1_1=5 2_1=6 "},
        {GuideTypeRevoke, true, "0_1=6 1_1=4 2_1=6 "},
        {GuideTypeGetMagicJewel, true, "0_1=3 0_2=3 1_1=3 2_0=4 2_1=4 "},
        {GuideTypeMaxJewel, false, ""},
        {GuideTypeNone, false, ""},
        {GuideTypes(40), false, ""},
    };
    for (const Case& c : cases) {
        GameData* game = GameData::create();
        // No demo board uses (4, 4), so a board that was added to instead of replaced would show
        // "4_4=1". For types without a demo board, the empty string means that this jewel was
        // still cleared.
        game->produceNextLevelJewel(JewelsValue1, 4, 4);
        // The first piece is random, so it is recorded here instead of being written into the
        // table.
        const std::string piece = dump(game->getWaitingJewels());
        game->createMagicJewelGuide(c.type, c.variant);
        EXPECT_EQ(dump(game->getJewels()), c.board) << c.type << (c.variant ? " variant" : "");
        // Only the board changes.
        EXPECT_EQ(dump(game->getWaitingJewels()), piece);
        EXPECT_FALSE(game->getIsGuiding());
        EXPECT_EQ(game->getGuideType(), GuideTypeNone);
    }
}

TEST(GameDataGuide, EveryGuideKind) {
    AutoreleasePool pool;
    // Only the second how-to-play stage waits with a pair; only 9 to 12 have a demo board.
    for (int kind = 1; kind <= 12; ++kind) {
        // Relies on the numeric values of the enumerators; renumbering them changes which kinds
        // the counts below refer to.
        const auto type = static_cast<GuideTypes>(kind);
        GameData* stage = GameData::create();
        stage->createForGuide(type);
        EXPECT_EQ(dump(stage->getWaitingJewels()), kind == 2 ? "0_0=4 1_0=5 " : "0_0=4 ") << kind;
        EXPECT_EQ(stage->getGuideType(), type);

        GameData* demo = GameData::create();
        demo->createMagicJewelGuide(type, false);
        EXPECT_EQ(demo->getJewels()->count(), kind == 9 || kind == 11 || kind == 12 ? 5u
                                              : kind == 10                          ? 8u
                                                                                    : 0u)
            << kind;
    }
}
