// The desktop front end. Until the game's start-up is wired it runs the
// engine's demo scene in a window, or headless with a timed screenshot.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/DemoScene.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/sdl/DesktopOptions.h"
#include "engine/sdl/DesktopRunner.h"
#include "host/DesktopHost.h"
#include "host/HostRegistry.h"

namespace {

constexpr float kDesignWidth = 540;
constexpr float kDesignHeight = 960;

// Stands in for the game's application delegate.
class DemoApplication : public engine::Application {
  public:
    bool applicationDidFinishLaunching() override {
        engine::Director* director = engine::Director::getInstance();
        engine::GLView* view = director->getOpenGLView();
        if (!view) {
            view = engine::GLView::create("Brillamond");
            director->setOpenGLView(view);
        }
        view->setDesignResolutionSize(kDesignWidth, kDesignHeight, engine::ResolutionPolicy::SHOW_ALL);
        director->setAnimationInterval(1.0 / 60);
        engine::DemoScene* scene = engine::DemoScene::create();
        if (!scene) return false;
        director->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {
        engine::Director::getInstance()->stopAnimation();
        engine::AudioEngine::getInstance()->pauseBackgroundMusic();
        engine::AudioEngine::getInstance()->pauseAllEffects();
    }
    void applicationWillEnterForeground() override {
        engine::Director::getInstance()->startAnimation();
        engine::AudioEngine::getInstance()->resumeBackgroundMusic();
        engine::AudioEngine::getInstance()->resumeAllEffects();
    }
};

// The source tree's assets when nothing else is asked for (BRILLAMOND_ASSETS_DIR
// in the environment still wins through FileUtils).
std::string defaultAssetsDir() {
    if (const char* env = std::getenv("BRILLAMOND_ASSETS_DIR"); env && *env) return {};
#ifdef BRILLAMOND_SOURCE_DIR
    std::error_code ec;
    std::filesystem::path tree = std::filesystem::path(BRILLAMOND_SOURCE_DIR) / "assets";
    if (std::filesystem::is_directory(tree, ec)) return tree.string();
#endif
    return {};
}

} // namespace

int main(int argc, char** argv) {
    engine::DesktopOptions options;
    std::string error;
    if (!engine::DesktopOptions::parse(argc, argv, options, error)) {
        std::fprintf(stderr, "brillamond: %s\n%s", error.c_str(),
                     engine::DesktopOptions::usage("brillamond").c_str());
        return 2;
    }
    if (options.help) {
        std::printf("Brillamond %s, desktop front end\n%s", BRILLAMOND_VERSION,
                    engine::DesktopOptions::usage("brillamond").c_str());
        return 0;
    }
    if (options.assetsDir.empty()) options.assetsDir = defaultAssetsDir();
    // A run that finds no display shows its first seconds in a picture here and ends.
    std::error_code ec;
    std::filesystem::path here = std::filesystem::current_path(ec);
    options.fallbackScreenshot = (ec ? std::filesystem::path() : here) / "brillamond-screenshot.png";

    std::printf("brillamond %s: the game's start-up is not wired yet; running the engine's demo scene\n",
                BRILLAMOND_VERSION);
    std::fflush(stdout);

    host::DesktopHost desktopHost;
    host::ScopedHost installedHost(&desktopHost);

    DemoApplication app;
    engine::DesktopRunner runner(options, "Brillamond (engine demo)");
    return runner.run(app);
}
