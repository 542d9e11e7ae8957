// The dialog base on a running scene at 60 frames per second: the six show and
// dismiss animations and the unknown kinds as one table, refusals while either
// runs, the touch barrier behind the dialog's menu, the frame's pieces and
// button pictures by screen class, and input that arrives at every moment.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/base/NotificationCenter.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"
#include "kit/interface/LayerAlertBase.h"
#include "tests/kit/interface/SampleDialog.h"
#include "tests/kit/interface/support/DialogStage.h"

namespace {

using engine::Size;
using engine::Vec2;
using interfacetest::DialogLog;
using interfacetest::DialogStage;
using interfacetest::SampleDialog;
using orvantis::AlertAnimationType;
using orvantis::LayerAlertBase;

constexpr int kShadow = 178; // not the base's default, so the dialog's own value is what shows
constexpr const char* kBackground = "Sample/dialogBG.png";

// The standard curves, written out here so that the table does not lean on the engine's.
double linear(double t) {
    return t;
}
// Overshoots before it settles: at t = 0.5, x is -0.5 and the result about 1.088. A scale going
// from 0.01 to 1 therefore stands near 1.087 half-way, above its final value.
double backOut(double t) {
    const double s = 1.70158, x = t - 1;
    return x * x * ((s + 1) * x + s) + 1;
}
// The mirror of backOut, dipping below zero first: at t = 0.5 it gives about -0.088, so a scale
// going from 1 to 0.01 has grown to about 1.087 half-way.
double backIn(double t) {
    const double s = 1.70158;
    return t * t * ((s + 1) * t - s);
}
// The end is a case of its own because the power alone would stop at 1 - 1/1024 and never quite
// arrive.
double expoOut(double t) {
    return t >= 1 ? 1 : 1 - std::pow(2.0, -10 * t);
}
// The start is a case of its own because the power alone would begin at 1/1024, a small jump away
// from the starting position.
double expoIn(double t) {
    return t <= 0 ? 0 : std::pow(2.0, 10 * (t - 1));
}

// Container positions as fractions of the window's width and height.
constexpr Vec2 kCentre{0.5f, 0.5f};

// One row of the show or dismiss table. The container and the shadow may run for different
// lengths, and the end call-back may come later than both, so each has its own frame count.
struct AnimationCase {
    int type;
    int frames;          // frames until the end call-back; 0 means at once
    int containerFrames; // frames of the container's own action (0: none)
    int shadowFrames;    // frames of the shadow's fade
    Vec2 from, to;       // the container's position
    float scaleFrom, scaleTo;
    int opacityFrom, opacityTo;
    double (*ease)(double); // of the position and the scale
};

class LayerAlertBaseTest : public ::testing::Test {
  protected:
    void SetUp() override {
        stage_.addFrame(kBackground, 300, 400);
        stage_.addFrame(SampleDialog::kCloseFrame, 50, 50);
    }

    // The dialog comes back without an owner. A test has to show it or hold it in a Ref before the
    // next step, because an unowned dialog is freed at the end of the frame.
    SampleDialog* makeDialog(AlertAnimationType type, const char* background = kBackground) {
        SampleDialog* d = SampleDialog::create(&log_, background, kShadow);
        d->setAnimationType(type);
        return d;
    }
    // Turns window fractions into a position. Values below 0 or above 1 lie outside the window:
    // 1.5 in x is half a window's width past the right edge.
    Vec2 at(Vec2 fraction) const {
        const Size win = stage_.winSize();
        return {fraction.x * win.width, fraction.y * win.height};
    }
    static int opacity(const engine::Node* n) { return n->getOpacity(); }
    // The container and the shadow `frame` frames into the case's animation.
    void expectHalfWay(const AnimationCase& c, SampleDialog* d, int frame, int shadowFrom,
                       int shadowTo) const {
        const engine::Node* box = d->getBackgroundContainer();
        // The container's frame count must not be zero here, so the kinds that finish at once
        // never reach this helper.
        const double t = double(frame) / c.containerFrames;
        const Vec2 from = at(c.from), to = at(c.to);
        const double k = c.ease(t);
        EXPECT_NEAR(box->getPositionX(), from.x + (to.x - from.x) * k, 0.05);
        EXPECT_NEAR(box->getPositionY(), from.y + (to.y - from.y) * k, 0.05);
        EXPECT_NEAR(box->getScale(), c.scaleFrom + (c.scaleTo - c.scaleFrom) * k, 1e-4);
        // Opacity follows plain time, not the curve. Half-way through the scale dismissal it is
        // about 127, where the eased value would be about 277, beyond the range of an opacity. The
        // tolerance of 1 covers rounding to whole steps.
        EXPECT_NEAR(opacity(box), c.opacityFrom + (c.opacityTo - c.opacityFrom) * t, 1.0);
        // The shadow runs on its own clock. At frame 9 of the scale dismissal the container is at
        // 9/18, but the shadow is at 9/15 and so at 178 * 0.4, about 71.
        const double s = double(frame) / c.shadowFrames;
        EXPECT_NEAR(opacity(d->getShadow()), shadowFrom + (shadowTo - shadowFrom) * s, 1.0);
    }

    DialogStage stage_;
    DialogLog log_;
};

// Each kind is checked at four moments: right after the call, half-way, one frame before the end
// and at the end. Only the container moves; the dialog node itself stays at the window's centre
// throughout.
TEST_F(LayerAlertBaseTest, ShowAnimationsByType) {
    const AnimationCase cases[] = {
        {1, 24, 24, 24, kCentre, kCentre, 0.01f, 1, 255, 255, backOut},
        {2, 27, 27, 27, {-0.5f, 0.5f}, kCentre, 1, 1, 255, 255, expoOut},
        {3, 27, 27, 27, {0.5f, 1.5f}, kCentre, 1, 1, 255, 255, expoOut},
        {4, 27, 27, 27, {1.5f, 0.5f}, kCentre, 1, 1, 255, 255, expoOut},
        {5, 27, 27, 27, {0.5f, -0.5f}, kCentre, 1, 1, 255, 255, expoOut},
        {6, 24, 18, 24, kCentre, kCentre, 1, 1, 0, 255, linear},
        {7, 0, 0, 0, kCentre, kCentre, 1, 1, 255, 255, linear},
        {0, 0, 0, 0, kCentre, kCentre, 1, 1, 255, 255, linear},
    };
    for (const AnimationCase& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type));
        // The dialogs write to this one log, so it is emptied for each kind and the counts below
        // belong to a single show.
        log_ = {};
        SampleDialog* d = makeDialog(AlertAnimationType(c.type));
        engine::Node* box = d->getBackgroundContainer();
        stage_.show(d, 3);
        ASSERT_EQ(d->getParent(), stage_.host());
        EXPECT_EQ(d->getLocalZOrder(), 3);
        EXPECT_TRUE(d->getPosition().equals(at(kCentre)));

        if (c.frames == 0) {
            // Unknown kinds show at once, as if animations were off.
            EXPECT_FALSE(d->getIsShowing());
            EXPECT_EQ(log_.showsDone, 1);
            EXPECT_EQ(opacity(d->getShadow()), kShadow);
            EXPECT_TRUE(d->getMenu()->isEnabled());
            EXPECT_TRUE(box->getPosition().equals(at(kCentre)));
        } else {
            // No step has run yet: the call itself must put the container at its start and switch
            // the menu off, or the first drawn frame would flash the finished dialog.
            EXPECT_TRUE(d->getIsShowing());
            EXPECT_FALSE(d->getMenu()->isEnabled());
            EXPECT_TRUE(box->getPosition().equals(at(c.from), 0.01f));
            EXPECT_FLOAT_EQ(box->getScale(), c.scaleFrom);
            EXPECT_EQ(opacity(box), c.opacityFrom);
            EXPECT_EQ(opacity(d->getShadow()), 0);

            // Whole frames only: 24 gives 12, 27 gives 13, and the fade's 18 gives 9, although its
            // shadow runs for 24.
            const int mid = c.containerFrames / 2;
            stage_.step(mid);
            expectHalfWay(c, d, mid, 0, kShadow);
            EXPECT_FALSE(d->getMenu()->isEnabled());

            // Stops one frame short of the end. For 24 frames that is 12 + 11 = 23, so the single
            // step further down has to be the one that finishes.
            stage_.step(c.frames - 1 - mid);
            EXPECT_TRUE(d->getIsShowing()) << "ended a frame early";
            stage_.step();
            EXPECT_FALSE(d->getIsShowing());
            EXPECT_EQ(log_.showsDone, 1);
            EXPECT_EQ(opacity(d->getShadow()), kShadow);
            EXPECT_TRUE(d->getMenu()->isEnabled());
            EXPECT_TRUE(box->getPosition().equals(at(c.to), 0.01f));
            EXPECT_FLOAT_EQ(box->getScale(), c.scaleTo);
            EXPECT_EQ(opacity(box), c.opacityTo);
        }
        // Empties the host for the next kind; the step after it ends the frame, which frees the
        // dialog.
        d->dismiss(false);
        EXPECT_EQ(d->getParent(), nullptr);
        stage_.step();
    }
}

TEST_F(LayerAlertBaseTest, DismissAnimationsByTypeEndWithTheDialogRemoved) {
    // The rows are not the show table reversed. Kind 1 takes 18 frames instead of 24 and also
    // fades its container, kind 3 leaves to 2.0 window heights though it enters from 1.5, and kind
    // 6 ends at frame 30, after both of its fades are over.
    const AnimationCase cases[] = {
        {1, 18, 18, 15, kCentre, kCentre, 1, 0.01f, 255, 0, backIn},
        {2, 27, 27, 27, kCentre, {-0.5f, 0.5f}, 1, 1, 255, 255, expoOut},
        {3, 27, 27, 27, kCentre, {0.5f, 2.0f}, 1, 1, 255, 255, expoIn},
        {4, 27, 27, 27, kCentre, {1.5f, 0.5f}, 1, 1, 255, 255, expoOut},
        {5, 27, 27, 27, kCentre, {0.5f, -0.5f}, 1, 1, 255, 255, expoIn},
        {6, 30, 18, 24, kCentre, kCentre, 1, 1, 255, 0, linear},
        {7, 0, 0, 0, kCentre, kCentre, 1, 1, 255, 255, linear},
        {-1, 0, 0, 0, kCentre, kCentre, 1, 1, 255, 255, linear},
    };
    for (const AnimationCase& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type));
        log_ = {};
        // Shown without animation, then dismissed with the kind under test.
        engine::Ref<SampleDialog> d = makeDialog(AlertAnimationType(c.type));
        d->setIsAnimation(false);
        stage_.show(d);
        ASSERT_FALSE(d->getIsShowing());
        engine::Node* box = d->getBackgroundContainer();

        d->dismiss(true);
        // An unknown kind is finished inside the call itself, so there is nothing to step through
        // and the dialog is already off the host.
        if (c.frames == 0) {
            EXPECT_EQ(d->getParent(), nullptr);
            EXPECT_EQ(log_.dismissalsDone, 1);
            EXPECT_FALSE(d->getIsDismissing());
            continue;
        }
        EXPECT_TRUE(d->getIsDismissing());
        EXPECT_FALSE(d->getMenu()->isEnabled());

        const int mid = c.containerFrames / 2;
        stage_.step(mid);
        expectHalfWay(c, d, mid, kShadow, 0);

        // As in the show test, this stops one frame before the end, where the dialog must still be
        // on its host.
        stage_.step(c.frames - 1 - mid);
        EXPECT_EQ(d->getParent(), stage_.host()) << "removed a frame early";
        EXPECT_TRUE(d->getIsDismissing());
        stage_.step();
        // The Ref above keeps the dialog alive past its removal, which is what allows its state to
        // be read from here on.
        EXPECT_EQ(d->getParent(), nullptr);
        EXPECT_FALSE(d->getIsDismissing());
        EXPECT_EQ(log_.dismissalsDone, 1);
        EXPECT_TRUE(log_.removedBeforeOverrideEnded);
        // Zero for every animated kind, including the slides, whose row says 255: that column
        // holds the opacity while the slide runs, and the container is hidden once the dismissal
        // finishes.
        EXPECT_EQ(opacity(box), 0);
        EXPECT_TRUE(box->getPosition().equals(at(c.to), 0.01f));
        EXPECT_EQ(d->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(LayerAlertBaseTest, ShowAndDismissAreRefusedWhileEitherRuns) {
    SampleDialog* d = makeDialog(orvantis::kAlertAnimationTypeScale);
    // Shown at order 2, while the refused second show asks for 9, so an accepted one would be
    // visible in the order as well as in the child count.
    stage_.show(d, 2);
    stage_.step(5);
    d->showInNode(stage_.host(), 9, true); // a second show is dropped
    d->dismiss(true);                      // so is a dismiss during the show
    EXPECT_EQ(stage_.host()->getChildrenCount(), 1u);
    EXPECT_EQ(d->getLocalZOrder(), 2);
    EXPECT_FALSE(d->getIsDismissing());
    ASSERT_TRUE(stage_.settle(d));
    EXPECT_EQ(log_.showsDone, 1);
    EXPECT_EQ(d->getParent(), stage_.host());

    d->dismiss(true);
    // Three frames into a dismissal of 18. The calls that follow are all dropped, the one without
    // animation included, so the running dismissal keeps its course and ends once.
    stage_.step(3);
    d->dismiss(true);
    d->dismiss(false);
    d->showInNode(stage_.host(), 2, true);
    EXPECT_TRUE(d->getIsDismissing());
    EXPECT_FALSE(d->getIsShowing());
    // Longer than the 15 frames left. The dialog is freed along the way, so only the log and the
    // host may be asked afterwards.
    stage_.step(30);
    EXPECT_EQ(log_.dismissalsDone, 1);
    EXPECT_EQ(stage_.host()->getChildrenCount(), 0u);
}

TEST_F(LayerAlertBaseTest, DismissWithoutAnimationRemovesAtOnceAndLeavesTheShadow) {
    SampleDialog* d = makeDialog(orvantis::kAlertAnimationTypeScale);
    stage_.show(d);
    ASSERT_TRUE(stage_.settle(d));
    d->dismiss(false);
    EXPECT_EQ(d->getParent(), nullptr);
    // Still alive until the end of the frame, shadow unfaded.
    EXPECT_EQ(opacity(d->getShadow()), kShadow);
    // The container is hidden even without an animation, whereas the shadow keeps its full
    // opacity.
    EXPECT_EQ(opacity(d->getBackgroundContainer()), 0);
    EXPECT_EQ(log_.dismissalsDone, 1);
    // Closed is closed: a late second close (another back key, a stale callback) finishes nothing.
    d->dismiss(false);
    d->dismiss(true);
    EXPECT_EQ(log_.dismissalsDone, 1);
    EXPECT_FALSE(d->getIsDismissing());
    // Ends the frame and with it the dialog's life; its pointer must not be used after this.
    stage_.step();
}

TEST_F(LayerAlertBaseTest, AnimationsOffShowAtOnceWithShadowAndMenuReady) {
    SampleDialog* d = makeDialog(orvantis::kAlertAnimationTypeLeft);
    // With animations off the kind is ignored: a slide from the left would otherwise start at -0.5
    // window widths, not at the centre.
    d->setIsAnimation(false);
    stage_.show(d);
    EXPECT_FALSE(d->getIsShowing());
    EXPECT_EQ(opacity(d->getShadow()), kShadow);
    EXPECT_TRUE(d->getMenu()->isEnabled());
    EXPECT_TRUE(d->getBackgroundContainer()->getPosition().equals(at(kCentre)));
}

TEST_F(LayerAlertBaseTest, FadeWithoutBackgroundFadesOnlyTheShadow) {
    // Held in a Ref because its parent is read after the dismissal has removed it.
    engine::Ref<SampleDialog> d = makeDialog(orvantis::kAlertAnimationTypeFade, nullptr);
    EXPECT_EQ(d->getBackgroundSprite(), nullptr);
    stage_.show(d);
    EXPECT_EQ(opacity(d->getBackgroundContainer()), 255);
    // Half of the shadow's 24 frames, so it stands near 89 of 178, while the container without a
    // picture stays fully opaque.
    stage_.step(12);
    EXPECT_EQ(opacity(d->getBackgroundContainer()), 255);
    EXPECT_NEAR(opacity(d->getShadow()), kShadow / 2.0, 1.0);
    ASSERT_TRUE(stage_.settle(d));
    d->dismiss(true);
    stage_.step(12);
    EXPECT_EQ(opacity(d->getBackgroundContainer()), 255);
    // 12 + 18 makes the 30 frames after which a fade dismissal ends.
    stage_.step(18);
    EXPECT_EQ(d->getParent(), nullptr);
}

TEST_F(LayerAlertBaseTest, SecondDialogSlidesInFromTheLeftAfterOneSlidOut) {
    SampleDialog* first = makeDialog(orvantis::kAlertAnimationTypeLeft);
    stage_.show(first);
    ASSERT_TRUE(stage_.settle(first));
    first->dismiss(true);
    stage_.step(27);
    ASSERT_EQ(stage_.host()->getChildrenCount(), 0u); // gone, and freed with the frame
    SampleDialog* second = makeDialog(orvantis::kAlertAnimationTypeLeft);
    stage_.show(second);
    // The second dialog has to start outside the window again and take over nothing from where the
    // first one stopped.
    EXPECT_TRUE(second->getBackgroundContainer()->getPosition().equals(at({-0.5f, 0.5f}), 0.01f));
}

TEST_F(LayerAlertBaseTest, OverridesRunOnAfterTheUnretainedDialogIsRemoved) {
    // Nobody but the host keeps these dialogs: the override that goes on after
    // the base's removal must still find its object (AddressSanitizer watches).
    int posted = 0;
    // The callback holds a reference to a local counter, so the observer has to be removed before
    // this test returns.
    engine::NotificationCenter::getInstance()->addObserver(this, "SampleDialogClosed",
                                                           [&posted](engine::EngineObject*) { ++posted; });
    for (bool animated : {true, false}) {
        SampleDialog* d = makeDialog(orvantis::kAlertAnimationTypeTop);
        stage_.show(d);
        ASSERT_TRUE(stage_.settle(d));
        d->dismiss(animated);
        // 30 frames cover the longest dismissal in the table, and they also end the frame in which
        // the dialog without animation was removed.
        stage_.step(30);
    }
    EXPECT_EQ(posted, 2);
    EXPECT_EQ(log_.dismissalsDone, 2);
    EXPECT_TRUE(log_.removedBeforeOverrideEnded);
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
}

TEST_F(LayerAlertBaseTest, ATouchAnywhereReachesTheDialogsMenuOrNothing) {
    // A button of the screen beneath, right under the dialog's empty area.
    int beneath = 0;
    auto* under = engine::MenuItemSprite::create(engine::Sprite::createWithSpriteFrameName(kBackground),
                                                 nullptr, [&beneath](engine::EngineObject*) { ++beneath; });
    auto* screenMenu = engine::Menu::createWithItem(under);
    screenMenu->setPosition(0, 0);
    under->setPosition(40, 40);
    under->setScale(0.5f);
    stage_.host()->addChild(screenMenu, 0);
    const Vec2 offDialog{40, 40}; // outside the dialog's background
    stage_.tap(offDialog);
    // Proves that the button beneath does react at this point. Without it, the unchanged count
    // further down could come from a button that never worked.
    ASSERT_EQ(beneath, 1);

    SampleDialog* d = makeDialog(orvantis::kAlertAnimationTypeScale);
    stage_.show(d, 1);
    ASSERT_TRUE(stage_.settle(d));
    stage_.tap(offDialog);
    // A drag that begins beside the dialog and ends elsewhere must be swallowed just like a tap.
    stage_.driver().drag(offDialog, {200, 300});
    EXPECT_EQ(beneath, 0 + 1);

    // The dialog's own button is asked before the barrier.
    stage_.clearSounds();
    stage_.tap(d->getCloseButton());
    EXPECT_EQ(log_.closeTaps, 1);
    EXPECT_EQ(stage_.effectsPlayed(), std::vector<std::string>{"Sound/button.wav"});
    // Covers the 18 frames of the scale dismissal that the close button started.
    stage_.step(20);
    ASSERT_EQ(log_.dismissalsDone, 1); // gone, and freed with the frame
    stage_.tap(offDialog);
    // The barrier leaves with the dialog, so the same point reaches the screen's button again.
    EXPECT_EQ(beneath, 2);
}

TEST_F(LayerAlertBaseTest, BackgroundScaleAndContainerSizeByScreenClass) {
    struct Case {
        Size frame;
        float scale;
        Size container;
    };
    // The home frame fits type 4 (scale 1); the tablet type 6 (scale 1.6).
    const Case cases[] = {
        {interfacetest::kHomeFrame, 1.0f, {300, 400}},
        {interfacetest::kTabletFrame, 1.6f, {480, 640}},
    };
    // Each case builds its own stage, and registers its frames there, before it creates a dialog,
    // since the scale depends on the frame the stage was built for.
    for (const Case& c : cases) {
        DialogStage stage(c.frame);
        stage.addFrame(kBackground, 300, 400);
        stage.addFrame(SampleDialog::kCloseFrame, 50, 50);
        SampleDialog* d = SampleDialog::create(nullptr, kBackground);
        ASSERT_NE(d, nullptr);
        EXPECT_FLOAT_EQ(d->getBackgroundSprite()->getScale(), c.scale);
        // The container takes the scaled picture's size: 300 * 1.6 = 480 and 400 * 1.6 = 640 on
        // the tablet.
        EXPECT_EQ(d->getVisibleSize(), c.container);
        EXPECT_EQ(d->getBackGroundContentSize(), c.container);
        EXPECT_EQ(d->getContentSize(), stage.winSize());
        // Anchored and placed at its lower left corner, the picture fills the container exactly,
        // so positions inside the container count from the picture's corner.
        EXPECT_EQ(d->getBackgroundSprite()->getPosition(), Vec2(0, 0));
        EXPECT_EQ(d->getBackgroundSprite()->getAnchorPoint(), Vec2(0, 0));
        // Without a picture the container takes the window's size.
        SampleDialog* bare = SampleDialog::create(nullptr, nullptr);
        EXPECT_EQ(bare->getVisibleSize(), stage.winSize());
    }
}

TEST_F(LayerAlertBaseTest, BackgroundScaleOfEveryResolutionType) {
    auto* helper = orvantis::OVResolutionHelper::sharedResolutionHelper();
    // The helper is shared by the whole process. Its type is saved here and put back at the end,
    // and the loop uses only non-fatal checks so that the restore is reached even after a failure.
    const orvantis::OVResolutionType saved = helper->getResolutionType();
    const std::pair<int, float> cases[] = {{0, 1},    {4, 1},    {5, 1}, {6, 1.6f},
                                           {7, 1.6f}, {8, 1.6f}, {9, 1}, {10, 2}};
    for (auto [type, scale] : cases) {
        helper->fitResolution(type);
        EXPECT_FLOAT_EQ(LayerAlertBase::backgroundScale(), scale) << "type " << type;
    }
    helper->fitResolution(saved);
}

TEST_F(LayerAlertBaseTest, ChangedBackgroundKeepsTheCentreAndTheContent) {
    stage_.addPicture("Sample/bigBG.png", 200, 250);
    SampleDialog* d = makeDialog(orvantis::kAlertAnimationTypeScale);
    stage_.show(d);
    ASSERT_TRUE(stage_.settle(d));
    engine::Node* box = d->getBackgroundContainer();
    // Taken in world coordinates, because the container's size changes with the picture and a
    // local centre would change with it.
    const Vec2 centreBefore =
        box->convertToWorldSpace({box->getContentSize().width / 2, box->getContentSize().height / 2});
    d->changeBackgroundSprite(engine::EngineString::create("Sample/bigBG.png"));
    EXPECT_EQ(d->getVisibleSize(), Size(200, 250));
    EXPECT_EQ(box->getContentSize(), Size(200, 250));
    EXPECT_EQ(d->getBackgroundSprite()->getDebugInfo(), "Sample/bigBG.png");
    EXPECT_EQ(d->getMenu()->getParent(), box);
    // (100, 125) is the middle of the new 200 by 250 container, and it must land where the old
    // middle was.
    EXPECT_TRUE(box->convertToWorldSpace({100, 125}).equals(centreBefore));
    int sprites = 0;
    // Only sprites are counted. Exactly one means that the old picture was taken out and not just
    // covered, while the menu stayed.
    for (engine::Node* child : box->getChildren())
        sprites += engine::objectCast<engine::Sprite>(child) ? 1 : 0;
    EXPECT_EQ(sprites, 1);
    // A null name changes nothing: the current picture and size remain.
    d->changeBackgroundSprite(nullptr);
    EXPECT_EQ(d->getVisibleSize(), Size(200, 250));
}

TEST_F(LayerAlertBaseTest, ButtonPicturesByScreenClass) {
    struct Case {
        Size frame;
        // Both frames have a content scale of 1.6, hence 40 / 1.6 = 25, 3 / 1.6 = 1.875 and 2 /
        // 1.6 = 1.25.
        float margin;    // the touch margin read back: 40 over the content scale
        float iconShift; // 3 over the content scale
        float textShift; // 2 over the content scale
    };
    const Case cases[] = {
        {interfacetest::kHomeFrame, 25, 1.875f, 1.25f},
        {interfacetest::kTabletFrame, 25, 1.875f, 1.25f},
    };
    for (const Case& c : cases) {
        DialogStage stage(c.frame);
        stage.addFrame(SampleDialog::kCloseFrame, 50, 50);
        stage.addFrame("B/close.png", 60, 40);
        stage.addFrame("B/bg.png", 100, 80);
        stage.addFrame("B/icon.png", 30, 30);
        SampleDialog* d = SampleDialog::create(nullptr);

        engine::Node* rect = d->redefineNodeRect("B/close.png", false);
        // The margin is added once to each side length, so 60 by 40 becomes 85 by 65 with the
        // picture in the middle at (42.5, 32.5). This larger node is what takes the touch.
        EXPECT_EQ(rect->getContentSize(), Size(60 + c.margin, 40 + c.margin));
        ASSERT_EQ(rect->getChildrenCount(), 1u);
        EXPECT_EQ(rect->getChildren()[0]->getPosition(), Vec2((60 + c.margin) / 2, (40 + c.margin) / 2));
        EXPECT_EQ(rect->getChildren()[0]->getLocalZOrder(), 1);
        // Needed so that a fade of the outer node reaches the picture inside it.
        EXPECT_TRUE(rect->isCascadeOpacityEnabled());
        engine::Node* pressed = d->redefineNodeRect("B/close.png", true);
        // Only the picture shrinks, not the margin: 60 * 0.93 + 25 = 80.8. The scale sits on the
        // inner picture, and the outer node's size is worked out from it.
        EXPECT_NEAR(pressed->getContentSize().width, 60 * 0.93f + c.margin, 1e-4);
        EXPECT_FLOAT_EQ(pressed->getChildren()[0]->getScale(), 0.93f);

        for (bool isIcon : {true, false}) {
            engine::Node* normal = isIcon ? d->buttonBGNodeOfIcon("B/bg.png", "B/icon.png", false)
                                          : d->buttonBGNodeOfText("B/bg.png", "B/icon.png", false);
            ASSERT_NE(normal, nullptr);
            ASSERT_EQ(normal->getChildrenCount(), 1u);
            engine::Node* front = normal->getChildren()[0];
            // The front picture sits slightly right of the middle of the 100 by 80 background: x
            // is 51.875 for an icon and 51.25 for a text, and y is 40 for both.
            EXPECT_TRUE(front->getPosition().equals({50 + (isIcon ? c.iconShift : c.textShift), 40}));
            EXPECT_EQ(front->getLocalZOrder(), 1);
            EXPECT_EQ(normal->getColor(), engine::Color3B{});
            engine::Node* down = isIcon ? d->buttonBGNodeOfIcon("B/bg.png", "B/icon.png", true)
                                        : d->buttonBGNodeOfText("B/bg.png", "B/icon.png", true);
            // Pressed pictures are dimmed on the background and on the front alike, but keep scale
            // 1. A caller that wants shrinking has to scale the returned node itself.
            EXPECT_EQ(down->getColor(), (engine::Color3B{220, 220, 220}));
            EXPECT_EQ(down->getChildren()[0]->getColor(), (engine::Color3B{220, 220, 220}));
            EXPECT_FLOAT_EQ(down->getScale(), 1.0f);
        }
        // A missing name for either picture gives null instead of a half-built button, so callers
        // have to check before they use the result.
        EXPECT_EQ(d->buttonBGNodeOfIcon(nullptr, "B/icon.png", false), nullptr);
        EXPECT_EQ(d->buttonBGNodeOfText("B/bg.png", nullptr, true), nullptr);
        EXPECT_EQ(d->redefineNodeRect(nullptr, false), nullptr);
    }
}

TEST_F(LayerAlertBaseTest, LockAndUnlockSwitchTheMenuOnly) {
    SampleDialog* d = makeDialog(orvantis::kAlertAnimationTypeScale);
    stage_.show(d);
    ASSERT_TRUE(stage_.settle(d));
    // The lock works through the menu: the tap below finds the button but has no effect, while
    // calls from code still go through.
    d->layerIsLock();
    stage_.tap(d->getCloseButton());
    EXPECT_EQ(log_.closeTaps, 0);
    // A locked dialog can still be closed by its host.
    d->dismiss(false);
    EXPECT_EQ(d->getParent(), nullptr);
}

// Taps on the close button and beside it, and the back key (the host
// dismisses), at every frame of the show and of the dismissal, for each kind:
// the dialog ends removed exactly once and never sticks half-way.
TEST_F(LayerAlertBaseTest, InputAtEveryMomentLeavesNoDialogStuck) {
    constexpr int kTag = 410;
    for (int type = 1; type <= 7; ++type) {
        // The range runs past the longest show of 27 frames, so input also arrives at a dialog
        // that is already at rest.
        for (int frame = 0; frame <= 32; frame += 2) {
            SCOPED_TRACE("type " + std::to_string(type) + " frame " + std::to_string(frame));
            log_ = {};
            SampleDialog* d = makeDialog(AlertAnimationType(type));
            // The host closes what it finds under the dialog's tag, as screens do.
            stage_.onBack([this] {
                // Once the dialog is gone the tag finds nothing, the cast gives null and the back
                // key does nothing.
                if (auto* open = engine::objectCast<LayerAlertBase>(stage_.host()->getChildByTag(kTag)))
                    open->dismiss(true);
            });
            // Taken once, before the show, so the taps keep aiming at one fixed point while the
            // container moves or grows.
            const Vec2 close = DialogStage::centreOf(d->getCloseButton());
            stage_.show(d, 1, kTag);
            // The limit turns a stuck dialog into a failed check instead of an endless loop. The
            // latest proper ending is about 32 + 30 + 30 = 92 frames, well below 120. The loop
            // stops at the dismissal, after which the dialog may be freed.
            for (int i = 0; i < 120 && log_.dismissalsDone == 0; ++i) {
                if (i == frame) {
                    stage_.tap(close);
                    stage_.tap(close); // twice within one frame
                    stage_.tap(Vec2{5, 5});
                    stage_.pressBack();
                }
                // Input during the show can be refused altogether, which leaves the dialog open.
                // By now even a show interrupted at frame 0 is over, as 30 exceeds 27, so the
                // first of these back keys closes it and the second must be harmless.
                if (i == frame + 30) {
                    stage_.pressBack();
                    stage_.pressBack();
                }
                stage_.step();
            }
            EXPECT_EQ(log_.dismissalsDone, 1);
            EXPECT_LE(log_.showsDone, 1);
            EXPECT_EQ(stage_.host()->getChildrenCount(), 0u);
            // Clears whatever a failed round left behind, so that one stuck dialog does not spoil
            // the rounds after it.
            stage_.host()->removeAllChildren();
            stage_.onBack(nullptr);
            stage_.step();
        }
    }
}

} // namespace
