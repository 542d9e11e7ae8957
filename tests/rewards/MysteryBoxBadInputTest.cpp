// The level-up bonus box under input it must survive: taps and the back key
// at every moment of its show and of its closing, repeated taps within one
// frame, and video reports that come late, twice or never. None of them may
// leave the box stuck, its menu locked for good, or the gold paid twice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rewards/MysteryBoxLayer.h"
#include "tests/rewards/support/RewardsStage.h"

namespace {

using engine::Vec2;
using rewardstest::RewardsStage;

// The tests drive a box through a stage double with taps, back keys and video reports, then
// compare the player's gold, the gold records and the panel's check count with values read just
// before. One player and one panel serve all rounds of a test, so only differences count, and a
// round must end with its box gone before the next is shown. The fixture's helpers bring a box to
// its offer, throw input at it, or take it from any state to a paid, closed end.
constexpr int kLevelUps = 1;

class MysteryBoxBadInputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        s_.user()->addCurrentLevel(4); // level 5: the card holds 160
        // The level here must match the one set above, because payments are compared with this
        // amount. At level 5 with one level-up, a plain claim adds 160 and a video claim 320.
        reward_ = MysteryBoxLayer::rewardFor(5, kLevelUps);
    }
    // Asked anew after stepping, since the box may have closed meanwhile; null then means that it
    // has gone.
    MysteryBoxLayer* box() const { return s_.panel()->mysteryBox(); }
    // Window points of the buttons' places, whether or not the buttons exist yet.
    Vec2 placeOf(orvantis::OVMenuItemSprite* item, float fromBottom) {
        if (item) return interfacetest::DialogStage::centreOf(item);
        return {s_.stage().winSize().width / 2, fromBottom};
    }
    // Taps every button place and presses the back key, all within one frame.
    void hammer() {
        // Copes with no box at all: the three points then fall back to fixed places. All points
        // are worked out before the first tap, so a tap that changes the buttons cannot move the
        // later ones.
        MysteryBoxLayer* b = box();
        const float h = s_.stage().winSize().height;
        const Vec2 open = placeOf(b ? b->getOpenItem() : nullptr, h - 592);
        const Vec2 claim = placeOf(b ? b->getClaimItem() : nullptr, h - 574);
        const Vec2 video = placeOf(b ? b->getVideoClaimItem() : nullptr, h - 673);
        // Claim comes before video, so where both are on offer the plain claim gets the first tap
        // and the video tap tests the lock behind it.
        for (Vec2 p : {claim, video, open})
            s_.stage().tap(p);
        s_.stage().pressBack();
        s_.stage().pressBack();
    }
    // From wherever the box stands, the ordinary road: open, claim, wait until it has gone.
    void finishByClaiming() {
        // Ends as soon as the box counts as opened, which includes a box that earlier input has
        // already opened. The cap of 200 frames keeps a stuck box from hanging the test; the
        // caller's checks then fail instead.
        for (int i = 0; i < 200 && box() && !box()->getIsOpened(); ++i) {
            if (box()->getOpenItem() && box()->getOpenItem()->isVisible() &&
                box()->getOpenItem()->isEnabled())
                s_.stage().tap(box()->getOpenItem());
            s_.stage().step();
        }
        // Gives the opening time to finish, so that the claim button is there to tap.
        s_.stage().advance(1.3);
        // A box that is already claimed is left alone and only waited for. The 4 s below outlast
        // the whole closing of 2.45 s.
        if (box() && box()->getClaimState() == MysteryBoxClaimStateIdle && box()->getClaimItem())
            s_.stage().tap(box()->getClaimItem());
        s_.stage().advance(4.0);
    }
    void openNewBox() {
        // ASSERT needs a function that returns void, and a failure leaves this helper only, not
        // the test that called it.
        ASSERT_NE(s_.panel()->showMysteryBox(kLevelUps), nullptr);
        ASSERT_TRUE(s_.stage().settle(box()));
        s_.stage().advance(0.9);
        s_.stage().tap(box()->getOpenItem());
        s_.stage().advance(1.3);
        ASSERT_TRUE(box()->getClaimItem() && box()->getClaimItem()->isVisible());
    }

    RewardsStage s_;
    int reward_ = 0;
};

TEST_F(MysteryBoxBadInputTest, TapsAndBackAtEveryMomentOfTheShowChangeNothing) {
    // From the show's start until the open button has faded in.
    const int frames = static_cast<int>((0.45 + 0.6 + 0.2) * 60) + 6;
    // The show lasts 1.25 s, which is 75 frames, and 6 more give a margin: k runs from 0 to 81, so
    // 82 boxes are shown and paid.
    for (int k = 0; k <= frames; ++k) {
        SCOPED_TRACE(testing::Message() << "frame " << k);
        // Read again in each round, because the gold of the earlier rounds stays with the player.
        const int gold = s_.user()->getGoldNumber();
        const int checks = s_.panel()->checks;
        ASSERT_NE(s_.panel()->showMysteryBox(kLevelUps), nullptr);
        s_.stage().step(k);
        hammer();
        // One frame for the input to take effect before the box is examined.
        s_.stage().step();
        ASSERT_NE(box(), nullptr) << "the back key closed an unpaid box";
        // In the last rounds the input may already open the box. Opening is not claiming, so the
        // state must be idle either way.
        EXPECT_EQ(box()->getClaimState(), MysteryBoxClaimStateIdle);
        finishByClaiming();
        EXPECT_EQ(box(), nullptr);
        EXPECT_EQ(s_.user()->getGoldNumber(), gold + reward_);
        EXPECT_EQ(s_.panel()->checks, checks + 1);
    }
    // The records are not cleared between rounds, so one payment a round adds up to 82 entries; a
    // double payment anywhere would show here too.
    EXPECT_EQ(static_cast<int>(s_.goldExpends().size()), frames + 1);
}

TEST_F(MysteryBoxBadInputTest, TapsBackAndReportsAtEveryMomentOfTheClosingPayOnce) {
    // From the claim to the end of the closing: 1.7 s of coins, 0.25 s of hiding, 0.5 s of fading.
    const int frames = static_cast<int>(2.45 * 60) + 6;
    for (bool byVideo : {false, true}) {
        // With 147 frames of closing and 6 of margin, k takes 0, 3, 6 and so on up to 153: 52
        // moments for each kind of claim.
        for (int k = 0; k <= frames; k += 3) {
            SCOPED_TRACE(testing::Message() << (byVideo ? "video" : "plain") << " claim, frame " << k);
            const int gold = s_.user()->getGoldNumber();
            const int checks = s_.panel()->checks;
            const std::size_t expends = s_.goldExpends().size();
            openNewBox();
            if (byVideo) {
                s_.stage().tap(box()->getVideoClaimItem());
                RewardsStage::shown();
                // The completion, not the tap, pays the video claim and starts the closing, so it
                // has to come before the k frames are counted.
                RewardsStage::completed();
            } else {
                s_.stage().tap(box()->getClaimItem());
            }
            s_.stage().step(k);
            // For large k the box has already gone, so both the taps and the reports below also
            // reach a panel without one.
            hammer();
            RewardsStage::completed();
            RewardsStage::dismissed();
            RewardsStage::shown();
            RewardsStage::completed();
            RewardsStage::cached();
            // Longer than the full 2.45 s of closing, so even the round with k = 0 ends with the
            // box gone.
            s_.stage().advance(3.0);
            EXPECT_EQ(box(), nullptr);
            EXPECT_EQ(s_.user()->getGoldNumber(), gold + (byVideo ? 2 : 1) * reward_);
            // A doubled reward is still a single record: 320 in one entry, not 160 twice.
            EXPECT_EQ(s_.goldExpends().size(), expends + 1);
            EXPECT_EQ(s_.panel()->checks, checks + 1);
        }
    }
}

// The steps of a scripted case. Those that tap a button need a standing box, while the reports,
// the back key and the waits also work without one. The steps with two taps let no frame pass
// between them.
enum class Do {
    Open,
    Claim,
    ClaimTwice,
    ClaimThenVideo,
    Video,
    VideoTwice,
    Shown,
    Completed,
    Dismissed,
    Cached,
    Back,
    Wait,
    Gone
};

TEST_F(MysteryBoxBadInputTest, VideoReportsLateTwiceOrNeverPayAtMostOnce) {
    // The two expectations go together: a case that pays ends with the box closed, and one that
    // pays nothing leaves it open with its offer.
    struct Case {
        const char* name;
        std::vector<Do> steps;
        int paid; // in cards: 0, 1 (plain) or 2 (video)
        bool closed;
    };
    // A dismissal ends the claim on that video. After Video, Dismissed, Completed nothing is paid,
    // while Video, Dismissed, Video, Completed pays two cards, because the second tap starts a new
    // claim.
    const Case cases[] = {
        {"watched to the end",
         {Do::Open, Do::Video, Do::Shown, Do::Completed, Do::Dismissed, Do::Gone},
         2,
         true},
        {"completion twice",
         {Do::Open, Do::Video, Do::Shown, Do::Completed, Do::Completed, Do::Dismissed, Do::Dismissed,
          Do::Gone},
         2,
         true},
        {"no show report", {Do::Open, Do::Video, Do::Completed, Do::Gone}, 2, true},
        {"a show report after the completion",
         {Do::Open, Do::Video, Do::Completed, Do::Shown, Do::Completed, Do::Gone},
         2,
         true},
        {"a completion before any video", {Do::Open, Do::Completed, Do::Dismissed, Do::Wait}, 0, false},
        {"a completion before the box opened", {Do::Completed, Do::Open, Do::Wait}, 0, false},
        {"reports after the plain claim",
         {Do::Open, Do::Claim, Do::Shown, Do::Completed, Do::Dismissed, Do::Gone},
         1,
         true},
        {"claim tapped twice in a frame", {Do::Open, Do::ClaimTwice, Do::Gone}, 1, true},
        {"claim, then video in the same frame",
         {Do::Open, Do::ClaimThenVideo, Do::Completed, Do::Gone},
         1,
         true},
        {"video tapped twice in a frame",
         {Do::Open, Do::VideoTwice, Do::Completed, Do::Dismissed, Do::Gone},
         2,
         true},
        {"closed early, then a late completion",
         {Do::Open, Do::Video, Do::Dismissed, Do::Completed, Do::Wait},
         0,
         false},
        {"closed early, then watched",
         {Do::Open, Do::Video, Do::Dismissed, Do::Video, Do::Completed, Do::Gone},
         2,
         true},
        {"no report for a while, then the close",
         {Do::Open, Do::Video, Do::Wait, Do::Wait, Do::Dismissed, Do::Wait},
         0,
         false},
        {"the back key while the video shows",
         {Do::Open, Do::Video, Do::Back, Do::Completed, Do::Gone},
         2,
         true},
        {"reports after the box has gone",
         {Do::Open, Do::Claim, Do::Gone, Do::Completed, Do::Dismissed, Do::Shown, Do::Cached},
         1,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken per case, since a case that pays nothing is cleared at its end by a plain claim,
        // whose 160 must not count in the next one.
        const int gold = s_.user()->getGoldNumber();
        const int checks = s_.panel()->checks;
        const std::size_t expends = s_.goldExpends().size();
        const int shows = s_.videoShows();
        ASSERT_NE(s_.panel()->showMysteryBox(kLevelUps), nullptr);
        ASSERT_TRUE(s_.stage().settle(box()));
        // Stops at the open button rather than at the offer, because one case sends a completion
        // before the box is opened.
        s_.stage().advance(0.9);
        for (Do step : c.steps) {
            // Fetched for each step: after Gone it may be null, and the reports that follow must
            // still run.
            MysteryBoxLayer* b = box();
            if (step == Do::Open || step == Do::Claim || step == Do::ClaimTwice ||
                step == Do::ClaimThenVideo || step == Do::Video || step == Do::VideoTwice) {
                ASSERT_NE(b, nullptr);
            }
            switch (step) {
            case Do::Open:
                s_.stage().tap(b->getOpenItem());
                // The wait belongs to the step, so the step after Open finds the offer standing.
                s_.stage().advance(1.3);
                break;
            case Do::Claim:
                s_.stage().tap(b->getClaimItem());
                break;
            case Do::ClaimTwice:
                s_.stage().tap(b->getClaimItem());
                s_.stage().tap(b->getClaimItem());
                break;
            case Do::ClaimThenVideo:
                s_.stage().tap(b->getClaimItem());
                s_.stage().tap(b->getVideoClaimItem());
                break;
            case Do::Video:
                s_.stage().tap(b->getVideoClaimItem());
                break;
            case Do::VideoTwice:
                s_.stage().tap(b->getVideoClaimItem());
                s_.stage().tap(b->getVideoClaimItem());
                break;
            case Do::Shown:
                RewardsStage::shown();
                break;
            case Do::Completed:
                RewardsStage::completed();
                break;
            case Do::Dismissed:
                RewardsStage::dismissed();
                break;
            case Do::Cached:
                RewardsStage::cached();
                break;
            case Do::Back:
                s_.stage().pressBack();
                break;
            case Do::Wait:
                s_.stage().advance(1.0);
                break;
            case Do::Gone:
                s_.stage().advance(4.0);
                break;
            }
        }
        // Lets a report or tap that ended the script take effect before anything is compared.
        s_.stage().step();
        EXPECT_EQ(s_.user()->getGoldNumber(), gold + c.paid * reward_);
        EXPECT_EQ(s_.goldExpends().size(), expends + (c.paid ? 1 : 0));
        // Two is the bound because one case rightly starts a second video after closing the first
        // early.
        EXPECT_LE(s_.videoShows(), shows + 2);
        EXPECT_EQ(box() == nullptr, c.closed);
        EXPECT_EQ(s_.panel()->checks, checks + (c.closed ? 1 : 0));
        if (MysteryBoxLayer* open = box()) {
            // Still up: settled, idle, its menu answering and the plain claim on offer.
            EXPECT_FALSE(open->getIsShowing() || open->getIsDismissing());
            EXPECT_EQ(open->getClaimState(), MysteryBoxClaimStateIdle);
            EXPECT_TRUE(open->getMenu()->isEnabled());
            EXPECT_TRUE(open->getClaimItem()->isVisible() && open->getClaimItem()->isEnabled());
            // Clear the stage for the next case.
            s_.stage().tap(open->getClaimItem());
            s_.stage().advance(4.0);
            ASSERT_EQ(box(), nullptr);
        }
    }
}

} // namespace
