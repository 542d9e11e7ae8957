// The back key of the play scene as a table, one row per open dialog (and the moments it must leave
// alone): each row opens its dialog the way the scene does, presses the back key once and checks
// what closed, what stayed and what followed. Then the gift-box offer: never in the first game, 150 s
// after the first placement that armed it (later placements do not restart it), looked for again
// 150 s later without a video, none after ten gift videos, stuck on a full board; the tap opens the
// pick and the pick the opened box.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "guides/GuideLayer.h"
#include "guides/PropGuideLayer.h"
#include "home/dialogs/RateUsLayer.h"
#include "home/dialogs/UserNameLayer.h"
#include "play/PauseLayer.h"
#include "rewards/GiftBoxSprite.h"
#include "rewards/MysteryBoxLayer.h"
#include "rewards/OpenGiftBoxLayer.h"
#include "rewards/PickGiftBoxLayer.h"
#include "rewards/PropVideoLayer.h"
#include "tests/play/support/PlayStage.h"

namespace {

using playtest::PlayStage;

// The scene's dialog methods called below take their argument as a number object, not as a plain
// int.
orvantis::OVNumber* number(int n) {
    return orvantis::OVNumber::create(n);
}

// Only cell (4, 4) is free and the next jewel is a 4, which fills it without a merge. One drop
// therefore ends the game.
GameData* lastCellGame() {
    return playtest::scriptedGame(playtest::filledBoard(24), {JewelsValue4});
}

// One row of the table. The runner starts the game, calls open, presses the back key once, runs a
// second of frames and then calls check. What open leaves on screen is exactly what the press
// meets.
struct BackRow {
    const char* name;
    std::function<GameData*()> game;
    // Opens what the row is about; returns false when it could not.
    std::function<bool(PlayStage&, GameLayer*)> open;
    // After one press and a second of frames.
    std::function<void(PlayStage&, GameLayer*)> check;
};

// A single jewel leaves the board far from full, so the game cannot end by itself while a dialog
// is being tested.
GameData* plainGame() {
    return playtest::scriptedGame({{0, 0, JewelsValue3}}, {JewelsValue1});
}

// Opens several help dialogs over each other, so that the press has to choose one. The 0.6 s lets
// them finish opening before the press.
bool helpRow(PlayStage& play, GameLayer* layer, std::vector<int> kinds) {
    for (int kind : kinds)
        layer->showGuideLayer(number(kind));
    play.run(0.6);
    return true;
}

TEST(GameLayerBackKey, EachPressClosesTheTopmostDialogInTheScenesOrder) {
    auto has = [](GameLayer* layer, int tag) { return layer->getChildByTag(tag) != nullptr; };
    const std::vector<BackRow> rows = {
        {"no dialog: the pause dialog opens", plainGame, [](PlayStage&, GameLayer*) { return true; },
         [&](PlayStage&, GameLayer* l) { EXPECT_TRUE(has(l, GameLayer::kPauseTag)); }},
        {"the pause dialog closes", plainGame,
         [](PlayStage& p, GameLayer* l) {
             l->showPauseLayer();
             p.run(0.6);
             return true;
         },
         [&](PlayStage&, GameLayer* l) { EXPECT_FALSE(has(l, GameLayer::kPauseTag)); }},
        {"a move is running: nothing", plainGame,
         [](PlayStage& p, GameLayer* l) {
             // The waiting jewel is picked up and moved by 40 without being released. The board's
             // lock, returned here, confirms that the drag has begun before the key is pressed.
             const engine::Vec2 from = p.waitingWorld();
             p.driver().touchDown(from);
             p.driver().touchMove({from.x, from.y + 40});
             p.frame();
             return l->getBoard()->getIsLock();
         },
         [&](PlayStage& p, GameLayer* l) {
             EXPECT_FALSE(has(l, GameLayer::kPauseTag));
             // The touch is still down after the press, so the row ends its own drag.
             p.driver().touchUp(p.waitingWorld());
         }},
        {"the first-use guide: nothing", plainGame,
         [](PlayStage& p, GameLayer* l) {
             l->showPropGuideLayer(number(PropIDHammers));
             p.run(0.6);
             return true;
         },
         [&](PlayStage&, GameLayer* l) {
             EXPECT_TRUE(has(l, GameLayer::kPropGuideTag));
             // Both checks are needed: the press must not close the guide, and must not fall
             // through to opening the pause dialog either.
             EXPECT_FALSE(has(l, GameLayer::kPauseTag));
         }},
        {"the rating dialog closes at once", plainGame,
         [](PlayStage& p, GameLayer* l) {
             l->showRateLayer();
             p.run(0.6);
             return true;
         },
         [&](PlayStage&, GameLayer* l) {
             EXPECT_FALSE(has(l, GameLayer::kRateTag));
             EXPECT_EQ(PlayStage::user()->getRateUsStandard(), 5) << "the next invitation comes later";
         }},
        {"the level help closes", plainGame,
         [](PlayStage& p, GameLayer* l) {
             l->showLevelHelpLayer();
             p.run(0.6);
             return true;
         },
         [&](PlayStage&, GameLayer* l) { EXPECT_FALSE(has(l, GameLayer::kLevelHelpTag)); }},
        {"the help dialogs close 404 first", plainGame,
         [](PlayStage& p, GameLayer* l) {
             return helpRow(p, l, {GuideTypeHammers, GuideTypeRecycle});
         },
         [&](PlayStage&, GameLayer* l) {
             EXPECT_FALSE(has(l, 404));
             EXPECT_TRUE(has(l, 509));
         }},
        {"then 405 before 508", plainGame,
         [](PlayStage& p, GameLayer* l) {
             // These two kinds carry the tags 405 and 508. The row passes only if the press takes
             // 405 and leaves the other open.
             return helpRow(p, l, {GuideTypeMagicJewel, GuideTypeMaxJewel});
         },
         [&](PlayStage&, GameLayer* l) {
             EXPECT_FALSE(has(l, 405));
             EXPECT_TRUE(has(l, 508));
         }},
        {"then 508, 509 before 510", plainGame,
         [](PlayStage& p, GameLayer* l) {
             // The hammers dialog is in this row and in the 404 row, and 509 is the tag the two
             // rows share. So here it is the hammers dialog that closes, and the revoke dialog,
             // 510, that stays.
             return helpRow(p, l, {GuideTypeRevoke, GuideTypeHammers});
         },
         [&](PlayStage&, GameLayer* l) {
             EXPECT_FALSE(has(l, 509));
             EXPECT_TRUE(has(l, 510));
         }},
        {"the gift-box pick: nothing", plainGame,
         [](PlayStage& p, GameLayer* l) {
             // Calls the scene's action directly, which opens the pick without the 150 s wait for
             // a gift box.
             l->bottomLayerVideoGiftBoxAction();
             p.run(0.6);
             return true;
         },
         [&](PlayStage&, GameLayer* l) {
             EXPECT_TRUE(has(l, GameLayer::kPickGiftBoxTag));
             EXPECT_FALSE(has(l, GameLayer::kPauseTag));
         }},
        {"the opened gift box closes", plainGame,
         [](PlayStage& p, GameLayer* l) {
             // Goes straight to the opened box, as if one had been picked. The 1.5 s lets it
             // settle, so that the press is accepted.
             l->pickGiftBoxLayerSelectedItemAction(1, 30);
             p.run(1.5);
             return true;
         },
         [&](PlayStage&, GameLayer* l) { EXPECT_FALSE(has(l, GameLayer::kOpenGiftBoxTag)); }},
        {"the opened gift box paying out: nothing", plainGame,
         [](PlayStage& p, GameLayer* l) {
             l->pickGiftBoxLayerSelectedItemAction(1, 30);
             p.run(1.5);
             // The steps are those of the row above except for this lock, so the lock alone
             // accounts for the press being refused.
             p.child<OpenGiftBoxLayer>(GameLayer::kOpenGiftBoxTag)->setIsLock(true);
             return true;
         },
         [&](PlayStage&, GameLayer* l) { EXPECT_TRUE(has(l, GameLayer::kOpenGiftBoxTag)); }},
        {"the free-prop video dialog closes", plainGame,
         [](PlayStage& p, GameLayer* l) {
             l->showPropVideoLayer(number(GuideTypeRecycle));
             p.run(0.6);
             return true;
         },
         [&](PlayStage&, GameLayer* l) { EXPECT_FALSE(has(l, GameLayer::kPropVideoTag)); }},
        {"the free-prop video dialog during its video: nothing", plainGame,
         [](PlayStage& p, GameLayer* l) {
             l->showPropVideoLayer(number(GuideTypeRecycle));
             p.run(0.6);
             // The press has to come while the video is up. The tap starts it, videoShown()
             // reports it on screen, and the returned lock proves that the dialog is waiting for
             // it.
             p.tap(p.child<PropVideoLayer>(GameLayer::kPropVideoTag)->getVideoButton());
             p.videoShown();
             return p.child<PropVideoLayer>(GameLayer::kPropVideoTag)->getIsLock();
         },
         [&](PlayStage&, GameLayer* l) { EXPECT_TRUE(has(l, GameLayer::kPropVideoTag)); }},
        {"the continue alert declines the continue", lastCellGame,
         [](PlayStage& p, GameLayer*) {
             if (!p.drop(4, 4)) return false;
             // The alert exists before it has finished showing. Waiting for both conditions keeps
             // the press from landing during its entrance.
             return p.waitUntil([&] { return p.alert() && !p.alert()->getIsShowing(); }, 3);
         },
         [&](PlayStage& p, GameLayer* l) {
             EXPECT_FALSE(has(l, GameLayer::kAlertTag));
             // Declining ends the game, and the second of frames after the press is enough for the
             // panel to open.
             EXPECT_TRUE(p.panel() != nullptr) << "the end follows";
         }},
        {"the continue alert during its video: nothing", lastCellGame,
         [](PlayStage& p, GameLayer*) {
             if (!p.drop(4, 4) || !p.waitUntil([&] { return p.alert() && !p.alert()->getIsShowing(); }, 3))
                 return false;
             p.tap(p.alert()->getVideoButton());
             // The video is only asked for here, not reported as shown. The alert must already be
             // locked from the tap on.
             return p.alert()->getIsLock();
         },
         [&](PlayStage& p, GameLayer* l) {
             EXPECT_TRUE(has(l, GameLayer::kAlertTag));
             EXPECT_EQ(p.panel(), nullptr);
         }},
        {"the panel while it shows: nothing", plainGame,
         [](PlayStage&, GameLayer* l) {
             // No frame is run after this call, so the press meets the panel at the very start of
             // its entrance.
             l->showGameoverLayer();
             return true;
         },
         [&](PlayStage& p, GameLayer*) {
             EXPECT_NE(p.panel(), nullptr);
             EXPECT_FALSE(p.atHome());
         }},
        {"the panel with its bonus box open: the box refuses before the claim", plainGame,
         [](PlayStage& p, GameLayer* l) {
             // With the level at 99 percent, five placements are enough to complete it, and that
             // is what brings the bonus box.
             PlayStage::user()->setLevelPercentages(0.99f);
             l->getGame()->setPlacedCount(5);
             l->showGameoverLayer();
             // First the box must be there, then the panel must be unlocked. Without the second
             // wait the panel's own lock could swallow the press, and the row would say nothing
             // about the box.
             return p.waitUntil([&] { return p.panel()->getChildByTag(MysteryBoxLayer::kTag) != nullptr; },
                                10) &&
                    p.waitUntil([&] { return !p.panel()->getIsLock(); }, 5);
         },
         [&](PlayStage& p, GameLayer*) {
             EXPECT_NE(p.panel()->getChildByTag(MysteryBoxLayer::kTag), nullptr);
             EXPECT_FALSE(p.atHome());
         }},
        {"the panel with its name entry open: only the name entry closes", plainGame,
         [](PlayStage& p, GameLayer* l) {
             // A score marked as a new record makes the panel ask for a name.
             l->getGame()->setScore(5);
             l->getGame()->setIsNewRecord(true);
             l->showGameoverLayer();
             // The comma expression runs 0.6 s more and yields true, but only if both waits
             // succeeded. It gives the name entry time to finish opening before the press.
             return p.waitUntil([&] { return p.panel()->isExistingUserNameLayer(); }, 10) &&
                    p.waitUntil([&] { return !p.panel()->getIsLock(); }, 5) && (p.run(0.6), true);
         },
         [&](PlayStage& p, GameLayer*) {
             EXPECT_FALSE(p.panel()->isExistingUserNameLayer());
             // One press must not be used twice: it closes the name entry and leaves the panel
             // open.
             EXPECT_FALSE(p.atHome());
         }},
        {"the panel while its badge still fills: nothing", plainGame,
         [](PlayStage& p, GameLayer* l) {
             // 400 placements make the badge fill for a long time, so the panel's lock is released
             // while its chain is still running. The press is aimed at that gap, and open confirms
             // it by returning the chain flag as true.
             l->getGame()->setPlacedCount(400);
             l->showGameoverLayer();
             return p.waitUntil([&] { return !p.panel()->getIsLock(); }, 10) &&
                    p.panel()->getDidCheckUILayer();
         },
         [&](PlayStage& p, GameLayer*) {
             EXPECT_NE(p.panel(), nullptr);
             EXPECT_FALSE(p.atHome());
         }},
        {"the panel after its chain: home", plainGame,
         [](PlayStage& p, GameLayer* l) {
             l->showGameoverLayer();
             // The flag is true while the panel's chain runs and drops to false at its end. From
             // then on the back key may leave for home.
             return p.waitUntil([&] { return !p.panel()->getDidCheckUILayer(); }, 10);
         },
         [&](PlayStage& p, GameLayer*) { EXPECT_TRUE(p.atHome()); }},
    };
    for (const BackRow& row : rows) {
        SCOPED_TRACE(row.name);
        // A new stage for each row keeps dialogs, locks and profile changes of one row out of the
        // next.
        PlayStage play;
        // The profile is prepared before the game starts. In a player's first game the continue
        // alert is skipped, so the rows about it need finished games behind them.
        PlayStage::finishedGames(4);
        GameLayer* layer = play.start(row.game());
        // The rows that leave for home check the old layer after the scene has gone.
        engine::Ref<GameLayer> keep(layer);
        // An assertion here leaves the whole test, so the rows after one that could not open are
        // not run. The trace names the row to look at.
        ASSERT_TRUE(row.open(play, layer));
        play.pressBack();
        play.run(1);
        row.check(play, layer);
    }
}

TEST(GameLayerBackKey, ASecondPressClosesThePauseDialogItOpened) {
    PlayStage play;
    GameLayer* layer = play.start(playtest::scriptedGame({}, {JewelsValue1}));
    play.pressBack();
    // The pause dialog needs time to open before the second press can close it.
    play.run(0.6);
    ASSERT_NE(layer->getChildByTag(GameLayer::kPauseTag), nullptr);
    EXPECT_EQ(layer->getChildByTag(GameLayer::kPauseTag)->getLocalZOrder(), GameLayer::kPauseZ);
    play.pressBack();
    play.run(0.6);
    EXPECT_EQ(layer->getChildByTag(GameLayer::kPauseTag), nullptr);
}

// ---- the gift box ----

TEST(GameLayerGiftBox, NeverInTheFirstGame) {
    PlayStage play;
    GameLayer* layer = play.start(plainGame());
    ASSERT_TRUE(play.drop(4, 4));
    // 400 s is more than twice the 150 s wait, so a wait armed by the placement would have
    // produced a box by now.
    play.run(400);
    EXPECT_FALSE(layer->getGiftBoxWaitRunning());
    EXPECT_EQ(layer->getPropsBar()->getGiftBox(), nullptr);
}

TEST(GameLayerGiftBox, ComesOneHundredFiftySecondsAfterThePlacementThatArmedIt) {
    PlayStage play;
    PlayStage::finishedGames(1);
    GameLayer* layer = play.start(plainGame());
    EXPECT_FALSE(layer->getGiftBoxWaitRunning()) << "armed by a placement";
    ASSERT_TRUE(play.drop(4, 4));
    EXPECT_TRUE(layer->getGiftBoxWaitRunning());
    // Frames from the placement that armed it; a later placement does not restart the wait.
    int frames = 0;
    // Takes a total counted from the first placement, not a number of further frames: until(3600)
    // stops at the 60 s mark.
    auto until = [&](int frame) {
        for (; frames < frame; ++frames)
            play.frame();
    };
    until(60 * 60);
    // The second drop runs frames of its own that the counter does not see, so they are added by
    // hand: 0.4 s, or 24 frames at 60 a second.
    const int before = static_cast<int>(play.driver().getFrameRate() * 0.4);
    ASSERT_TRUE(play.drop(1, 3));
    frames += before;
    // The limit of 160 s, 9600 frames, ends the loop if no box comes. Had the second placement
    // restarted the wait, the box would be due near frame 12600, past this limit, and the check
    // for 9000 would fail.
    while (!layer->getPropsBar()->getGiftBox() && frames < 160 * 60) {
        play.frame();
        ++frames;
    }
    EXPECT_NEAR(frames, 150 * 60, 2);
    // The wait is over once the box is on show, and it is not armed again while the box stands
    // there.
    EXPECT_FALSE(layer->getGiftBoxWaitRunning());

    // Tapped: the pick opens over the scene; a box picked opens the gift.
    play.run(0.6);
    play.tap(layer->getPropsBar()->getGiftBox());
    auto* pick = play.child<PickGiftBoxLayer>(GameLayer::kPickGiftBoxTag);
    ASSERT_NE(pick, nullptr);
    EXPECT_EQ(pick->getLocalZOrder(), GameLayer::kPickGiftBoxZ);
    const std::vector<std::string> giftEvents = play.events("GiftBox");
    EXPECT_EQ(std::count(giftEvents.begin(), giftEvents.end(), "{GiftBox: Press}"), 1);
    play.run(0.6);
    play.tap(pick->getBox(1));
    auto* opened = play.child<OpenGiftBoxLayer>(GameLayer::kOpenGiftBoxTag);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->getLocalZOrder(), GameLayer::kOpenGiftBoxZ);
    // The pick is still closing when the opened box appears, so its absence is checked only after
    // a second.
    play.run(1);
    EXPECT_EQ(play.child<PickGiftBoxLayer>(GameLayer::kPickGiftBoxTag), nullptr);
    // Closed: a new wait.
    play.run(1);
    play.pressBack();
    play.run(1);
    EXPECT_EQ(play.child<OpenGiftBoxLayer>(GameLayer::kOpenGiftBoxTag), nullptr);
    // Closing the opened box arms the next wait by itself, with no further placement.
    EXPECT_TRUE(layer->getGiftBoxWaitRunning());
    EXPECT_TRUE(play.goldLedgerHolds());
}

TEST(GameLayerGiftBox, WithoutAVideoTheNextLookIsOneHundredFiftySecondsLater) {
    PlayStage play;
    PlayStage::finishedGames(1);
    GameLayer* layer = play.start(plainGame());
    play.setVideoReady(false);
    ASSERT_TRUE(play.drop(4, 4));
    // Just past the first look at 150 s. It finds no video, so it shows no box and arms the wait
    // again.
    play.run(151);
    EXPECT_EQ(layer->getPropsBar()->getGiftBox(), nullptr);
    EXPECT_TRUE(layer->getGiftBoxWaitRunning()) << "armed again";
    play.setVideoReady(true);
    // This reaches 299 s, one second short of the second look at 300 s. A video becoming ready in
    // between does not bring the box early; the 2 s that follow pass the mark.
    play.run(148);
    EXPECT_EQ(layer->getPropsBar()->getGiftBox(), nullptr);
    play.run(2);
    EXPECT_NE(layer->getPropsBar()->getGiftBox(), nullptr);
}

TEST(GameLayerGiftBox, NoneAfterTenGiftVideosUntilTheCountResets) {
    PlayStage play;
    PlayStage::finishedGames(1);
    PlayStage::user()->checkOpenGiftBoxEnable();
    // Ten gift videos use up the allowance, so the placement below does not even arm the wait.
    PlayStage::user()->addVideoPlayCountOfGift(10);
    GameLayer* layer = play.start(plainGame());
    ASSERT_TRUE(play.drop(4, 4));
    EXPECT_FALSE(layer->getGiftBoxWaitRunning());
    // 86400 s is 24 hours, which lands on the next calendar day whatever the hour at which the
    // test runs.
    play.passTime(86400);
    ASSERT_TRUE(play.waitForBoard());
    // The new day does not arm the wait by itself; this placement does, as in any game after the
    // first.
    ASSERT_TRUE(play.drop(1, 3));
    EXPECT_TRUE(layer->getGiftBoxWaitRunning()) << "a new day";
}

TEST(GameLayerGiftBox, AFullBoardKeepsTheWaitMarkedAndShowsNoGiftBox) {
    PlayStage play;
    PlayStage::finishedGames(1);
    GameLayer* layer = play.start(lastCellGame());
    // Armed by hand before the drop, because the one placement this board has room for also fills
    // it.
    layer->startCheckGiftBoxEnable(nullptr);
    ASSERT_TRUE(play.drop(4, 4));
    ASSERT_TRUE(play.waitUntil([&] { return play.alert() != nullptr; }, 3));
    play.run(151);
    EXPECT_EQ(layer->getPropsBar()->getGiftBox(), nullptr);
    // The 150 s have run out with the alert open. The look neither shows a box nor clears the
    // mark, so the wait still counts as running.
    EXPECT_TRUE(layer->getGiftBoxWaitRunning()) << "kept as it is";
    // Declines the continue, which brings the panel. A further 151 s then covers another full wait
    // with the game over.
    play.pressBack();
    play.run(1);
    ASSERT_NE(play.panel(), nullptr);
    play.run(151);
    EXPECT_EQ(layer->getPropsBar()->getGiftBox(), nullptr) << "none over the panel";
}

} // namespace
