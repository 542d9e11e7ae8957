// The profile's limits, its top-ten history, its props and the reading of
// stored profiles.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/EngineArray.h"
#include "kit/foundation/OVCoder.h"
#include "kit/foundation/OVNumber.h"
#include "model/GameUser.h"

using engine::AutoreleasePool;
using engine::EngineArray;
using engine::EngineDictionary;
using orvantis::OVCoder;

namespace {

// Builds player profiles in memory, changes them through their setters and checks the limits, the
// history and what a stored record reads back as. Each test starts with a new user_. A played game
// goes in through setCurrentGame() and saveHistoryRecordData() ranks it; fillHistory() lays down
// older games first and historyScores() reads the resulting order. The storage tests write records
// into a coder, decode its dictionary and hand the result to initWithCoder(), without touching a
// file.
class GameUserTest : public ::testing::Test {
  protected:
    void SetUp() override { user_ = GameUser::create(); }

    // A game with the given score; `tag` varies the counters so that games of
    // equal score are still different records.
    GameData* game(int score, int tag = 0) {
        GameData* g = GameData::create();
        g->setScore(score);
        g->setMergedNum(tag);
        return g;
    }
    void fillHistory(std::initializer_list<int> scores) {
        auto* history = EngineArray::create();
        // Counting from 100 keeps these games different from the newcomers of the tests, whose
        // tags are small.
        int tag = 100;
        for (int s : scores) {
            GameData* g = game(s, tag++);
            // Marked as finished because a profile read from storage takes an unfinished game in
            // its history as the current one.
            g->setIsGameOver(true);
            history->addObject(g);
        }
        user_->updataHistoryRecordData(history);
    }
    // The cast result is used directly, so the history may hold nothing but GameData.
    std::vector<int> historyScores() const {
        std::vector<int> out;
        for (auto* o : *user_->getHistoryRecordArray())
            out.push_back(engine::objectCast<GameData>(o)->getScore());
        return out;
    }

    // Declared before user_ and therefore destroyed after it: the profile is released while the
    // pool still exists.
    AutoreleasePool pool_;
    engine::Ref<GameUser> user_;
};

TEST_F(GameUserTest, NewProfileStartsAsAFreshPlayer) {
    EXPECT_EQ(user_->getGoldNumber(), 0);
    EXPECT_EQ(user_->getCurrentLevel(), 1);
    EXPECT_EQ(user_->getHighLevel(), 0);
    EXPECT_EQ(user_->getRateUsStandard(), 4);
    EXPECT_TRUE(user_->getIsFirstPalyGame());
    EXPECT_TRUE(user_->getAutoDisplayLuckSpin());
    // A new profile starts with this flag and the next one false. A profile read from an empty
    // record has both true, so the two ways of making one are not interchangeable.
    EXPECT_FALSE(user_->getDidSendGoldNewUser());
    EXPECT_FALSE(user_->getDidUsedRecycled());
    EXPECT_EQ(user_->getCurrentGame(), nullptr);
    ASSERT_NE(user_->getGuideDatas(), nullptr);
    EXPECT_EQ(user_->getMainCurrentLevel(), 1);
    ASSERT_NE(user_->getNewUserReports(), nullptr);
    EXPECT_EQ(user_->getHistoryRecordArray()->count(), 0u);
    ASSERT_EQ(user_->getPropDic()->count(), 3u);
    // The props are numbered from 1 and start locked. The ids on either side, 0 and 4, must give
    // null and not a neighbour.
    for (int id = 1; id <= 3; ++id) {
        Prop* prop = user_->getPropWithID(id);
        ASSERT_NE(prop, nullptr) << id;
        EXPECT_EQ(prop->getPropID(), id);
        EXPECT_EQ(prop->getPropState(), PropStateLocked);
        EXPECT_TRUE(prop->getDidForcedGuide());
    }
    EXPECT_EQ(user_->getPropWithID(2)->getPropKey(), "Prop2");
    EXPECT_EQ(user_->getPropWithID(4), nullptr);
    EXPECT_EQ(user_->getPropWithID(0), nullptr);
}

TEST_F(GameUserTest, CountersKeepTheirLimits) {
    // Each case changes a new profile and reads one value back. The reader returns double so that
    // int and float getters share one table; both convert to it exactly.
    struct Case {
        const char* what;
        std::function<void(GameUser*)> act;
        std::function<double(GameUser*)> read;
        double expected;
    } cases[] = {
        {"gold -500 from 300",
         [](GameUser* u) {
             // 300 - 500 would be -200, and the balance stops at 0 instead of refusing the
             // payment.
             u->addGoldNumber(300);
             u->addGoldNumber(-500);
         },
         [](GameUser* u) { return u->getGoldNumber(); }, 0},
        {"gold +50 from 0", [](GameUser* u) { u->addGoldNumber(50); },
         [](GameUser* u) { return u->getGoldNumber(); }, 50},
        {"gold spent exactly",
         [](GameUser* u) {
             u->addGoldNumber(200);
             u->addGoldNumber(-200);
         },
         [](GameUser* u) { return u->getGoldNumber(); }, 0},
        {"gold does not wrap",
         [](GameUser* u) {
             // The sum 2147485000 is above the largest 32-bit int, 2147483647, so the balance
             // stays at that maximum instead of turning negative.
             u->addGoldNumber(2147483000);
             u->addGoldNumber(2000);
         },
         [](GameUser* u) { return u->getGoldNumber(); }, 2147483647},
        {"rate threshold -10", [](GameUser* u) { u->addRateUsStandard(-10); },
         [](GameUser* u) { return u->getRateUsStandard(); }, 4},
        {"rate threshold +3", [](GameUser* u) { u->addRateUsStandard(3); },
         [](GameUser* u) { return u->getRateUsStandard(); }, 7},
        {"rate threshold +1 is 5", [](GameUser* u) { u->addRateUsStandard(1); },
         [](GameUser* u) { return u->getRateUsStandard(); }, 5},
        {"progress 1.5", [](GameUser* u) { u->setLevelPercentages(1.5f); },
         [](GameUser* u) { return u->getLevelPercentage(); }, 1.0},
        {"progress 0.99", [](GameUser* u) { u->setLevelPercentages(0.99f); },
         [](GameUser* u) { return u->getLevelPercentage(); }, double(0.99f)},
        {"progress 0.8 + 0.3",
         [](GameUser* u) {
             // 0.8 + 0.3 is cut to 1.0. The limit applies at the top only, as the case with -0.25
             // shows.
             u->setLevelPercentages(0.8f);
             u->addLevelPercentage(0.3f);
         },
         [](GameUser* u) { return u->getLevelPercentage(); }, 1.0},
        {"negative progress is kept", [](GameUser* u) { u->setLevelPercentages(-0.25f); },
         [](GameUser* u) { return u->getLevelPercentage(); }, -0.25},
        {"home progress capped",
         [](GameUser* u) {
             // 0.7 + 0.5 would be 1.2, so the home progress has the same top as the level
             // progress.
             u->setMainLevelPercentages(0.7f);
             u->addMainLevelPercentages(0.5f);
         },
         [](GameUser* u) { return u->getMainLevelPercentages(); }, 1.0},
        {"props counter 18 + 5",
         [](GameUser* u) {
             // 18 + 5 would be 23; the counter stops at 20.
             u->addPlayGameCountForProp(18);
             u->addPlayGameCountForProp(5);
         },
         [](GameUser* u) { return u->getPlayGameCountForProp(); }, 20},
        {"home level set below 0", [](GameUser* u) { u->setMainCurrentLevel(-3); },
         [](GameUser* u) { return u->getMainCurrentLevel(); }, 0},
        {"home placed count below 0",
         [](GameUser* u) {
             // 4 - 9 would be -5, which is raised to 0.
             u->setMainLevelPlacedCount(4);
             u->addMainLevelPlacedCount(-9);
         },
         [](GameUser* u) { return u->getMainLevelPlacedCount(); }, 0},
        {"level up has no top", [](GameUser* u) { u->addCurrentLevel(250); },
         [](GameUser* u) { return u->getCurrentLevel(); }, 251},
        {"gift track 4 + 3",
         [](GameUser* u) {
             // 4 + 3 would be 7; the track ends at 5 and does not start over.
             u->addOpenGiftWatchingCount(4);
             u->addOpenGiftWatchingCount(3);
         },
         [](GameUser* u) { return u->getOpenGiftWatchingCount(); }, 5},
        {"gift track -9",
         [](GameUser* u) {
             // The same counter from the other side: 2 - 9 is held at 0.
             u->addOpenGiftWatchingCount(2);
             u->addOpenGiftWatchingCount(-9);
         },
         [](GameUser* u) { return u->getOpenGiftWatchingCount(); }, 0},
        {"gift videos below 0", [](GameUser* u) { u->addVideoPlayCountOfGift(-1); },
         [](GameUser* u) { return u->getVideoPlayCountOfGift(); }, 0},
        {"lucky spins below 0",
         [](GameUser* u) {
             u->addLuckySpinCount(2);
             u->addLuckySpinCount(-5);
         },
         [](GameUser* u) { return u->getLuckSpinCount(); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A profile of its own for each case, so that amounts added by one do not leak into the
        // next.
        engine::Ref<GameUser> user = GameUser::create();
        c.act(user.get());
        // The expected 0.99 is written as a widened float, because the float and the double
        // nearest to 0.99 differ by more than this comparison allows.
        EXPECT_DOUBLE_EQ(c.read(user.get()), c.expected);
    }
}

TEST_F(GameUserTest, TutorialDelegatesAreNeutralWithoutTheRecord) {
    user_->setDidGuideHammers(true);
    user_->setDidUsedRevoke(true);
    EXPECT_TRUE(user_->getDidGuideHammmers());
    EXPECT_TRUE(user_->getDidUsedRevoke());
    // One flag must not set another: of the three, this one was left alone.
    EXPECT_FALSE(user_->getDidGuideRevoke());

    // These values live in the tutorial record and not in the profile. Without the record the
    // setters do nothing and the getters answer false or 0, even for flags that were true before.
    user_->setGuideDatas(nullptr);
    user_->setDidShowHRNew(true);
    user_->addPlayGameCountForProp(3);
    user_->setCollectedDailyBonus(true);
    EXPECT_FALSE(user_->getDidSHowHRNew());
    EXPECT_FALSE(user_->getDidGuideHammmers());
    EXPECT_FALSE(user_->getCollectedDailyBonus());
    EXPECT_EQ(user_->getPlayGameCountForProp(), 0);
    // 0 here means that there is no record; a new record starts at level 1.
    EXPECT_EQ(user_->getMainCurrentLevel(), 0);
    EXPECT_EQ(user_->getMainLevelPercentages(), 0.0f);
}

TEST_F(GameUserTest, HistoryInsertsByScoreAfterEqualScores) {
    fillHistory({900, 500, 500, 100});
    // The tag sets it apart from the stored games of 500, so it is ranked and not refused as a
    // duplicate.
    GameData* newcomer = game(500, 7);
    user_->setCurrentGame(newcomer);
    user_->saveHistoryRecordData();
    EXPECT_EQ(historyScores(), (std::vector<int>{900, 500, 500, 500, 100}));
    // Behind the two older games of the same score.
    EXPECT_EQ(user_->getHistoryRecordArray()->objectAtIndex(3), newcomer);
    // Saving is also what marks the game as finished.
    EXPECT_TRUE(newcomer->getIsGameOver());
}

TEST_F(GameUserTest, HistoryKeepsTheBestTen) {
    // The stored scores are listed best first. The last field tells whether the new game itself is
    // in the list, which the scores alone cannot show.
    struct Case {
        const char* what;
        std::vector<int> stored;
        int score;
        std::vector<int> expected;
        bool stored_newcomer;
    } cases[] = {
        {"empty history", {}, 40, {40}, true},
        {"new best of ten",
         {100, 90, 80, 70, 60, 50, 40, 30, 20, 10},
         200,
         {200, 100, 90, 80, 70, 60, 50, 40, 30, 20},
         true},
        {"worse than ten",
         {100, 90, 80, 70, 60, 50, 40, 30, 20, 10},
         5,
         {100, 90, 80, 70, 60, 50, 40, 30, 20, 10},
         false},
        {"ties the tenth",
         {100, 90, 80, 70, 60, 50, 40, 30, 20, 10},
         10,
         {100, 90, 80, 70, 60, 50, 40, 30, 20, 10},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new profile each time, so that no history is left over from the case before.
        user_ = GameUser::create();
        auto* history = EngineArray::create();
        int tag = 100;
        for (int s : c.stored)
            history->addObject(game(s, tag++));
        user_->updataHistoryRecordData(history);
        // Tag 1 lies below the stored tags from 100 up, so even the tie on 10 points is not an
        // equal game.
        GameData* newcomer = game(c.score, 1);
        user_->setCurrentGame(newcomer);
        user_->saveHistoryRecordData();
        EXPECT_EQ(historyScores(), c.expected);
        // Decides the tie: the scores look the same whichever game of 10 points stays. The
        // newcomer ranks behind its equal, would be eleventh and is dropped.
        EXPECT_EQ(user_->getHistoryRecordArray()->containsObject(newcomer), c.stored_newcomer);
        // Over whether or not it found a place.
        EXPECT_TRUE(newcomer->getIsGameOver());
    }
}

TEST_F(GameUserTest, HistoryRefusesEqualGamesAndEmptyScores) {
    fillHistory({300});
    GameData* stored = user_->getHistoryRecordArray()->objectAtIndexAs<GameData>(0);

    // Same score and counters as the stored one: the same game saved twice.
    GameData* twin = game(300, stored->getMergedNum());
    user_->setCurrentGame(twin);
    EXPECT_TRUE(user_->checkIsExistGameData());
    user_->saveHistoryRecordData();
    EXPECT_EQ(historyScores(), std::vector<int>{300});
    // A game refused as a duplicate is still marked as finished.
    EXPECT_TRUE(twin->getIsGameOver());

    // Saving the same game again (the home screen does after a replay) adds nothing.
    GameData* other = game(250, 1);
    user_->setCurrentGame(other);
    // Asked before the first save; from then on the game is in the history, and the second save
    // finds it there.
    EXPECT_FALSE(user_->checkIsExistGameData());
    user_->saveHistoryRecordData();
    user_->saveHistoryRecordData();
    EXPECT_EQ(historyScores(), (std::vector<int>{300, 250}));

    GameData* empty = game(0);
    user_->setCurrentGame(empty);
    user_->saveHistoryRecordData();
    EXPECT_EQ(historyScores(), (std::vector<int>{300, 250}));
    // A score of 0 leaves the game untouched, unlike the refused duplicate above, which was marked
    // as finished.
    EXPECT_FALSE(empty->getIsGameOver());

    user_->setCurrentGame(nullptr);
    user_->saveHistoryRecordData();
    // With no current game the check answers true, so true does not prove that a matching record
    // exists.
    EXPECT_TRUE(user_->checkIsExistGameData());
    // A null history is ignored, and the two stored games stay.
    user_->updataHistoryRecordData(nullptr);
    EXPECT_EQ(historyScores().size(), 2u);
}

// ---- reading stored profiles ----

OVCoder* coderOf(orvantis::OVCoding* record) {
    // The record writes itself into a coder, whose dictionary is encoded and decoded once before a
    // second coder wraps it.
    auto* coder = OVCoder::create();
    record->encodeWithCoder(coder);
    // As the archive reads it back: nested records become coders.
    return OVCoder::create(OVCoder::getDecodeDictionary(OVCoder::getEncodeDictionary(coder->getEncodeDic())));
}

TEST_F(GameUserTest, EmptyStoredProfileReadsItsDefaults) {
    // Every key is missing here, so each value below is what the reading falls back to.
    user_->initWithCoder(OVCoder::create());
    EXPECT_TRUE(user_->getDidSendGoldNewUser());
    EXPECT_TRUE(user_->getDidUsedRecycled());
    EXPECT_EQ(user_->getCurrentLevel(), 1);
    EXPECT_EQ(user_->getRateUsStandard(), 4);
    EXPECT_TRUE(user_->getIsFirstPalyGame());
    // A missing prop dictionary leaves the three props of a new profile in place.
    EXPECT_EQ(user_->getPropDic()->count(), 3u);
    EXPECT_NE(user_->getGuideDatas(), nullptr);
    EXPECT_EQ(user_->getHistoryRecordArray()->count(), 0u);
}

TEST_F(GameUserTest, StoredHistoryResumesTheUnfinishedGame) {
    auto* history = EngineArray::create();
    for (int i = 0; i < 3; ++i) {
        GameData* g = game(300 - i * 100, i);
        // Only the middle game, with 200 points, is left unfinished.
        g->setIsGameOver(i != 1);
        history->addObject(g);
    }
    user_->updataHistoryRecordData(history);
    user_->setCurrentGame(game(999, 9)); // stored as "CurrentGame", but the history's unfinished one wins

    engine::Ref<GameUser> read = GameUser::create();
    read->initWithCoder(coderOf(user_.get()));
    ASSERT_EQ(read->getHistoryRecordArray()->count(), 3u);
    // The current game is the very object in the history and not a copy, so playing on changes
    // that entry too.
    EXPECT_EQ(read->getCurrentGame(), read->getHistoryRecordArray()->objectAtIndex(1));
    EXPECT_EQ(read->getCurrentGame()->getScore(), 200);
}

TEST_F(GameUserTest, StoredPropsReplaceTheNewOnes) {
    auto* stored = OVCoder::create();
    auto* props = EngineDictionary::create();
    Prop* hammer = Prop::create(PropIDHammers);
    hammer->setPropState(PropStateUnlocked);
    hammer->setDidForcedGuide(false);
    props->setObject(hammer, "SomeOtherKey");                 // the key comes from the stored id
    props->setObject(orvantis::OVNumber::create(3), "Prop3"); // not a record: skipped
    stored->encodeDictionaryForKey(props, "PropDic");
    user_->initWithCoder(OVCoder::create(OVCoder::getDecodeDictionary(stored->getEncodeDic())));

    // The stored props replace the three new ones and are not merged with them, so the recycle
    // prop is gone as well.
    EXPECT_EQ(user_->getPropDic()->count(), 1u);
    Prop* read = user_->getPropWithID(PropIDHammers);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->getPropState(), PropStateUnlocked);
    // Set to false before storing, yet true after reading, while the state came through unchanged.
    EXPECT_TRUE(read->getDidForcedGuide());
    EXPECT_EQ(user_->getPropWithID(PropIDRecycle), nullptr);

    // An empty stored dictionary keeps what the profile has.
    auto* empty = OVCoder::create();
    empty->encodeDictionaryForKey(EngineDictionary::create(), "PropDic");
    // user_ is down to one prop by now, so a new profile is needed to see that all three are kept.
    engine::Ref<GameUser> fresh = GameUser::create();
    fresh->initWithCoder(OVCoder::create(OVCoder::getDecodeDictionary(empty->getEncodeDic())));
    EXPECT_EQ(fresh->getPropDic()->count(), 3u);
}

TEST_F(GameUserTest, StoredTutorialRecordWithoutThePropCounterReadsSix) {
    GuideData* guide = GuideData::create();
    guide->initWithCoder(OVCoder::create());
    // A record stored without the counter reads 6, while a newly made one starts at 0.
    EXPECT_EQ(guide->getPlayGameCountOfProp(), 6);
    EXPECT_EQ(guide->getCurrentLevel(), 1);

    GuideData* fresh = GuideData::create();
    EXPECT_EQ(fresh->getPlayGameCountOfProp(), 0);
    // The setter takes 0 as it is, although both a new level and a missing one start at 1.
    fresh->setCurrentLevel(0u);
    EXPECT_EQ(fresh->getCurrentLevel(), 0);
    fresh->setCurrentLevel(4u);
    // 4 - 9 would be -5, so the level is held at 0.
    fresh->addCurrentLevel(-9);
    EXPECT_EQ(fresh->getCurrentLevel(), 0);
}

} // namespace
