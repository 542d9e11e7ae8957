/*
 * Checks how the director changes scenes and orders the work of a frame, and how the view fits a
 * design size to a screen; the clock and the language source are tested with injected values.
 * LogScene writes each lifecycle hook to a log with the frame it came in, and the tests compare
 * that log as one joined string. Scene changes are requested first and take effect in a following
 * step, so tests check the state both before and after stepping. Injected sources are tied to a
 * scope and give way to the previous source when it ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/ScopedInstall.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/EngineThreadQueue.h"
#include "engine/core/GLView.h"
#include "engine/core/TransitionFade.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/testing/SceneDriver.h"

using namespace engine;

namespace {

// A scene that logs its hooks with the frame they came in.
class LogScene : public Scene {
  public:
    // The log is borrowed and must outlive the scene, since the exit hooks write to it as well.
    static LogScene* create(std::string name, std::vector<std::string>* log) {
        return createWith<LogScene>([&](LogScene* s) {
            s->name = std::move(name);
            s->log = log;
            return s->init();
        });
    }
    void onEnter() override {
        Scene::onEnter();
        note("enter");
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        note("entered");
    }
    void onExitTransitionDidStart() override {
        Scene::onExitTransitionDidStart();
        note("exitStart");
    }
    void onExit() override {
        Scene::onExit();
        note("exit");
    }
    // Tests that set no renderer on the driver expect logs free of draw notes; the one on frame
    // order sets one to see this entry.
    void draw(Renderer*, const AffineTransform&) override { note("draw"); }
    // The number is the count of frames completed so far, so hooks during the first step are
    // marked @0 and those in the second @1.
    void note(const std::string& what) {
        log->push_back(name + ":" + what + "@" + std::to_string(Director::getInstance()->getTotalFrames()));
    }
    std::string name;
    std::vector<std::string>* log = nullptr;
};

// An empty log gives an empty string, and entries are separated by single spaces with none at
// either end.
std::string joined(const std::vector<std::string>& v) {
    std::string out;
    for (const auto& s : v)
        out += (out.empty() ? "" : " ") + s;
    return out;
}

} // namespace

TEST(Director, ReplaceSceneTakesEffectAtTheStartOfTheNextFrame) {
    std::vector<std::string> log; // outlives the driver: its teardown still logs
    SceneDriver driver;
    driver.runScene(LogScene::create("A", &log));
    EXPECT_EQ(joined(log), "A:enter@0 A:entered@0") << "the first scene runs at once";
    log.clear();
    auto* b = LogScene::create("B", &log);
    Director::getInstance()->replaceScene(b);
    EXPECT_TRUE(log.empty());
    EXPECT_NE(driver.getRunningScene(), b);
    driver.step(0.1f);
    // The outgoing scene finishes both exit hooks before the incoming one enters, all within one
    // frame.
    EXPECT_EQ(joined(log), "A:exitStart@0 A:exit@0 B:enter@0 B:entered@0");
    EXPECT_EQ(driver.getRunningScene(), b);
    Director::getInstance()->replaceScene(nullptr); // refused
    driver.step(0.1f);
    EXPECT_EQ(driver.getRunningScene(), b);
}

TEST(Director, FadeEntersTheIncomingSceneAtTheStartAndExitsTheOutgoingAtTheEnd) {
    std::vector<std::string> log; // outlives the driver: its teardown still logs
    SceneDriver driver;
    driver.runScene(LogScene::create("A", &log));
    log.clear();
    auto* b = LogScene::create("B", &log);
    auto* fade = TransitionFade::create(0.5f, b);
    ASSERT_NE(fade, nullptr);
    Director::getInstance()->replaceScene(fade);
    driver.step(1.0f / 60); // frame 0: the fade starts
    // Each scene gets only half of its hooks here: the final exit of A and the finished entry of B
    // wait for the end of the fade.
    EXPECT_EQ(joined(log), "A:exitStart@0 B:enter@0");
    EXPECT_EQ(driver.getRunningScene(), fade);
    EXPECT_TRUE(driver.getRunningScene()->isRunning());
    log.clear();
    // Frames 1 to 28; together with frame 0 that makes 29 steps or about 0.483 s, just short of
    // the 0.5 s duration.
    for (int i = 1; i < 29; ++i)
        driver.step(1.0f / 60);
    EXPECT_TRUE(log.empty()) << joined(log);
    driver.step(1.0f / 60); // the thirtieth frame: 0.5 s
    EXPECT_EQ(joined(log), "A:exit@29 B:entered@29");
    // The fade is only a scene in between: at its end it hands the stage to the scene it wrapped.
    EXPECT_EQ(driver.getRunningScene(), b);
    EXPECT_TRUE(b->isRunning());

    // Null scene: no transition.
    EXPECT_EQ(TransitionFade::create(0.5f, nullptr), nullptr);
}

TEST(Director, SceneReplacedMidFadeLeavesBothScenesExited) {
    std::vector<std::string> log; // outlives the driver: its teardown still logs
    SceneDriver driver;
    driver.runScene(LogScene::create("A", &log));
    Director::getInstance()->replaceScene(TransitionFade::create(1, LogScene::create("B", &log)));
    driver.step(0.1f);
    log.clear();
    Director::getInstance()->replaceScene(LogScene::create("C", &log));
    driver.step(0.1f);
    // A was already told that its exit had started, so it gets only the last hook. B had entered
    // without finishing, yet it receives both exit hooks, so no scene is left running.
    EXPECT_EQ(joined(log), "A:exit@1 B:exitStart@1 B:exit@1 C:enter@1 C:entered@1");
    // A fade cut short must not leave event dispatch switched off.
    EXPECT_TRUE(Director::getInstance()->getEventDispatcher()->isEnabled());
}

TEST(Director, FrameRunsSchedulerThenQueueThenDrawThenDrain) {
    std::vector<std::string> log; // outlives the driver: its teardown still logs
    SceneDriver driver;
    auto* scene = LogScene::create("S", &log);
    driver.runScene(scene);
    RecordingRenderer renderer;
    driver.setRenderer(&renderer);
    log.clear();
    // With a delay of 0 it fires in the scheduler phase of the next step, not at once.
    scene->scheduleOnce([&](float) { log.push_back("sched"); }, 0, "once");
    EngineThreadQueue::getInstance()->post([&] { log.push_back("queue"); });
    // Reports its own destruction, which makes the draining of the autorelease pool visible in the
    // log.
    struct Probe : EngineObject {
        std::vector<std::string>* log = nullptr;
        ~Probe() override {
            if (log) log->push_back("drained");
        }
    };
    // The returned pointer is dropped on purpose: with no other owner, the object dies when the
    // pool drains at the end of the frame.
    createWith<Probe>([&](Probe* p) {
        p->log = &log;
        return true;
    });
    driver.step(0.1f);
    EXPECT_EQ(joined(log), "sched queue S:draw@0 drained");
}

TEST(Director, BadDtAndStoppedAnimationDoNotAdvanceTime) {
    SceneDriver driver;
    driver.runScene(Scene::create());
    std::vector<float> dts;
    driver.getRunningScene()->schedule([&](float dt) { dts.push_back(dt); }, "t");
    for (float bad : {-0.5f, NAN})
        driver.step(bad);
    // A bad time still gives a tick, but with 0 as its length, so the callback is not skipped.
    EXPECT_EQ(dts, (std::vector<float>{0, 0}));
    dts.clear();
    Director* d = Director::getInstance();
    d->stopAnimation();
    driver.step(0.1f);
    EXPECT_TRUE(dts.empty()) << "stopped: time is frozen";
    d->startAnimation();
    // The 5 s are swallowed: the first frame after a restart passes 0, and normal times follow
    // from the second on.
    driver.step(5.0f); // the wall-clock gap of the pause
    driver.step(0.1f);
    EXPECT_EQ(dts, (std::vector<float>{0, 0.1f})) << "the first frame after a restart does not jump";
}

TEST(Director, EndTearsTheSceneDownNextFrame) {
    std::vector<std::string> log; // outlives the driver: its teardown still logs
    SceneDriver driver;
    driver.runScene(LogScene::create("A", &log));
    log.clear();
    // This only asks for the end; the scene gets its exit hooks in the step that follows.
    Director::getInstance()->end();
    driver.step(0.1f);
    EXPECT_EQ(joined(log), "A:exitStart@0 A:exit@0");
    EXPECT_EQ(driver.getRunningScene(), nullptr);
}

TEST(GLView, DesignResolutionPolicies) {
    // Spans the whole test, including the view made after the loop, when no driver is alive.
    AutoreleasePool pool;
    // The viewport is in frame pixels, while the visible size, window size and origin are in
    // design units.
    struct Case {
        const char* what;
        Size frame, design;
        ResolutionPolicy policy;
        float scaleX, scaleY;
        Rect viewport;
        Size visible, winSize;
        Vec2 origin;
    };
    // Showing all takes the smaller ratio: of 720/480 = 1.5 and 1440/800 = 1.8 it is 1.5, so the
    // area is 1200 high and the spare 240 pixels split into bars of 120. No border takes the
    // larger: 480 x 1.8 = 864 overhangs by 144, or 72 on each side, leaving 720/1.8 = 400 units
    // visible from x = 40. Exact fit scales each axis by itself. Fixed width keeps 1.5 and raises
    // the design height to 1440/1.5 = 960.
    const Case cases[] = {
        {"show all, taller screen: bars above and below",
         {720, 1440},
         {480, 800},
         ResolutionPolicy::SHOW_ALL,
         1.5f,
         1.5f,
         {0, 120, 720, 1200},
         {480, 800},
         {480, 800},
         {0, 0}},
        {"show all, wider screen: bars left and right",
         {1200, 1600},
         {480, 800},
         ResolutionPolicy::SHOW_ALL,
         2,
         2,
         {120, 0, 960, 1600},
         {480, 800},
         {480, 800},
         {0, 0}},
        {"exact fit stretches",
         {960, 800},
         {480, 800},
         ResolutionPolicy::EXACT_FIT,
         2,
         1,
         {0, 0, 960, 800},
         {480, 800},
         {480, 800},
         {0, 0}},
        {"no border crops",
         {720, 1440},
         {480, 800},
         ResolutionPolicy::NO_BORDER,
         1.8f,
         1.8f,
         {-72, 0, 864, 1440},
         {400, 800},
         {480, 800},
         {40, 0}},
        {"fixed width widens the height",
         {720, 1440},
         {480, 800},
         ResolutionPolicy::FIXED_WIDTH,
         1.5f,
         1.5f,
         {0, 0, 720, 1440},
         {480, 960},
         {480, 960},
         {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneDriver driver;
        auto* view = GLView::createWithFrameSize("t", c.frame);
        view->setDesignResolutionSize(c.design.width, c.design.height, c.policy);
        Director::getInstance()->setOpenGLView(view);
        EXPECT_FLOAT_EQ(view->getScaleX(), c.scaleX);
        EXPECT_FLOAT_EQ(view->getScaleY(), c.scaleY);
        const Rect vp = view->getViewPortRect();
        EXPECT_NEAR(vp.origin.x, c.viewport.origin.x, 1e-3);
        EXPECT_NEAR(vp.origin.y, c.viewport.origin.y, 1e-3);
        EXPECT_NEAR(vp.size.width, c.viewport.size.width, 1e-3);
        EXPECT_NEAR(vp.size.height, c.viewport.size.height, 1e-3);
        const Size visible = Director::getInstance()->getVisibleSize();
        EXPECT_NEAR(visible.width, c.visible.width, 1e-3);
        EXPECT_NEAR(visible.height, c.visible.height, 1e-3);
        EXPECT_EQ(Director::getInstance()->getWinSize(), c.winSize);
        EXPECT_TRUE(Director::getInstance()->getVisibleOrigin().equals(c.origin, 1e-3f));
        EXPECT_FALSE(view->isStereo());
    }
    auto* view = GLView::createWithFrameSize("t", {720, 1440});
    view->setDesignResolutionSize(480, 800, ResolutionPolicy::SHOW_ALL);
    // Frame pixels count down from the top and design units up from the bottom, so y is flipped
    // and the bar taken off: (1440 - 720 - 120) / 1.5 = 400, and x is 360 / 1.5 = 240.
    EXPECT_TRUE(view->convertFromFramePixels({360, 720}).equals({240, 400}));
    EXPECT_TRUE(view->convertFromFramePixels({0, 1320}).equals({0, 0})) << "bottom-left of the design area";
    view->setDesignResolutionSize(0, 800, ResolutionPolicy::SHOW_ALL); // refused
    EXPECT_EQ(view->getDesignResolutionSize(), Size(480, 800));
}

TEST(Clock, TimeOfDayIsInjectableAndCanFail) {
    long long sec = 0;
    long usec = 0;
    ASSERT_TRUE(Clock::timeOfDay(sec, usec));
    // A lower bound in seconds since the epoch is all that can be asked of the real clock.
    EXPECT_GT(sec, 1600000000LL);
    {
        engine::ScopedInstall<&Clock::installSource> fixed(Clock::fixed(1700000000LL, 250000));
        ASSERT_TRUE(Clock::timeOfDay(sec, usec));
        EXPECT_EQ(sec, 1700000000LL);
        EXPECT_EQ(usec, 250000);
        EXPECT_DOUBLE_EQ(Clock::now(), 1700000000.25);
        {
            // Nested inside the fixed clock, so leaving this block must bring back that clock and
            // not the system's.
            engine::ScopedInstall<&Clock::installSource> failing(Clock::failing());
            sec = 7;
            EXPECT_FALSE(Clock::timeOfDay(sec, usec));
            EXPECT_EQ(sec, 7) << "outputs untouched on failure";
            double s = 3;
            EXPECT_FALSE(Clock::now(s));
            // The form without an output has no way to report failure, so it answers 0.
            EXPECT_EQ(Clock::now(), 0.0);
        }
        EXPECT_DOUBLE_EQ(Clock::now(), 1700000000.25) << "the inner scope put the fixed clock back";
        engine::ScopedInstall<&Clock::installSource> outOfRange([](long long& a, long& b) {
            a = 1;
            b = 1000000; // out of range: treated as a failure
            return true;
        });
        // The source claims success, but microseconds must stay below 1000000, so its result is
        // rejected.
        EXPECT_FALSE(Clock::timeOfDay(sec, usec));
    }
    EXPECT_TRUE(Clock::timeOfDay(sec, usec)) << "the system clock is back";
    EXPECT_GT(sec, 1600000000LL);
}

TEST(Application, LanguageCodeComesFromTheInjectedSource) {
    {
        engine::ScopedInstall<&Application::installLanguageSource> french([] { return std::string("fr"); });
        EXPECT_EQ(Application::getCurrentLanguageCode(), "fr");
        // Replaces the source above within the same scope; an empty answer falls back to "en".
        engine::ScopedInstall<&Application::installLanguageSource> none([] { return std::string(); });
        EXPECT_EQ(Application::getCurrentLanguageCode(), "en");
    }
    // The real source depends on the machine, so only the length of the code can be checked.
    EXPECT_EQ(Application::getCurrentLanguageCode().size(), 2u);
}

TEST(Director, PushKeepsTheSceneBelowAndPopReturnsToIt) {
    std::vector<std::string> log;
    SceneDriver driver;
    auto* a = LogScene::create("A", &log);
    driver.runScene(a);
    int ticks = 0;
    a->schedule([&](float) { ++ticks; }, "t");
    Director* d = Director::getInstance();
    // Like a replacement, the push waits for the next step, but A is kept on the stack instead of
    // being let go.
    d->pushScene(LogScene::create("B", &log));
    driver.step(0.1f);
    // Counts the scenes waiting below the running one: 1 while B covers A, and 0 again after the
    // pop.
    EXPECT_EQ(d->getSceneStackSize(), 1u);
    driver.step(0.1f);
    EXPECT_EQ(ticks, 0) << "the scene below is off the stage but keeps its schedules";
    log.clear();
    d->popScene();
    driver.step(0.1f);
    EXPECT_EQ(joined(log), "B:exitStart@2 B:exit@2 A:enter@2 A:entered@2");
    EXPECT_EQ(driver.getRunningScene(), a);
    // The scene change comes before the scheduler in a frame, so A ticks in the very step that
    // brings it back. The ticks it missed while covered are not made up.
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(d->getSceneStackSize(), 0u);
}
