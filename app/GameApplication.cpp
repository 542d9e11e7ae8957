/*
 * Takes the game through launch, background, foreground and close. Launch needs its order: the
 * view comes first because fitResolution() sets the design size on it, and the texture settings,
 * natives and home-scene factory are in place before the splash runs. The later callbacks work on
 * shared engine and game objects and keep no state here. Both ways out of the foreground,
 * background and close, save the data source.
 */
#include "app/GameApplication.h"

#include <cstdio>
#include <cstdlib>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/nodes/TextureCache.h"
#include "engine/platform/FileUtils.h"
#include "home/MainMenuLayer.h"
#include "home/SplashLayer.h"
#include "kit/bridge/OVGameCommon.h"
#include "kit/bridge/OVJniNativeMethods.h"
#include "kit/bridge/OVLocalNotification.h"
#include "kit/foundation/OVConfig.h"
#include "kit/foundation/OVDateKitHelper.h"
#include "kit/foundation/OVResolutionHelper.h"
#include "model/DataSource.h"
#include "play/HomeSceneMaker.h"

namespace {

// The texture cipher key's four 32-bit parts from "0x........,0x........,0x........,0x........";
// false when the setting does not hold four numbers.
bool readCipherKey(const std::string& text, std::uint32_t (&parts)[4]) {
    std::size_t at = 0;
    for (std::uint32_t& part : parts) {
        const std::size_t comma = text.find(',', at);
        const std::string piece =
            text.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
        char* end = nullptr;
        const unsigned long value = std::strtoul(piece.c_str(), &end, 0);
        // Base 0 takes hexadecimal with 0x as well as decimal. An empty piece, trailing characters
        // or a value above 32 bits rejects the whole setting.
        if (piece.empty() || !end || *end != '\0' || value > 0xffffffffUL) return false;
        part = static_cast<std::uint32_t>(value);
        // The text may end only after the fourth part; three numbers give false.
        if (comma == std::string::npos) return &part == &parts[3];
        at = comma + 1;
    }
    // Reached when a comma follows the fourth part, so a fifth piece is refused too. On false,
    // parts may be partly filled and must not be used.
    return false;
}

} // namespace

std::vector<std::string> GameApplication::searchPathsFor(const std::string& resolutionFolder,
                                                         orvantis::OVResolutionType type) {
    // Folders are searched in this order, so the screen's own art wins and the fallbacks come
    // last. Type 6 gives its folder, Sound, Font, 768x1280, 480x800.
    std::vector<std::string> paths{resolutionFolder, "Sound", "Font"};
    // Art missing in the 768-wide folders falls back to the 480-wide set.
    switch (type) {
    case 0:
    case 5:
    case 7:
        paths.emplace_back("480x800");
        break;
    case 6:
    case 8:
        paths.emplace_back("768x1280");
        paths.emplace_back("480x800");
        break;
    case 10:
        paths.emplace_back("768x1024");
        break;
    default:
        break;
    }
    return paths;
}

bool GameApplication::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    if (!director->getOpenGLView()) {
        // A view that is already set is kept; one is made only when there is none.
        if (engine::GLView* view = engine::GLView::create(kViewName)) director->setOpenGLView(view);
    }
    director->setDisplayStats(false);
    testScene_ = false;
    testLayer_ = false;

    fitResolution();
    director->setAnimationInterval(kAnimationInterval);
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    textures->setCompressedTexturesHavePremultipliedAlpha(true);
    // Only the exact text "1" turns the key on.
    if (orvantis::OVConfig::get(orvantis::OVConfigKey::kTextureCipherEnabled) == "1") {
        // The key parts reach the cache only after the whole setting has been read. A bad setting
        // is reported by name, without its value, and launch goes on.
        std::uint32_t parts[4] = {};
        if (readCipherKey(orvantis::OVConfig::get(orvantis::OVConfigKey::kTextureCipherKey), parts)) {
            for (unsigned i = 0; i < 4; ++i)
                textures->setTextureCipherKeyPart(i, parts[i]);
        } else {
            std::fprintf(
                stderr, "GameApplication: the setting %s does not hold four 32-bit parts\n",
                std::string(orvantis::OVConfig::settingName(orvantis::OVConfigKey::kTextureCipherKey))
                    .c_str());
        }
    }

    // The natives the host calls back, and the play scene's way home: wired here once for every platform.
    orvantis::OVJniNativeMethods::registerNatives();
    // The lambda runs when the home scene is asked for, so no menu is built at launch.
    HomeSceneMaker::install([] { return MainMenuLayer::scene(false); });

    engine::Scene* splash = SplashLayer::scene();
    if (!splash) return false;
    director->runWithScene(splash);
    return true;
}

// Without a view only the design size is skipped; the content scale and search paths are still
// set. SHOW_ALL keeps the whole design visible, with bars where the screen's shape differs.
void GameApplication::fitResolution() {
    engine::Director* director = engine::Director::getInstance();
    orvantis::OVResolutionHelper* helper = orvantis::OVResolutionHelper::sharedResolutionHelper();
    const engine::Size design = helper->getDesignResolution();
    if (engine::GLView* view = director->getOpenGLView())
        view->setDesignResolutionSize(design.width, design.height, engine::ResolutionPolicy::SHOW_ALL);
    director->setContentScaleFactor(helper->getFitContentScale());
    engine::EngineString* folder = helper->getSearchPatch();
    engine::FileUtils::getInstance()->setSearchPaths(
        searchPathsFor(folder ? folder->getString() : std::string(), helper->getResolutionType()));
}

void GameApplication::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
    engine::AudioEngine::getInstance()->pauseBackgroundMusic();
    // Saved now because the system may end a background app without another callback.
    DataSource::saveDataSource();
    orvantis::OVLocalNotification::cancelAllNotifications();
    // Read and not acted on: nothing is scheduled either way. Makes the data source when the
    // splash has not yet.
    if (DataSource* source = DataSource::sharedDataSource(); source && source->getAppSetting())
        (void)source->getAppSetting()->getIsLocalNotificationOn();
}

void GameApplication::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
    orvantis::OVDateKitHelper::sharedDateKitHelper()->requestServerTime(kServerTimeTimeOut);
    // A track paused in the background goes on, whatever the music switch says.
    engine::AudioEngine::getInstance()->resumeBackgroundMusic();
}

void GameApplication::applicationWillClose() {
    // Must come before gameExit(), since nothing after that call can be relied on to run.
    DataSource::saveDataSource();
    orvantis::OVGameCommon::gameExit();
}

void GameApplication::scheduleLocalNotifications() {
    orvantis::OVLocalNotification::cancelAllNotifications();
}
