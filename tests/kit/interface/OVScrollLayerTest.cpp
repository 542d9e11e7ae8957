// The scroll layer driven by scripted touches, a fixed frame step and a hand-moved wall clock.
#include "kit/interface/OVScrollLayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/ScissorNode.h"
#include "engine/render/RecordingRenderer.h"
#include "tests/kit/interface/support/InterfaceTestSupport.h"

namespace {

using namespace engine;
using orvantis::OVScrollLayer;

class RecordingScrollDelegate : public orvantis::OVScrollLayerDelegate {
  public:
    void scrollLayerDidScroll(OVScrollLayer*) override { ++scrolls; }
    void scrollLayerWillBeginDragging(OVScrollLayer*) override { log.push_back("begin"); }
    void scrollLayerDidEndDragging(OVScrollLayer*, bool willDecelerate) override {
        log.push_back(willDecelerate ? "end decelerating" : "end still");
    }
    int scrolls = 0;
    std::vector<std::string> log;
};

// A 400 x 300 view onto 1000 x 900 of content: x in [-600, 0], y in [-600, 0].
class OVScrollLayerTouchTest : public interfacetest::SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        fresh();
    }
    // A new layer in place of the old one, for each case of a table.
    void fresh() {
        if (layer) layer->removeFromParent();
        delegate = RecordingScrollDelegate();
        layer = OVScrollLayer::create({400, 300}, {1000, 900});
        ASSERT_NE(layer, nullptr);
        layer->setPosition(20, 30);
        layer->setDelegate(&delegate);
        scene->addChild(layer);
    }
    Vec2 pos() const { return layer->getContainer()->getPosition(); }
    void place(Vec2 p) { layer->getContainer()->setPosition(p); }
    // Down at `from`, then one move per entry, each `gap` seconds after the one before.
    void dragBy(Vec2 from, const std::vector<Vec2>& steps, double gap) {
        driver.touchDown(from);
        Vec2 at = from;
        for (Vec2 s : steps) {
            clock.advance(gap);
            at += s;
            driver.touchMove(at);
        }
        last = at;
    }
    void release(double after) {
        clock.advance(after);
        driver.touchUp(last);
    }

    OVScrollLayer* layer = nullptr;
    RecordingScrollDelegate delegate;
    Vec2 last;
};

TEST_F(OVScrollLayerTouchTest, CreatesWithItsBoundAndAContainerAtTheOrigin) {
    EXPECT_EQ(layer->getBoundSize(), Size(400, 300));
    EXPECT_EQ(static_cast<Node*>(layer)->getContentSize(), Size(400, 300));
    EXPECT_EQ(layer->getContentSize(), Size(1000, 900));
    EXPECT_EQ(layer->getAnchorPoint(), Vec2(0, 0));
    EXPECT_FALSE(layer->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(layer->getStyle(), orvantis::OVScrollLayerStyleBoth);
    EXPECT_EQ(layer->getBounces(), orvantis::OVScrollLayerBouncesQuarter);
    EXPECT_TRUE(layer->isTouchEnabled());
    EXPECT_FALSE(layer->getClipTopBounds());

    // Children scroll with the container unless they are put on the bound.
    Node* content = Node::create();
    Node* fixed = Node::create();
    layer->addChild(content, 3, 7);
    layer->addChildToBound(fixed, 2, 8);
    EXPECT_EQ(content->getParent(), layer->getContainer());
    EXPECT_EQ(content->getTag(), 7);
    EXPECT_EQ(fixed->getParent(), layer);
    EXPECT_EQ(fixed->getLocalZOrder(), 2);
}

TEST_F(OVScrollLayerTouchTest, RubberBandFollowsTheOvershoot) {
    struct Case {
        const char* what;
        orvantis::OVScrollLayerBounces bounces;
        float maxBounce;
        Vec2 start;
        Vec2 finger;
        Vec2 moved;
    };
    const Case cases[] = {
        {"in range: full travel",
         orvantis::OVScrollLayerBouncesQuarter,
         -1,
         {-300, -300},
         {10, 10},
         {10, 10}},
        {"quarter at the left edge",
         orvantis::OVScrollLayerBouncesQuarter,
         -1,
         {0, -300},
         {10, 0},
         {2.5f, 0}},
        {"quarter 80 past the left edge",
         orvantis::OVScrollLayerBouncesQuarter,
         -1,
         {80, -300},
         {10, 0},
         {1, 0}},
        {"quarter 100 past", orvantis::OVScrollLayerBouncesQuarter, -1, {100, -300}, {10, 0}, {0, 0}},
        {"quarter 80 past the right edge",
         orvantis::OVScrollLayerBouncesQuarter,
         -1,
         {-680, -300},
         {-10, 0},
         {-1, 0}},
        {"quarter 60 past the top: the height counts",
         orvantis::OVScrollLayerBouncesQuarter,
         -1,
         {-300, 60},
         {0, 10},
         {0, 1}},
        {"pulling back is not resisted",
         orvantis::OVScrollLayerBouncesQuarter,
         -1,
         {50, -300},
         {-10, 0},
         {-10, 0}},
        {"half 100 past", orvantis::OVScrollLayerBouncesHalf, -1, {100, -300}, {10, 0}, {5, 0}},
        {"half 140 past", orvantis::OVScrollLayerBouncesHalf, -1, {140, -300}, {10, 0}, {3, 0}},
        {"half 200 past", orvantis::OVScrollLayerBouncesHalf, -1, {200, -300}, {10, 0}, {0, 0}},
        {"no bounce", orvantis::OVScrollLayerBouncesNone, -1, {0, 0}, {10, 10}, {0, 0}},
        {"no bounce stops at the edge", orvantis::OVScrollLayerBouncesNone, -1, {-5, -300}, {10, 0}, {5, 0}},
        {"no bounce stops at the top", orvantis::OVScrollLayerBouncesNone, -1, {-300, -5}, {0, 10}, {0, 5}},
        {"quarter capped by a maximum of 40",
         orvantis::OVScrollLayerBouncesQuarter,
         40,
         {0, -300},
         {10, 0},
         {1, 0}},
        {"the maximum is a hard stop",
         orvantis::OVScrollLayerBouncesQuarter,
         40,
         {39.5f, -300},
         {10, 0},
         {0.5f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        layer->setBounces(c.bounces);
        layer->setMaxBounceDistanceX(c.maxBounce);
        layer->setMaxBounceDistanceY(c.maxBounce);
        place(c.start);
        dragBy({200, 200}, {c.finger}, 0.02);
        EXPECT_NEAR(pos().x - c.start.x, c.moved.x, 1e-4);
        EXPECT_NEAR(pos().y - c.start.y, c.moved.y, 1e-4);
        driver.touchCancel(last);
    }
}

TEST_F(OVScrollLayerTouchTest, StyleAndContentSizeDecideWhichAxesMove) {
    place({-300, -300});
    layer->setStyle(orvantis::OVScrollLayerStyleHorizontal);
    dragBy({200, 200}, {{10, 10}}, 0.02);
    EXPECT_EQ(pos(), Vec2(-290, -300));
    driver.touchCancel(last);

    layer->setStyle(orvantis::OVScrollLayerStyleVertical);
    dragBy({200, 200}, {{10, 10}}, 0.02);
    EXPECT_EQ(pos(), Vec2(-290, -290));
    driver.touchCancel(last);

    // Content no wider than the view does not move sideways.
    layer->setStyle(orvantis::OVScrollLayerStyleBoth);
    layer->setContentSize({400, 900});
    place({0, -300});
    dragBy({200, 200}, {{-30, 10}}, 0.02);
    EXPECT_EQ(pos(), Vec2(0, -290));
    driver.touchCancel(last);

    // Style none takes no touch at all.
    layer->setStyle(orvantis::OVScrollLayerStyleNone);
    delegate.log.clear();
    dragBy({200, 200}, {{10, 10}}, 0.02);
    EXPECT_EQ(pos(), Vec2(0, -290));
    EXPECT_TRUE(delegate.log.empty());
}

// Content narrower than the view has one legal place, 0: a drag without bounce
// puts a displaced container back there rather than W - Cw beyond it.
TEST_F(OVScrollLayerTouchTest, NoBounceKeepsNarrowContentAtItsPlace) {
    layer->setBounces(orvantis::OVScrollLayerBouncesNone);
    layer->setContentSize({300, 900});
    place({-5, -300});
    dragBy({200, 200}, {{0, 10}}, 0.02);
    EXPECT_EQ(pos(), Vec2(0, -290));
}

TEST_F(OVScrollLayerTouchTest, ClipToBoundsLimitsWhereTouchesBegin) {
    place({-300, -300});
    // Off: anywhere on the screen.
    dragBy({500, 900}, {{-10, 0}}, 0.02);
    EXPECT_EQ(pos().x, -310);
    driver.touchCancel(last);

    layer->setClipToBounds(true);
    dragBy({500, 900}, {{-10, 0}}, 0.02);
    EXPECT_EQ(pos().x, -310) << "outside the bound";
    driver.touchUp(last);
    dragBy({20 + 399, 30 + 1}, {{-10, 0}}, 0.02);
    EXPECT_EQ(pos().x, -320) << "inside the bound, which is at (20, 30)";
}

TEST_F(OVScrollLayerTouchTest, ReleaseSpeedComesFromTheLastMoveAndTheSampleBeforeIt) {
    struct Case {
        const char* what;
        std::vector<Vec2> moves;
        double gap;          // seconds between moves (and from the touch to the first)
        double releaseAfter; // seconds after the last move
        bool clockFailsAtRelease;
        float firstStep; // the container's first glide step, points
    };
    const Case cases[] = {
        {"30 points 0.005 s after the move before: 0.01 s at least, 3000/s",
         {{-5, 0}, {-30, 0}},
         0.005,
         0,
         false,
         -50},
        {"to the release: 0.02 + 0.01 s", {{-10, 0}, {-30, 0}}, 0.02, 0.01, false, -1000.0f / 60},
        {"a clock failing at the release keeps the time between the samples",
         {{-10, 0}, {-30, 0}},
         0.1,
         0.5,
         true,
         -300.0f / 60},
        {"one move: from the touch's start", {{-30, 0}}, 0.5, 0.1, false, -50.0f / 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        place({-300, -300});
        dragBy({200, 200}, c.moves, c.gap);
        clock.failing = c.clockFailsAtRelease;
        release(c.releaseAfter);
        clock.failing = false;
        const Vec2 before = pos();
        frames(1);
        EXPECT_NEAR(pos().x - before.x, c.firstStep, 1e-3);
        // The velocity is multiplied by 0.95 once per frame.
        const Vec2 mid = pos();
        frames(1);
        EXPECT_NEAR(pos().x - mid.x, c.firstStep * 0.95f, 1e-3);
    }
}

TEST_F(OVScrollLayerTouchTest, DelegateHearsDragEndsWithOrWithoutSpeed) {
    place({-300, -300});
    dragBy({200, 200}, {{-20, 0}, {-40, 0}}, 0.02);
    EXPECT_EQ(delegate.scrolls, 2);
    release(0);
    // A flick to the left decelerates as one to the right does.
    dragBy({200, 200}, {{20, 0}, {40, 0}}, 0.02);
    release(0);
    // A last move of 0.5 points over a second is slower than 1 point per second.
    dragBy({200, 200}, {{0.5f, 0}}, 1);
    release(0.5);
    EXPECT_EQ(delegate.log, (std::vector<std::string>{"begin", "end decelerating", "begin",
                                                      "end decelerating", "begin", "end still"}));

    // A touch without a move reports nothing and does not glide.
    fresh();
    delegate.scrolls = 0;
    driver.tap({200, 200});
    frames(3);
    EXPECT_TRUE(delegate.log.empty());
    EXPECT_EQ(delegate.scrolls, 0);
    EXPECT_FALSE(layer->isDecelerating());
}

TEST_F(OVScrollLayerTouchTest, GlideUsesTheRateFactorOncePerFrameAndStopsBelowOnePointPerSecond) {
    struct Case {
        orvantis::OVScrollLayerDecelerationRate rate;
        float factor;
    };
    const Case cases[] = {{orvantis::OVScrollLayerDecelerationRateNormal, 0.95f},
                          {orvantis::OVScrollLayerDecelerationRateFast, 0.9f},
                          {orvantis::OVScrollLayerDecelerationRateFaster, 0.8f},
                          {orvantis::OVScrollLayerDecelerationRateFastest, 0.65f},
                          {static_cast<orvantis::OVScrollLayerDecelerationRate>(9), 0.95f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.factor);
        fresh();
        layer->setDecelerationRate(c.rate);
        place({-300, -300});
        // 10 points in 0.01 s: 1000 points per second.
        dragBy({200, 200}, {{-10, 0}, {-10, 0}}, 0.01);
        release(0);
        const float start = pos().x;
        frames(1);
        EXPECT_NEAR(pos().x - start, -1000.0f / 60, 1e-3);
        frames(1);
        EXPECT_NEAR(pos().x - start, -1000.0f / 60 * (1 + c.factor), 1e-3);
        // Time does not scale the factor: a long frame moves further, brakes alike.
        driver.step(0.1f);
        EXPECT_NEAR(pos().x - start, -1000.0f / 60 * (1 + c.factor) - 1000 * c.factor * c.factor * 0.1f,
                    1e-2);
    }

    // From 1000 at 0.95 the speed is within 1 after 135 frames; the stopping frame still reports.
    fresh();
    place({-10, -300});
    dragBy({200, 200}, {{-10, 0}, {-10, 0}}, 0.01);
    release(0);
    frames(135);
    EXPECT_TRUE(layer->isDecelerating());
    const int scrolls = delegate.scrolls;
    const Vec2 before = pos();
    frames(1);
    EXPECT_FALSE(layer->isDecelerating());
    EXPECT_EQ(delegate.scrolls, scrolls + 1);
    EXPECT_EQ(pos(), before);
}

TEST_F(OVScrollLayerTouchTest, AnEdgeBrakesByTheRoomLeftButNeverSofterThanTenThousand) {
    struct Case {
        const char* what;
        bool vertical;
        orvantis::OVScrollLayerBounces bounces;
        float maxBounce;
        float past;       // where the axis stands past its edge at the release
        float fingerStep; // the last move, 0.01 s after the one before
        float afterFrame1, afterFrame2;
        int stopFrame; // the frame that brakes to a stop and starts the move back
    };
    const auto quarter = orvantis::OVScrollLayerBouncesQuarter;
    const auto half = orvantis::OVScrollLayerBouncesHalf;
    const Case cases[] = {
        {"500/s, 50 of 100 points of room left: 2500 is raised to 10000", false, quarter, -1, 50, 5,
         50 + (500 - 10000.0f / 60) / 60, 50 + (500 - 10000.0f / 60) / 60 + (500 - 20000.0f / 60) / 60, 3},
        {"2000/s with the same room: 40000", false, quarter, -1, 50, 20, 50 + (2000 - 40000.0f / 60) / 60,
         50 + (2000 - 40000.0f / 60) / 60 + (2000 - 80000.0f / 60) / 60, 3},
        {"a maximum of 30 is the room: 10 left at 20 past, 12500", false, quarter, 30, 20, 5,
         20 + (500 - 12500.0f / 60) / 60, 20 + (500 - 12500.0f / 60) / 60 + (500 - 25000.0f / 60) / 60, 3},
        {"half mode, 150 of 200 left: 13333", false, half, -1, 50, 20, 50 + (2000 - 40000.0f / 3 / 60) / 60,
         50 + (2000 - 40000.0f / 3 / 60) / 60 + (2000 - 80000.0f / 3 / 60) / 60, 9},
        {"vertically a quarter of the height: 25 left at 50 past, 20000", true, quarter, -1, 50, 10,
         50 + (1000 - 20000.0f / 60) / 60, 50 + (1000 - 20000.0f / 60) / 60 + (1000 - 40000.0f / 60) / 60, 3},
        {"vertically in half mode the room is half the height, the reach a quarter", true, half, -1, 50, 20,
         75, 75, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        layer->setBounces(c.bounces);
        layer->setMaxBounceDistanceX(c.maxBounce);
        auto axis = [&] { return c.vertical ? pos().y : pos().x; };
        auto relocating = [&] { return c.vertical ? layer->isRelocatingY() : layer->isRelocatingX(); };
        const Vec2 step = c.vertical ? Vec2(0, c.fingerStep) : Vec2(c.fingerStep, 0);
        place({-300, -300});
        dragBy({200, 200}, {step, step}, 0.01);
        release(0);
        place(c.vertical ? Vec2(-300, c.past) : Vec2(c.past, -300));
        frames(1);
        EXPECT_NEAR(axis(), c.afterFrame1, 1e-4);
        frames(1);
        EXPECT_NEAR(axis(), c.afterFrame2, 1e-4);
        int frame = 2;
        while (!relocating() && frame < 20) {
            frames(1);
            ++frame;
        }
        EXPECT_EQ(frame, c.stopFrame);
        EXPECT_FALSE(layer->isDecelerating());
        driver.advance(0.8);
        EXPECT_NEAR(axis(), 0, 1e-3);
        EXPECT_FALSE(relocating());
    }
}

TEST_F(OVScrollLayerTouchTest, ABrakingAxisStopsWhileTheOtherGlidesOn) {
    place({-300, -300});
    dragBy({200, 200}, {{5, -10}, {5, -10}}, 0.01);
    release(0);
    place({50, -300});
    frames(3);
    EXPECT_TRUE(layer->isRelocatingX());
    EXPECT_TRUE(layer->isDecelerating());
    const float y = pos().y;
    frames(1);
    EXPECT_LT(pos().y, y);
}

TEST_F(OVScrollLayerTouchTest, TheGlidePastAnEdgeReachesAQuarterOfTheHeightEvenInHalfMode) {
    layer->setBounces(orvantis::OVScrollLayerBouncesHalf);
    place({-300, -300});
    dragBy({200, 200}, {{600, 600}}, 0.01);
    release(0);
    place({-10, -10});
    frames(1);
    EXPECT_EQ(pos(), Vec2(200, 75)) << "half of 400 across, a quarter of 300 up";

    // A maximum bounce distance lowers the reach; 0 allows none.
    fresh();
    layer->setMaxBounceDistanceX(0);
    layer->setMaxBounceDistanceY(30);
    place({-300, -300});
    dragBy({200, 200}, {{600, 600}}, 0.01);
    release(0);
    place({-10, -10});
    frames(1);
    EXPECT_EQ(pos(), Vec2(0, 30));

    // Without bounce the glide stops at the edges.
    fresh();
    layer->setBounces(orvantis::OVScrollLayerBouncesNone);
    place({-300, -300});
    dragBy({200, 200}, {{200, 200}}, 0.01);
    release(0);
    place({-10, -10});
    frames(1);
    EXPECT_EQ(pos(), Vec2(0, 0));
}

TEST_F(OVScrollLayerTouchTest, AReleaseStopsARelocationAndTheGlideTakesOver) {
    place({50, -300});
    dragBy({200, 200}, {{-10, 0}}, 0.05);
    EXPECT_TRUE(layer->isRelocatingX());
    release(0);
    EXPECT_FALSE(layer->isRelocatingX());
    EXPECT_EQ(layer->getContainer()->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(layer->isDecelerating());
}

TEST_F(OVScrollLayerTouchTest, RelocationEasesBackInPointEightSeconds) {
    place({80, -300});
    driver.tap({200, 200}); // a taken touch starts the move back
    EXPECT_TRUE(layer->isRelocatingX());
    delegate.scrolls = 0;
    driver.advance(0.4);
    // Exponential ease-out at half time: 1 - 2^-5 of the way.
    EXPECT_NEAR(pos().x, 80 * (1 - 0.96875f), 1e-3);
    EXPECT_EQ(pos().y, -300);
    driver.advance(0.4);
    EXPECT_NEAR(pos().x, 0, 1e-4);
    EXPECT_FALSE(layer->isRelocatingX());
    EXPECT_EQ(delegate.scrolls, 48) << "one report per frame of the move";
    frames(5);
    EXPECT_EQ(delegate.scrolls, 48);

    // Setting a size relocates at once.
    place({-590, -300});
    layer->setBoundSize({0, -4});
    EXPECT_EQ(layer->getBoundSize(), Size(1, 1));
    layer->setContentSize({-3, 0});
    EXPECT_EQ(layer->getContentSize(), Size(1, 1));
    EXPECT_EQ(pos(), Vec2(0, 0));
}

TEST_F(OVScrollLayerTouchTest, AnimatedContentOffsetRunsAtFourHundredPointsPerSecond) {
    layer->setContentSize({1400, 900});
    layer->setContentOffset({-800, 0}, true);
    delegate.scrolls = 0;
    driver.advance(1.0);
    // Eased out with rate 3.2 at half time.
    EXPECT_NEAR(pos().x, -800 * std::pow(0.5f, 1 / 3.2f), 0.5);
    driver.advance(0.9);
    EXPECT_GT(pos().x, -800);
    driver.advance(0.1);
    EXPECT_NEAR(pos().x, -800, 1e-3);
    // Every frame of the move is reported, so what follows the scroll follows it too.
    EXPECT_EQ(delegate.scrolls, 120);
    frames(3);
    EXPECT_EQ(delegate.scrolls, 120);

    // Without animation past an edge: there at once, then back in range.
    delegate.scrolls = 0;
    layer->setContentOffset({60, 0}, false);
    EXPECT_EQ(pos(), Vec2(60, 0));
    EXPECT_EQ(delegate.scrolls, 1);
    EXPECT_TRUE(layer->isRelocatingX());
    driver.advance(0.8);
    EXPECT_NEAR(pos().x, 0, 1e-4);
    EXPECT_EQ(delegate.scrolls, 1 + 48);

    // A taken touch stops an animated offset.
    layer->setContentOffset({-400, 0}, true);
    frames(10);
    const float x = pos().x;
    driver.touchDown({200, 200});
    frames(10);
    EXPECT_EQ(pos().x, x);
}

TEST_F(OVScrollLayerTouchTest, BadInputLeavesTheLayerWorking) {
    auto* behind = EventListenerTouchOneByOne::create();
    int behindBegan = 0;
    behind->onTouchBegan = [&](Touch*, Event*) {
        ++behindBegan;
        return true;
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(behind, 1);

    // A second finger during a drag: the layer keeps following the first one.
    place({-300, -300});
    dragBy({200, 200}, {{-10, 0}}, 0.02);
    driver.touchDown({350, 250}, 1);
    driver.touchMove({300, 250}, 1);
    EXPECT_EQ(pos().x, -310);
    EXPECT_EQ(behindBegan, 1);
    driver.touchMove({180, 200});
    EXPECT_EQ(pos().x, -320);
    driver.touchUp({300, 250}, 1);
    release(0);
    EXPECT_TRUE(layer->isDecelerating());

    // A new touch stops the glide; cancelling it without a move leaves everything still.
    frames(2);
    driver.touchDown({200, 200});
    driver.touchCancel({200, 200});
    const Vec2 stopped = pos();
    frames(5);
    EXPECT_FALSE(layer->isDecelerating());
    EXPECT_EQ(pos(), stopped);

    // A cancelled drag glides like a released one.
    dragBy({200, 200}, {{-10, 0}, {-10, 0}}, 0.01);
    driver.touchCancel(last);
    EXPECT_TRUE(layer->isDecelerating());
    frames(1);

    // Switching touches off mid-drag ends the drag; switching on again works.
    place({-300, -300});
    dragBy({200, 200}, {{-10, 0}}, 0.02);
    layer->setTouchEnabled(false);
    EXPECT_FALSE(layer->isDragging());
    EXPECT_FALSE(layer->isTouchEnabled());
    driver.touchMove({100, 200});
    driver.touchUp({100, 200});
    EXPECT_EQ(pos().x, -310);
    layer->setTouchEnabled(true);
    dragBy({200, 200}, {{-10, 0}}, 0.02);
    EXPECT_EQ(pos().x, -320);
    release(0);

    // A clock that cannot be read refuses the touch.
    clock.failing = true;
    dragBy({200, 200}, {{-10, 0}}, 0.02);
    EXPECT_EQ(pos().x, -320);
}

TEST_F(OVScrollLayerTouchTest, AMoveWhoseTimeCannotBeReadMovesButIsNotReported) {
    place({-300, -300});
    driver.touchDown({200, 200});
    clock.failing = true;
    driver.touchMove({190, 200});
    EXPECT_EQ(pos().x, -310);
    EXPECT_EQ(delegate.scrolls, 0);
    // Without the last sample the release counts one second: 10 points per second.
    driver.touchUp({190, 200});
    clock.failing = false;
    const float x = pos().x;
    frames(1);
    EXPECT_NEAR(pos().x - x, -10.0f / 60, 1e-4);
}

// Drawing: the clip commands open before the layer's children and close after them.
TEST(OVScrollLayerDrawing, ScissorCommandsWrapTheChildrenInOrder) {
    SceneDriver driver;
    RecordingRenderer rec;
    Node* root = Node::create();
    root->setScale(2);
    OVScrollLayer* layer = OVScrollLayer::create({100, 50}, {300, 300});
    layer->setPosition(10, 20);
    root->addChild(layer);
    layer->addChildToBound(LayerColor::create(Color4B(1, 0, 0, 255), 5, 5), -1);
    layer->addChild(LayerColor::create(Color4B(2, 0, 0, 255), 6, 6));
    layer->addChildToBound(LayerColor::create(Color4B(3, 0, 0, 255), 7, 7), 5);

    auto render = [&] {
        rec.clear();
        root->visit(&rec, AffineTransform::identity(), true);
        return rec.describeAll();
    };
    EXPECT_EQ(render(), (std::vector<std::string>{"solid (0,0 5x5) 1,0,0,255", "solid (0,0 6x6) 2,0,0,255",
                                                  "solid (0,0 7x7) 3,0,0,255"}))
        << "clip to bounds off: no clipping";

    layer->setClipToBounds(true);
    EXPECT_EQ(render(), (std::vector<std::string>{"scissor on (20,40 200x100)", "solid (0,0 5x5) 1,0,0,255",
                                                  "solid (0,0 6x6) 2,0,0,255", "solid (0,0 7x7) 3,0,0,255",
                                                  "scissor off"}));

    // Inside an enclosing clipper the box is narrowed, then the outer one comes back.
    ScissorNode* outer = ScissorNode::create({60, 300});
    Node* holder = Node::create();
    root->addChild(holder);
    holder->addChild(outer);
    layer->removeFromParentAndCleanup(false);
    outer->addChild(layer);
    rec.clear();
    holder->visit(&rec, root->getNodeToWorldTransform(), true);
    const std::vector<std::string> lines = rec.describeAll();
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], "scissor on (0,0 120x600)");
    EXPECT_EQ(lines[1], "scissor on (20,40 100x100)");
    EXPECT_EQ(lines[5], "scissor on (0,0 120x600)");
    EXPECT_EQ(lines[6], "scissor off");

    layer->setVisible(false);
    rec.clear();
    holder->visit(&rec, root->getNodeToWorldTransform(), true);
    EXPECT_EQ(rec.describeAll(), (std::vector<std::string>{"scissor on (0,0 120x600)", "scissor off"}));
}

} // namespace
