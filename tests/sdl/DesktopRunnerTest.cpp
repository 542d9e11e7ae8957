/*
 * Runs whole games through DesktopRunner and checks what they are told, how many frames pass and
 * what is left behind. A RecordingApp starts a ScriptScene at launch; the script pushes SDL events
 * from inside a frame, the runner reads them in the next one, and the app, its listeners and the
 * text field write to one log whose order is compared. Headless game time advances in fixed steps
 * of 1/60 second, so frame counts can be exact. Runs work on process-wide singletons, the SDL
 * queue and environment variables, so nothing of one test may linger into the next.
 */
#include "engine/sdl/DesktopRunner.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/EngineString.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/input/Event.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/IMEDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/scene/Scene.h"
#include "tests/engine/support/TempDir.h"

namespace engine {
namespace {

// A scene that runs a script: one function per frame, from the first update on.
class ScriptScene : public Scene {
  public:
    static ScriptScene* create() { return createDefault<ScriptScene>(); }
    bool init() override {
        if (!Scene::init()) return false;
        scheduleUpdate();
        return true;
    }
    void update(float) override {
        // A null entry is an idle frame. Past the end of the script the scene just keeps running,
        // so the run needs a quit event, an end() or a time limit to finish.
        if (frame_ < script.size() && script[frame_]) script[frame_]();
        ++frame_;
    }
    // Filled after create() and before the scene runs; entry 0 belongs to the first update.
    std::vector<std::function<void()>> script;

  private:
    std::size_t frame_ = 0;
};

// Plays the text field. It writes to a log owned by someone else, so typed text falls in order
// with the touches, keys and app events recorded there; that log has to outlive it.
class RecordingIme : public IMEDelegate {
  public:
    explicit RecordingIme(std::vector<std::string>& log) : log_(log) {}
    void insertText(std::string_view utf8) override { log_.push_back("text " + std::string(utf8)); }
    void deleteBackward() override { log_.push_back("delete"); }
    void sendReturn() override { log_.push_back("return"); }

  private:
    std::vector<std::string>& log_;
};

// Records what the platform tells it; runs a ScriptScene at launch.
class RecordingApp : public Application {
  public:
    bool applicationDidFinishLaunching() override {
        log.push_back("launch");
        // A refused launch leaves before the Director is touched, with the launch already logged.
        if (!launches) return false;
        Director* d = Director::getInstance();
        // On the fixture's 300 x 480 frame SHOW_ALL takes the smaller of 300/270 and 480/480, so
        // the scale is 1 and the 30 spare pixels become two bars of 15.
        d->getOpenGLView()->setDesignResolutionSize(270, 480, ResolutionPolicy::SHOW_ALL);
        ScriptScene* scene = ScriptScene::create();
        // The script is copied here, so a test has to fill it before it calls run(); later changes
        // do not reach the scene.
        scene->script = script;
        // Called before the scene runs, in time to tie listeners to it.
        if (onLaunch) onLaunch(scene);
        d->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override { log.push_back("background"); }
    void applicationWillEnterForeground() override { log.push_back("foreground"); }

    bool launches = true;
    std::vector<std::function<void()>> script;
    std::function<void(Scene*)> onLaunch;
    std::vector<std::string> log;
};

// Takes the event by value so that a temporary can be passed. SDL copies it into its queue, so the
// local may go when the call returns.
void push(SDL_Event e) {
    SDL_PushEvent(&e);
}

// SDL_Event is a union, and motion and button events keep x and y in different members, so the
// type decides which member is filled. The button is ignored for motion. Coordinates are window
// pixels, y down.
SDL_Event mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

SDL_Event key(Uint32 type, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    return e;
}

SDL_Event window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

class DesktopRunnerTest : public ::testing::Test {
  protected:
    // `after` is the game time in seconds at which the run ends. Tests that end in another way
    // pass 10 as a backstop, so a broken ending shows as a wrong frame count and not as a hang.
    DesktopOptions headless(double after) {
        DesktopOptions o;
        o.headless = true;
        o.frame = Size(300, 480); // 15 pixel bars left and right of the 270 x 480 design
        o.after = after;
        o.writableDir = dir_.path() + "/writable";
        return o;
    }
    // A run points the FileUtils singleton at this test's temporary folder, so the next test has
    // to start with a new one.
    void TearDown() override { FileUtils::destroyInstance(); }

    testsupport::TempDir dir_;
};

TEST_F(DesktopRunnerTest, FeedsMouseKeysTextAndFocusToTheGame) {
    RecordingApp app;
    std::vector<std::string>& log = app.log;
    RecordingIme ime(log);
    app.onLaunch = [&](Scene* scene) {
        auto* touch = EventListenerTouchOneByOne::create();
        // A local of the launch callback, which has returned long before the first touch arrives.
        // The listeners therefore capture it by copy, while the log belongs to the test body and
        // can be held by reference.
        auto where = [](const char* what, Touch* t) {
            return formatString("%s %g,%g", what, t->getLocation().x, t->getLocation().y);
        };
        touch->onTouchBegan = [&, where](Touch* t, Event*) {
            log.push_back(where("began", t));
            return true;
        };
        touch->onTouchMoved = [&, where](Touch* t, Event*) { log.push_back(where("moved", t)); };
        touch->onTouchEnded = [&, where](Touch* t, Event*) { log.push_back(where("ended", t)); };
        touch->onTouchCancelled = [&, where](Touch* t, Event*) { log.push_back(where("cancelled", t)); };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, scene);
        auto* keys = EventListenerKeyboard::create();
        keys->onKeyPressed = [&](int code, Event*) { log.push_back(formatString("pressed %d", code)); };
        keys->onKeyReleased = [&](int code, Event*) { log.push_back(formatString("released %d", code)); };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, scene);
    };
    // One entry per frame, and the split matters. Events pushed by an entry are read before the
    // next entry runs, so the first text is gone by the time the field attaches; pushing and
    // attaching in the same entry would deliver it.
    app.script = {
        [] {
            push(mouse(SDL_MOUSEMOTION, 1, 1));                         // no button: no touch
            push(mouse(SDL_MOUSEBUTTONDOWN, 30, 40, SDL_BUTTON_RIGHT)); // other buttons: no touch
            push(mouse(SDL_MOUSEBUTTONDOWN, 30, 40));
            push(mouse(SDL_MOUSEMOTION, 60, 40));
            push(mouse(SDL_MOUSEBUTTONUP, 60, 100));
        },
        [] {
            push(key(SDL_KEYDOWN, SDLK_ESCAPE));
            push(key(SDL_KEYUP, SDLK_ESCAPE));
        },
        [&] {
            SDL_Event t{};
            t.type = SDL_TEXTINPUT;
            // Two letters in three bytes: the text has to come through as UTF-8, not one byte at a
            // time.
            SDL_strlcpy(t.text.text, "h\xc3\xa9", sizeof t.text.text);
            push(t); // no field yet: dropped
        },
        [&] { IMEDispatcher::getInstance()->attachDelegate(&ime); },
        [] {
            SDL_Event t{};
            t.type = SDL_TEXTINPUT;
            SDL_strlcpy(t.text.text, "h\xc3\xa9", sizeof t.text.text);
            push(t);
            // With a field attached these two keys become deleteBackward() and sendReturn(). The
            // expected log has no "pressed" line for them, unlike Escape, which came while no
            // field was attached.
            push(key(SDL_KEYDOWN, SDLK_BACKSPACE));
            push(key(SDL_KEYDOWN, SDLK_RETURN));
        },
        [] {
            // The button is still down when the focus goes, so the open touch has to be cancelled
            // before the app hears of the background.
            push(mouse(SDL_MOUSEBUTTONDOWN, 150, 240));
            push(window(SDL_WINDOWEVENT_FOCUS_LOST));
            push(window(SDL_WINDOWEVENT_MINIMIZED)); // already in the background
        },
        [] {
            push(mouse(SDL_MOUSEBUTTONUP, 150, 240)); // that finger was cancelled
            push(window(SDL_WINDOWEVENT_RESTORED));
            push(window(SDL_WINDOWEVENT_FOCUS_GAINED));
        },
        [] {
            SDL_Event q{};
            q.type = SDL_QUIT;
            push(q);
        },
    };
    DesktopRunner runner(headless(10));
    EXPECT_EQ(runner.run(app), 0);
    // The dispatcher is a singleton and `ime` a local, so it must be detached before the test
    // returns.
    IMEDispatcher::getInstance()->detachDelegate(&ime, false);
    EXPECT_TRUE(runner.isHeadless());
    // Running to the limit of 10 seconds would take 601 frames.
    EXPECT_LT(runner.framesRun(), 20u); // ended by the quit event, not by the time limit

    // Worked through: the press at pixel (30, 40) gives x = 30 - 15 = 15 and y = 480 - 40 = 440,
    // and the release at (60, 100) gives 45 and 380. Losing the focus and being minimized add up
    // to one "background", restoring and regaining the focus to one "foreground", and the late
    // button release adds no "ended" line.
    const std::vector<std::string> expected = {
        "launch",
        "foreground",
        // Window pixels (y down) to design units (y up), less the 15 pixel bar.
        "began 15,440",
        "moved 45,440",
        "ended 45,380",
        "pressed 6",
        "released 6",
        "text h\xc3\xa9",
        "delete",
        "return",
        "began 135,240",
        "cancelled 135,240",
        "background",
        "foreground",
    };
    EXPECT_EQ(log, expected);
}

TEST_F(DesktopRunnerTest, ScreenshotAtAFixedGameTime) {
    RecordingApp app;
    std::string shot = dir_ / "shot.png";
    DesktopOptions o = headless(0.5);
    o.screenshot = shot;
    DesktopRunner runner(o);
    ASSERT_EQ(runner.run(app), 0);
    EXPECT_EQ(runner.framesRun(), 31u); // t = 0, 1/60, ..., 30/60
    Ref<Image> image(Image::create());
    ASSERT_TRUE(image->initWithImageFile(shot));
    // The picture has the size of the frame, bars included, not the 270 of the design.
    EXPECT_EQ(image->getWidth(), 300);
    EXPECT_EQ(image->getHeight(), 480);
    // The run is over: no scene, no renderer, headless label metrics again.
    EXPECT_EQ(Director::getInstance()->getRunningScene(), nullptr);
    EXPECT_EQ(Director::getInstance()->getRenderer(), nullptr);
    // The headless metric gives each letter half the font size: 4 x 0.5 x 20 = 40. Any other width
    // would mean that the run left its font hook installed.
    EXPECT_FLOAT_EQ(LabelTTF::measureLine("iiii", "", 20).width, 40);
}

TEST_F(DesktopRunnerTest, SetsFoldersAndRealFontMetricsForTheGame) {
    RecordingApp app;
    std::string writable, assets;
    float labelWidth = 0;
    // The values are read inside the run because the runner takes the real font metrics away again
    // when it ends.
    app.onLaunch = [&](Scene*) {
        writable = FileUtils::getInstance()->getWritablePath();
        assets = FileUtils::getInstance()->getAssetsRoot();
        labelWidth = LabelTTF::measureLine("iiii", "", 20).width;
    };
    // Time 0 ends the run at once; the launch callback has recorded what the test needs by then.
    DesktopOptions o = headless(0);
    // The assets folder is made here, but the writable one is not: creating it is the runner's
    // part, checked below.
    std::filesystem::create_directories(dir_ / "assets");
    o.assetsDir = dir_ / "assets";
    DesktopRunner runner(o);
    ASSERT_EQ(runner.run(app), 0);
    EXPECT_EQ(writable, dir_.path() + "/writable/");
    EXPECT_TRUE(std::filesystem::is_directory(dir_ / "writable"));
    EXPECT_EQ(assets, dir_.path() + "/assets/");
    EXPECT_GT(labelWidth, 0);
    EXPECT_LT(labelWidth, 40); // the font's narrow i, not the headless half-size per letter
}

TEST_F(DesktopRunnerTest, EndingTheDirectorEndsTheRun) {
    struct Case {
        bool screenshot;
        int status;
    };
    // The same early end counts as success without a screenshot and as failure with one, since the
    // picture due at 10 seconds was never taken.
    for (Case c : {Case{false, 0}, Case{true, 1}}) {
        RecordingApp app;
        // Two idle frames, then the Director is ended from inside the third update.
        app.script = {nullptr, nullptr, [] { Director::getInstance()->end(); }};
        DesktopOptions o = headless(10);
        if (c.screenshot) o.screenshot = dir_ / "never.png";
        DesktopRunner runner(o);
        EXPECT_EQ(runner.run(app), c.status);
        EXPECT_LT(runner.framesRun(), 10u);
        EXPECT_FALSE(std::filesystem::exists(dir_ / "never.png"));
    }
}

TEST_F(DesktopRunnerTest, AFailedLaunchIsAFailedRun) {
    RecordingApp app;
    app.launches = false;
    DesktopRunner runner(headless(1));
    EXPECT_EQ(runner.run(app), 1);
    // No "foreground" follows a launch that failed.
    EXPECT_EQ(app.log, std::vector<std::string>{"launch"});
    EXPECT_EQ(runner.framesRun(), 0u);
}

// Without a display the runner goes headless by itself; with a fall-back picture it does not
// run on unseen but takes the picture after the fall-back time and ends.
TEST_F(DesktopRunnerTest, WithoutADisplayAFallBackScreenshotEndsTheRun) {
    // nullptr stands for a variable that is not set. With all three gone the runner finds no
    // display, even on a developer's desktop.
    testsupport::ScopedEnv v("SDL_VIDEODRIVER", nullptr);
    testsupport::ScopedEnv d("DISPLAY", nullptr);
    testsupport::ScopedEnv w("WAYLAND_DISPLAY", nullptr);
    RecordingApp app;
    // The negative time asks for no ordinary end, which leaves the fall-back time in charge, and
    // `headless` is switched off again so that the runner has to reach that decision by itself.
    DesktopOptions o = headless(-1);
    o.headless = false;
    o.fallbackScreenshot = dir_ / "fallback.png";
    o.fallbackAfter = 0.25;
    DesktopRunner runner(o);
    ASSERT_EQ(runner.run(app), 0);
    EXPECT_TRUE(runner.isHeadless());
    // 0.25 x 60 = 15 steps, plus the frame at time 0.
    EXPECT_EQ(runner.framesRun(), 16u) << "fixed steps up to the fall-back time";
    Ref<Image> image(Image::create());
    EXPECT_TRUE(image->initWithImageFile(dir_ / "fallback.png"));
}

// The close request (the window's button, Ctrl+C, SIGTERM) reaches the close handler before the
// run ends; the frame hook runs first in every frame with the game time so far; the launch is
// described in one line.
TEST_F(DesktopRunnerTest, CloseHandlerFrameHookAndLaunchLine) {
    RecordingApp app;
    std::vector<double> hooked;
    DesktopRunner runner(headless(10), "Title of mine");
    runner.setFrameHook([&](double elapsed) {
        hooked.push_back(elapsed);
        // Pushed from the hook of the fifth frame, the quit is read later in that same frame, so
        // five hook calls go with four counted frames.
        if (hooked.size() == 5) {
            SDL_Event q{};
            q.type = SDL_QUIT;
            push(q);
        }
    });
    runner.setCloseHandler([&] { app.log.push_back("close"); });
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(runner.run(app), 0);
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(runner.framesRun(), 4u) << "the quit is read in the fifth frame, before it runs";
    ASSERT_EQ(hooked.size(), 5u);
    // The first frame advances the time by nothing, so the first two calls both see 0; after them
    // come 1/60, 2/60 and 3/60.
    for (std::size_t i = 0; i < hooked.size(); ++i)
        EXPECT_NEAR(hooked[i], i == 0 ? 0 : double(i - 1) / 60, 1e-6) << i;
    EXPECT_EQ(app.log, (std::vector<std::string>{"launch", "foreground", "close"}));
    EXPECT_NE(out.find("\"Title of mine\" launched on a 300x480 frame: design resolution 270x480, content "
                       "scale 1, search paths: none"),
              std::string::npos)
        << out;
    // Without a handler the request still ends the run.
    RecordingApp plain;
    // A second runner in the same process also shows that the first one left the shared state fit
    // for another run.
    DesktopRunner second(headless(10));
    int frames = 0;
    second.setFrameHook([&](double) {
        if (++frames == 3) {
            SDL_Event q{};
            q.type = SDL_QUIT;
            push(q);
        }
    });
    EXPECT_EQ(second.run(plain), 0);
    EXPECT_EQ(second.framesRun(), 2u);
}

TEST(DesktopRunnerHeadless, ChosenWhenAskedOrWithoutADisplay) {
    struct Case {
        bool asked;
        const char* videoDriver;
        const char* display;
        const char* wayland;
        bool headless;
    };
    // Asking for headless wins even with a display. Otherwise either display variable is enough
    // for a window, an empty one counts as unset, and a video driver named by the user is
    // respected without any display.
    const Case cases[] = {
        {true, nullptr, ":0", nullptr, true},
        {false, nullptr, nullptr, nullptr, true},
        {false, nullptr, "", "", true},
        {false, nullptr, ":0", nullptr, false},
        {false, nullptr, nullptr, "wayland-0", false},
        {false, "offscreen", nullptr, nullptr, false},
    };
    for (const Case& c : cases) {
        testsupport::ScopedEnv v("SDL_VIDEODRIVER", c.videoDriver);
        testsupport::ScopedEnv d("DISPLAY", c.display);
        testsupport::ScopedEnv w("WAYLAND_DISPLAY", c.wayland);
        DesktopOptions o;
        o.headless = c.asked;
        EXPECT_EQ(DesktopRunner::wantsHeadless(o), c.headless)
            << c.asked << " " << (c.videoDriver ? c.videoDriver : "-") << " "
            << (c.display ? c.display : "-");
    }
}

} // namespace
} // namespace engine
