// Runs the built brillamond executable: its launch on a frame of every screen class, headless
// screenshots, the close request, its options, and a window under a virtual X server when
// xvfb-run is installed.
#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/GameApplication.h"
#include "engine/core/Director.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/platform/FileUtils.h"
#include "engine/sdl/SdlOffscreenTarget.h"
#include "engine/testing/SceneDriver.h"
#include "kit/foundation/OVResolutionHelper.h"
#include "model/DataSource.h"
#include "tests/app/support/ChildProcess.h"
#include "tests/engine/support/TempDir.h"
#include "tests/kit/interface/support/DialogStage.h"

#ifndef BRILLAMOND_EXE
#error "BRILLAMOND_EXE must name the brillamond executable"
#endif

namespace {

using apptest::CommandResult;
using apptest::quoted;

CommandResult runBrillamond(const testsupport::TempDir& dir, const std::string& args,
                            const std::string& prefix = {}) {
    // From inside the temporary folder, so that nothing lands in the source tree.
    return apptest::runCommand("cd " + quoted(dir.path()) + " && " + prefix + quoted(BRILLAMOND_EXE) +
                               " --writable " + quoted(dir / "writable") + " " + args);
}

// The launch line's parts: "... "Brillamond" launched on a WxH frame: design resolution WxH,
// content scale S, search paths: a/, b/".
std::string after(const std::string& text, const std::string& key, char end) {
    const std::size_t at = text.find(key);
    if (at == std::string::npos) return "";
    const std::size_t from = at + key.size();
    return text.substr(from, text.find(end, from) - from);
}

// Every screen class of the fitting, from its frame to the design resolution, the content scale
// and the folders pictures, sounds and fonts are found in, with the view's title.
TEST(BrillamondExecutable, LaunchOnAFrameOfEveryScreenClass) {
    struct Case {
        const char* frame;
        const char* design;
        const char* scale;
        const char* paths;
    };
    const Case cases[] = {
        {"480x800", "480x800", "1", "480x800/, Sound/, Font/"},
        {"540x960", "480x853.333", "1", "480x800/, Sound/, Font/"},
        {"1080x1920", "480x853.333", "1.6", "768x1280/, Sound/, Font/, 480x800/"},
        {"480x960", "480x960", "1", "480x960/, Sound/, Font/, 480x800/"},
        {"1080x2340", "480x1040", "1.6", "768x1536/, Sound/, Font/, 768x1280/, 480x800/"},
        {"480x720", "480x720", "1", "480x720/, Sound/, Font/, 480x800/"},
        {"768x1024", "480x720", "1.6", "768x1152/, Sound/, Font/, 768x1280/, 480x800/"},
        {"1536x2048", "480x720", "1.6", "768x1152/, Sound/, Font/, 768x1280/, 480x800/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        testsupport::TempDir dir;
        const CommandResult r = runBrillamond(dir, std::string("--headless --after 0 --frame ") + c.frame);
        ASSERT_EQ(r.status, 0) << r.output;
        EXPECT_NE(r.output.find("\"Brillamond\" launched on a " + std::string(c.frame) + " frame"),
                  std::string::npos)
            << r.output;
        EXPECT_EQ(after(r.output, "design resolution ", ','), c.design) << r.output;
        EXPECT_EQ(after(r.output, "content scale ", ','), c.scale) << r.output;
        EXPECT_EQ(after(r.output, "search paths: ", '\n'), c.paths) << r.output;
    }
}

// Headless, the run shows the splash first and the home screen after it; both pictures are saved
// where they were asked for, at the frame's size.
TEST(BrillamondExecutable, HeadlessScreenshotsOfTheSplashAndTheHomeScreen) {
    testsupport::TempDir dir;
    for (const char* at : {"0", "2"}) {
        const std::string shot = dir / (std::string("at") + at + ".png");
        const CommandResult r = runBrillamond(dir, std::string("--headless --frame 270x480 --after ") + at +
                                                       " --screenshot " + quoted(shot));
        ASSERT_EQ(r.status, 0) << r.output;
        EXPECT_NE(r.output.find("saved to " + shot), std::string::npos) << r.output;
        apptest::Picture pic = apptest::loadPicture(shot);
        ASSERT_TRUE(pic.image) << r.output;
        EXPECT_EQ(pic.width(), 270);
        EXPECT_EQ(pic.height(), 480);
    }
    // Different scenes: the two pictures differ.
    apptest::Picture splash = apptest::loadPicture(dir / "at0.png");
    apptest::Picture home = apptest::loadPicture(dir / "at2.png");
    int differing = 0;
    for (int y = 0; y < 480; y += 4)
        for (int x = 0; x < 270; x += 4)
            differing += !apptest::near(splash.at(x, y), home.at(x, y), 8);
    EXPECT_GT(differing, 500);
}

// The executable's first frame is the splash scene as the game's start-up shows it in-process.
TEST(BrillamondExecutable, FirstFrameIsTheSplashRenderedInProcess) {
    testsupport::TempDir dir;
    CommandResult r =
        runBrillamond(dir, "--headless --frame 270x480 --after 0 --screenshot " + quoted(dir / "first.png"));
    ASSERT_EQ(r.status, 0) << r.output;
    apptest::Picture shot = apptest::loadPicture(dir / "first.png");
    ASSERT_TRUE(shot.image);

    std::vector<engine::Color4B> mine;
    {
        interfacetest::ScopedScreenFit fit({270, 480});
        engine::FileUtils::destroyInstance();
        engine::FileUtils::getInstance()->setAssetsRoot(std::string(BRILLAMOND_SOURCE_DIR) + "/assets");
        engine::FileUtils::getInstance()->setWritablePath(dir / "inprocess/");
        engine::SdlOffscreenTarget target(270, 480);
        ASSERT_TRUE(target.isValid());
        engine::SceneDriver driver({270, 480}, fit.design());
        engine::SdlRenderer* renderer = target.renderer();
        engine::LabelTTF::installMeasureHook(
            [renderer](std::string_view line, const std::string& font, float size) {
                return renderer->measureText(line, font, size);
            });
        GameApplication app;
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        renderer->fitToView(*engine::Director::getInstance()->getOpenGLView());
        driver.setRenderer(renderer);
        renderer->beginFrame();
        driver.step(0);
        renderer->endFrame();
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 270; ++x)
                mine.push_back(target.pixelAt(x, y));
        engine::Director::getInstance()->reset();
        engine::LabelTTF::installMeasureHook({});
        DataSource::purgeSharedDataSource();
    }
    engine::FileUtils::destroyInstance();

    int differing = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 270; ++x)
            if (!apptest::near(shot.at(x, y), mine[std::size_t(y) * 270 + std::size_t(x)], 2)) ++differing;
    EXPECT_EQ(differing, 0);
}

// Closing the window (or Ctrl+C, or SIGTERM, which reach the run as the same request) leaves as
// the back key does on the home screen: the data is saved first, then the host is asked to exit.
TEST(BrillamondExecutable, CloseRequestSavesLikeTheBackKey) {
    testsupport::TempDir dir;
    const std::string writable = dir / "writable";
    apptest::ChildProcess run({BRILLAMOND_EXE, "--headless", "--writable", writable}, dir.path());
    ASSERT_TRUE(run.started());
    // The splash has made the data source once the ads have started.
    ASSERT_TRUE(run.waitFor("ads started", 60)) << run.output();
    EXPECT_FALSE(std::filesystem::exists(writable + "/userdata.bin")) << "nothing saved before the close";
    run.signal(SIGTERM);
    EXPECT_EQ(run.wait(), 0) << run.output();
    EXPECT_NE(run.output().find("exit requested"), std::string::npos) << run.output();
    EXPECT_TRUE(std::filesystem::exists(writable + "/userdata.bin")) << run.output();
}

TEST(BrillamondExecutable, HelpAndBadOptions) {
    testsupport::TempDir dir;
    CommandResult help = runBrillamond(dir, "--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("--screenshot FILE"), std::string::npos) << help.output;
    CommandResult bad = runBrillamond(dir, "--frame 12");
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.output.find("--frame"), std::string::npos) << bad.output;
    CommandResult unknown = runBrillamond(dir, "--fly");
    EXPECT_EQ(unknown.status, 2);
}

// A display that cannot be reached: the run says so, leaves its picture in the folder it was
// started from and ends by itself instead of running on unseen.
TEST(BrillamondExecutable, UnreachableDisplayEndsAfterTheDefaultScreenshot) {
    testsupport::TempDir dir;
    // Trying the display loads the D-Bus library, which keeps a block to the end (see below).
    CommandResult r = runBrillamond(dir, "--frame 270x480",
                                    "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" "
                                    "env -u SDL_VIDEODRIVER DISPLAY=:7391 timeout 120 ");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("running headless"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("saved to " + dir / "brillamond-screenshot.png"), std::string::npos) << r.output;
    apptest::Picture pic = apptest::loadPicture(dir / "brillamond-screenshot.png");
    ASSERT_TRUE(pic.image) << r.output;
    EXPECT_EQ(pic.width(), 270);
}

TEST(BrillamondExecutable, WindowUnderXvfbDrawsAndExits) {
    if (apptest::runCommand("command -v xvfb-run").status != 0) GTEST_SKIP() << "xvfb-run is not installed";
    testsupport::TempDir dir;
    // The X, D-Bus and GL libraries a window loads keep a few blocks to the end, which
    // a sanitizer build would report as leaks of ours: leak checks stay with the headless runs.
    CommandResult r = runBrillamond(dir, "--after 1 --screenshot " + quoted(dir / "window.png"),
                                    "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" "
                                    "env -u SDL_VIDEODRIVER timeout 120 xvfb-run -a ");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("window (x11 video"), std::string::npos) << r.output; // not a fallback
    EXPECT_NE(r.output.find("\"Brillamond\" launched"), std::string::npos) << r.output;
    apptest::Picture pic = apptest::loadPicture(dir / "window.png");
    ASSERT_TRUE(pic.image) << r.output;
    EXPECT_EQ(pic.width(), 540);
    EXPECT_EQ(pic.height(), 960);
}

} // namespace
