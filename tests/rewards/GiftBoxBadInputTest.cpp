// Bad input for the three dialogs: taps and the back key at every frame of a
// show or a dismissal, repeated taps within one frame, and video reports that
// come late, twice or never. Afterwards no dialog may be stuck half shown or
// half gone, no lock may be held and nothing may be paid twice.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "tests/rewards/support/GiftBoxPlayStage.h"

namespace {

using interfacetest::DialogStage;
using rewardstest::GiftBoxPlayStage;
using rewardstest::PlaySceneDouble;

constexpr int kGold = 50;

// Closes whatever is still open through the back key, as a player would, and checks the end state.
void closeAndCheck(GiftBoxPlayStage& s) {
    PlaySceneDouble* play = s.play();
    s.stage().advance(3.0);
    if (OpenGiftBoxLayer* box = play->opened()) {
        EXPECT_FALSE(box->getIsShowing() || box->getIsDismissing());
        EXPECT_FALSE(box->getIsLock()); // a payout's lock lasts 1.5 s
    }
    if (PropVideoLayer* layer = play->propVideo()) {
        EXPECT_FALSE(layer->getIsShowing() || layer->getIsDismissing());
    }
    // A dialog still waiting for its video's reports lets go at the second press at the latest.
    for (int press = 0; press < 2 && (play->opened() || play->propVideo()); ++press) {
        s.stage().pressBack();
        s.stage().advance(1.0);
    }
    EXPECT_EQ(play->opened(), nullptr);
    EXPECT_EQ(play->propVideo(), nullptr);
    // Paid at most once: the box's gold, one box of the track, one gift-box video.
    const int gold = s.user()->getGoldNumber();
    EXPECT_TRUE(gold == 0 || gold == kGold) << gold;
    EXPECT_EQ(s.user()->getOpenGiftWatchingCount(), gold ? 1 : 0);
    EXPECT_EQ(s.user()->getVideoPlayCountOfGift(), gold ? 1 : 0);
    EXPECT_LE(play->grantedProps.size(), 1u);
}

enum Action { TapClose, TapVideo, TapVideoThrice, Back };
const Action kActions[] = {TapClose, TapVideo, TapVideoThrice, Back};
const char* const kActionNames[] = {"close", "video", "video three times", "back"};

// Where a button is, while it is there; taps on a dialog that goes are aimed at where it was.
std::optional<engine::Vec2> placeOf(const engine::Node* button) {
    if (!button) return std::nullopt;
    return DialogStage::centreOf(button);
}

void act(GiftBoxPlayStage& s, Action a, std::optional<engine::Vec2> close,
         std::optional<engine::Vec2> video) {
    switch (a) {
    case TapClose:
        if (close) s.stage().tap(*close);
        break;
    case TapVideo:
    case TapVideoThrice:
        if (!video) break;
        for (int i = 0; i < (a == TapVideo ? 1 : 3); ++i)
            s.stage().tap(*video);
        break;
    case Back:
        s.stage().pressBack();
        break;
    }
}

// The host's reports after a tap: a video that was started plays out.
void reportVideo(GiftBoxPlayStage& s) {
    s.videoShown();
    s.videoCompleted();
    s.videoDismissed();
}

TEST(GiftBoxBadInputTest, ThePickAtEveryFrameOfItsShowAndDismissal) {
    for (int frame = 0; frame <= 20; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        GiftBoxPlayStage s;
        PlaySceneDouble* play = s.play();
        play->tapVideoGiftBox();
        engine::Ref<PickGiftBoxLayer> pick(play->pick());
        s.stage().step(frame);
        for (int i = 0; i < 3; ++i) {
            s.stage().tap(pick->getBox(i)); // three boxes within one frame
            s.stage().pressBack();
        }
        play->tapVideoGiftBox(); // the props bar's box again: the pick is there already
        s.stage().step();
        // Taps during the show are ignored; the first tap after it opens one box.
        EXPECT_EQ(play->picks.size(), pick->getIsShowing() || frame < 18 ? 0u : 1u);
        EXPECT_LE(play->picks.size(), 1u);
        s.stage().advance(1.0);
        if (play->picks.empty()) {
            ASSERT_EQ(play->pick(), pick.get());
            EXPECT_FALSE(pick->getIsShowing());
            s.stage().tap(pick->getBox(0));
            // Every frame of the dismissal: taps on the going overlay report nothing.
            while (pick->getIsDismissing()) {
                s.stage().tap(pick->getBox(1));
                s.stage().step();
            }
        }
        EXPECT_EQ(play->picks.size(), 1u);
        EXPECT_EQ(play->pick(), nullptr);
        ASSERT_NE(play->opened(), nullptr);
        closeAndCheck(s);
        EXPECT_EQ(play->startChecks, 1);
    }
}

TEST(GiftBoxBadInputTest, TheOpenedBoxAtEveryFrameOfItsShowOpeningAndDismissal) {
    // The slide (27 frames) and the opening up to 2.3 s, then the dismissal.
    for (Action a : kActions) {
        for (int frame = 0; frame <= 150; frame += (frame < 30 ? 1 : 6)) {
            SCOPED_TRACE(std::string(kActionNames[a]) + " at frame " + std::to_string(frame));
            GiftBoxPlayStage s;
            s.play()->pickGiftBoxLayerSelectedItemAction(1, kGold);
            OpenGiftBoxLayer* box = s.play()->opened();
            ASSERT_NE(box, nullptr);
            s.stage().step(frame);
            act(s, a, placeOf(box->getCloseButton()), placeOf(box->getVideoButton()));
            reportVideo(s);
            closeAndCheck(s);
            EXPECT_EQ(s.play()->startChecks, 1);
        }
        // Every frame of the dismissal.
        for (int frame = 0; frame <= 27; ++frame) {
            SCOPED_TRACE(std::string(kActionNames[a]) + " at dismissal frame " + std::to_string(frame));
            GiftBoxPlayStage s;
            s.play()->pickGiftBoxLayerSelectedItemAction(1, kGold);
            OpenGiftBoxLayer* box = s.play()->opened();
            s.stage().advance(2.5);
            const auto video = placeOf(box->getVideoButton());
            const auto close = placeOf(box->getCloseButton());
            box->dismiss(true);
            s.stage().step(frame);
            act(s, a, close, video);
            reportVideo(s);
            closeAndCheck(s);
            EXPECT_EQ(s.user()->getGoldNumber(), 0);
            EXPECT_EQ(s.play()->startChecks, 1);
        }
    }
}

TEST(GiftBoxBadInputTest, TheFreePropAtEveryFrameOfItsShowAndDismissal) {
    for (Action a : kActions) {
        for (int frame = 0; frame <= 26; ++frame) {
            SCOPED_TRACE(std::string(kActionNames[a]) + " at frame " + std::to_string(frame));
            GiftBoxPlayStage s;
            s.play()->showPropVideoLayer(GuideTypeRecycle);
            PropVideoLayer* layer = s.play()->propVideo();
            s.stage().step(frame);
            act(s, a, placeOf(layer->getCloseButton()), placeOf(layer->getVideoButton()));
            reportVideo(s);
            closeAndCheck(s);
        }
        for (bool fast : {false, true}) {
            for (int frame = 0; frame <= 16; ++frame) {
                SCOPED_TRACE(std::string(kActionNames[a]) + (fast ? " at fast" : " at") +
                             " dismissal frame " + std::to_string(frame));
                GiftBoxPlayStage s;
                s.play()->showPropVideoLayer(GuideTypeRecycle);
                PropVideoLayer* layer = s.play()->propVideo();
                s.stage().advance(0.5);
                const auto video = placeOf(layer->getVideoButton());
                const auto close = placeOf(layer->getCloseButton());
                layer->dismiss(fast);
                s.stage().step(frame);
                act(s, a, close, video);
                reportVideo(s);
                closeAndCheck(s);
                EXPECT_TRUE(s.play()->grantedProps.empty());
                EXPECT_TRUE(s.host().callsOf("showVideoAd").empty());
            }
        }
    }
}

enum Report { Tap, Completed, Dismissed, BackKey, Frames };

TEST(GiftBoxBadInputTest, VideoReportsLateTwiceOrNeverPayAtMostOnce) {
    struct Case {
        const char* name;
        std::vector<Report> steps;
        int starts; // videos the host was asked to show
        bool giftPaid;
        bool giftClosed;  // the opened box has gone before the closing back key
        bool propGranted; // the play scene then closes the free prop's dialog
    };
    const Case cases[] = {
        {"watched to the end", {Tap, Completed, Dismissed, Frames}, 1, true, false, true},
        {"completion and dismissal twice",
         {Tap, Completed, Completed, Dismissed, Dismissed, Frames},
         1,
         true,
         false,
         true},
        {"closed early", {Tap, Dismissed, Frames}, 1, false, false, false},
        {"closed early, completed late", {Tap, Dismissed, Frames, Completed, Frames}, 1, true, false, true},
        {"closed early, then watched again",
         {Tap, Dismissed, Tap, Completed, Dismissed, Frames},
         2,
         true,
         false,
         true},
        {"no report at all", {Tap, Frames, Frames}, 1, false, false, false},
        // The opened box is not locked while its video plays; the free prop is.
        {"the back key during the video, reports afterwards",
         {Tap, BackKey, Frames, Completed, Dismissed, Frames},
         1,
         false,
         true,
         true},
        {"reports before any video", {Completed, Dismissed, Frames}, 0, false, false, false},
        {"taps while the video shows", {Tap, Tap, Tap, Completed, Dismissed, Frames}, 1, true, false, true},
    };
    for (bool gift : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(gift ? "opened box: " : "free prop: ") + c.name);
            GiftBoxPlayStage s;
            if (gift)
                s.play()->pickGiftBoxLayerSelectedItemAction(1, kGold);
            else
                s.play()->showPropVideoLayer(GuideTypeRecycle);
            s.stage().advance(2.5);
            engine::Node* button = gift ? static_cast<engine::Node*>(s.play()->opened()->getVideoButton())
                                        : s.play()->propVideo()->getVideoButton();
            ASSERT_NE(button, nullptr);
            const engine::Vec2 video = DialogStage::centreOf(button);
            for (Report r : c.steps) {
                switch (r) {
                case Tap:
                    s.stage().tap(video);
                    break;
                case Completed:
                    s.videoCompleted();
                    break;
                case Dismissed:
                    s.videoDismissed();
                    break;
                case BackKey:
                    s.stage().pressBack();
                    break;
                case Frames:
                    s.stage().advance(1.0);
                    break;
                }
            }
            EXPECT_EQ(s.host().callsOf("showVideoAd").size(), std::size_t(c.starts));
            if (gift) {
                EXPECT_EQ(s.play()->opened() == nullptr, c.giftClosed);
                EXPECT_EQ(s.user()->getGoldNumber(), c.giftPaid ? kGold : 0);
            } else {
                EXPECT_EQ(s.play()->propVideo() == nullptr, c.propGranted);
                EXPECT_EQ(s.play()->grantedProps.size(), c.propGranted ? 1u : 0u);
            }
            closeAndCheck(s);
        }
    }
}

} // namespace
