// Runs the built brillamond executable: headless with a screenshot, and in a
// window under a virtual X server when xvfb-run is installed.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/DemoScene.h"
#include "engine/core/Director.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/sdl/SdlOffscreenTarget.h"
#include "engine/testing/SceneDriver.h"
#include "tests/engine/support/TempDir.h"

#ifndef BRILLAMOND_EXE
#error "BRILLAMOND_EXE must name the brillamond executable"
#endif

namespace engine {
namespace {

struct Result {
    int status = -1;
    std::string output; // stdout and stderr
};

std::string quoted(const std::string& s) {
    std::string out = "'";
    for (char c : s)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

Result runCommand(const std::string& command) {
    Result r;
    FILE* p = ::popen((command + " 2>&1").c_str(), "r");
    if (!p) return r;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
        r.output.append(buf, n);
    int raw = ::pclose(p);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

Result runBrillamond(const testsupport::TempDir& dir, const std::string& args,
                     const std::string& prefix = {}) {
    // From inside the temporary folder, so that nothing lands in the source tree.
    return runCommand("cd " + quoted(dir.path()) + " && " + prefix + quoted(BRILLAMOND_EXE) + " --writable " +
                      quoted(dir / "writable") + " " + args);
}

struct Picture {
    Ref<Image> image;
    int width() const { return image ? image->getWidth() : 0; }
    int height() const { return image ? image->getHeight() : 0; }
    Color4B at(int x, int y) const {
        const std::uint8_t* p =
            &image->getData()[(std::size_t(y) * std::size_t(width()) + std::size_t(x)) * 4];
        return Color4B(p[0], p[1], p[2], p[3]);
    }
    // The pixel under a design point of the 540 x 960 demo, for a frame of the same shape.
    Color4B atDesign(Vec2 p) const {
        float s = float(width()) / 540.0f;
        return at(int(p.x * s), height() - 1 - int(p.y * s));
    }
};

Picture load(const std::string& path) {
    Picture pic;
    pic.image = Image::create();
    if (!pic.image->initWithImageFile(path)) pic.image.reset();
    return pic;
}

bool near(Color4B a, Color4B b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

std::string text(Color4B c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

// Known parts of the demo's picture at any time: the clip's fill inside it,
// the background beside it, the button, the middle of the sprite.
void expectDemoPicture(const Picture& pic) {
    Color4B inside = pic.atDesign({DemoScene::kClipBox.getMinX() + 10, DemoScene::kClipBox.getMinY() + 10});
    EXPECT_TRUE(near(inside, Color4B(DemoScene::kClipFill), 2)) << text(inside);
    Color4B beside = pic.atDesign({DemoScene::kClipBox.getMinX() - 10, DemoScene::kClipBox.getMidY()});
    EXPECT_FALSE(near(beside, Color4B(DemoScene::kClipFill), 60)) << text(beside);
    EXPECT_TRUE(near(beside, DemoScene::kTopColor, 60) || near(beside, DemoScene::kBottomColor, 60))
        << text(beside);
    Color4B button = pic.atDesign({DemoScene::kButtonBox.getMinX() + 8, DemoScene::kButtonBox.getMinY() + 8});
    EXPECT_TRUE(near(button, Color4B(DemoScene::kButtonColor), 2)) << text(button);
    Color4B jewel = pic.atDesign(DemoScene::kSpriteCenter);
    EXPECT_TRUE(near(jewel, DemoScene::kSpriteCenterTexel, 12)) << text(jewel);
}

TEST(BrillamondExecutable, HeadlessScreenshotOfTheDemo) {
    testsupport::TempDir dir;
    Result r =
        runBrillamond(dir, "--headless --frame 270x480 --after 0.5 --screenshot " + quoted(dir / "shot.png"));
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("engine's demo"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("saved to " + dir / "shot.png"), std::string::npos) << r.output;
    Picture pic = load(dir / "shot.png");
    ASSERT_TRUE(pic.image) << r.output;
    EXPECT_EQ(pic.width(), 270);
    EXPECT_EQ(pic.height(), 480);
    expectDemoPicture(pic);
}

// The executable's first frame is the frame the same scene gives in-process.
TEST(BrillamondExecutable, ScreenshotMatchesTheSceneRenderedInProcess) {
    testsupport::TempDir dir;
    Result r =
        runBrillamond(dir, "--headless --frame 270x480 --after 0 --screenshot " + quoted(dir / "first.png"));
    ASSERT_EQ(r.status, 0) << r.output;
    Picture shot = load(dir / "first.png");
    ASSERT_TRUE(shot.image);

    FileUtils::getInstance()->setAssetsRoot(std::string(BRILLAMOND_SOURCE_DIR) + "/assets");
    std::vector<Color4B> mine;
    {
        SdlOffscreenTarget target(270, 480);
        ASSERT_TRUE(target.isValid());
        SceneDriver driver({270, 480}, {540, 960});
        SdlRenderer* renderer = target.renderer();
        LabelTTF::installMeasureHook([renderer](std::string_view line, const std::string& font, float size) {
            return renderer->measureText(line, font, size);
        });
        renderer->fitToView(*Director::getInstance()->getOpenGLView());
        driver.setRenderer(renderer);
        driver.runScene(DemoScene::create());
        renderer->beginFrame();
        driver.step(0);
        renderer->endFrame();
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 270; ++x)
                mine.push_back(target.pixelAt(x, y));
        Director::getInstance()->reset();
        LabelTTF::installMeasureHook({});
    }
    FileUtils::destroyInstance();

    int differing = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 270; ++x)
            if (!near(shot.at(x, y), mine[std::size_t(y) * 270 + std::size_t(x)], 2)) ++differing;
    EXPECT_EQ(differing, 0);
}

TEST(BrillamondExecutable, HelpAndBadOptions) {
    testsupport::TempDir dir;
    Result help = runBrillamond(dir, "--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("--screenshot FILE"), std::string::npos) << help.output;
    Result bad = runBrillamond(dir, "--frame 12");
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.output.find("--frame"), std::string::npos) << bad.output;
    Result unknown = runBrillamond(dir, "--fly");
    EXPECT_EQ(unknown.status, 2);
}

// A display that cannot be reached: the run says so, leaves its picture in the folder it was
// started from and ends by itself instead of running on unseen.
TEST(BrillamondExecutable, UnreachableDisplayEndsAfterTheDefaultScreenshot) {
    testsupport::TempDir dir;
    // Trying the display loads the D-Bus library, which keeps a block to the end (see below).
    Result r = runBrillamond(dir, "--frame 270x480",
                             "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" "
                             "env -u SDL_VIDEODRIVER DISPLAY=:7391 timeout 120 ");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("running headless"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("saved to " + dir / "brillamond-screenshot.png"), std::string::npos) << r.output;
    Picture pic = load(dir / "brillamond-screenshot.png");
    ASSERT_TRUE(pic.image) << r.output;
    EXPECT_EQ(pic.width(), 270);
}

TEST(BrillamondExecutable, WindowUnderXvfbDrawsAndExits) {
    if (runCommand("command -v xvfb-run").status != 0) GTEST_SKIP() << "xvfb-run is not installed";
    testsupport::TempDir dir;
    // The X, D-Bus and GL libraries a window loads keep a few blocks to the end, which
    // a sanitizer build would report as leaks of ours: leak checks stay with the headless runs.
    Result r = runBrillamond(dir, "--after 1 --screenshot " + quoted(dir / "window.png"),
                             "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" "
                             "env -u SDL_VIDEODRIVER timeout 120 xvfb-run -a ");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("window (x11 video"), std::string::npos) << r.output; // not a fallback
    Picture pic = load(dir / "window.png");
    ASSERT_TRUE(pic.image) << r.output;
    EXPECT_EQ(pic.width(), 540);
    EXPECT_EQ(pic.height(), 960);
    expectDemoPicture(pic);
}

} // namespace
} // namespace engine
