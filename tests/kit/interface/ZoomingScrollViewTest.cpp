// The zooming scroll view: the start threshold in inches, the glide, pinches.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/nodes/LayerColor.h"
#include "engine/render/RecordingRenderer.h"
#include "kit/interface/OVScrollLayerTest.h"
#include "tests/kit/interface/support/InterfaceTestSupport.h"

namespace {

using namespace engine;
using orvantis::OVScrollLayerTest;

// A 200 x 200 view at the window's centre (world 170..370 x 380..580) over
// 200 x 1000 of content: y in [-800, 0], the glide stops past -840 or 40.
class ZoomingScrollViewTest : public interfacetest::SceneTest {
  protected:
    void SetUp() override {
        // The base fixture comes first because the lines below use the scene it provides.
        SceneTest::SetUp();
        view = OVScrollLayerTest::create({200, 200}, nullptr);
        ASSERT_NE(view, nullptr);
        view->setPosition(270, 480);
        view->setContentSize({200, 1000});
        // The scene holds the view from here on, and the fixture keeps only a plain pointer to it.
        scene->addChild(view);
    }
    float y() const { return view->getContentOffset().y; }
    GLView* glView() const { return Director::getInstance()->getOpenGLView(); }
    // Down at the centre and past the threshold; the content has not moved yet.
    void startDrag() {
        // The 20-point move covers the longest threshold tested in this file, 14 points, and is
        // itself swallowed, so a test's first moveBy is the first move that shifts the content.
        driver.touchDown({270, 480});
        driver.touchMove({270, 500});
        at = {270, 500};
    }
    void moveBy(float dy) {
        // The position accumulates in at, so each call is relative to the last one and a later
        // touchUp(at) lifts the finger where it really is. Call startDrag first, since it sets the
        // starting point.
        at += Vec2(0, dy);
        driver.touchMove(at);
    }

    OVScrollLayerTest* view = nullptr;
    Vec2 at;
};

TEST_F(ZoomingScrollViewTest, CreateGivesAVerticalViewOfTwoHundredPoints) {
    OVScrollLayerTest* plain = OVScrollLayerTest::create();
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getViewSize(), Size(200, 200));
    EXPECT_EQ(plain->getDirection(), OVScrollLayerTest::Vertical);
    EXPECT_EQ(plain->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_FALSE(plain->isIgnoreAnchorPointForPosition());
    Node* container = plain->getContainer();
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->getParent(), plain);
    EXPECT_EQ(container->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(container->getPosition(), Vec2(0, 0));
    EXPECT_TRUE(plain->isTouchEnabled());
    EXPECT_EQ(plain->getMinZoomScale(), 1);
    EXPECT_EQ(plain->getMaxZoomScale(), 1);

    // Insets: the range widened by a fifth of the view.
    EXPECT_EQ(view->getMinInset(), Vec2(-40, -840));
    // With a view of 200 a fifth is 40. Vertically the offset runs from 200 - 1000 = -800 to 0,
    // which widens to -840 and 40; horizontally the content just fits, so the range 0 to 0 becomes
    // -40 to 40.
    EXPECT_EQ(view->getMaxInset(), Vec2(40, 40));
    Node* child = Node::create();
    // Children given to the view land in its container, which is what moves when scrolling, and
    // removeChild on the view has to find them there too.
    view->addChild(child, 1, 5);
    EXPECT_EQ(child->getParent(), view->getContainer());
    view->removeChild(child);
    EXPECT_EQ(view->getContainer()->getChildrenCount(), 0u);
}

TEST_F(ZoomingScrollViewTest, AFingerMustTravelTheThresholdInInchesAtTheScreensDensity) {
    struct Case {
        const char* what;
        float dpi;
        Size frame;
        float below, atThreshold; // finger travel from the start
    };
    // All rows follow from 7/160 of an inch: dots per inch times 7/160 gives pixels, and dividing
    // by the view's scale gives points. For example 320 x 7 / 160 = 14 pixels, which is 14 points
    // at scale 1 and 7 points at scale 2.
    const Case cases[] = {
        {"320 dots per inch, scale 1: 14 points", 320, {540, 960}, 13, 14},
        {"160 dots per inch: 7 points", 160, {540, 960}, 6.5f, 7},
        {"320 dots per inch on a view scaled by 2: 7 points", 320, {1080, 1920}, 6.5f, 7},
        {"an unknown density counts as 160", 0, {540, 960}, 6.5f, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        glView()->setFrameSize(c.frame);
        glView()->setDPI(c.dpi);
        // Each case leaves the content at -395, so the offset is set again before the next finger
        // goes down.
        view->setContentOffset({0, -400}, false);
        driver.touchDown({270, 400});
        driver.touchMove({270, 400 + c.below});
        EXPECT_FALSE(view->isTouchMoved());
        EXPECT_EQ(y(), -400);
        driver.touchMove({270, 400 + c.atThreshold});
        EXPECT_TRUE(view->isTouchMoved());
        EXPECT_EQ(y(), -400) << "the move that crosses the threshold is not applied";
        // Five points beyond the crossing position, so only the distance since the previous move
        // counts: -400 + 5 = -395.
        driver.touchMove({270, 405 + c.atThreshold});
        EXPECT_EQ(y(), -395);
        driver.touchCancel({270, 405 + c.atThreshold});
    }
}

TEST_F(ZoomingScrollViewTest, OutsideItsRangeTheContentFollowsAtAThirdOfTheFinger) {
    // An offset of 50 lies past the upper inset of 40, so the drag begins already outside the
    // range.
    view->setContentOffset({0, 50}, false);
    startDrag();
    moveBy(-10);
    // The exact factor is 0.35: a finger move of -10 shifts the content by -3.5, from 50 to 46.5.
    EXPECT_NEAR(y(), 50 - 3.5f, 1e-4);
    // Sideways moves are dropped in the vertical direction.
    at += Vec2(30, 0);
    driver.touchMove(at);
    EXPECT_EQ(view->getContentOffset().x, 0);
    driver.touchCancel(at);

    // Horizontally the same with x, and the vertical part is dropped.
    view->setDirection(OVScrollLayerTest::Horizontal);
    view->setContentSize({1000, 200});
    view->setContentOffset({50, 0}, false);
    driver.touchDown({270, 480});
    driver.touchMove({290, 480});
    // From 290 to 280 is -10 across, scaled to -3.5, while the 20 points upwards must leave y at
    // 0.
    driver.touchMove({280, 500});
    EXPECT_EQ(view->getContentOffset(), Vec2(50 - 3.5f, 0));
}

TEST_F(ZoomingScrollViewTest, TheGlideStepsByTheLastMoveTimesPointNinetyFivePerFrame) {
    view->setContentOffset({0, -700}, false);
    startDrag();
    // This is the move the glide inherits: it brings the content from -700 to -680 and sets the
    // first step to 20.
    moveBy(20);
    driver.touchUp(at);
    EXPECT_TRUE(view->isGliding());
    // The first frame applies the full 20, and each later step is 0.95 of the one before: 20, 19,
    // 18.05, 17.1475.
    const float expected[] = {-660, -641, -622.95f, -605.8025f};
    for (float e : expected) {
        frames(1);
        EXPECT_NEAR(y(), e, 1e-3);
    }
    // Until a step is at most one point: 20 x 0.95^59 < 1.
    frames(55);
    // The 4 frames above and these 55 make 59 steps. The 59th is 20 x 0.95^58, about 1.02, and the
    // next would be about 0.97, so the glide ends here.
    EXPECT_FALSE(view->isGliding());
    const float rest = y();
    // The closed form of the geometric series over 59 steps, about -299.4. The tolerance is wider
    // than above because rounding adds up over the steps.
    EXPECT_NEAR(rest, -680 + 20 * (1 - std::pow(0.95f, 59.0f)) / 0.05f, 0.05);
    frames(20);
    EXPECT_EQ(y(), rest) << "in range: nothing to move back";
}

TEST_F(ZoomingScrollViewTest, AGlideThatReachesTheInsetStopsAndMovesBackInAFraction) {
    for (const OVScrollLayerTest::Direction direction :
         {OVScrollLayerTest::Vertical, OVScrollLayerTest::Horizontal}) {
        SCOPED_TRACE(direction);
        const bool across = direction == OVScrollLayerTest::Horizontal;
        view->setDirection(direction);
        view->setContentSize(across ? Size(1000, 200) : Size(200, 1000));
        auto axis = [&] { return across ? view->getContentOffset().x : y(); };
        // Close enough to the end for the glide to reach the inset: the second move leaves -80,
        // and steps starting at 20 pass 40 on the seventh frame, at about 40.7.
        view->setContentOffset(across ? Vec2(-100, 0) : Vec2(0, -100), false);
        driver.touchDown({270, 480});
        const Vec2 step = across ? Vec2(20, 0) : Vec2(0, 20);
        driver.touchMove(Vec2(270, 480) + step);
        driver.touchMove(Vec2(270, 480) + step * 2);
        driver.touchUp(Vec2(270, 480) + step * 2);
        float highest = axis();
        while (view->isGliding()) {
            frames(1);
            highest = std::max(highest, axis());
        }
        EXPECT_GE(highest, 40);
        // No step exceeds 20, so a glide that stops on the first frame at or past 40 cannot get to
        // 60.
        EXPECT_LT(highest, 60);
        // Back into range over 0.15 s.
        const float from = axis();
        // Six frames at 60 per second are 0.1 s, two thirds of the way back at constant speed, so
        // a third of the distance is left. Three more frames complete the 0.15 s.
        frames(6);
        EXPECT_NEAR(axis(), from / 3, 1e-3);
        frames(3);
        EXPECT_NEAR(axis(), 0, 1e-4);
    }
}

TEST_F(ZoomingScrollViewTest, TwoFingersNeverGlideAndThePinchStaysAtScaleOne) {
    view->setContentOffset({0, -400}, false);
    driver.touchDown({270, 480}, 0);
    driver.touchDown({300, 480}, 1);
    EXPECT_EQ(view->getTouchCount(), 2u);
    EXPECT_FALSE(view->isDragging());
    // The fingers go from 30 points apart to 70 and then 110. The scale still stays at 1 because
    // the minimum and maximum zoom are both 1.
    driver.touchMove({340, 480}, 1);
    driver.touchMove({230, 480}, 0);
    EXPECT_EQ(view->getZoomScale(), 1);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -400));
    driver.touchUp({230, 480}, 0);
    driver.touchMove({360, 520}, 1); // the finger left behind does not drag
    driver.touchUp({360, 520}, 1);
    frames(10);
    EXPECT_FALSE(view->isGliding());
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -400));

    // Both fingers on one point give no length to scale by.
    driver.touchDown({270, 480}, 0);
    // The starting distance is zero, so a ratio of the new distance to it would have no usable
    // value; the scale must stay a plain 1 once the fingers part.
    driver.touchDown({270, 480}, 1);
    driver.touchMove({300, 500}, 1);
    driver.touchUp({300, 500}, 1);
    driver.touchUp({270, 480}, 0);
    EXPECT_EQ(view->getZoomScale(), 1);

    // A zoom asked for in code is clamped as well, at once or over time.
    view->setZoomScale(2);
    EXPECT_EQ(view->getZoomScale(), 1);
    view->setZoomScale(0.5f, true);
    // Long enough for the animated zoom to run, so the clamp is checked on its result and not just
    // on the request.
    driver.advance(0.3);
    EXPECT_EQ(view->getZoomScale(), 1);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -400));
}

TEST_F(ZoomingScrollViewTest, TouchesAreTakenInsideTheViewOnly) {
    view->setContentOffset({0, -400}, false);
    // x = 100 is left of the view's edge at 170. The moves are far longer than the threshold, so
    // only the starting point can keep the content still.
    driver.touchDown({100, 480});
    driver.touchMove({100, 520});
    driver.touchMove({100, 560});
    EXPECT_EQ(y(), -400);
    driver.touchUp({100, 560});
    // A finger that has moved keeps later fingers out.
    startDrag();
    // This point is inside the view, so the second finger is turned away because of the drag in
    // progress and not because of its position.
    driver.touchDown({300, 450}, 1);
    EXPECT_EQ(view->getTouchCount(), 1u);
    // Disabling touch in the middle of a drag must forget the finger being tracked, not merely
    // ignore new ones.
    view->setTouchEnabled(false);
    EXPECT_EQ(view->getTouchCount(), 0u);
    EXPECT_FALSE(view->isDragging());
}

TEST_F(ZoomingScrollViewTest, DrawsInsideAScissorBoxAndReportsVisibleNodes) {
    RecordingRenderer rec;
    view->addChild(LayerColor::create(Color4B(9, 9, 9, 255), 10, 10));
    rec.clear();
    view->visit(&rec, scene->getNodeToWorldTransform(), true);
    const auto lines = rec.describeAll();
    // One line for the colour layer between the two scissor lines. The box starts at the centre
    // less half the size: 270 - 100 = 170 and 480 - 100 = 380.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines.front(), "scissor on (170,380 200x200)");
    EXPECT_EQ(lines.back(), "scissor off");
    EXPECT_EQ(view->getTouchRect(), Rect(170, 380, 200, 200));

    Node* near = Node::create();
    near->setContentSize({10, 10});
    // At offset 0 the view shows content heights 0 to 200, so a node at 450 is out of sight.
    // Offset -400 brings it to 50, inside the view.
    near->setPosition(50, 450);
    view->addChild(near);
    EXPECT_FALSE(view->isNodeVisible(near));
    view->setContentOffset({0, -400}, false);
    EXPECT_TRUE(view->isNodeVisible(near));
}

TEST_F(ZoomingScrollViewTest, ContainersAndSizesThatMakeNoSenseDoNoHarm) {
    // A null container must not leave the view without one, since offsets and children go through
    // it.
    view->setContainer(nullptr);
    ASSERT_NE(view->getContainer(), nullptr);
    Node* content = Node::create();
    content->setContentSize({200, 400});
    view->setContainer(content);
    EXPECT_EQ(view->getContainer(), content);
    EXPECT_EQ(content->getParent(), view);
    EXPECT_EQ(content->getAnchorPoint(), Vec2(0, 0));
    // The insets follow the new container's own size: 200 - 400 = -200, less 40 gives -240.
    EXPECT_EQ(view->getMinInset(), Vec2(-40, -240));

    view->setViewSize({0, 0});
    startDrag();
    moveBy(15);
    driver.touchUp(at);
    // Even an ordinary glide from a 15-point move would fall to one point or less after 53 steps,
    // so 60 frames are enough to show that an empty view does not glide on.
    frames(60);
    EXPECT_FALSE(view->isGliding());
}

} // namespace
