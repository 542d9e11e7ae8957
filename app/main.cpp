// The desktop front end: the game in a window, or headless with a timed screenshot.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/DesktopGame.h"
#include "engine/sdl/DesktopOptions.h"

namespace {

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

    std::printf("brillamond %s\n", BRILLAMOND_VERSION);
    std::fflush(stdout);
    DesktopGame game(options);
    return game.run();
}
