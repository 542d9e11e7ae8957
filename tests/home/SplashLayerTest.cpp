// The splash scene: one picture over the window, then the start-up work once it is on
// screen, then the fade to the home screen.
#include "home/SplashLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/nodes/TextureCache.h"
#include "home/MainMenuLayer.h"
#include "kit/bridge/OVAdController.h"
#include "tests/home/support/HomeStage.h"

namespace {

using engine::Size;
using hometest::HomeStage;

engine::Sprite* splashPicture(engine::Scene* scene) {
    auto* layer = scene ? scene->getChildren().empty()
                              ? nullptr
                              : engine::objectCast<SplashLayer>(scene->getChildren()[0])
                        : nullptr;
    if (!layer || layer->getChildren().empty()) return nullptr;
    return engine::objectCast<engine::Sprite>(layer->getChildren()[0]);
}

// The picture covers the window whatever its shape: no bars, the longer side cropped equally.
TEST(SplashLayer, PictureCoversTheWindowCroppedEquallyOnBothSides) {
    struct Case {
        const char* what;
        Size frame;
        Size picture;
    };
    const Case cases[] = {
        {"a taller window than the picture", interfacetest::kHomeFrame, {480, 720}},
        {"a square picture in a tall window", interfacetest::kHomeFrame, {600, 600}},
        {"a narrow picture", interfacetest::kHomeFrame, {300, 1000}},
        {"a tablet window", interfacetest::kTabletFrame, {480, 720}},
        {"a picture smaller than the window", interfacetest::kTabletFrame, {100, 80}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HomeStage home(c.frame);
        home.stage().addPicture(SplashLayer::kPicture, int(c.picture.width), int(c.picture.height));
        engine::Scene* scene = SplashLayer::scene();
        ASSERT_NE(scene, nullptr);
        engine::Sprite* picture = splashPicture(scene);
        ASSERT_NE(picture, nullptr);
        const Size win = engine::Director::getInstance()->getWinSize();
        const float scale = std::max(win.width / c.picture.width, win.height / c.picture.height);
        EXPECT_FLOAT_EQ(picture->getScaleX(), scale);
        EXPECT_FLOAT_EQ(picture->getScaleY(), scale);
        const engine::Rect box = picture->getBoundingBox();
        EXPECT_LE(box.getMinX(), 0.01f);
        EXPECT_LE(box.getMinY(), 0.01f);
        EXPECT_GE(box.getMaxX(), win.width - 0.01f);
        EXPECT_GE(box.getMaxY(), win.height - 0.01f);
        EXPECT_NEAR(-box.getMinX(), box.getMaxX() - win.width, 0.01f);
        EXPECT_NEAR(-box.getMinY(), box.getMaxY() - win.height, 0.01f);
        // The texture left the cache at once; the sprite keeps it on screen.
        EXPECT_EQ(engine::TextureCache::getInstance()->getTextureForKey(SplashLayer::kPicture), nullptr);
        EXPECT_NE(picture->getTexture(), nullptr);
    }
}

// Nothing heavy runs before the picture is on screen; 0.1 s after the enter transition the data
// source is made (a first launch: fresh records), the ads start, the videos are prepared, the
// game's sounds are preloaded, and the home scene follows through a 0.5 s fade.
TEST(SplashLayer, StartsTheGameOnceOnScreenAndFadesToTheHomeScreen) {
    HomeStage home;
    engine::RecordingAudioBackend audio;
    engine::AudioBackend* previous = engine::AudioEngine::installBackend(&audio);
    DataSource::purgeSharedDataSource();
    home.host().clearRecord();

    home.driver().runScene(SplashLayer::scene());
    home.driver().step(0);
    ASSERT_NE(home.driver().findFirst<SplashLayer>(), nullptr);
    home.run(0.08);
    EXPECT_FALSE(DataSource::hasSharedDataSource());
    EXPECT_TRUE(home.host().callsOf("initializeAds").empty());
    EXPECT_EQ(home.incomingScene(), home.driver().getRunningScene()) << "no scene change yet";

    home.run(0.05);
    ASSERT_TRUE(DataSource::hasSharedDataSource());
    EXPECT_TRUE(HomeStage::appInfo()->getIsFirstLaunch());
    EXPECT_EQ(HomeStage::user()->getGoldNumber(), 0);
    EXPECT_EQ(home.host().callsOf("initializeAds").size(), 1u);
    EXPECT_EQ(home.host().callsOf("prepareVideoAds").size(), 1u);
    EXPECT_TRUE(orvantis::OVAdController::isAdsStarted());
    std::vector<std::string> preloaded;
    for (const auto& call : audio.calls())
        if (call.name == "preloadEffect") preloaded.push_back(call.path);
    EXPECT_GE(preloaded.size(), 10u) << "the game's effects";
    // Preloading ran before the home screen was built (its music starts on entering).
    engine::TransitionFade* fade = home.pendingFade();
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), SplashLayer::kFadeDuration);
    EXPECT_NE(home.driver().findFirst<MainMenuLayer>(fade->getInScene()), nullptr);

    home.run(SplashLayer::kFadeDuration + 0.05);
    EXPECT_NE(home.home(), nullptr);
    EXPECT_EQ(home.driver().findFirst<SplashLayer>(), nullptr);
    // One pass: nothing schedules the start-up again.
    home.run(1);
    EXPECT_EQ(home.host().callsOf("initializeAds").size(), 1u);
    engine::AudioEngine::installBackend(previous);
}

} // namespace
