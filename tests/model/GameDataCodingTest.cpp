// The stored form of a game: round trips through the user-data text and the
// reading of old or damaged records.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/EngineString.h"
#include "kit/foundation/OVCoder.h"
#include "kit/foundation/OVJSON.h"
#include "kit/foundation/OVNumber.h"
#include "model/GameData.h"

using engine::AutoreleasePool;
using engine::EngineDictionary;
using engine::EngineString;
using orvantis::OVCoder;
using orvantis::OVNumber;

namespace {
// "key=value@x,y " for every jewel, in the dictionary's order.
std::string dump(const EngineDictionary* d) {
    // A missing dictionary prints "(none)" while an empty one prints "", so comparing with "" also
    // proves that the dictionary exists.
    if (!d) return "(none)";
    std::string out;
    for (const auto& e : d->entries()) {
        auto* j = engine::objectCast<JewelData>(e.object.get());
        // The key is printed beside the jewel's own cell, so an entry filed under the wrong key
        // shows up, as "9_9=3@1,2" would. Anything that is not a jewel prints "?" instead of being
        // skipped.
        out += e.key.strKey() + "=" +
               (j ? engine::formatString("%d@%d,%d", j->getValue(), j->getPosX(), j->getPosY())
                  : std::string("?")) +
               " ";
    }
    return out;
}

// Each triple is value, x, y, and the key comes from the cell: {4, 3, 0} is a jewel of value 4
// under "3_0".
EngineDictionary* jewels(std::initializer_list<std::array<int, 3>> cells) {
    auto* d = EngineDictionary::create();
    for (const auto& c : cells)
        d->setObject(JewelData::create(JewelsValue(c[0]), c[1], c[2]), JewelData::keyFromPos(c[1], c[2]));
    return d;
}

// Encodes the record, writes it as JSON text, reads the text back and decodes it,
// as the user-data file does.
OVCoder* throughText(orvantis::OVCoding* record) {
    auto* coder = OVCoder::create();
    record->encodeWithCoder(coder);
    auto* json = orvantis::OVJSON::create();
    EngineString* text = json->stringWithObject(coder->getEncodeDic());
    // ASSERT_NE cannot be used in a function that returns a value, so a failure is recorded here
    // and an empty coder goes back. The caller's own checks then fail instead of the run crashing
    // on a null text.
    EXPECT_NE(text, nullptr);
    if (!text) return OVCoder::create();
    auto* parsed = engine::objectCast<EngineDictionary>(json->objectWithString(text->getCString()));
    EXPECT_NE(parsed, nullptr);
    return OVCoder::create(OVCoder::getDecodeDictionary(parsed));
}

// The decoded form of one stored jewel.
OVCoder* storedJewel(int value, int x, int y) {
    // The three fields are written straight into the coder without building a JewelData, so a test
    // can store values and cells that play would not give, such as value 9 or x = 5.
    auto* c = OVCoder::create();
    c->encodeIntForKey(value, "Jewel_Value");
    c->encodeIntForKey(x, "Jewel_PosX");
    c->encodeIntForKey(y, "Jewel_PosY");
    return c;
}

// Reading starts from a newly created game, so a key missing from the values leaves what create()
// had set.
GameData* readGame(EngineDictionary* values) {
    GameData* game = GameData::create();
    game->initWithCoder(OVCoder::create(values));
    return game;
}

// Stored fields mostly get values that differ from a new game's, so one lost on the way shows.
// PlayOnOfGold, DidHammersVideo and IsGameOver stay false among flags that are true, which exposes
// two swapped keys.
GameData* midGame() {
    GameData* game = GameData::create();
    game->setJewels(jewels({{4, 3, 0}, {2, 1, 2}, {7, 4, 4}}));
    game->setWaitingJewels(jewels({{3, 0, 0}, {5, 1, 0}}));
    game->setWaitingMagicJewels(jewels({{8, 0, 0}}));
    // The undo board lacks the 7 at 4,4, and the waiting sets use different values (3 and 5 now, 2
    // last, 1 temporary), so each check can tell which set it was given.
    game->setLastJewels(jewels({{4, 3, 0}, {2, 1, 2}}));
    game->setLastWaitingJewels(jewels({{2, 0, 0}}));
    game->setTempWaitingJewels(jewels({{1, 0, 0}}));
    game->getHRDatas()->setUserName("Ada");
    game->getHRDatas()->setDidDefineName(true);
    // The icon has no key of its own among the record's top-level keys, yet it must come back as
    // 4, where an empty record gives 1.
    game->setIconData(IconData::create(4));
    game->setScore(1234);
    game->setCurTotalAngle(90);
    game->setEnableMaxValueType(JewelsValue6);
    // The three counts differ so that mixed-up keys change a price: 100 doubles with each use,
    // giving 200 after one, 400 after two and 800 after three.
    game->addUsedRecycleCount(1);
    game->addUserdHammersCount(2);
    game->addUsedRevokeCount(3);
    game->setUsingRevokeTools(true);
    game->setPlayOnOfVideo(true);
    game->setPlayOnOfVIP(true);
    game->setDidRecycledVideo(true);
    game->setDidRevokeVideo(true);
    game->setIsNewGame(false);
    game->setPlacedCount(41);
    game->setLevelUpCount(2);
    game->setMergedNum(30);
    game->setComboNum(7);
    game->setExplosionNum(1);
    game->setMagicJewelComboCount(2);
    game->setMagicJewelPlacedCount(1);
    game->setOperationComboCount(5);
    // Not part of the stored form.
    game->setIsFirstPlay(true);
    game->setIsNewRecord(true);
    game->setDoubleRewards(true);
    game->setIsGuiding(true);
    game->setGuideType(GuideTypeRecycle);
    return game;
}
} // namespace

// The key names are the storage format. Since an absent key falls back to a default, renaming one
// would silently lose that value from games already stored. A new field has to be added to the
// expected text at the place where it is written.
TEST(GameDataCoding, StoredKeysInTheWritersOrder) {
    AutoreleasePool pool;
    auto* coder = OVCoder::create();
    midGame()->encodeWithCoder(coder);
    std::string keys;
    for (const auto& k : coder->getEncodeDic()->keys())
        keys += k.strKey() + " ";
    EXPECT_EQ(
        keys,
        "m_pJewelsDic m_pWaitingJewelsDic WaitingMagicJewels HistoryRecordData LastJewels LastWaitingJewels "
        "TempWaitingJewels Score CurTotalAngle EnableMaxValueType UsedRecycleCount UsedHammersCount "
        "UsedRevokeCount UsingRevokeTools PlayOnOfVideo PlayOnOfGold PlayOnOfVIP DidRecycledVideo "
        "DidHammersVideo DidRevokeVideo isNewGames IsGameOver PlacedCount LevelUpCount MergedNum ComboNum "
        "ExplosionNum MagicJewelComboCount MagicJewelPlacedCount OperationComboCount ");
}

TEST(GameDataCoding, MidGameRoundTrip) {
    AutoreleasePool pool;
    GameData* game = midGame();
    GameData* back = GameData::create();
    back->initWithCoder(throughText(game));

    EXPECT_EQ(dump(back->getJewels()), "3_0=4@3,0 1_2=2@1,2 4_4=7@4,4 ");
    EXPECT_EQ(dump(back->getWaitingJewels()), "0_0=3@0,0 1_0=5@1,0 ");
    EXPECT_EQ(dump(back->getWaitingMagicJewels()), "0_0=8@0,0 ");
    EXPECT_EQ(dump(back->getLastJewels()), "3_0=4@3,0 1_2=2@1,2 ");
    EXPECT_EQ(dump(back->getLastWaitingJewels()), "0_0=2@0,0 ");
    EXPECT_EQ(dump(back->getTempWaitingJewels()), "0_0=1@0,0 ");
    EXPECT_TRUE(back->checkRevokeIsEnable());
    EXPECT_EQ(back->getHRDatas()->getUserName()->getString(), "Ada");
    EXPECT_TRUE(back->getHRDatas()->getDidDefineName());
    EXPECT_EQ(back->getIconValue(), 4);

    EXPECT_EQ(back->getScore(), 1234);
    // Exact comparison is fine here because 90 has an exact float form.
    EXPECT_EQ(back->getCurTotalAngle(), 90.0f);
    EXPECT_EQ(back->getEnableMaxValueType(), JewelsValue6);
    EXPECT_EQ(back->getRevokePrice(), 800);
    EXPECT_EQ(back->getHammersPrice(), 400);
    EXPECT_EQ(back->getRecyclePrice(), 200);
    EXPECT_TRUE(back->getUsingRevokeTools());
    EXPECT_TRUE(back->getPlayOnOfVideo());
    EXPECT_FALSE(back->getPlayOnOfGold());
    EXPECT_TRUE(back->getPlayOnOfVIP());
    EXPECT_TRUE(back->getDidRecycledVideo());
    EXPECT_FALSE(back->getDidHammersVideo());
    EXPECT_TRUE(back->getDidRevokeVideo());
    EXPECT_FALSE(back->getIsNewGame());
    EXPECT_FALSE(back->getIsGameOver());
    EXPECT_EQ(back->getPlacedCount(), 41);
    EXPECT_EQ(back->getLevelUpCount(), 2);
    EXPECT_TRUE(back->isEqualToGameData(game));
    EXPECT_EQ(back->getMagicJewelComboCount(), 2);
    EXPECT_EQ(back->getMagicJewelPlacedCount(), 1);
    EXPECT_EQ(back->getOperationComboCount(), 5);
    // These flags were set to true before encoding, so false here shows that they were left out of
    // the text and not merely unset.
    EXPECT_FALSE(back->getIsFirstPlay());
    EXPECT_FALSE(back->getIsNewRecord());
    EXPECT_FALSE(back->getDoubleRewards());
    EXPECT_FALSE(back->getIsGuiding());
    EXPECT_EQ(back->getGuideType(), GuideTypeNone);

    // The read record plays on: undo brings back the stored state.
    back->revokeJewelsData();
    // Undo takes the board from LastJewels, so the 7 at 4,4 is gone, and the waiting piece from
    // LastWaitingJewels.
    EXPECT_EQ(dump(back->getJewels()), "3_0=4@3,0 1_2=2@1,2 ");
    EXPECT_EQ(dump(back->getWaitingJewels()), "0_0=2@0,0 ");
    // The second step of the undo swaps in the temporary piece, value 1 for value 2. It has to
    // follow revokeJewelsData(), which puts the value 2 there.
    back->showCurWaitingJewelsOfRevoke();
    EXPECT_EQ(dump(back->getWaitingJewels()), "0_0=1@0,0 ");

    // A fresh game stored and read is new and over nothing yet.
    GameData* fresh = GameData::create();
    GameData* freshBack = GameData::create();
    freshBack->initWithCoder(throughText(fresh));
    EXPECT_TRUE(freshBack->getIsNewGame());
    // The pieces are drawn, so there is no fixed text to expect. The piece that was read must
    // replace the one the receiving game drew for itself.
    EXPECT_EQ(dump(freshBack->getWaitingJewels()), dump(fresh->getWaitingJewels()));
}

TEST(GameDataCoding, OldRecordsKeepTheDefaults) {
    AutoreleasePool pool;
    GameData* game = GameData::create();
    // Taken before the read, because afterwards there would be nothing to show whether the drawn
    // piece was kept.
    const std::string drawn = dump(game->getWaitingJewels());
    game->initWithCoder(OVCoder::create());
    EXPECT_FALSE(game->getIsNewGame()); // a stored game without the flag was shown already
    EXPECT_EQ(game->getEnableMaxValueType(), JewelsValue2);
    EXPECT_EQ(dump(game->getWaitingJewels()), drawn);
    // With no stored board the game still has an empty dictionary, not null.
    EXPECT_EQ(game->getJewels()->count(), 0u);
    EXPECT_EQ(game->getIconValue(), 1);
    EXPECT_EQ(game->getScore(), 0);
    EXPECT_EQ(game->getRecyclePrice(), 100);

    // Values of the wrong type fall back the same way.
    auto* values = EngineDictionary::create();
    // Text is not converted to a number: "12" leaves the score at 0, just as a missing key does.
    values->setObject(EngineString::create("12"), "Score");
    values->setObject(OVNumber::create(3), "m_pJewelsDic");
    values->setObject(EngineString::create("x"), "m_pWaitingJewelsDic");
    values->setObject(OVNumber::create(1), "HistoryRecordData");
    values->setObject(EngineString::create("1"), "isNewGames");
    GameData* mistyped = GameData::create();
    const std::string piece = dump(mistyped->getWaitingJewels());
    HRData* holder = mistyped->getHRDatas();
    mistyped->initWithCoder(OVCoder::create(values));
    EXPECT_EQ(mistyped->getScore(), 0);
    EXPECT_EQ(mistyped->getJewels()->count(), 0u);
    EXPECT_EQ(dump(mistyped->getWaitingJewels()), piece);
    // Compared by address: a mistyped record must leave the existing holder in place, neither
    // cleared nor replaced by a new one.
    EXPECT_EQ(mistyped->getHRDatas(), holder);
    EXPECT_FALSE(mistyped->getIsNewGame());
}

TEST(GameDataCoding, DamagedJewelEntriesAreDropped) {
    AutoreleasePool pool;
    struct Case {
        const char* storedKey;
        int value, x, y;
        const char* read; // where the jewel ends up, or "" when dropped
    } cases[] = {
        {"9_9", 3, 1, 2, "1_2"},                       // stored under the wrong key: re-keyed by its cell
        {"0_0", 8, 4, 0, "4_0"}, {"5_0", 5, 5, 0, ""}, // off the board
        {"0_-1", 5, 0, -1, ""},  {"2_2", 9, 2, 2, ""}, // no jewel has these values
        {"3_3", -1, 3, 3, ""},   {"4_4", 0, 4, 4, ""},
    };
    // Value 8 is still accepted and 9 is not; coordinates run from 0 to 4. The same rules are
    // checked for the board, the waiting piece and the undo sets.
    for (const Case& c : cases) {
        for (const char* key : {"m_pJewelsDic", "m_pWaitingJewelsDic", "LastJewels", "TempWaitingJewels"}) {
            auto* stored = EngineDictionary::create();
            stored->setObject(storedJewel(c.value, c.x, c.y), c.storedKey);
            stored->setObject(OVNumber::create(4), "1_1"); // not a jewel record: skipped
            auto* values = EngineDictionary::create();
            values->setObject(stored, key);
            GameData* game = readGame(values);
            // This chain must match the key list above. The last branch takes any key not named
            // here, so a key added only to the list would be checked against the temporary piece.
            EngineDictionary* read = std::string(key) == "m_pJewelsDic"          ? game->getJewels()
                                     : std::string(key) == "m_pWaitingJewelsDic" ? game->getWaitingJewels()
                                     : std::string(key) == "LastJewels"          ? game->getLastJewels()
                                                                        : game->getTempWaitingJewels();
            // The first case expects "1_2=3@1,2 ", keyed by the jewel's cell and not by the stored
            // "9_9".
            const std::string expected =
                *c.read ? engine::formatString("%s=%d@%d,%d ", c.read, c.value, c.x, c.y) : std::string();
            // A stored dictionary counts even if all its entries are dropped: the waiting piece
            // ends up empty, whereas a value that is no dictionary leaves the drawn piece.
            EXPECT_EQ(dump(read), expected) << key << " " << c.storedKey;
        }
    }

    // An entry that is not on the board cannot make a board look full.
    auto* board = EngineDictionary::create();
    // Fills 24 of the 25 cells row by row with values 1 to 6. The last, i = 23, lands on 3,4, so
    // only 4,4 stays free.
    for (int i = 0; i < 24; ++i)
        board->setObject(storedJewel(1 + i % 6, i % 5, i / 5), JewelData::keyFromPos(i % 5, i / 5));
    // This 25th entry claims the free cell by its key, but its own position is 7,7. Counting it
    // would give 25 jewels and end the game.
    board->setObject(storedJewel(2, 7, 7), "4_4");
    auto* values = EngineDictionary::create();
    values->setObject(board, "m_pJewelsDic");
    GameData* game = readGame(values);
    EXPECT_EQ(game->getJewels()->count(), 24u);
    EXPECT_FALSE(game->checkGameOver());
    EXPECT_EQ(game->getJewel(4, 4), nullptr);
}

// The stored maximum is held between 2 and 7: -3 becomes 2, 3 stays and 100 becomes 7.
TEST(GameDataCoding, StoredValuesKeptToWhatPlayProduces) {
    AutoreleasePool pool;
    struct Case {
        int stored, maxValue;
    } cases[] = {{-3, 2}, {0, 2}, {1, 2}, {3, 3}, {7, 7}, {100, 7}};
    for (const Case& c : cases) {
        auto* values = EngineDictionary::create();
        values->setObject(OVNumber::create(c.stored), "EnableMaxValueType");
        GameData* game = readGame(values);
        EXPECT_EQ(game->getEnableMaxValueType(), c.maxValue) << c.stored;
        for (int i = 0; i < 20; ++i) { // the draw ends and stays in range
            game->createJewels();
            for (const auto& e : game->getWaitingJewels()->entries()) {
                const int v = engine::objectCast<JewelData>(e.object.get())->getValue();
                EXPECT_GE(v, 1);
                EXPECT_LE(v, std::max(c.maxValue, 7));
                // Below 6 the maximum itself limits the draw, so a game at 3 draws 1 to 3. From 6
                // upwards only the general limit of 7 is checked.
                if (c.maxValue < 6) {
                    EXPECT_LE(v, c.maxValue);
                }
            }
        }
    }

    auto* values = EngineDictionary::create();
    // Negative counts price like zero uses, at 100, instead of pushing the price below its start.
    values->setObject(OVNumber::create(-4), "UsedRecycleCount");
    values->setObject(OVNumber::create(-1), "UsedHammersCount");
    values->setObject(OVNumber::create(9), "MagicJewelComboCount");
    GameData* game = readGame(values);
    EXPECT_EQ(game->getRecyclePrice(), 100);
    EXPECT_EQ(game->getHammersPrice(), 100);
    // The stored 9 is cut to 3, the count at which the percentage reaches 100, so the percentage
    // cannot pass 100.
    EXPECT_EQ(game->getMagicJewelComboCount(), 3);
    EXPECT_FLOAT_EQ(game->getMagicJewelPercentage(), 100.0f);
}
