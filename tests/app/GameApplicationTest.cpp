// The game's application object in-process: what the launch sets up, the background's save, the
// foreground's one request for the server time, and the close.
#include "app/GameApplication.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/ScopedInstall.h"
#include "engine/core/Director.h"
#include "engine/core/EngineThreadQueue.h"
#include "engine/core/GLView.h"
#include "engine/nodes/TextureCache.h"
#include "engine/platform/FileUtils.h"
#include "home/MainMenuLayer.h"
#include "home/SplashLayer.h"
#include "host/HostNatives.h"
#include "host/HostRegistry.h"
#include "host/TestHost.h"
#include "kit/foundation/OVConfig.h"
#include "kit/foundation/OVDateKitHelper.h"
#include "model/DataSource.h"
#include "play/HomeSceneMaker.h"
#include "tests/engine/support/TempDir.h"
#include "tests/kit/interface/support/DialogStage.h"
#include "tests/rewards/support/ScriptedServerTime.h"

namespace {

using engine::Director;
using engine::Size;

// A launched game on the dialog stage (its temporary writable folder, recorded sounds), with a
// test host that lets the game exit, and the play scene's way home put back afterwards.
class LaunchedGame {
  public:
    explicit LaunchedGame(Size frame = interfacetest::kHomeFrame) : stage_(frame) {
        host_.define("gameExit", "()V", {});
        host_.define("initializeAds", "()V", {});
        host_.define("prepareVideoAds", "()V", {});
        previousAudio_ = engine::AudioEngine::installBackend(&audio_);
        // The start-up's folders hang from the source tree's assets.
        engine::FileUtils::getInstance()->setAssetsRoot(std::string(BRILLAMOND_SOURCE_DIR) + "/assets");
        launched_ = app_.applicationDidFinishLaunching();
        stage_.driver().step(0);
    }
    ~LaunchedGame() {
        // The date kit is shared by the whole run: a request of the foreground ends here (the
        // unconfigured endpoints refuse at once), not in the next test.
        for (int i = 0; i < 20000 && orvantis::OVDateKitHelper::sharedDateKitHelper()->isLoadingServerTime();
             ++i) {
            engine::EngineThreadQueue::getInstance()->runPending();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        Director::getInstance()->reset();
        engine::AudioEngine::installBackend(previousAudio_);
    }
    LaunchedGame(const LaunchedGame&) = delete;
    LaunchedGame& operator=(const LaunchedGame&) = delete;

    bool launched() const { return launched_; }
    GameApplication& app() { return app_; }
    interfacetest::DialogStage& stage() { return stage_; }
    host::TestHost& host() { return host_; }
    engine::RecordingAudioBackend& audio() { return audio_; }
    // Past the splash's wait: the data source exists.
    void pastTheSplashLoad() { stage_.advance(SplashLayer::kLoadDelay + 0.05); }
    bool saved() const { return std::filesystem::exists(DataSource::userDataPath()); }

  private:
    interfacetest::DialogStage stage_;
    host::TestHost host_;
    host::ScopedHost scopedHost_{&host_};
    engine::RecordingAudioBackend audio_;
    engine::AudioBackend* previousAudio_ = nullptr;
    engine::ScopedInstall<&HomeSceneMaker::install> homeMaker_{nullptr};
    GameApplication app_;
    bool launched_ = false;
};

// The resource folders by resolution type: the type's own, sounds, fonts, then the fallbacks.
TEST(GameApplication, SearchPathsByResolutionType) {
    struct Case {
        orvantis::OVResolutionType type;
        std::vector<std::string> more;
    };
    const Case cases[] = {
        {0, {"480x800"}},
        {1, {}},
        {2, {}},
        {3, {}},
        {4, {}},
        {5, {"480x800"}},
        {6, {"768x1280", "480x800"}},
        {7, {"480x800"}},
        {8, {"768x1280", "480x800"}},
        {9, {}},
        {10, {"768x1024"}},
        {11, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        std::vector<std::string> expected{"own", "Sound", "Font"};
        expected.insert(expected.end(), c.more.begin(), c.more.end());
        EXPECT_EQ(GameApplication::searchPathsFor("own", c.type), expected);
    }
}

// Launching on a view the engine made: the design resolution of the screen class with the
// show-all policy, its content scale and folders, 60 frames a second, the texture settings, the
// natives and the way home wired, and the splash running.
TEST(GameApplication, LaunchFitsTheScreenAndRunsTheSplash) {
    struct Case {
        Size frame;
        Size design;
        float scale;
        std::vector<std::string> paths;
    };
    const Case cases[] = {
        {{480, 800}, {480, 800}, 1, {"480x800/", "Sound/", "Font/"}},
        {{1080, 1920}, {480, 1920 * 480 / 1080.0f}, 1.6f, {"768x1280/", "Sound/", "Font/", "480x800/"}},
        {{768, 1024}, {480, 720}, 1.6f, {"768x1152/", "Sound/", "Font/", "768x1280/", "480x800/"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame.width);
        LaunchedGame game(c.frame);
        ASSERT_TRUE(game.launched());
        Director* director = Director::getInstance();
        engine::GLView* view = director->getOpenGLView();
        ASSERT_NE(view, nullptr);
        EXPECT_NEAR(view->getDesignResolutionSize().width, c.design.width, 0.01);
        EXPECT_NEAR(view->getDesignResolutionSize().height, c.design.height, 0.01);
        EXPECT_EQ(view->getResolutionPolicy(), engine::ResolutionPolicy::SHOW_ALL);
        EXPECT_FLOAT_EQ(director->getContentScaleFactor(), c.scale);
        EXPECT_EQ(engine::FileUtils::getInstance()->getSearchPaths(), c.paths);
        // The folders beside the resolution folders are found from the assets root: the localized
        // texts, the prop configuration, and the sounds by bare name.
        for (const char* name :
             {"Text/OVLocalizedText.plist", "EncryptConfig/PropConfig.plist", "button.wav"})
            EXPECT_FALSE(engine::FileUtils::getInstance()->fullPathForFilename(name).empty()) << name;
        EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60);
        EXPECT_FALSE(director->isDisplayStats());
        EXPECT_TRUE(engine::TextureCache::getInstance()->getCompressedTexturesHavePremultipliedAlpha());
        EXPECT_NE(game.stage().driver().findFirst<SplashLayer>(), nullptr);
        EXPECT_FALSE(DataSource::hasSharedDataSource()) << "the data waits for the splash";
        EXPECT_TRUE(host::HostNatives::isRegistered(host::kHelperClass, "videoAdsCompleted"));
        game.pastTheSplashLoad();
        engine::Scene* home = HomeSceneMaker::createHomeScene();
        ASSERT_NE(home, nullptr);
        EXPECT_NE(game.stage().driver().findFirst<MainMenuLayer>(home), nullptr);
    }
}

// Without a view the launch makes one titled "Brillamond".
TEST(GameApplication, LaunchWithoutAViewMakesTheGamesView) {
    interfacetest::ScopedScreenFit fit({1080, 1920});
    testsupport::TempDir dir;
    engine::FileUtils::getInstance()->setWritablePath(dir / "writable/");
    Director::getInstance()->reset();
    engine::ScopedInstall<&HomeSceneMaker::install> homeMaker(nullptr);
    {
        GameApplication app;
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        engine::GLView* view = Director::getInstance()->getOpenGLView();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->getViewName(), "Brillamond");
        EXPECT_NEAR(view->getDesignResolutionSize().height, 853.33, 0.01);
    }
    Director::getInstance()->reset();
    DataSource::purgeSharedDataSource();
    engine::FileUtils::destroyInstance();
}

// The texture cipher key comes from the settings in four parts; switched off, or written wrongly,
// the engine gets none.
TEST(GameApplication, TextureCipherKeyFromTheSettings) {
    struct Case {
        const char* enabled;
        const char* key;
        std::uint32_t parts[4];
    };
    const Case cases[] = {
        {nullptr, nullptr, {0x5a17c3e9, 0x0b2d4f61, 0x93a8e7c5, 0x2f6b1d08}},
        {"1", "0x00000001,0x00000002,0xffffffff,0x10", {1, 2, 0xffffffff, 0x10}},
        {"0", "0x00000001,0x00000002,0x00000003,0x00000004", {0, 0, 0, 0}},
        {"1", "0x1,0x2,0x3", {0, 0, 0, 0}},
        {"1", "0x1,0x2,0x3,0x4,0x5", {0, 0, 0, 0}},
        {"1", "0x1,0x2,zz,0x4", {0, 0, 0, 0}},
        {"1", "0x1,0x2,0x3,0x100000000", {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key ? c.key : "default");
        testsupport::ScopedEnv enabled("BRILLAMOND_TEXTURE_CIPHER_ENABLED", c.enabled);
        testsupport::ScopedEnv key("BRILLAMOND_TEXTURE_CIPHER_KEY", c.key);
        orvantis::OVConfig::reload();
        engine::TextureCache::destroyInstance();
        LaunchedGame game;
        for (unsigned i = 0; i < 4; ++i)
            EXPECT_EQ(engine::TextureCache::getInstance()->getTextureCipherKeyPart(i), c.parts[i]) << i;
    }
    orvantis::OVConfig::reload();
    engine::TextureCache::destroyInstance();
}

// The background: the frames stop, the music pauses, the user data is written (a new run reads
// it back); the foreground starts the frames and the same track again.
TEST(GameApplication, BackgroundSavesTheUserData) {
    LaunchedGame game;
    game.pastTheSplashLoad();
    ASSERT_TRUE(DataSource::hasSharedDataSource());
    DataSource::sharedDataSource()->getGameUser()->addGoldNumber(55);
    engine::AudioEngine::getInstance()->playBackgroundMusic("Sound/background.mp3", true);
    ASSERT_TRUE(engine::AudioEngine::getInstance()->isBackgroundMusicPlaying());
    ASSERT_FALSE(game.saved());

    game.app().applicationDidEnterBackground();
    EXPECT_FALSE(Director::getInstance()->isAnimationRunning());
    EXPECT_FALSE(engine::AudioEngine::getInstance()->isBackgroundMusicPlaying());
    EXPECT_NE(game.audio().last("pauseMusic"), nullptr);
    EXPECT_TRUE(game.saved());
    DataSource::purgeSharedDataSource();
    EXPECT_EQ(DataSource::sharedDataSource()->getGameUser()->getGoldNumber(), 55);

    game.app().applicationWillEnterForeground();
    EXPECT_TRUE(Director::getInstance()->isAnimationRunning());
    EXPECT_TRUE(engine::AudioEngine::getInstance()->isBackgroundMusicPlaying());
    EXPECT_NE(game.audio().last("resumeMusic"), nullptr);
}

// Going to the background before the splash made the data source writes nothing; reading the
// settings there makes and loads it.
TEST(GameApplication, BackgroundBeforeTheSplashLoadsWritesNothing) {
    LaunchedGame game;
    ASSERT_FALSE(DataSource::hasSharedDataSource());
    game.app().applicationDidEnterBackground();
    EXPECT_FALSE(game.saved());
    EXPECT_TRUE(DataSource::hasSharedDataSource());
}

// The foreground asks the time service once: a second return while the request runs starts none;
// once the answer is in, the next return asks again.
TEST(GameApplication, ForegroundAsksTheServerTimeOnce) {
    rewardstest::ScriptedServerTime service;
    ASSERT_TRUE(service.isRunning());
    ASSERT_FALSE(rewardstest::ScriptedServerTime::loading()) << "a request of an earlier test still runs";
    LaunchedGame game;
    game.pastTheSplashLoad();
    auto seen = [&](std::size_t n) {
        for (int i = 0; i < 20000 && service.requestsSeen() < n; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return service.requestsSeen();
    };
    game.app().applicationWillEnterForeground();
    EXPECT_TRUE(rewardstest::ScriptedServerTime::loading());
    game.app().applicationDidEnterBackground();
    game.app().applicationWillEnterForeground();
    EXPECT_EQ(seen(1), 1u);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(service.requestsSeen(), 1u);
    service.answer(1714521600);
    EXPECT_TRUE(DataSource::sharedDataSource()->getGameUser()->getIsLoadedServerTime());
    game.app().applicationWillEnterForeground();
    EXPECT_EQ(seen(2), 2u);
    service.answer(1714521600);
}

// The window's close: saved, then the host is asked to exit, as the home screen's back key does.
TEST(GameApplication, CloseSavesThenExits) {
    LaunchedGame game;
    game.pastTheSplashLoad();
    DataSource::sharedDataSource()->getGameUser()->addGoldNumber(9);
    game.host().clearRecord();
    game.app().applicationWillClose();
    EXPECT_TRUE(game.saved());
    EXPECT_EQ(game.host().callsOf("gameExit").size(), 1u);
    DataSource::purgeSharedDataSource();
    EXPECT_EQ(DataSource::sharedDataSource()->getGameUser()->getGoldNumber(), 9);
}

} // namespace
