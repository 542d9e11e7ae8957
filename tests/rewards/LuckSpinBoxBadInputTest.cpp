// The lucky spin box under input it must survive: taps and the back key at
// every moment of its show and of its closing, repeated taps within one
// frame, and video reports that come late, twice or never. None of them may
// leave the box stuck, its menu locked for good, or start a run nobody paid for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rewards/LuckSpinBoxLayer.h"
#include "tests/rewards/support/RewardsStage.h"

namespace {

using engine::Vec2;
using rewardstest::RewardsStage;

// Every draw comes out as 1: the top-left prize.
constexpr int kPrize = 25;

// One stage and one panel serve a whole test while box after box is opened on them, so gold, panel
// checks and video shows add up. The tests therefore note the counters before each pass and
// compare differences, never absolute values.
class LuckSpinBoxBadInputTest : public ::testing::Test {
  protected:
    // The script is static state, so it is set again for each test, before a box opens: the free
    // run makes its draw as the box enters.
    void SetUp() override { orvantis::OVRandomHelper::setScriptedValues(std::vector<int>(200, 0)); }
    // Asks the panel afresh each time and gives null once the box has gone, so a test should not
    // hold the pointer across steps that may close it.
    LuckSpinBoxLayer* box() const { return s_.panel()->luckSpinBox(); }
    // Steps until the run under way and its coins are over.
    void finishRun() {
        // The bound of 1200 frames, 20 seconds at 60 a second, turns a run that never stops into
        // failed expectations instead of a hang. With no run under way the loop ends at once and
        // only the wait below passes.
        for (int i = 0; i < 1200 && box() && box()->getIsSpinning(); ++i)
            s_.stage().step();
        // Spin status returns to 0 when the coins are home, a little under two seconds after the
        // stop. Until then the box still refuses to close.
        s_.stage().advance(2.0);
    }
    // Taps the close button and the action row, presses the back key and
    // fires every video report, all within one frame.
    void hammer() {
        LuckSpinBoxLayer* b = box();
        // Late in a closing the box may be gone already; then no report is fired either.
        if (!b) return;
        s_.stage().tap(b->getCloseItem());
        s_.stage().tap(b->getItemsNode()->convertToWorldSpace({0, 0})); // a prize
        if (b->getUnableSprite()) s_.stage().tap(b->getUnableSprite()); // the action row's place
        s_.stage().pressBack();
        // The dismissal comes both before and after the completion, so the box meets a completion
        // that is too late as well as one in the usual order.
        RewardsStage::dismissed();
        RewardsStage::shown();
        RewardsStage::completed();
        RewardsStage::dismissed();
        RewardsStage::cached();
    }

    RewardsStage s_;
};

TEST_F(LuckSpinBoxBadInputTest, TapsBackAndReportsAtEveryMomentOfTheShowLeaveTheFreeRunAlone) {
    // Four frames past the end of the animation are covered too. A show of 0.5 seconds, for
    // example, would give 30 + 4 = 34, so k would run from 0 to 34 with a new box for each.
    const int frames = static_cast<int>(orvantis::LayerAlertBase::kPopShowDuration * 60) + 4;
    for (int k = 0; k <= frames; ++k) {
        SCOPED_TRACE(testing::Message() << "frame " << k);
        const int gold = s_.user()->getGoldNumber();
        const int checks = s_.panel()->checks;
        ASSERT_NE(s_.panel()->showLuckSpinBox(), nullptr);
        s_.stage().step(k);
        hammer();
        s_.stage().step();
        ASSERT_NE(box(), nullptr);
        // Status 1 is the free run. A close that got through would have removed the box, and an
        // accepted report would show as another status or, below, as a second run.
        EXPECT_TRUE(box()->getIsSpinning());
        EXPECT_EQ(box()->getSpinStatus(), 1);
        finishRun();
        ASSERT_NE(box(), nullptr);
        EXPECT_EQ(box()->getSpinCount(), 1);
        EXPECT_EQ(box()->getSpinStatus(), 0);
        // One prize of 25 exactly; a run started by the stray completion would make it 50.
        EXPECT_EQ(s_.user()->getGoldNumber(), gold + kPrize);
        EXPECT_EQ(s_.videoShows(), 0);
        s_.stage().pressBack();
        s_.stage().advance(1.0);
        EXPECT_EQ(box(), nullptr);
        // Only this last close may reach the panel, not the ones refused during the run.
        EXPECT_EQ(s_.panel()->checks, checks + 1);
    }
}

TEST_F(LuckSpinBoxBadInputTest, TapsBackAndReportsAtEveryMomentOfTheClosingEndItOnce) {
    const int frames = static_cast<int>(orvantis::LayerAlertBase::kPopDismissDuration * 60) + 4;
    for (int k = 0; k <= frames; ++k) {
        SCOPED_TRACE(testing::Message() << "frame " << k);
        ASSERT_NE(s_.panel()->showLuckSpinBox(), nullptr);
        // The close is refused while the free run goes on, so the run has to end first.
        finishRun();
        ASSERT_NE(box(), nullptr);
        // Noted after the run, so its 25 is already included and the closing must add nothing.
        const int gold = s_.user()->getGoldNumber();
        const int checks = s_.panel()->checks;
        const int shows = s_.videoShows();
        s_.stage().tap(box()->getCloseItem());
        ASSERT_TRUE(box()->getIsDismissing());
        s_.stage().step(k);
        hammer();
        // The hammer leaves this button out. The box is looked up again because it may be gone by
        // now.
        if (box()) s_.stage().tap(box()->getVideoSpinAgainItem());
        s_.stage().advance(1.0);
        EXPECT_EQ(box(), nullptr);
        EXPECT_EQ(s_.panel()->checks, checks + 1);
        EXPECT_EQ(s_.user()->getGoldNumber(), gold);
        EXPECT_EQ(s_.videoShows(), shows);
    }
}

// Run also waits for the coins. Wait and Gone merely let one and two seconds pass; whether the box
// really went is checked at the end of the case.
enum class Do { Run, Again, AgainTwice, Shown, Completed, Dismissed, Cached, Back, Close, Wait, Gone };

TEST_F(LuckSpinBoxBadInputTest, VideoReportsLateTwiceOrNeverStartAtMostThePaidRun) {
    struct Case {
        const char* name;
        std::vector<Do> steps;
        // Counts the free run too, so 1 means that no video run took place.
        int runs;
        int videos; // rewarded videos asked for
        bool closed;
    };
    // In "completion twice" the free run gives 25, the tap asks for one video, the first
    // completion starts the second run and the other is ignored: gold rises by 50, with two expend
    // records and one video show. In "closed early, then watched" the offer is taken twice, hence
    // two videos for the same two runs.
    const Case cases[] = {
        {"watched to the end",
         {Do::Run, Do::Again, Do::Shown, Do::Completed, Do::Dismissed, Do::Run},
         2,
         1,
         false},
        {"completion twice",
         {Do::Run, Do::Again, Do::Completed, Do::Completed, Do::Dismissed, Do::Run},
         2,
         1,
         false},
        {"no show report", {Do::Run, Do::Again, Do::Completed, Do::Run}, 2, 1, false},
        {"a completion while idle, no video asked for", {Do::Run, Do::Completed, Do::Wait}, 1, 0, false},
        {"closed early, then a late completion",
         {Do::Run, Do::Again, Do::Dismissed, Do::Completed, Do::Wait},
         1,
         1,
         false},
        {"closed early, then watched",
         {Do::Run, Do::Again, Do::Dismissed, Do::Again, Do::Completed, Do::Run},
         2,
         2,
         false},
        {"spin again tapped twice in a frame",
         {Do::Run, Do::AgainTwice, Do::Completed, Do::Run},
         2,
         1,
         false},
        {"no report for a while, then the close",
         {Do::Run, Do::Again, Do::Wait, Do::Wait, Do::Dismissed},
         1,
         1,
         false},
        {"back key and close while the video shows",
         {Do::Run, Do::Again, Do::Back, Do::Close, Do::Completed, Do::Run},
         2,
         1,
         false},
        {"a completion during the paid run",
         {Do::Run, Do::Again, Do::Completed, Do::Completed, Do::Shown, Do::Dismissed, Do::Run},
         2,
         1,
         false},
        {"reports after two runs, then OK by the back key",
         {Do::Run, Do::Again, Do::Completed, Do::Run, Do::Shown, Do::Completed, Do::Dismissed, Do::Cached,
          Do::Back, Do::Gone},
         2,
         1,
         true},
        {"reports after the box has gone",
         {Do::Run, Do::Back, Do::Gone, Do::Completed, Do::Dismissed, Do::Shown},
         1,
         0,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int gold = s_.user()->getGoldNumber();
        const int checks = s_.panel()->checks;
        const std::size_t expends = s_.goldExpends().size();
        const int shows = s_.videoShows();
        ASSERT_NE(s_.panel()->showLuckSpinBox(), nullptr);
        for (Do step : c.steps) {
            LuckSpinBoxLayer* b = box();
            // These steps reach into the box; reports and the back key may also come when it is
            // gone.
            if (step == Do::Again || step == Do::AgainTwice || step == Do::Close) {
                ASSERT_NE(b, nullptr);
            }
            switch (step) {
            case Do::Run:
                finishRun();
                break;
            case Do::Again:
                s_.stage().tap(b->getVideoSpinAgainItem());
                break;
            case Do::AgainTwice:
                s_.stage().tap(b->getVideoSpinAgainItem());
                s_.stage().tap(b->getVideoSpinAgainItem());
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
            case Do::Close:
                s_.stage().tap(b->getCloseItem());
                break;
            case Do::Wait:
                s_.stage().advance(1.0);
                break;
            case Do::Gone:
                s_.stage().advance(2.0);
                break;
            }
        }
        s_.stage().step();
        EXPECT_EQ(s_.user()->getGoldNumber(), gold + c.runs * kPrize);
        EXPECT_EQ(s_.goldExpends().size(), expends + static_cast<std::size_t>(c.runs));
        EXPECT_EQ(s_.videoShows(), shows + c.videos);
        EXPECT_EQ(box() == nullptr, c.closed);
        EXPECT_EQ(s_.panel()->checks, checks + (c.closed ? 1 : 0));
        if (LuckSpinBoxLayer* open = box()) {
            // Still up: idle, its menu answering, one offer on the row, and the back key closes it.
            EXPECT_EQ(open->getSpinCount(), c.runs);
            EXPECT_EQ(open->getSpinStatus(), 0);
            EXPECT_FALSE(open->getIsSpinning());
            EXPECT_TRUE(open->getMenu()->isEnabled());
            // After two runs only OK is left; after one, the video offer must be back.
            orvantis::OVMenuItemSprite* offer =
                c.runs >= 2 ? open->getSureItem() : open->getVideoSpinAgainItem();
            ASSERT_NE(offer, nullptr);
            EXPECT_TRUE(offer->isVisible());
            s_.stage().pressBack();
            s_.stage().advance(1.0);
            // The next case opens its own box on the same panel, so this one has to be gone.
            ASSERT_EQ(box(), nullptr);
            EXPECT_EQ(s_.panel()->checks, checks + 1);
        }
    }
}

} // namespace
