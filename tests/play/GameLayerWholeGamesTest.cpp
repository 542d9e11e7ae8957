// Seeded whole games played through the play scene with real touches, one after the other by the
// panel's replay button: each seed places pieces on random free cells, answers the continue alert at
// random (declines it by the back key, or continues by gold, by a video or for free while offered),
// and on the game-over panel watches the offer's video or not, claims the bonus box, answers the spin
// box and the name entry (a typed name or the close button). After every game: the board was full,
// the panel came once, the game went into the records when it scored enough, the high score is the
// best score, and the gold in the profile equals the gold at the start plus what the analytics
// reported as earned and spent.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "engine/input/IMEDispatcher.h"
#include "model/GuideData.h"
#include "tests/play/support/PanelSteps.h"

namespace {

using playtest::PlayStage;

struct Totals {
    int games = 0, moves = 0, continues = 0, videos = 0, bonusBoxes = 0, spinBoxes = 0, names = 0;
};

class WholeGames {
  public:
    WholeGames(PlayStage& play, unsigned seed) : play_(play), seed_(seed), rng_(seed) {}

    // Plays the running scene's game to its panel and leaves by replay; failures go to the test.
    void play(Totals& totals) {
        GameLayer* layer = play_.layer();
        ASSERT_NE(layer, nullptr);
        GameData* game = layer->getGame();
        const int gamesForProp = PlayStage::user()->getPlayGameCountForProp();
        int continues = 0;
        for (int step = 0; step < 400 && !play_.panel(); ++step) {
            if (AlertLayer* alert = play_.alert()) {
                answerAlert(alert, continues);
                continue;
            }
            if (!play_.waitForBoard(10)) {
                if (play_.alert() || play_.panel() || game->getIsGameOver()) {
                    play_.run(0.1);
                    continue;
                }
                FAIL() << "seed " << seed_ << ": the board stayed locked";
            }
            if (!moveAtRandom()) FAIL() << "seed " << seed_ << ": no drop was taken";
            ++totals.moves;
            play_.run(0.05);
        }
        ASSERT_TRUE(play_.waitUntil([&] { return play_.panel() != nullptr; }, 10)) << "seed " << seed_;
        GameoverLayer* panel = play_.panel();
        EXPECT_EQ(game->getJewels()->count(), 25u) << "seed " << seed_;
        EXPECT_EQ(PlayStage::user()->getPlayGameCountForProp(),
                  std::min(gamesForProp + 1, GuideData::kMaxPlayGameCountOfProp))
            << "seed " << seed_;
        EXPECT_GE(PlayStage::user()->getHighScore(), game->getScore()) << "seed " << seed_;
        totals.continues += continues;
        onThePanel(panel, totals);
        EXPECT_TRUE(play_.goldLedgerHolds()) << "seed " << seed_;
        const engine::EngineArray* history = PlayStage::user()->getHistoryRecordArray();
        EXPECT_LE(history->count(), 10u);
        int panels = 0;
        for (engine::Node* child : layer->getChildren())
            panels += engine::objectCast<GameoverLayer>(child) != nullptr;
        EXPECT_EQ(panels, 1) << "seed " << seed_;

        play_.tap(panel->getReplayButton());
        ASSERT_TRUE(play_.waitUntil([&] { return play_.layer() && play_.layer() != layer; }, 3))
            << "seed " << seed_ << ": no new game; panel lock " << panel->getIsLock() << ", video "
            << panel->getVideoState() << ", dismissing " << panel->getIsDismissing() << ", pressable "
            << playtest::pressable(panel->getReplayButton()) << ", spin box "
            << (playtest::spinBox(panel) ? playtest::spinBox(panel)->getSpinStatus() : -1) << "/"
            << (playtest::spinBox(panel) ? playtest::spinBox(panel)->getSpinCount() : -1)
            << ", panel children " << panel->getChildrenCount() << ", scene dialogs " << [&] {
                   std::string tags;
                   for (engine::Node* child : layer->getChildren())
                       if (child->getTag() > 0) tags += std::to_string(child->getTag()) + " ";
                   return tags;
               }();
        play_.run(1.5);
        ++totals.games;
    }

  private:
    int pick(int n) { return static_cast<int>(rng_() % static_cast<unsigned>(n)); }

    void answerAlert(AlertLayer* alert, int& continues) {
        if (!play_.waitUntil([&] { return !alert->getIsShowing(); }, 3)) return;
        std::vector<orvantis::OVMenuItemSprite*> items;
        if (continues < 2) {
            for (orvantis::OVMenuItemSprite* item :
                 {alert->getGoldButton(), alert->getVideoButton(), alert->getFreeButton()})
                if (playtest::pressable(item)) items.push_back(item);
        }
        const int choice = pick(static_cast<int>(items.size()) + 1);
        if (choice == static_cast<int>(items.size())) {
            play_.pressBack();
            play_.run(0.5);
            return;
        }
        orvantis::OVMenuItemSprite* item = items[static_cast<std::size_t>(choice)];
        const bool video = item == alert->getVideoButton();
        play_.tap(item);
        if (video) {
            play_.run(0.5);
            play_.watchVideo();
        }
        play_.run(0.5);
        if (!play_.alert()) ++continues;
    }

    // Drops the waiting piece on a random free place (turned upright when only that fits there).
    bool moveAtRandom() {
        GameData* game = play_.layer()->getGame();
        const int n = static_cast<int>(game->getWaitingJewels()->count());
        auto isFree = [&](int x, int y) { return JewelData::isOnBoard(x, y) && !game->getJewel(x, y); };
        struct Place {
            int x, y;
            bool upright;
        };
        std::vector<Place> places;
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 5; ++x) {
                if (!isFree(x, y)) continue;
                if (n < 2) {
                    places.push_back({x, y, false});
                    continue;
                }
                if (isFree(x + 1, y)) places.push_back({x, y, false});
                if (isFree(x, y - 1)) places.push_back({x, y, true});
            }
        if (places.empty()) return false;
        const Place p = places[static_cast<std::size_t>(pick(static_cast<int>(places.size())))];
        if (p.upright) play_.turnPiece();
        return play_.drop(p.x, p.y, p.upright);
    }

    // Watches the offer's video when it can be pressed; whether it did.
    bool watchOffer(GameoverLayer* panel, Totals& totals) {
        orvantis::OVMenuItemSprite* offer = panel->getCurVideoItemType() == GameoverVideoItemLuckySpin
                                                ? panel->getSpinButton()
                                                : panel->getDoubleButton();
        if (panel->getVideoState() != 0 || !playtest::pressable(offer)) return false;
        if (playtest::bonusBox(panel) || playtest::nameEntry(panel) || playtest::spinBox(panel)) return false;
        ++totals.videos;
        play_.tap(offer);
        play_.run(0.3);
        play_.watchVideo();
        return true;
    }

    // Lets a spin box run its spin and closes it by the back key; whether one was closed.
    bool closeSpinBox(GameoverLayer* panel, Totals& totals) {
        LuckSpinBoxLayer* box = playtest::spinBox(panel);
        if (!box || box->getSpinStatus() != 0 || box->getSpinCount() < 1) return false;
        play_.run(1);
        play_.pressBack();
        if (play_.waitUntil([&] { return playtest::spinBox(panel) == nullptr; }, 3)) ++totals.spinBoxes;
        return true;
    }

    void onThePanel(GameoverLayer* panel, Totals& totals) {
        // Half the games watch the offer's video: during the chain (the level fill) or after it.
        const int watch = pick(4);
        bool watched = watch >= 2;
        for (int step = 0; step < 2000 && panel->getDidCheckUILayer(); ++step) {
            if (watch == 0 && !watched && watchOffer(panel, totals)) {
                watched = true;
                continue;
            }
            if (playtest::spinBox(panel)) {
                if (closeSpinBox(panel, totals)) continue;
            } else if (playtest::bonusBox(panel)) {
                EXPECT_TRUE(playtest::claimBonusBox(play_, panel)) << "seed " << seed_;
                ++totals.bonusBoxes;
                continue;
            } else if (UserNameLayer* entry = playtest::nameEntry(panel)) {
                ++totals.names;
                if (pick(2) == 0) {
                    EXPECT_TRUE(playtest::closeNameEntry(play_, panel)) << "seed " << seed_;
                } else if (play_.waitUntil([&] { return !entry->getIsShowing(); }, 2)) {
                    play_.tap(entry->getEditBox());
                    engine::IMEDispatcher::getInstance()->insertText("P" + std::to_string(seed_));
                    play_.tap(entry->getSaveButton());
                    play_.waitUntil([&] { return playtest::nameEntry(panel) == nullptr; }, 2);
                }
                continue;
            }
            play_.frame(6);
        }
        EXPECT_FALSE(panel->getDidCheckUILayer()) << "seed " << seed_ << ": the chain did not end";
        // The offer watched after the chain, or a spin box still to come from one watched during it.
        if (!watched) play_.waitUntil([&] { return watched || (watched = watchOffer(panel, totals)); }, 3);
        if (watched) {
            play_.run(0.6);
            for (int step = 0; step < 600 && playtest::spinBox(panel); ++step)
                if (!closeSpinBox(panel, totals)) play_.frame(6);
            EXPECT_EQ(playtest::spinBox(panel), nullptr) << "seed " << seed_;
        }
        play_.run(2.5);
    }

    PlayStage& play_;
    unsigned seed_;
    std::mt19937 rng_;
};

TEST(GameLayerWholeGames, TwoHundredSeededGamesThroughTheScene) {
    PlayStage play;
    PlayStage::user()->addGoldNumber(600);
    play.start(GameData::create());
    Totals totals;
    for (unsigned seed = 1; seed <= 200 && !::testing::Test::HasFatalFailure(); ++seed) {
        orvantis::OVRandomHelper::seedForTesting(seed);
        WholeGames(play, seed).play(totals);
    }
    EXPECT_EQ(totals.games, 200);
    EXPECT_GT(totals.continues, 0);
    EXPECT_GT(totals.videos, 0);
    EXPECT_GT(totals.names, 0);
    EXPECT_TRUE(play.goldLedgerHolds()) << "over all the games";
    std::printf(
        "[ scene games ] %d games, %d moves, %d continues, %d panel videos, %d bonus boxes, %d spin boxes, "
        "%d name entries\n",
        totals.games, totals.moves, totals.continues, totals.videos, totals.bonusBoxes, totals.spinBoxes,
        totals.names);
}

} // namespace
