// The prop button: its pictures by prop, the price tag, the question mark, unlocking by games
// played, and the recycle icon's hop (action tag 22).
#include <gtest/gtest.h>

#include <string>

#include "engine/input/Menu.h"
#include "model/DataSource.h"
#include "model/GameUser.h"
#include "play/board/PropSprite.h"
#include "tests/play/board/support/PieceFrames.h"

namespace {

using engine::Vec2;
using interfacetest::DialogStage;

// Buttons hang under a real menu so that a tap travels through it to the callback, which counts in
// taps_. The player's data comes from the shared DataSource, not from the fixture.
class PropSpriteTest : public ::testing::Test {
  protected:
    PropSpriteTest() {
        piecetest::addPieceFrames(stage_);
        // With the menu at the origin, a button's position is also its position in the menu's
        // parent.
        menu_ = engine::Menu::create();
        menu_->setPosition(0, 0);
        stage_.host()->addChild(menu_);
    }
    // Asks the shared source each time instead of keeping the pointer, because a test may purge
    // that source and get a new user.
    GameUser* user() { return DataSource::sharedDataSource()->getGameUser(); }
    // Returns null when createWithID refuses the prop, and then adds nothing to the menu. The
    // callback captures the fixture, so a button must not be tapped after the fixture is gone.
    PropSprite* make(PropID id) {
        PropSprite* button = PropSprite::createWithID(id, [this](engine::EngineObject*) { ++taps_; });
        if (button) {
            button->setPosition(200, 200);
            menu_->addChild(button);
        }
        return button;
    }
    static std::string frameOf(const engine::Sprite* s) { return s ? s->getDebugInfo() : "(none)"; }

    DialogStage stage_;
    engine::Menu* menu_ = nullptr;
    int taps_ = 0;
};

TEST_F(PropSpriteTest, EachPropShowsItsIconAndAlternative) {
    struct Case {
        PropID id;
        const char* icon;
        const char* alternative;
    };
    const Case cases[] = {
        {PropIDRecycle, "BottomLayer/recycled.png", "BottomLayer/recycled.png"},
        {PropIDHammers, "BottomLayer/hammer.png", "BottomLayer/hammerSelected.png"},
        {PropIDRevoke, "BottomLayer/revoke.png", "BottomLayer/revokeUnable.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        PropSprite* button = make(c.id);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->getPropID(), c.id);
        EXPECT_EQ(frameOf(button->getNormalImage()
                              ? engine::objectCast<engine::Sprite>(button->getNormalImage())
                              : nullptr),
                  "BottomLayer/recycledBg.png");
        // The pressed look is the selected image shrunk to 0.93; the button's own selected action
        // is off.
        EXPECT_EQ(button->getSelectedImage()->getScale(), 0.93f);
        EXPECT_FALSE(button->getSelectedAction());
        ASSERT_NE(button->getIconSprite(), nullptr);
        EXPECT_EQ(frameOf(button->getIconSprite()), c.icon);
        EXPECT_EQ(button->getIconSprite()->getPosition(), Vec2(36, 25));
        EXPECT_EQ(button->getIconSprite()->getLocalZOrder(), 1);
        // The alternative picture is created on demand: there is none until showFitSprite is
        // called.
        EXPECT_EQ(button->getFitSprite(), nullptr);

        button->showFitSprite();
        ASSERT_NE(button->getFitSprite(), nullptr);
        EXPECT_EQ(frameOf(button->getFitSprite()), c.alternative);
        EXPECT_TRUE(button->getFitSprite()->isVisible());
        EXPECT_FALSE(button->getIconSprite()->isVisible());
        // Going back only hides the alternative, which stays attached; exactly one of the two
        // pictures is visible after either call.
        button->showNormalSprite();
        EXPECT_TRUE(button->getIconSprite()->isVisible());
        EXPECT_FALSE(button->getFitSprite()->isVisible());
        button->hiddenNormalSprite();
        EXPECT_FALSE(button->getIconSprite()->isVisible());
    }
}

TEST_F(PropSpriteTest, APlayerWithoutThePropGetsNoButton) {
    // Creation depends on the player's record for the prop. With the hammer record removed there
    // is no hammer button, while the undo button is not affected.
    user()->getPropDic()->removeObjectForKey(Prop::getKeyWithID(PropIDHammers));
    EXPECT_EQ(make(PropIDHammers), nullptr);
    EXPECT_EQ(make(PropID(4)), nullptr);
    EXPECT_NE(make(PropIDRevoke), nullptr);
}

// A stored prop record may carry an id of its own: the button works, with no icon.
TEST_F(PropSpriteTest, AnIdWithoutPicturesKeepsAWorkingButton) {
    // The record with id 7 sits under the recycle key. The button is asked for by that key but
    // takes its id from the record, so getPropID gives 7.
    user()->getPropDic()->setObject(Prop::create(7), Prop::getKeyWithID(PropIDRecycle));
    PropSprite* button = make(PropIDRecycle);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getPropID(), 7);
    // Both calls have to cope with a missing icon and must not create one.
    button->showFitSprite();
    button->startRecycledIconJumpAction();
    EXPECT_EQ(button->getIconSprite(), nullptr);
    EXPECT_EQ(button->getFitSprite(), nullptr);
    EXPECT_EQ(button->getPriceLabel()->getString(), "100");
    stage_.tap(button);
    EXPECT_EQ(taps_, 1);
}

TEST_F(PropSpriteTest, APropUnlocksOnceGamesPlayedReachItsLevel) {
    // Unlock levels of the shipped prop table: recycle 0, hammer 2, undo 4.
    struct Case {
        int played;
        bool recycle, hammer, revoke;
    };
    // The rows sit on both sides of each level: 1 and 2 games for the hammer, 3 and 4 for undo.
    // Reaching the level is enough, it need not be passed.
    const Case cases[] = {
        {0, true, false, false}, {1, true, false, false}, {2, true, true, false},
        {3, true, true, false},  {4, true, true, true},   {20, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.played);
        // A fresh user for each row. Without the purge the counts would add up, giving 3 games
        // instead of 2 in the third row, and props unlocked earlier would stay unlocked.
        DataSource::purgeSharedDataSource();
        user()->addPlayGameCountForProp(c.played);
        // No checkUnlock call is needed here, since creating the button already compares the games
        // played with the level.
        EXPECT_EQ(make(PropIDRecycle)->isUnlock(), c.recycle);
        EXPECT_EQ(make(PropIDHammers)->isUnlock(), c.hammer);
        EXPECT_EQ(make(PropIDRevoke)->isUnlock(), c.revoke);
        // The result is also kept in the user's own prop record, not just in the button.
        EXPECT_EQ(user()->getPropWithID(PropIDRevoke)->getPropState(),
                  c.revoke ? PropStateUnlocked : PropStateLocked);
    }
}

TEST_F(PropSpriteTest, CheckUnlockLaterAndTheStateNeverGoesBack) {
    PropSprite* hammer = make(PropIDHammers);
    ASSERT_FALSE(hammer->isUnlock());
    // One game is still below the hammer's level of 2, so the check must leave it locked; the next
    // game brings the count to exactly 2.
    user()->addPlayGameCountForProp(1);
    hammer->checkUnlock();
    EXPECT_FALSE(hammer->isUnlock());
    user()->addPlayGameCountForProp(1);
    hammer->checkUnlock();
    EXPECT_TRUE(hammer->isUnlock());
    hammer->checkUnlock();
    EXPECT_TRUE(hammer->isUnlock());
    // Setting the state by hand can lock the prop again, and the change goes through to the user's
    // record. Repeating checkUnlock does not do that.
    hammer->setPropState(PropStateLocked);
    EXPECT_EQ(user()->getPropWithID(PropIDHammers)->getPropState(), PropStateLocked);
}

TEST_F(PropSpriteTest, ThePriceTagHangsBelowTheLeftCorner) {
    PropSprite* button = make(PropIDHammers);
    engine::Node* tag = button->getPriceNode();
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(tag->getAnchorPoint(), Vec2(0, 1));
    // With the anchor at the tag's top left, the tag starts 5 to the left of the button's corner
    // and 6 below its lower edge, and hangs down from there.
    EXPECT_EQ(tag->getPosition(), Vec2(-5, -6));
    EXPECT_EQ(tag->getLocalZOrder(), 2);
    // Coin 18 x 18, a gap of 5, then "100" in digits 10 wide with 3 between.
    EXPECT_EQ(tag->getContentSize(), engine::Size(18 + 5 + 36, 18));
    EXPECT_EQ(button->getPriceLabel()->getString(), "100");
    EXPECT_EQ(button->getPriceLabel()->getCharacterOffset(), Vec2(3, 0));
    // The label starts right after the coin and gap, 18 + 5 = 23, and is centred on half the
    // coin's height, 9.
    EXPECT_EQ(button->getPriceLabel()->getPosition(), Vec2(23, 9));
    EXPECT_EQ(button->getPriceLabel()->getAnchorPoint(), Vec2(0, 0.5f));

    // Zero is a price like any other and is shown as a digit, not left blank.
    button->updatePropPrice(0);
    EXPECT_EQ(button->getPriceLabel()->getString(), "0");
    button->updatePropPrice(3200);
    EXPECT_EQ(button->getPriceLabel()->getString(), "3200");
    // Showing the price again reads the prop's own price, so the 3200 set by hand is lost. It must
    // not leave a second tag behind, which is why the children at the tag's level are counted
    // next.
    button->showPropPriceSprite();
    EXPECT_EQ(button->getPriceLabel()->getString(), "100");
    int tags = 0;
    for (engine::Node* child : button->getChildren())
        tags += child->getLocalZOrder() == 2;
    EXPECT_EQ(tags, 1);
}

TEST_F(PropSpriteTest, OneQuestionMarkOnTheTopEdge) {
    PropSprite* button = make(PropIDRevoke);
    EXPECT_EQ(button->getRedPointSprite(), nullptr);
    // Hiding must be accepted before there is a mark to hide.
    button->hiddenRedPointSprite();
    button->showRedPointSprite();
    button->showRedPointSprite();
    // Marks are counted by their drawing level, 3, so a duplicate from the second show call would
    // be found even though the getter returns just one.
    int badges = 0;
    for (engine::Node* child : button->getChildren())
        badges += child->getLocalZOrder() == 3;
    EXPECT_EQ(badges, 1);
    ASSERT_NE(button->getRedPointSprite(), nullptr);
    EXPECT_EQ(frameOf(button->getRedPointSprite()), "CommonResources/questionMark.png");
    EXPECT_EQ(button->getRedPointSprite()->getPosition(), Vec2(72, 50));
    // The mark is hidden, not removed: the getter still returns it.
    button->hiddenRedPointSprite();
    EXPECT_FALSE(button->getRedPointSprite()->isVisible());
}

TEST_F(PropSpriteTest, TheRecycleIconHopsUpFortyAndRestsFourSeconds) {
    PropSprite* recycle = make(PropIDRecycle);
    engine::Sprite* icon = recycle->getIconSprite();
    // Hidden first, to prove that starting the hop makes the icon visible again.
    recycle->hiddenNormalSprite();
    recycle->startRecycledIconJumpAction();
    // A second start must not stack another hop on the first, or the two would both move the icon.
    recycle->startRecycledIconJumpAction();
    EXPECT_TRUE(icon->isVisible());
    EXPECT_EQ(icon->getNumberOfRunningActions(), 1u);
    EXPECT_NE(icon->getActionByTag(PropSprite::kRecycledJumpActionTag), nullptr);
    // y of the icon at whole frames (60 per second) along one cycle of 4.65 s and into the next.
    struct Sample {
        int frame;
        float y;
    };
    // Up 40 in 18 frames, held for 3, down in 18, then 240 frames of rest: 279 in all. Frames 297
    // and 300 are frames 18 and 21 of the next cycle.
    const Sample samples[] = {{0, 25},   {18, 65},  {21, 65},  {39, 25},
                              {100, 25}, {279, 25}, {297, 65}, {300, 65}};
    int at = 0;
    for (const Sample& s : samples) {
        stage_.step(s.frame - at);
        at = s.frame;
        EXPECT_NEAR(icon->getPositionY(), s.y, 0.01) << "frame " << s.frame;
        EXPECT_EQ(icon->getPositionX(), 36) << "frame " << s.frame;
    }
    // Frame 310 lies within the second fall, which runs from 300 to 318. Stopping in mid-air must
    // therefore put the icon back at (36, 25) and not leave it where it was.
    stage_.step(10);
    recycle->stopRecycledIconJumpAction();
    EXPECT_EQ(icon->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(icon->getPosition(), Vec2(36, 25));
}

TEST_F(PropSpriteTest, OnlyTheRecycleIconHops) {
    for (PropID id : {PropIDHammers, PropIDRevoke}) {
        PropSprite* button = make(id);
        button->showFitSprite();
        // For these props the call must change nothing: no action starts, and the icon hidden by
        // showFitSprite stays hidden.
        button->startRecycledIconJumpAction();
        EXPECT_EQ(button->getIconSprite()->getNumberOfRunningActions(), 0u) << id;
        EXPECT_FALSE(button->getIconSprite()->isVisible()) << id;
        // Stopping without a running hop has to be harmless too.
        button->stopRecycledIconJumpAction();
    }
}

} // namespace
