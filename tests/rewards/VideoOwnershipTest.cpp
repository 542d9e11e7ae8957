// The free-prop offer stays open beneath the opened gift box (it does not
// swallow touches, and the play scene's gift box keeps coming), so one video
// report reaches both. Each dialog pays only for the video it started itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/rewards/support/GiftBoxPlayStage.h"

namespace {

using rewardstest::GiftBoxPlayStage;

enum Step {
    PropTap, // the free prop's video button
    GiftTap, // the opened box's video button
    Shown,
    Completed,
    Dismissed,
};

TEST(VideoOwnershipTest, OneVideoPaysOnlyTheDialogThatStartedIt) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
        int gold; // the gift box paid (50) or not
        bool propGranted;
    };
    const Case cases[] = {
        {"the gift box's video, the free prop idle", {GiftTap, Shown, Completed, Dismissed}, 50, false},
        {"the free prop's video, the gift box idle", {PropTap, Shown, Completed, Dismissed}, 0, true},
        {"the free prop's video closed early, then the gift box's",
         {PropTap, Shown, Dismissed, GiftTap, Shown, Completed, Dismissed},
         50,
         false},
        {"the gift box's video closed early, then the free prop's",
         {GiftTap, Shown, Dismissed, PropTap, Shown, Completed, Dismissed},
         0,
         true},
        {"a completion before anyone started a video", {Completed, Dismissed}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GiftBoxPlayStage s;
        s.play()->showPropVideoLayer(GuideTypeRecycle);
        s.play()->pickGiftBoxLayerSelectedItemAction(0, 50);
        s.stage().advance(2.5);
        PropVideoLayer* prop = s.play()->propVideo();
        OpenGiftBoxLayer* gift = s.play()->opened();
        ASSERT_NE(prop, nullptr);
        ASSERT_NE(gift, nullptr);
        for (Step step : c.steps) {
            switch (step) {
            case PropTap:
                prop->videoButtonAction(nullptr); // the button lies beneath the opened box
                break;
            case GiftTap:
                s.stage().tap(gift->getVideoButton());
                break;
            case Shown:
                s.videoShown();
                break;
            case Completed:
                s.videoCompleted();
                break;
            case Dismissed:
                s.videoDismissed();
                break;
            }
        }
        s.stage().advance(3.0);
        EXPECT_EQ(s.user()->getGoldNumber(), c.gold);
        EXPECT_EQ(s.user()->getOpenGiftWatchingCount(), c.gold ? 1 : 0);
        EXPECT_EQ(s.play()->grantedProps,
                  c.propGranted ? std::vector<int>{GuideTypeRecycle} : std::vector<int>{});
        // Nothing is left locked by the other dialog's video.
        if (PropVideoLayer* left = s.play()->propVideo()) {
            EXPECT_FALSE(left->getIsLock());
        }
        ASSERT_NE(s.play()->opened(), nullptr);
        EXPECT_FALSE(s.play()->opened()->getIsLock());
        EXPECT_TRUE(s.play()->opened()->getMenu()->isEnabled());
    }
}

TEST(VideoOwnershipTest, AnotherDialogsVideoOnScreenLeavesTheOfferAsItIs) {
    GiftBoxPlayStage s;
    s.play()->showPropVideoLayer(GuideTypeRecycle);
    s.play()->pickGiftBoxLayerSelectedItemAction(0, 50);
    s.stage().advance(2.5);
    PropVideoLayer* prop = s.play()->propVideo();
    OpenGiftBoxLayer* gift = s.play()->opened();
    prop->videoButtonAction(nullptr);
    s.videoShown();
    EXPECT_EQ(prop->getVideoState(), PropVideoLayer::VideoStatePlaying);
    EXPECT_EQ(gift->getVideoState(), OpenGiftBoxLayer::VideoStateIdle);
    s.videoDismissed();
    s.stage().tap(gift->getVideoButton());
    s.videoShown();
    EXPECT_EQ(prop->getVideoState(), PropVideoLayer::VideoStateIdle);
    EXPECT_EQ(gift->getVideoState(), OpenGiftBoxLayer::VideoStatePlaying);
}

} // namespace
