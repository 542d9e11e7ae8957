// The magic-jewel ring: its parts, the fill that only rises at 40 % a second, the collect effect
// and its report to the host at 0.83 s, the jump of reloadProgerss, the button and its lock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/nodes/Armature.h"
#include "play/board/MagicJewelProgress.h"
#include "tests/play/board/support/PieceFrames.h"

namespace {

using engine::Vec2;
using interfacetest::DialogStage;

// Stores each callback as a word in order of arrival, so one comparison with a list checks which
// calls came, how many there were and in what order.
class RingHost : public MagicJewelProgressDelegate {
  public:
    void magicJewelProgressButtonAction() override { calls.push_back("button"); }
    void magicJewelProgressParticleDone() override { calls.push_back("particleDone"); }
    std::vector<std::string> calls;
};

// A host that keeps the button's default.
class QuietHost : public MagicJewelProgressDelegate {
  public:
    void magicJewelProgressParticleDone() override { ++done; }
    int done = 0;
};

// Tests move time with step, which counts frames, or advance, which takes seconds; 60 frames make
// one second.
class MagicJewelProgressTest : public ::testing::Test {
  protected:
    // The stage member is already built when this body runs. The piece frames go in here so that
    // they are present before a test creates a ring.
    MagicJewelProgressTest() { piecetest::addPieceFrames(stage_); }
    // The returned pointer is borrowed: the ring hangs in the stage's node tree, so a test that
    // takes it off its parent should not use the pointer afterwards.
    MagicJewelProgress* make(float percentage) {
        MagicJewelProgress* ring = MagicJewelProgress::create(percentage);
        ring->setDelegate(&host_);
        ring->setPosition(240, 400);
        stage_.host()->addChild(ring);
        return ring;
    }
    static float inner(const MagicJewelProgress* r) { return r->getInnerRing()->getPercentage(); }
    static float outer(const MagicJewelProgress* r) { return r->getOuterRing()->getPercentage(); }
    // Counts the collect effects still attached, found by type among the ring's children. A
    // finished effect leaves the ring, so the number falls again as effects end.
    static int effects(const MagicJewelProgress* r) {
        int n = 0;
        for (engine::Node* child : r->getChildren())
            n += engine::objectCast<engine::Armature>(child) != nullptr;
        return n;
    }

    DialogStage stage_;
    RingHost host_;
};

TEST_F(MagicJewelProgressTest, ButtonUnderTwoTurnedRings) {
    MagicJewelProgress* ring = make(25);
    EXPECT_EQ(ring->getContentSize(), engine::Size(68, 68));
    EXPECT_EQ(ring->getMenu()->getLocalZOrder(), 0);
    EXPECT_EQ(ring->getButton()->getRotation(), 90);
    EXPECT_EQ(ring->getButton()->getPosition(), Vec2(34, 34));
    EXPECT_EQ(ring->getButton()->getLocalZOrder(), 1);
    EXPECT_FALSE(ring->getButton()->getSelectedAction());
    struct RingPiece {
        const engine::Node* node;
        int z;
        float rotation;
    };
    // From the bottom up: outer ring, inner ring, top. Only the two progress rings are turned by
    // 30 degrees, while all three share (34, 34), the middle of the 68 by 68 ring.
    const RingPiece parts[] = {
        {ring->getOuterRing(), 2, 30}, {ring->getInnerRing(), 3, 30}, {ring->getRingTop(), 4, 0}};
    for (const RingPiece& p : parts) {
        EXPECT_EQ(p.node->getLocalZOrder(), p.z);
        EXPECT_EQ(p.node->getRotation(), p.rotation);
        EXPECT_EQ(p.node->getPosition(), Vec2(34, 34));
        EXPECT_EQ(p.node->getAnchorPoint(), Vec2(0.5f, 0.5f));
    }
    // The debug text holds the kind of bar and its percentage, so this also shows that the value
    // given to create reaches both rings without a reload.
    EXPECT_EQ(ring->getInnerRing()->getDebugInfo(), "radial 25%");
    EXPECT_EQ(ring->getOuterRing()->getDebugInfo(), "radial 25%");
    EXPECT_EQ(ring->getInnerRing()->getMidpoint(), Vec2(0.5f, 0.5f));
}

TEST_F(MagicJewelProgressTest, BuiltAtZeroAndLeftAloneItStaysEmpty) {
    MagicJewelProgress* ring = make(0);
    // If creation had started a fill, three seconds would have been enough to reach 100.
    stage_.advance(3);
    EXPECT_EQ(inner(ring), 0);
    EXPECT_EQ(outer(ring), 0);
    EXPECT_FALSE(ring->getDidStarUpdate());
    EXPECT_TRUE(host_.calls.empty());
}

TEST_F(MagicJewelProgressTest, CollectToThirtyThreeFillsWhileTheEffectPlays) {
    MagicJewelProgress* ring = make(0);
    ring->setTargetPercentage(33);
    EXPECT_EQ(inner(ring), 0); // setting the target does not redraw
    // This call starts the fill as well as the effect; the test does not call starUpdateProgress
    // itself.
    ring->showGetMagicJewelParticle();
    EXPECT_TRUE(ring->getDidStarUpdate());
    ASSERT_EQ(effects(ring), 1);
    for (engine::Node* child : ring->getChildren())
        if (auto* a = engine::objectCast<engine::Armature>(child)) {
            EXPECT_EQ(a->getArmatureName(), "MagicJewel");
            EXPECT_EQ(a->getAnimation()->getLog(), (std::vector<std::string>{"play MagicJewel_get once"}));
            EXPECT_EQ(a->getLocalZOrder(), 5);
            EXPECT_EQ(a->getAnchorPoint(), Vec2(0.5f, 0.5f));
            EXPECT_EQ(a->getPosition(), Vec2(34, 34));
        }
    // 40 % a second: 33 is passed on the 50th frame (0.833 s), by less than one frame's step.
    stage_.step(49);
    // 49 frames of 40/60 % each give 32.67, still short of the target.
    EXPECT_LT(inner(ring), 33);
    EXPECT_TRUE(ring->getDidStarUpdate());
    EXPECT_TRUE(host_.calls.empty());
    stage_.step();
    // The 50th frame gives 33.33. The fill is not cut back to its target, so the check is a range
    // one frame's step wide, 33 up to 33.67, and not an exact 33.
    EXPECT_GE(inner(ring), 33);
    EXPECT_LT(inner(ring), 33 + 40.0f / 60);
    EXPECT_EQ(outer(ring), inner(ring));
    EXPECT_FALSE(ring->getDidStarUpdate());
    // The effect ends at 0.83 s, on the same frame.
    EXPECT_EQ(host_.calls, (std::vector<std::string>{"particleDone"}));
    EXPECT_EQ(effects(ring), 0);
    // One more second would carry a fill that was still running to about 73, and would leave room
    // for a second report.
    stage_.advance(1);
    EXPECT_EQ(host_.calls.size(), 1u);
    EXPECT_LT(inner(ring), 34);
}

TEST_F(MagicJewelProgressTest, TheFillOnlyRises) {
    MagicJewelProgress* ring = make(60);
    ring->setTargetPercentage(20);
    // The step is added before the target is compared, so even a target below the current value
    // costs one step: 60 becomes 60.67, and the fill then stops.
    ring->starUpdateProgress();
    stage_.step();
    // One step up, then it stops.
    EXPECT_NEAR(inner(ring), 60 + 40.0f / 60, 1e-4);
    EXPECT_FALSE(ring->getDidStarUpdate());
    stage_.advance(1);
    EXPECT_NEAR(inner(ring), 60 + 40.0f / 60, 1e-4);
    // A lower value is shown at once.
    ring->reloadProgerss();
    EXPECT_EQ(inner(ring), 20);
    EXPECT_EQ(outer(ring), 20);
}

// The rings hold at most 100: a higher target would keep the per-frame fill running for good.
TEST_F(MagicJewelProgressTest, AFullRingEndsTheFill) {
    MagicJewelProgress* ring = make(90);
    ring->setTargetPercentage(150);
    ring->starUpdateProgress();
    // The way from 90 to 100 takes 15 frames, a quarter of a second. The target of 150 is out of
    // reach, so the flag can only drop because the ring is full.
    stage_.advance(0.5);
    EXPECT_EQ(inner(ring), 100);
    EXPECT_FALSE(ring->getDidStarUpdate());
}

TEST_F(MagicJewelProgressTest, StartAndStopTheFillByHand) {
    MagicJewelProgress* ring = make(0);
    ring->setTargetPercentage(100);
    ring->starUpdateProgress();
    // A second start must not add a second update: 15 frames at 40/60 % make 10, while two updates
    // a frame would make 20.
    ring->starUpdateProgress();
    stage_.step(15);
    EXPECT_NEAR(inner(ring), 10, 1e-3);
    // Stopped far below its target of 100, the ring keeps its value; 15 more frames of filling
    // would have shown 20.
    ring->stopUpdateProgress();
    stage_.step(15);
    EXPECT_NEAR(inner(ring), 10, 1e-3);
}

TEST_F(MagicJewelProgressTest, TwoCollectEffectsEachEndAndReport) {
    MagicJewelProgress* ring = make(0);
    ring->setTargetPercentage(66);
    ring->showGetMagicJewelParticle();
    // The second effect starts 20 frames into the first, so each must keep its own clock.
    stage_.step(20);
    ring->showGetMagicJewelParticle();
    EXPECT_EQ(effects(ring), 2);
    // Frame 50 overall: the first effect is over, the second has played 30 of its 50 frames.
    stage_.step(30);
    EXPECT_EQ(host_.calls.size(), 1u);
    EXPECT_EQ(effects(ring), 1);
    // Frame 70 overall, which is the second effect's own 50th frame.
    stage_.step(20);
    EXPECT_EQ(host_.calls.size(), 2u);
    EXPECT_EQ(effects(ring), 0);
}

TEST_F(MagicJewelProgressTest, TheButtonClicksAndTellsTheHostUnlessLocked) {
    MagicJewelProgress* ring = make(0);
    // Empties the sound log so that the later comparison sees nothing but the tap's own sound.
    stage_.clearSounds();
    stage_.tap(ring->getButton());
    EXPECT_EQ(host_.calls, (std::vector<std::string>{"button"}));
    EXPECT_EQ(stage_.effectsPlayed(), (std::vector<std::string>{"Sound/button.wav"}));
    // While locked, a tap must leave the call count at 1; unlocking has to bring the same button
    // back to work.
    ring->layerIsLock();
    stage_.tap(ring->getButton());
    EXPECT_EQ(host_.calls.size(), 1u);
    ring->layerIsUnlock();
    stage_.tap(ring->getButton());
    EXPECT_EQ(host_.calls.size(), 2u);
}

TEST_F(MagicJewelProgressTest, TheButtonHasAnEmptyDefaultAndAGoneRingReportsNothing) {
    QuietHost quiet;
    MagicJewelProgress* ring = make(0);
    ring->setDelegate(&quiet);
    stage_.tap(ring->getButton());
    ring->showGetMagicJewelParticle();
    stage_.step(5);
    // The ring goes after 5 frames, well before the effect's end at frame 50. The following second
    // runs past that moment, so a report from a leftover timer would show up in the count.
    ring->removeFromParent();
    stage_.advance(1);
    EXPECT_EQ(quiet.done, 0);
}

} // namespace
