// The props bar with a stand-in for the play scene as its host: the buttons unlocked by games
// played, their badges, prices and states, presses and the lock, the bin area, the recycle
// button's jump, the gift box's timeline and notifications (taps at every moment of it), and the
// dormant magic-jewel ring.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/ScopedInstall.h"
#include "engine/nodes/ArmatureDataManager.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "kit/bridge/OVAnalyticsSink.h"
#include "model/DataSource.h"
#include "model/GameUser.h"
#include "play/BottomLayer.h"
#include "tests/play/support/BarStage.h"

namespace {

using bartest::kStartPosted;
using bartest::kStopPosted;
using engine::Vec2;
using interfacetest::DialogStage;
using Calls = std::vector<std::string>;

// Layout on the home frame: the bar's numbers are written for 768-wide art, read back over 1.6.
constexpr float kBarHeight = 125 / 1.6f;
// Buttons are centred half a plate below the bar's top edge, so their centre height is 78.125 - 25
// = 53.125.
constexpr float kPlateHeight = 50;

// Member order matters here. host_ and notifications_ are both built on log_, so log_ comes before
// them and outlives them, and their entries fall into one ordered list. analytics_ holds a pointer
// to recorder_, so it is declared last and is destroyed first. The constructor body runs after all
// members exist, which lets it add pictures to stage_.
class BottomLayerTest : public ::testing::Test {
  protected:
    BottomLayerTest() : analytics_(&recorder_) { bartest::addBarPictures(stage_); }

    // Looked up afresh at every call and not kept, because a test may purge the shared data source
    // halfway and a stored pointer would then belong to the old one.
    GameUser* user() { return DataSource::sharedDataSource()->getGameUser(); }
    // A bar whose lower-left corner is the window's, so bar points are world points.
    BottomLayer* makeBar(GameData* game = nullptr) {
        // With no game given, the bar gets a new one, which has no saved jewels to undo and no
        // props used.
        BottomLayer* bar = BottomLayer::create(game ? game : GameData::create());
        bar->setDelegate(&host_);
        bar->setPosition(bar->getContentSize().width / 2, bar->getContentSize().height / 2);
        stage_.host()->addChild(bar, 2);
        return bar;
    }
    // Every prop unlocked and every lesson given.
    void seasonedPlayer() {
        // Four games is the count at which the last prop, the undo, unlocks. The hammer is already
        // unlocked at two.
        user()->addPlayGameCountForProp(4);
        user()->setDidGuideRecycled(true);
        user()->setDidGuideHammers(true);
        user()->setDidGuideRevoke(true);
    }
    // Counts the analytics events whose first argument is GiftBox. The check for empty arguments
    // must stay ahead of args[0], which would otherwise read past the end of an empty list.
    int giftBoxEvents() const {
        int n = 0;
        for (const auto& r : recorder_.records)
            n += r.operation == "event" && !r.args.empty() && r.args[0] == "GiftBox";
        return n;
    }

    DialogStage stage_;
    bartest::HostLog log_;
    bartest::BottomHost host_{log_};
    bartest::GiftBoxNotifications notifications_{log_};
    orvantis::OVRecordingAnalyticsSink recorder_;
    engine::ScopedInstall<&orvantis::OVAnalyticsSink::install> analytics_;
};

TEST_F(BottomLayerTest, ButtonsShowOnceTheirPropIsUnlocked) {
    struct Case {
        int played;
        bool hammer, revoke;
    };
    // No games gives neither prop, two give the hammer, four give the hammer and the undo. The
    // recycle button is there from the start, so it has no column.
    for (const Case& c : {Case{0, false, false}, Case{2, true, false}, Case{4, true, true}}) {
        SCOPED_TRACE(c.played);
        // The play count is added to, not set. Without a new data source for each case the counts
        // would pile up as 0, 2 and 6, and the last case would no longer test the threshold of
        // four.
        DataSource::purgeSharedDataSource();
        user()->addPlayGameCountForProp(c.played);
        BottomLayer* bar = makeBar();
        ASSERT_NE(bar->getRecycleButton(), nullptr);
        EXPECT_TRUE(bar->getRecycleButton()->isVisible());
        EXPECT_TRUE(bar->getRecycleButton()->isEnabled());
        EXPECT_EQ(bar->getHammerButton()->isVisible(), c.hammer);
        EXPECT_EQ(bar->getHammerButton()->isEnabled(), c.hammer);
        EXPECT_EQ(bar->getRevokeButton()->isVisible(), c.revoke);
        // A new game cannot undo: the button is greyed and refuses presses.
        EXPECT_FALSE(bar->getRevokeButton()->isEnabled());
        // Takes this round's bar off the stage so that the next round does not lay a second one
        // over it.
        bar->removeFromParent();
    }
}

TEST_F(BottomLayerTest, ButtonsSitOnTheBarsTopEdge) {
    seasonedPlayer();
    BottomLayer* bar = makeBar();
    EXPECT_EQ(bar->getContentSize(), engine::Size(stage_.winSize().width, kBarHeight));
    const float y = kBarHeight - kPlateHeight / 2;
    // In numbers: the recycle button is at x 45.625 from the left, the hammer 116.25 and the undo
    // 42.5 from the right edge. The two right-hand buttons follow the window's width, so their
    // expected places are worked out from it.
    EXPECT_EQ(bar->getRecycleButton()->getPosition(), Vec2(73 / 1.6f, y));
    EXPECT_EQ(bar->getHammerButton()->getPosition(), Vec2(stage_.winSize().width - 186 / 1.6f, y));
    EXPECT_EQ(bar->getRevokeButton()->getPosition(), Vec2(stage_.winSize().width - 68 / 1.6f, y));
    EXPECT_EQ(bar->getRecyclePosition(), Vec2(73 / 1.6f, y));
}

TEST_F(BottomLayerTest, BadgesWaitForEachLesson) {
    // The games are counted but no lesson is marked as given, which is the state in which a badge
    // shows. seasonedPlayer() would mark the lessons and spoil the test.
    user()->addPlayGameCountForProp(4);
    BottomLayer* bar = makeBar();
    for (PropSprite* b : {bar->getRecycleButton(), bar->getHammerButton()}) {
        ASSERT_NE(b->getRedPointSprite(), nullptr) << b->getPropID();
        EXPECT_TRUE(b->getRedPointSprite()->isVisible()) << b->getPropID();
    }
    // The undo badge comes with the first undo that is possible.
    EXPECT_EQ(bar->getRevokeButton()->getRedPointSprite(), nullptr);
    // Saving the last jewels is what makes an undo possible, and showRevokeItem() then reads the
    // game again. The button does not become enabled until both have happened, in this order.
    bar->getGame()->saveLastJewelsData();
    bar->showRevokeItem();
    EXPECT_TRUE(bar->getRevokeButton()->isEnabled());
    ASSERT_NE(bar->getRevokeButton()->getRedPointSprite(), nullptr);
    // This loop has to follow the undo step above, since the undo button has no badge sprite
    // before it and the check would go through a null pointer.
    for (PropID id : {PropIDRecycle, PropIDHammers, PropIDRevoke}) {
        bar->hiddenPropRedPoint(id);
        EXPECT_FALSE(bar->getPropButton(id)->getRedPointSprite()->isVisible()) << id;
    }
    // Once the lesson is given, showing the hammer again must not bring back the badge that was
    // just hidden.
    user()->setDidGuideHammers(true);
    bar->showHammersItem();
    EXPECT_FALSE(bar->getHammerButton()->getRedPointSprite()->isVisible());
}

TEST_F(BottomLayerTest, PricesComeFromTheGame) {
    seasonedPlayer();
    GameData* game = GameData::create();
    // Three different counts, so a label that read another prop's counter would show the wrong
    // price. In these cases the price is 100 doubled once per use: one use gives 200, two give
    // 400, three give 800.
    game->addUsedRecycleCount(1);
    game->addUserdHammersCount(2);
    game->addUsedRevokeCount(3);
    BottomLayer* bar = makeBar(game);
    EXPECT_EQ(bar->getRecycleButton()->getPriceLabel()->getString(), "200");
    EXPECT_EQ(bar->getHammerButton()->getPriceLabel()->getString(), "400");
    EXPECT_EQ(bar->getRevokeButton()->getPriceLabel()->getString(), "800");
    // One more use of each prop doubles each price: 200 to 400, 400 to 800, 800 to 1600. The
    // labels are then refreshed by a separate call for each prop.
    game->addUsedRecycleCount(1);
    game->addUserdHammersCount(1);
    game->addUsedRevokeCount(1);
    bar->updateRecyclePriceLabel();
    bar->updateHammerGoldLabel();
    bar->updateRevokeGoldLabel();
    EXPECT_EQ(bar->getRecycleButton()->getPriceLabel()->getString(), "400");
    EXPECT_EQ(bar->getHammerButton()->getPriceLabel()->getString(), "800");
    EXPECT_EQ(bar->getRevokeButton()->getPriceLabel()->getString(), "1600");
}

TEST_F(BottomLayerTest, PressesClickAndGoToTheHostUnlessTheBarIsLocked) {
    seasonedPlayer();
    BottomLayer* bar = makeBar();
    // Without saved jewels the undo button would stay greyed and its tap would never reach the
    // host.
    bar->getGame()->saveLastJewelsData();
    bar->showRevokeItem();
    // Empties the sound list so that the count of three below covers just these three taps.
    stage_.clearSounds();
    stage_.tap(bar->getRecycleButton());
    stage_.tap(bar->getHammerButton());
    stage_.tap(bar->getRevokeButton());
    EXPECT_EQ(log_.calls, (Calls{"recycle", "hammer", "revoke"}));
    EXPECT_EQ(stage_.effectsPlayed().size(), 3u);
    EXPECT_EQ(stage_.effectsPlayed()[0], "Sound/button.wav");

    log_.clear();
    // The lock works at two levels: the menu is disabled, which stops taps, and the bar's own flag
    // makes the handlers return early when they are called directly.
    bar->bottomLayerIsLock();
    EXPECT_TRUE(bar->getIsLock());
    EXPECT_FALSE(bar->getMenu()->isEnabled());
    stage_.tap(bar->getRecycleButton());
    stage_.tap(bar->getHammerButton());
    stage_.tap(bar->getRevokeButton());
    // The handlers refuse by themselves too.
    bar->recycleButtonAction(nullptr);
    bar->hammersButtonAction(nullptr);
    bar->revokeButtonAction(nullptr);
    EXPECT_TRUE(log_.calls.empty());
    bar->bottomLayerIsUnlock();
    stage_.tap(bar->getRecycleButton());
    // A single entry shows that the presses made during the lock were dropped, not stored up and
    // delivered on unlocking.
    EXPECT_EQ(log_.calls, (Calls{"recycle"}));
}

// Each press is the host's to judge, so two within one frame both arrive.
TEST_F(BottomLayerTest, TwoPressesWithinAFrameBothReachTheHost) {
    seasonedPlayer();
    BottomLayer* bar = makeBar();
    // No frame is stepped between the two taps. The bar does not filter repeats for its prop
    // buttons, unlike the gift box, which passes on one tap and then disables itself.
    stage_.tap(bar->getHammerButton());
    stage_.tap(bar->getHammerButton());
    stage_.step();
    EXPECT_EQ(log_.calls, (Calls{"hammer", "hammer"}));
}

TEST_F(BottomLayerTest, UndoIsGreyedWheneverTheGameCannotUndo) {
    seasonedPlayer();
    // Plenty of gold rules out the price as the reason for the greyed button, leaving the missing
    // undo data as the cause.
    user()->addGoldNumber(100000);
    BottomLayer* bar = makeBar();
    PropSprite* revoke = bar->getRevokeButton();
    EXPECT_FALSE(revoke->isEnabled());
    // The button has two pictures and shows one at a time: the fit sprite when greyed, the icon
    // sprite when usable.
    EXPECT_TRUE(revoke->getFitSprite()->isVisible());
    EXPECT_FALSE(revoke->getIconSprite()->isVisible());
    stage_.tap(revoke);
    EXPECT_TRUE(log_.calls.empty());
    bar->getGame()->saveLastJewelsData();
    bar->showRevokeItem();
    EXPECT_TRUE(revoke->isEnabled());
    EXPECT_TRUE(revoke->getIconSprite()->isVisible());
    EXPECT_FALSE(revoke->getFitSprite()->isVisible());
    // The way back: with the saved jewels gone, the next showRevokeItem() greys the button again.
    bar->getGame()->removeAllLastJewelsData();
    bar->showRevokeItem();
    EXPECT_FALSE(revoke->isEnabled());
}

TEST_F(BottomLayerTest, TheChosenHammerWaitsGreyedUntilShownAgain) {
    seasonedPlayer();
    BottomLayer* bar = makeBar();
    PropSprite* hammer = bar->getHammerButton();
    bar->showHammersSelected();
    EXPECT_TRUE(bar->getDidSelectedHammer());
    EXPECT_FALSE(hammer->isEnabled());
    EXPECT_TRUE(hammer->getFitSprite()->isVisible());
    EXPECT_EQ(hammer->getFitSprite()->getDebugInfo(), "BottomLayer/hammerSelected.png");
    // Choosing the hammer a second time must change nothing, and a tap on the chosen hammer must
    // not reach the host. showHammersItem() is what ends the choice.
    bar->showHammersSelected();
    stage_.tap(hammer);
    EXPECT_TRUE(log_.calls.empty());
    bar->showHammersItem();
    EXPECT_FALSE(bar->getDidSelectedHammer());
    EXPECT_TRUE(hammer->isEnabled());
    EXPECT_TRUE(hammer->getIconSprite()->isVisible());
    EXPECT_FALSE(hammer->getFitSprite()->isVisible());
}

TEST_F(BottomLayerTest, ALockedHammerCannotBeChosen) {
    // A new player has played no games, so the hammer is still locked and the request to select it
    // is refused without setting the flag.
    BottomLayer* bar = makeBar();
    bar->showHammersSelected();
    EXPECT_FALSE(bar->getDidSelectedHammer());
    EXPECT_FALSE(bar->getHammerButton()->isVisible());
}

TEST_F(BottomLayerTest, TheBinAreaRunsAlongTheTopEdgeFromTheLeftEnd) {
    BottomLayer* bar = makeBar();
    engine::Node* bin = bar->getBinArea();
    EXPECT_EQ(bin->getContentSize(), engine::Size(134 / 1.6f, 130 / 1.6f));
    EXPECT_EQ(bin->getAnchorPoint(), Vec2(0.5f, 1));
    // The area is 83.75 wide and 81.25 high and hangs from the bar's top at 78.125, so it is
    // taller than the bar and its lower edge lies at -3.125, a little below the window.
    const float right = 134 / 1.6f, bottom = kBarHeight - 130 / 1.6f;
    struct Case {
        Vec2 point;
        bool inside;
    };
    // The two inside points are near opposite corners, (1, 77.125) and (83.25, -2.625). The four
    // outside points each pass one edge by a single unit: right, top, bottom and left.
    const Case cases[] = {
        {{1, kBarHeight - 1}, true}, {{right - 0.5f, bottom + 0.5f}, true},
        {{right + 1, 40}, false},    {{40, kBarHeight + 1}, false},
        {{40, bottom - 1}, false},   {{-1, 40}, false},
    };
    for (const Case& c : cases) {
        // recycledContainsTouchPoint() is not a pure query: a hit also sets the open flag. The
        // flag is cleared before each point so that a true value can come from this call alone.
        bar->setDidOpen(false);
        EXPECT_EQ(bar->recycledContainsTouchPoint(c.point), c.inside) << c.point.x << "," << c.point.y;
        EXPECT_EQ(bar->getDidOpen(), c.inside);
    }
    // The bin takes nothing while the recycle button is locked.
    bar->getRecycleButton()->setPropState(PropStateLocked);
    bar->setDidOpen(false);
    EXPECT_FALSE(bar->recycledContainsTouchPoint({40, 40}));
    EXPECT_FALSE(bar->getDidOpen());
}

TEST_F(BottomLayerTest, APlayerWithoutTheRecycleHasNoBin) {
    // The prop has to be removed before the bar is built, because the bar then makes no recycle
    // button at all and the getter returns null.
    user()->getPropDic()->removeObjectForKey(Prop::getKeyWithID(PropIDRecycle));
    BottomLayer* bar = makeBar();
    EXPECT_EQ(bar->getRecycleButton(), nullptr);
    EXPECT_FALSE(bar->recycledContainsTouchPoint({40, 40}));
    EXPECT_EQ(bar->getRecyclePosition(), Vec2(0, 0));
    // These calls have nothing to check afterwards. The test is that each of them copes with a
    // null recycle button.
    bar->showRecycleItem();
    bar->hiddenRecycleItem();
    bar->updateRecyclePriceLabel();
    bar->checkRecycledJumpAction();
}

TEST_F(BottomLayerTest, TheRecycleButtonJumpsOneSecondAfterABoardOfTwentyTwo) {
    // The jump belongs to boards of 22 to 24 jewels. The four counts are the two ends of that
    // range and the nearest count outside each end.
    for (int jewels : {21, 22, 24, 25}) {
        SCOPED_TRACE(jewels);
        BottomLayer* bar = makeBar(bartest::gameWithJewels(jewels));
        const bool jumps = jewels >= 22 && jewels <= 24;
        // The stage runs at 60 frames a second, so 59 steps fall just short of one second and two
        // more carry it just past. The margin of a frame on either side keeps rounding of the time
        // from deciding the result.
        stage_.step(59);
        EXPECT_FALSE(bar->getIsJumping());
        stage_.step(2);
        EXPECT_EQ(bar->getIsJumping(), jumps);
        // The jump runs as an action with tag 22 on the icon, and the flag and the action must
        // agree.
        EXPECT_EQ(bar->getRecycleButton()->getIconSprite()->getActionByTag(22) != nullptr, jumps);
        bar->removeFromParent();
    }
}

TEST_F(BottomLayerTest, TheJumpStopsAtTheNextCheckWithFewerJewels) {
    GameData* game = bartest::gameWithJewels(23);
    BottomLayer* bar = makeBar(game);
    stage_.advance(1.1);
    ASSERT_TRUE(bar->getIsJumping());
    // Two jewels fewer leaves 21, one below the range. Removing them does not stop the jump by
    // itself; the check that follows does.
    game->removeJewelForKey("0_0");
    game->removeJewelForKey("1_0");
    bar->checkRecycledJumpAction();
    EXPECT_FALSE(bar->getIsJumping());
    EXPECT_EQ(bar->getRecycleButton()->getIconSprite()->getActionByTag(22), nullptr);
    // Stopping in the middle of a jump must also put the icon back at its resting place, or it
    // would stay wherever the action had left it.
    EXPECT_EQ(bar->getRecycleButton()->getIconSprite()->getPosition(), Vec2(36, 25));
}

// A jump armed by one check is called off by the next check that finds the board emptier.
TEST_F(BottomLayerTest, ALaterCheckCallsOffAnArmedJump) {
    GameData* game = bartest::gameWithJewels(22);
    BottomLayer* bar = makeBar(game);
    // Half a second in, the jump is armed but has not started. Dropping from 22 to 21 jewels and
    // checking again has to cancel it, and the two seconds that follow would show it if it still
    // fired.
    stage_.step(30);
    game->removeJewelForKey("0_0");
    bar->checkRecycledJumpAction();
    stage_.advance(2);
    EXPECT_FALSE(bar->getIsJumping());
    EXPECT_EQ(bar->getRecycleButton()->getIconSprite()->getActionByTag(22), nullptr);
}

TEST_F(BottomLayerTest, NoJumpStartsWhileTheBinIsOpenOrTheIconIsAway) {
    GameData* game = bartest::gameWithJewels(22);
    BottomLayer* bar = makeBar(game);
    // Building the bar already armed a jump. The open flag is set afterwards, so it is looked at
    // when the delay ends and not just when the jump is armed.
    bar->setDidOpen(true);
    stage_.advance(1.5);
    EXPECT_FALSE(bar->getIsJumping());

    // A check arms the jump; the bin animation takes the icon away before it starts.
    bar->setDidOpen(false);
    // The first delay ran out while the bin was open, so a new check is needed to arm another
    // jump.
    bar->checkRecycledJumpAction();
    stage_.step(30);
    bar->hiddenRecycleItem();
    stage_.advance(1.0);
    EXPECT_FALSE(bar->getIsJumping());
    EXPECT_FALSE(bar->getRecycleButton()->getIconSprite()->isVisible());
    // Back from the animation: the icon shows and the jump is armed again.
    bar->showRecycleItem();
    EXPECT_TRUE(bar->getRecycleButton()->getIconSprite()->isVisible());
    stage_.advance(1.05);
    EXPECT_TRUE(bar->getIsJumping());
    // Hiding stops a running jump too.
    bar->hiddenRecycleItem();
    EXPECT_FALSE(bar->getIsJumping());
    EXPECT_EQ(bar->getRecycleButton()->getIconSprite()->getActionByTag(22), nullptr);
}

TEST_F(BottomLayerTest, TheGiftBoxSlidesInWobblesAndLeavesAfterSevenAndAHalfSeconds) {
    BottomLayer* bar = makeBar();
    // The offer builds the box, puts it in the bar's menu and records one display event, all at
    // once. The slide, the wobble and the timed leaving then run by themselves as frames pass.
    bar->showVideoGiftBox();
    orvantis::OVMenuItemSprite* box = bar->getGiftBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getParent(), bar->getMenu());
    const float y = kBarHeight + 120 / 1.6f;
    EXPECT_EQ(box->getPosition(), Vec2(-35, y));
    EXPECT_EQ(box->getSelectedImage()->getScale(), 0.93f);
    ASSERT_EQ(box->getChildrenCount(), 3u);
    EXPECT_EQ(giftBoxEvents(), 1);
    EXPECT_EQ(recorder_.records.back().args[1], "{GiftBox: Display}");
    // A second offer while a box is present keeps that same box and records no second event.
    bar->showVideoGiftBox();
    EXPECT_EQ(bar->getGiftBox(), box);
    EXPECT_EQ(giftBoxEvents(), 1);

    // The slide in lasts 30 frames, half a second, from x -35 to 45.625.
    stage_.step(30);
    EXPECT_EQ(box->getPosition(), Vec2(73 / 1.6f, y));
    EXPECT_EQ(box->getRotation(), 0);
    // From the next frame: rotate to 10 in 0.5 s, to -10 in 0.5 s, rest 0.1 s, for ever.
    stage_.step(30);
    EXPECT_NEAR(box->getRotation(), 10, 0.01);
    stage_.step(30);
    EXPECT_NEAR(box->getRotation(), -10, 0.01);
    stage_.step(6);
    EXPECT_NEAR(box->getRotation(), -10, 0.01);
    stage_.step(30);
    EXPECT_NEAR(box->getRotation(), 10, 0.01);
    // 7.5 s after the offer it starts to leave: 0.2 s to just left of the window, then it goes.
    stage_.step(450 - 126);
    EXPECT_EQ(box->getPositionX(), 73 / 1.6f);
    // Six of the twelve frames of the slide out, so the box is halfway between 45.625 and -70, at
    // about -12.19. It leaves for -70, further out than the -35 it came in from.
    stage_.step(6);
    EXPECT_NEAR(box->getPositionX(), (73 / 1.6f - 70) / 2, 0.01);
    EXPECT_TRUE(log_.calls.empty());
    stage_.step(6);
    EXPECT_EQ(bar->getGiftBox(), nullptr);
    // The notice for a box that leaves by itself is posted when it is gone, not when it begins to
    // move.
    EXPECT_EQ(log_.calls, (Calls{kStartPosted}));
    EXPECT_FALSE(bar->getGiftBoxIsHiddening());
    stage_.advance(10);
    EXPECT_EQ(log_.calls.size(), 1u);
}

TEST_F(BottomLayerTest, ATappedGiftBoxGoesToTheHostAndLeavesAnnounced) {
    BottomLayer* bar = makeBar();
    bar->showVideoGiftBox();
    // Ten frames after the slide in has ended, so the box is at its place and wobbling.
    stage_.step(40);
    orvantis::OVMenuItemSprite* box = bar->getGiftBox();
    stage_.clearSounds();
    stage_.tap(box);
    EXPECT_EQ(log_.calls, (Calls{"videoGiftBox"}));
    EXPECT_EQ(stage_.effectsPlayed(), (std::vector<std::string>{"Sound/button.wav"}));
    EXPECT_TRUE(bar->getGiftBoxIsHiddening());
    EXPECT_FALSE(box->isEnabled());
    stage_.step();
    EXPECT_EQ(box->getOpacity(), 0);
    // With the step before, 17 frames have passed since the tap. The box is already invisible but
    // still exists, and the 18th frame, 0.3 seconds after the tap, removes it.
    stage_.step(16);
    EXPECT_EQ(bar->getGiftBox(), box);
    stage_.step();
    EXPECT_EQ(bar->getGiftBox(), nullptr);
    // A box removed after a tap posts the stop notice, while one that leaves by itself posts the
    // start notice.
    EXPECT_EQ(log_.calls, (Calls{"videoGiftBox", kStopPosted}));
    EXPECT_FALSE(bar->getGiftBoxIsHiddening());
    // Its own leaving was called off with it.
    stage_.advance(10);
    EXPECT_EQ(log_.calls.size(), 2u);
}

TEST_F(BottomLayerTest, ASilencedBarTakesTheGiftBoxAwayWithoutAWord) {
    BottomLayer* bar = makeBar();
    bar->showVideoGiftBox();
    stage_.step(100);
    // Must be set before the removal, so that the flag is already off when the box goes and its
    // notice would be posted.
    bar->setPostNotification(false);
    bar->forceHiddenVideoGiftBox();
    stage_.advance(10);
    EXPECT_EQ(bar->getGiftBox(), nullptr);
    EXPECT_TRUE(log_.calls.empty());
    EXPECT_FALSE(bar->getGiftBoxIsHiddening());
}

TEST_F(BottomLayerTest, ForcingAwayALeavingGiftBoxCallsOffItsLeaving) {
    BottomLayer* bar = makeBar();
    bar->showVideoGiftBox();
    stage_.step(455); // 0.08 s into the slide out
    ASSERT_NE(bar->getGiftBox(), nullptr);
    bar->forceHiddenVideoGiftBox();
    stage_.advance(1);
    // One entry, the stop notice. The start notice would appear as well if the slide out were left
    // running to its end.
    EXPECT_EQ(log_.calls, (Calls{kStopPosted}));
}

// As the play scene relies on it: a forced removal with no gift box only marks the bar; the flag
// holds until a later gift box leaves by itself, and a tap on that box meanwhile is passed on
// without taking the box away.
TEST_F(BottomLayerTest, ForcingAwayNoGiftBoxLeavesTheFlagSetUntilTheNextBoxLeaves) {
    BottomLayer* bar = makeBar();
    // With no box there is no removal to finish, so nothing clears the hiding flag that this call
    // sets.
    bar->forceHiddenVideoGiftBox();
    EXPECT_TRUE(bar->getGiftBoxIsHiddening());
    stage_.advance(2);
    EXPECT_TRUE(bar->getGiftBoxIsHiddening());
    EXPECT_TRUE(log_.calls.empty());

    bar->showVideoGiftBox();
    stage_.step(60);
    stage_.tap(bar->getGiftBox());
    EXPECT_EQ(log_.calls, (Calls{"videoGiftBox"}));
    EXPECT_TRUE(bar->getGiftBox()->isEnabled());
    // Together with the 60 frames before, this makes 462: 450 until the box begins to leave and 12
    // for the slide out. The tap did not shorten its stay.
    stage_.step(390 + 12);
    EXPECT_EQ(bar->getGiftBox(), nullptr);
    EXPECT_EQ(log_.calls, (Calls{"videoGiftBox", kStartPosted}));
    EXPECT_FALSE(bar->getGiftBoxIsHiddening());
}

// Taps (two at a time) and the back key at every frame of a gift box's life: the host hears of
// one tap, one removal is announced, and the box is gone 0.3 s after it was hit.
TEST_F(BottomLayerTest, TapsAtEveryMomentOfTheGiftBoxReachTheHostOnce) {
    // The frames lie around the turning points: the first moments, the slide in and its end at 30,
    // the wobble, the start of leaving at 450, and the last frame of the slide out. At 462 the box
    // is already gone.
    for (int hitFrame : {0, 1, 15, 29, 30, 31, 200, 449, 450, 455, 461, 462}) {
        SCOPED_TRACE(hitFrame);
        log_.clear();
        BottomLayer* bar = makeBar();
        bar->showVideoGiftBox();
        // Long enough for the latest hit: a tap before step 461 needs 18 more frames to remove the
        // box, which ends within 480.
        for (int frame = 0; frame < 480; ++frame) {
            // The box is tapped again on every frame until it is gone, so the taps after the first
            // land on a disabled box that is fading. The null check ends the tapping once it has
            // been removed.
            if (frame >= hitFrame && bar->getGiftBox()) {
                stage_.tap(bar->getGiftBox());
                stage_.tap(bar->getGiftBox());
                stage_.pressBack();
            }
            stage_.step();
        }
        EXPECT_EQ(bar->getGiftBox(), nullptr);
        EXPECT_FALSE(bar->getGiftBoxIsHiddening());
        // Frame numbers start at 0, so 461 steps have run when the tap at 461 comes, one short of
        // the 462 after which the box is gone. That tap still counts and turns the notice into a
        // stop.
        if (hitFrame <= 461) {
            EXPECT_EQ(log_.calls, (Calls{"videoGiftBox", kStopPosted}));
        } else {
            // Past the end of the slide out the box is gone before the finger comes.
            EXPECT_EQ(log_.calls, (Calls{kStartPosted}));
        }
        bar->removeFromParent();
    }
}

TEST_F(BottomLayerTest, ALockedBarIgnoresTheGiftBox) {
    BottomLayer* bar = makeBar();
    bar->showVideoGiftBox();
    stage_.step(40);
    bar->bottomLayerIsLock();
    stage_.tap(bar->getGiftBox());
    EXPECT_TRUE(log_.calls.empty());
    // The tap during the lock must not have begun a removal either: the same box is still there
    // and takes the next tap.
    bar->bottomLayerIsUnlock();
    stage_.tap(bar->getGiftBox());
    EXPECT_EQ(log_.calls, (Calls{"videoGiftBox"}));
}

TEST_F(BottomLayerTest, APropDueForItsGuideIsUnlockedAndNotYetGuided) {
    struct Case {
        PropState state;
        bool forcedGuide;
        bool due;
    };
    // A guide is due in one of the four combinations, when the prop is unlocked and its forced
    // guide has not been given.
    const Case cases[] = {{PropStateUnlocked, false, true},
                          {PropStateUnlocked, true, false},
                          {PropStateLocked, false, false},
                          {PropStateLocked, true, false}};
    // One bar serves all cases, because the check reads the player's prop at the time of the call
    // and keeps no copy from when the bar was built.
    BottomLayer* bar = makeBar();
    for (const Case& c : cases) {
        Prop* prop = user()->getPropWithID(PropIDHammers);
        prop->setPropState(c.state);
        prop->setDidForcedGuide(c.forcedGuide);
        EXPECT_EQ(bar->propCheckIsGuide(PropIDHammers), c.due) << c.state << c.forcedGuide;
    }
    // A player without the prop at all gets a plain no, not a null access.
    user()->getPropDic()->removeObjectForKey(Prop::getKeyWithID(PropIDHammers));
    EXPECT_FALSE(bar->propCheckIsGuide(PropIDHammers));
}

TEST_F(BottomLayerTest, TheDormantRingShowsOnlyWhenAskedAndReportsItsJewelOnce) {
    GameData* game = GameData::create();
    // The counter is full at three, so one combo fills a third of the ring, 33.3 percent.
    game->addMagicJewelComboCount(1);
    BottomLayer* bar = makeBar(game);
    // Building the bar does not create the ring. It appears with the first
    // checkShowMagicJewelViewData().
    EXPECT_EQ(bar->getMagicJewelProgress(), nullptr);
    bar->checkShowMagicJewelViewData();
    MagicJewelProgress* ring = bar->getMagicJewelProgress();
    ASSERT_NE(ring, nullptr);
    const float width = stage_.winSize().width;
    // The ring's centre is 67.5 from the right edge at height 35, and the question mark sits above
    // and to the right of it, 46.25 from the edge at height 63.125.
    EXPECT_EQ(ring->getPosition(), Vec2(width - 108 / 1.6f, kBarHeight - 69 / 1.6f));
    EXPECT_EQ(ring->getLocalZOrder(), 3);
    EXPECT_EQ(ring->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_NEAR(ring->getInnerRing()->getPercentage(), 100.0f / 3, 1e-3);
    ASSERT_NE(bar->getQuestionMark(), nullptr);
    EXPECT_EQ(bar->getQuestionMark()->getPosition(), Vec2(width - 74 / 1.6f, kBarHeight - 24 / 1.6f));
    EXPECT_TRUE(bar->getQuestionMark()->isVisible());
    EXPECT_EQ(bar->getMagicJewelPosition(), Vec2(width - 108 / 1.6f, kBarHeight - 69 / 1.6f));

    // Locking the bar locks the ring.
    bar->bottomLayerIsLock();
    stage_.tap(ring->getButton());
    EXPECT_TRUE(log_.calls.empty());
    bar->bottomLayerIsUnlock();
    stage_.tap(ring->getButton());
    EXPECT_EQ(log_.calls, (Calls{"magicJewelItems"}));
    // The first tap that gets through counts as the lesson, which is why the question mark goes
    // away.
    EXPECT_TRUE(user()->getDidGuideMagicJewel());
    EXPECT_FALSE(bar->getQuestionMark()->isVisible());

    // The collect effect with no magic jewel due tells the host nothing.
    bar->setTargetPercentage(200.0f / 3);
    game->addMagicJewelComboCount(1);
    bar->showGetMagicJewelParticle();
    stage_.advance(1);
    EXPECT_EQ(log_.calls.size(), 1u);
    EXPECT_NEAR(ring->getInnerRing()->getPercentage(), 200.0f / 3, 1);

    // A full counter: the host hears once, the ring goes, and the next effect clears the mark.
    game->addMagicJewelComboCount(1);
    bar->setTargetPercentage(100);
    bar->showGetMagicJewelParticle();
    stage_.advance(1);
    EXPECT_EQ(log_.calls, (Calls{"magicJewelItems", "magicJewelIsFull"}));
    // The flag records that the host has been told. The direct call below finds it set, so it
    // clears it and sends no second message.
    EXPECT_TRUE(bar->getDidCallBack());
    EXPECT_FALSE(ring->isVisible());
    bar->magicJewelProgressParticleDone();
    EXPECT_FALSE(bar->getDidCallBack());
    EXPECT_EQ(log_.calls.size(), 2u);
    // A later check must not bring back the ring that was hidden when the counter filled.
    bar->checkShowMagicJewelViewData();
    EXPECT_FALSE(ring->isVisible());
}

TEST_F(BottomLayerTest, SetUpLoadsItsSheetsAndArmatures) {
    // Both records are emptied first, so that what is found below was loaded by this bar and not
    // by anything before it.
    engine::SpriteFrameCache::getInstance()->getRecord().clear();
    engine::ArmatureDataManager::getInstance()->getRecord().clear();
    makeBar();
    // All lines are joined into one text and searched for each file name, so neither the order of
    // loading nor further entries can affect the result.
    std::string loaded;
    for (const std::string& line : engine::SpriteFrameCache::getInstance()->getRecord().lines())
        loaded += line + "\n";
    for (const std::string& line : engine::ArmatureDataManager::getInstance()->getRecord().lines())
        loaded += line + "\n";
    for (const char* file : {"GameLayer/BottomLayer.plist", "GameLayer/recycledPrice.plist",
                             "GameLayer/JewelParticle/Recycled/recycled.ExportJson",
                             "GameLayer/JewelParticle/MagicJewel/MagicJewel.ExportJson"})
        EXPECT_NE(loaded.find(file), std::string::npos) << file;
}

} // namespace
