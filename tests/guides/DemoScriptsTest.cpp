// The demo scripts against their timelines, read off the screen by the timeline recorder at
// 1000 frames per second: the magic jewel earned by a chain (kind 9), the magic jewel's plus
// (10), the hammer (11), revoke (12) and the recycle demo's loop; the lock at the cycle start;
// and a script's steps adding up exactly over many cycles at an uneven frame rate.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/interface/OVLabelSpriteFrame.h"
#include "tests/guides/support/DemoStage.h"

namespace {

using guidestest::DemoStage;
using guidestest::DemoTimeline;

constexpr int kFps = 1000;
// A step started by a call shows on the next frame; a flight also ends on a whole frame.
constexpr double kTolerance = 0.0025;

struct Row {
    std::string text; // the beginning of the event's text
    int occurrence;
    double start; // seconds after the first cycle start
    double end;   // the same, or < 0 when only the start counts
};

// Every row's event began (and ended) where the table says.
void expectRows(const DemoTimeline& timeline, double cycleStart, const std::vector<Row>& rows) {
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.text << " #" << r.occurrence);
        const DemoTimeline::Event e = timeline.find(r.text, r.occurrence);
        ASSERT_GE(e.start, 0) << "no such event in\n" << timeline.text();
        EXPECT_NEAR(e.start - cycleStart, r.start, kTolerance);
        if (r.end >= 0) {
            EXPECT_NEAR(e.end - cycleStart, r.end, kTolerance);
        }
    }
}

DemoStage<MagicJewelGuideNode> demoOf(GuideTypes kind, int fps = kFps) {
    return DemoStage<MagicJewelGuideNode>(
        fps, [kind] { return MagicJewelGuideNode::create(kind); },
        [](MagicJewelGuideNode* n) { return guidestest::demoLabels(n); });
}

TEST(DemoScriptsTest, Kind9AChainOfMergesFillsTheRing) {
    auto d = demoOf(GuideTypeGetMagicJewel);
    ASSERT_NE(d.demo(), nullptr);
    const double start = 0.25; // five jewels shown, 0.05 s each
    d.run(start + 2.3);
    // The 5 finds no partner: the chain is over and its flag clear.
    EXPECT_FALSE(d.demo()->getIsMerging());
    d.run(1.5);
    // The board is rebuilt from the unchanged record: no jewel of the last cycle is left.
    EXPECT_EQ(d.demo()->getSpriteTable()->count(), 5u);
    EXPECT_EQ(d.timeline().count("+ jewel", start + 3.73, start + 3.74), 5);
    EXPECT_EQ(d.demo()->getGame()->getJewels()->count(), 5u);
    d.run(0.7);
    expectRows(d.timeline(), start,
               {
                   {"fade jewel 3@1_1 0->255", 0, 0.0, 0.2},
                   // The merge of the 3s at 0.2: the members' shadows 0.05 s apart, the pivot's
                   // last; the movers all start 0.05 x (3 - 1) s in; the pivot goes 0.270 s
                   // after its shadow, with the merge effect.
                   {"+ GameLayer/jewelShadow.png in jewel 3@0_2", 0, 0.2, -1},
                   {"+ GameLayer/jewelShadow.png in jewel 3@0_1", 0, 0.25, -1},
                   {"+ GameLayer/jewelShadow.png in jewel 3@1_1", 0, 0.3, -1},
                   {"move jewel 3@0_2 (33.02,165.09)->(99.03,99.05)", 0, 0.3, 0.3 + 0.562},
                   {"move jewel 3@0_1 (33.02,99.05)->(99.05,99.05)", 0, 0.3, 0.3 + 0.795},
                   {"- jewel 3@1_1", 0, 0.3 + 0.270, -1},
                   {"anim armature Jewel maker play Jewel maker once", 0, 0.2 + 0.270, -1},
                   {"- armature Jewel maker", 0, 0.2 + 0.270 + 0.8, -1},
                   {"+ jewel 4@1_1", 0, 0.745, -1},
                   {"scale jewel 4@1_1 0.17->1.02", 0, 0.745, 0.745 + 0.11},
                   {"scale jewel 4@1_1 1.02->0.85", 0, 0.855, 0.855 + 0.16},
                   // The chain step 0.23 s later launches the particles toward the ring.
                   {"+ particle", 0, 0.975, -1},
                   {"+ particle", 2, 0.975, -1},
                   {"move particle (99.05,99.05)->(290,92.50)", 0, 0.975, 0.975 + 0.382},
                   {"move particle (99.05,99.05)->(290,92.50)", 2, 1.075, 1.075 + 0.382},
                   {"- particle", 0, 0.975 + 1.5 * 0.382, -1},
                   {"move jewel 4@2_0 (165.09,33.02)->(99.07,99.05)", 0, 1.075, 1.075 + 0.562},
                   {"+ jewel 5@1_1", 0, 1.52, -1},
                   {"target ring 0->33", 0, 1.507, -1},
                   {"anim armature MagicJewel on the ring play MagicJewel_get once", 0, 1.507, -1},
                   // The ring's effect ends 0.83 s later; 0.2 s after, the cycle ends.
                   {"hide ring", 0, 1.507 + 0.83 + 0.2, -1},
                   {"fade jewel 5@1_1 255->", 0, 2.537, 2.637},
                   {"+ jewel 3@1_1 @0", 0, 2.537 + 1.2, -1},
                   {"show ring", 0, 3.737, -1},
                   {"target ring 33->0", 0, 3.737, -1},
                   {"fade jewel 3@1_1 0->255", 1, 3.737 + 0.25, 3.737 + 0.45},
               });
    EXPECT_EQ(d.timeline().count("+ particle", start, start + 3.7), 3) << "three particles fly to the ring";
}

TEST(DemoScriptsTest, Kind10TheMagicJewelClearsAPlusThenTheCornersGo) {
    auto d = demoOf(GuideTypeUseMagicJewel);
    ASSERT_NE(d.demo(), nullptr);
    d.run(6.5);
    const double start = 0.4; // eight jewels shown
    std::vector<Row> rows{
        {"move flying magic jewel (290,92.50)->(99.05,99.05)", 0, 0.0, 0.8},
        {"hide flying magic jewel", 0, 0.8, -1},
        {"hide hand", 0, 0.8, -1},
        {"+ jewel 8@1_1", 0, 0.8, -1},
        {"anim armature MagicJewel play MagicJewel_Bomb once", 0, 1.0, -1},
        {"- armature MagicJewel", 0, 2.5, -1},
        {"+ jewel 6@0_0", 0, 4.1, -1},
        {"show flying magic jewel", 0, 4.1, -1},
        {"move flying magic jewel (290,92.50)->(99.05,99.05)", 1, 4.5, 5.3},
    };
    // The plus goes 1 s after the bomb, the corners 0.9 s later.
    for (const char* cell : {"8@1_1", "4@1_2", "5@1_0", "3@0_1", "4@2_1"})
        rows.push_back({std::string("fade jewel ") + cell + " 255->", 0, 2.0, 2.1});
    for (const char* cell : {"6@0_0", "6@0_2", "5@2_0", "5@2_2"})
        rows.push_back({std::string("fade jewel ") + cell + " 255->", 0, 2.9, 3.0});
    expectRows(d.timeline(), start, rows);
    EXPECT_EQ(d.timeline().count("fade jewel", start + 1.9, start + 2.1), 5);
    EXPECT_EQ(d.timeline().count("fade jewel", start + 2.8, start + 3.0), 4);
    EXPECT_EQ(d.timeline().count("+ jewel", start + 4.0, start + 4.2), 8);
}

TEST(DemoScriptsTest, Kind11TheHammerSmashesTheCentreJewelEvery2Point9Seconds) {
    auto d = demoOf(GuideTypeHammers);
    ASSERT_NE(d.demo(), nullptr);
    d.run(4.0);
    expectRows(d.timeline(), 0.25,
               {
                   {"+ hand", 0, 0.0, -1},
                   {"scale hand 1->0.70", 0, 0.2, 0.7},
                   {"scale hand 0.70->1", 0, 0.7, 1.0},
                   {"scale hand 1->0.70", 1, 1.1, 1.6},
                   {"fade hand 255->0", 0, 1.6, 1.8},
                   {"show hammer selected", 0, 0.7, -1},
                   {"show hammer text 2", 0, 0.7, -1},
                   {"hide hammer button", 0, 0.7, -1},
                   {"hide hammer text 1", 0, 0.7, -1},
                   {"+ BottomLayer/hammerTips.png in jewel 5@1_1", 0, 0.7, -1},
                   {"+ BottomLayer/hammerTips.png in jewel 6@2_1", 0, 0.7, -1},
                   {"anim armature HammerEliminate play JewelEliminate5 once", 0, 1.7, -1},
                   {"- BottomLayer/hammerTips.png in jewel 5@1_1", 0, 1.7, -1},
                   {"show hammer button", 0, 1.7, -1},
                   {"fade jewel 5@1_1 255->0", 0, 1.7, 1.8},
                   {"- armature HammerEliminate", 0, 2.45, -1},
                   {"fade jewel 5@1_1 0->255", 0, 2.7, 2.8},
                   // The next cycle start resets the hand.
                   {"fade hand 0->255", 0, 2.9, -1},
                   {"scale hand 1->0.70", 2, 3.1, -1},
               });
    EXPECT_EQ(d.timeline().count("+ BottomLayer/hammerTips.png", 0, 0.25 + 2.9), 5)
        << "every jewel shows the hint";
    EXPECT_EQ(d.timeline().count("- jewel"), 0) << "the smashed jewel only fades";
}

TEST(DemoScriptsTest, Kind12RevokeTakesThePlacementBackEvery1Point9Seconds) {
    auto d = demoOf(GuideTypeRevoke);
    ASSERT_NE(d.demo(), nullptr);
    d.run(2.8);
    expectRows(d.timeline(), 0.25,
               {
                   {"fade jewel 4@1_1 0->255", 0, 0.2, 0.4},
                   {"scale hand 1->0.70", 0, 0.4, 0.9},
                   {"show revoke unable", 0, 0.9, -1},
                   {"hide revoke button", 0, 0.9, -1},
                   {"fade jewel 4@1_1 255->0", 0, 1.1, 1.2},
                   // The next cycle start at 1.9 places the 4 again from 2.1.
                   {"fade jewel 4@1_1 0->255", 1, 2.1, 2.3},
                   {"show revoke button", 0, 2.1, -1},
                   {"hide revoke unable", 0, 2.1, -1},
               });
}

// The revoke hand is never put back: its presses and releases leave it where it was built.
TEST(DemoScriptsTest, TheRevokeHandStaysWhereItWasBuiltCycleAfterCycle) {
    auto d = demoOf(GuideTypeRevoke);
    ASSERT_NE(d.demo(), nullptr);
    d.run(0.25 + 10 * 1.9 + 0.1); // ten cycles, before the next press
    EXPECT_NEAR(d.demo()->getHand()->getPositionX(), 464 / 1.6f, 0.01);
    EXPECT_NEAR(d.demo()->getHand()->getPositionY(), 158 / 1.6f, 0.01);
    EXPECT_NEAR(d.demo()->getHand()->getScale(), 1, 0.001);
}

TEST(DemoScriptsTest, TheRecycleDemoAlternates4And5EveryTwoSeconds) {
    DemoStage<RecycledGuideNode> d(
        kFps, [] { return RecycledGuideNode::create(); },
        [](RecycledGuideNode* n) { return guidestest::recycleLabels(n); });
    ASSERT_NE(d.demo(), nullptr);
    EXPECT_EQ(d.demo()->getJewelValue(), 4);
    d.run(6.5);
    expectRows(d.timeline(), 0,
               {
                   {"fade jewel 4 0->255", 0, 0.0, 0.3},
                   {"move jewel 4 (267.50,166.88)->(107.50,166.88)", 0, 1.0, 1.8},
                   {"scale jewel 4 1->0", 0, 1.0, 2.0},
                   {"scale hand 1.30->0.80", 0, 0.0, 0.5},
                   {"fade hand 255->", 0, 0.8, 1.1},
                   {"- hand", 0, 1.1, -1},
                   {"anim recycler play recycled once", 0, 1.3, -1},
                   {"+ jewel 5", 0, 2.0, -1},
                   {"- jewel 4", 0, 2.0, -1},
                   {"+ hand", 0, 2.0, -1},
                   {"- hand", 1, 3.1, -1},
                   {"anim recycler play recycled once", 1, 3.3, -1},
                   {"+ jewel 4", 0, 4.0, -1},
                   {"- jewel 5", 0, 4.0, -1},
                   {"+ jewel 5", 1, 6.0, -1},
               });
    // One hand at a time: each goes 1.1 s after it came, before the next pass.
    EXPECT_EQ(d.timeline().count("+ hand"), 3);
    EXPECT_EQ(d.timeline().count("- hand"), 3);
}

// The hosts lock a demo out of view: the cycle under way runs to its end and the next cycle
// start waits; resuming runs it at once. A demo that is not locked ignores a resume.
TEST(DemoScriptsTest, ALockedDemoWaitsAtItsCycleStartAndResumesAtOnce) {
    auto d = demoOf(GuideTypeHammers);
    ASSERT_NE(d.demo(), nullptr);
    MagicJewelGuideNode* demo = d.demo();
    d.run(1.0);
    demo->resStartShowAction(); // not locked: nothing
    demo->setIsLock(true);
    d.run(2.5); // the jewel is back at 2.95-3.05; the cycle start at 3.15 waits
    EXPECT_EQ(d.timeline().count("show hammer selected"), 1);
    EXPECT_EQ(d.timeline().count("fade jewel 5@1_1 0->255"), 1) << "the cycle under way ran to its end";
    EXPECT_TRUE(demo->getDidShow());
    d.run(3.0);
    EXPECT_EQ(d.timeline().count("show hammer selected"), 1) << "waiting";
    const double resumed = d.now();
    demo->resStartShowAction();
    EXPECT_FALSE(demo->getIsLock());
    EXPECT_FALSE(demo->getDidShow());
    d.run(1.0);
    const DemoTimeline::Event selected = d.timeline().find("show hammer selected", 1);
    EXPECT_NEAR(selected.start - resumed, 0.7, kTolerance);

    // Locked and resumed before the cycle ends: it carries on without a pause.
    demo->setIsLock(true);
    d.run(0.5);
    demo->resStartShowAction();
    d.run(3.0);
    EXPECT_NEAR(d.timeline().find("show hammer selected", 2).start - selected.start, 2.9, kTolerance);
}

TEST(DemoScriptsTest, ALockedRevokeDemoStillRestoresItsButton) {
    auto d = demoOf(GuideTypeRevoke);
    ASSERT_NE(d.demo(), nullptr);
    d.run(0.5);
    d.demo()->setIsLock(true);
    d.run(3.0);
    EXPECT_TRUE(d.demo()->getDidShow());
    EXPECT_EQ(d.timeline().count("fade jewel 4@1_1 0->255"), 1);
    EXPECT_NEAR(d.timeline().find("show revoke button").start, 0.25 + 2.1, kTolerance);
    EXPECT_TRUE(d.demo()->getRevokeButton()->isVisible());
    EXPECT_FALSE(d.demo()->getRevokeUnableButton()->isVisible());
}

// A demo made locked (as the hosts make the pages out of view) shows its board and waits.
TEST(DemoScriptsTest, ADemoLockedAtCreationShowsItsFirstFrameAndWaits) {
    for (GuideTypes kind :
         {GuideTypeGetMagicJewel, GuideTypeUseMagicJewel, GuideTypeHammers, GuideTypeRevoke}) {
        SCOPED_TRACE(kind);
        auto d = demoOf(kind);
        ASSERT_NE(d.demo(), nullptr);
        d.demo()->setIsLock(true);
        d.run(3.0);
        EXPECT_TRUE(d.demo()->getDidShow());
        EXPECT_TRUE(d.timeline().events().empty()) << d.timeline().text();
        d.demo()->resStartShowAction();
        d.run(0.5);
        EXPECT_FALSE(d.timeline().events().empty());
    }
}

// Every "after x s" step is timed from when the step before it was due, not from the frame that
// reached it: at 70 frames per second the hammer's cycles start exactly 2.9 s apart.
TEST(DemoScriptsTest, AScriptsStepsAddUpExactlyOverManyCycles) {
    constexpr int kUnevenFps = 70;
    auto d = demoOf(GuideTypeHammers, kUnevenFps);
    ASSERT_NE(d.demo(), nullptr);
    d.run(0.25 + 10 * 2.9 + 1.0);
    for (int cycle = 0; cycle <= 10; ++cycle) {
        SCOPED_TRACE(cycle);
        // Due at 0.25 + 2.9 k + 0.7 s: the first frame at or after it.
        const double due = 0.25 + 2.9 * cycle + 0.7;
        const double firstFrame = std::ceil(due * kUnevenFps - 1e-6) / kUnevenFps;
        EXPECT_NEAR(d.timeline().find("show hammer selected", cycle).start, firstFrame, 1e-6);
    }
}

TEST(DemoScriptsTest, TheHammerAndRevokeDemosShowThePrice100) {
    for (GuideTypes kind : {GuideTypeHammers, GuideTypeRevoke}) {
        SCOPED_TRACE(kind);
        auto d = demoOf(kind);
        ASSERT_NE(d.demo(), nullptr);
        std::vector<std::string> labels;
        for (auto* label : d.stage().driver().findAll<orvantis::OVLabelSpriteFrame>(d.demo()))
            labels.push_back(label->getString());
        EXPECT_EQ(labels, std::vector<std::string>{"100"});
    }
}

} // namespace
