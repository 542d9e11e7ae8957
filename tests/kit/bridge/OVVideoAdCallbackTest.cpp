// Video reports end to end on the desktop host: the simulated video reaches
// the screens' notifications through the real natives, on the engine thread.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/EngineValue.h"
#include "engine/base/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "engine/testing/SceneDriver.h"
#include "host/DesktopHost.h"
#include "host/HostRegistry.h"
#include "kit/bridge/OVAdController.h"
#include "kit/bridge/OVJniNativeMethods.h"
#include "kit/bridge/OVVideoAdCallback.h"

namespace {

using namespace orvantis;

// Records the notifications as texts in the order they arrive, so a test can compare the whole
// course of a video, including what must not happen, with one list.
class OVVideoAdCallbackTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Comes before any video is prepared, because the host's reports travel through these
        // natives.
        OVJniNativeMethods::registerNatives();
        driver.runScene(engine::Scene::create());
        desktop.setLogger([](const std::string&) {});
        for (const char* n : {kNotificationVideoAdsDidCache, kNotificationVideoAdsDidShow,
                              kNotificationVideoAdsCompleted, kNotificationVideoAdsDidDismiss}) {
            // The callback holds a bare pointer to the fixture, so TearDown has to remove it;
            // otherwise a later notification would reach a destroyed object.
            engine::NotificationCenter::getInstance()->addObserver(
                this, n, [this, n](engine::EngineObject* o) {
                    // An object that is no EngineInteger gives the bare name without brackets,
                    // which then differs from the expected texts.
                    auto* platform = engine::objectCast<engine::EngineInteger>(o);
                    seen.push_back(std::string(n) +
                                   (platform ? "(" + std::to_string(platform->getValue()) + ")" : ""));
                });
        }
    }
    void TearDown() override { engine::NotificationCenter::getInstance()->removeAllObservers(this); }

    // A failed ASSERT leaves only this helper, not the test that called it.
    void prepareAndShow() {
        OVAdController::prepareVideos();
        // The extra 0.1 carries the clock past the moment the video becomes ready, so rounding in
        // the frame steps cannot leave it just short.
        driver.advance(desktop.settings().videoReadyDelay + 0.1);
        ASSERT_TRUE(OVAdController::isVideoAdAvailable());
        ASSERT_TRUE(OVAdController::showVideoAd());
        // One more frame lets the report of the showing arrive before the test goes on.
        driver.step(driver.frameTime());
    }

    engine::SceneDriver driver;
    // Declared before the scoped registration and so destroyed after it: the host is still alive
    // when its registration ends.
    host::DesktopHost desktop{host::DesktopHost::Settings{}};
    host::ScopedHost scoped{&desktop};
    std::vector<std::string> seen;
};

// The 5 in brackets is the platform number the desktop host reports, the one named Admob in the
// table at the end.
TEST_F(OVVideoAdCallbackTest, DesktopVideoWatchedToTheEndPaysThroughTheCompletedNotification) {
    prepareAndShow();
    driver.advance(desktop.settings().videoShowSeconds + 0.1);
    const std::vector<std::string> expected{
        "kNotificationVideoAdsDidCache(5)", "kNotificationVideoAdsDidShow(5)",
        "kNotificationVideoAdsCompleted(5)", "kNotificationVideoAdsDidDismiss(5)"};
    EXPECT_EQ(seen, expected);
    // The host fetches the next one at once; it is ready after the fetch's delay.
    EXPECT_FALSE(OVAdController::isVideoAdAvailable());
    driver.advance(desktop.settings().videoReadyDelay + 0.1);
    EXPECT_TRUE(OVAdController::isVideoAdAvailable());
    EXPECT_EQ(seen.back(), "kNotificationVideoAdsDidCache(5)");
}

// The clock runs past the full showing time after the back press, so a completion that came late
// would be seen. The last entry also needs the fetch delay to fit into that time.
TEST_F(OVVideoAdCallbackTest, DesktopVideoClosedEarlyIsDismissedWithoutCompletion) {
    prepareAndShow();
    driver.pressBack();
    driver.advance(desktop.settings().videoShowSeconds + 0.1);
    // No completion; the next video, fetched at once, is cached a moment later.
    const std::vector<std::string> expected{
        "kNotificationVideoAdsDidCache(5)", "kNotificationVideoAdsDidShow(5)",
        "kNotificationVideoAdsDidDismiss(5)", "kNotificationVideoAdsDidCache(5)"};
    EXPECT_EQ(seen, expected);
}

TEST(OVVideoAdsPlatformTest, AnalyticsNamesOfTheNetworks) {
    engine::AutoreleasePool pool;
    struct Case {
        int platform;
        const char* name; // null: none
    };
    // 3 is a gap inside the run from 1 to 7, while 0 and 8 lie just outside it; all three must
    // give null rather than an empty text.
    const Case cases[] = {{1, "Chartboost"}, {2, "Vungle"}, {3, nullptr}, {4, "Colony"}, {5, "Admob"},
                          {6, "Facebook"},   {7, "Unity"},  {0, nullptr}, {8, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.platform);
        engine::EngineString* name =
            OVVideoAdCallback::getVideoAdsPlatformString(static_cast<OVVideoAdsPlatform>(c.platform));
        if (c.name) {
            ASSERT_NE(name, nullptr);
            EXPECT_EQ(name->getString(), c.name);
        } else {
            EXPECT_EQ(name, nullptr);
        }
    }
}

} // namespace
