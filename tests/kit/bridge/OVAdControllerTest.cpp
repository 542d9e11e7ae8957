// The ad controller's video flow and banner answers over the test host, and
// the ad-priority parsers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/NotificationCenter.h"
#include "host/HostRegistry.h"
#include "host/TestHost.h"
#include "kit/bridge/OVAdController.h"
#include "kit/bridge/OVInterstitialAdPriority.h"
#include "kit/bridge/OVVideoAdCallback.h"
#include "kit/bridge/OVVideoAdPriority.h"
#include "tests/kit/bridge/support/OVJniCallTable.h"

namespace {

using namespace orvantis;
using namespace bridgetest;

// Drives the static ad controller through a scripted host, and feeds short texts to two parsers
// that turn them into per-network priorities. Calls go out through methods a test defines on the
// host; reports come back through fireHelperNative and reach observers in the notification center.
// The controller and the center are shared by the whole process, so the fixture resets the
// controller around each test and drops its own observers. The parser tests need no host and run
// as plain tables of input text and expected numbers.
class OVAdControllerTest : public ::testing::Test {
  protected:
    void SetUp() override { OVAdController::resetForTesting(); }
    void TearDown() override {
        // Observers are registered under this fixture and hold references to locals of the test
        // body, so they must be gone before a later test posts anything.
        engine::NotificationCenter::getInstance()->removeAllObservers(this);
        OVAdController::resetForTesting();
    }
    engine::AutoreleasePool pool;
    host::TestHost testHost;
    // Declared after testHost, so it is destroyed first and the host is uninstalled while it still
    // exists.
    host::ScopedHost scoped{&testHost};
};

TEST_F(OVAdControllerTest, AdsStartOncePerRun) {
    testHost.define("initializeAds", "()V");
    OVAdController::initializeAds();
    OVAdController::initializeAds();
    // The second initializeAds must stop at the started flag and never reach the host.
    EXPECT_EQ(testHost.callsOf("initializeAds").size(), 1u);
    EXPECT_TRUE(OVAdController::isAdsStarted());
}

TEST_F(OVAdControllerTest, RewardedVideoFlowFromPrepareToReward) {
    // A screen finds no video, prepares one, waits for the cache report, shows it and pays on completion.
    testHost.define("prepareVideoAds", "()V");
    testHost.define("isVideoAdAvailable", "()Z", B(false));
    testHost.define("showVideoAd", "()Z", B(true));
    std::vector<std::string> seen;
    auto* center = engine::NotificationCenter::getInstance();
    // Each lambda copies the name n but refers to the one shared list, so seen records the order
    // across all four notifications.
    for (const char* n : {kNotificationVideoAdsDidCache, kNotificationVideoAdsDidShow,
                          kNotificationVideoAdsCompleted, kNotificationVideoAdsDidDismiss})
        center->addObserver(this, n, [&seen, n](engine::EngineObject*) { seen.emplace_back(n); });

    EXPECT_FALSE(OVAdController::isVideoAdAvailable());
    OVAdController::prepareVideos();
    // Exactly one call also shows that the availability query above did not prepare a video by
    // itself.
    EXPECT_EQ(testHost.callsOf("prepareVideoAds").size(), 1u);
    testHost.fireHelperNative("videoAdsDidCache", {I(5)});
    // The cache report and the availability answer are scripted separately, so the answer has to
    // be switched by hand before the next query.
    testHost.answer("isVideoAdAvailable", "()Z", B(true));
    EXPECT_TRUE(OVAdController::isVideoAdAvailable());
    EXPECT_TRUE(OVAdController::showVideoAd());
    testHost.fireHelperNative("videoAdsDidShow", {I(5)});
    testHost.fireHelperNative("videoAdsCompleted", {I(5)});
    testHost.fireHelperNative("videoAdsDidDismiss", {I(5)});
    const std::vector<std::string> expected{kNotificationVideoAdsDidCache, kNotificationVideoAdsDidShow,
                                            kNotificationVideoAdsCompleted, kNotificationVideoAdsDidDismiss};
    // Equality covers order and repeats: if showVideoAd posted the show notification itself, it
    // would appear twice and fail here.
    EXPECT_EQ(seen, expected);
}

// The count survives resetForTesting, so the test compares with a starting value instead of zero.
// Starting from 7, the refused start leaves 7, two accepted starts give 9, and the reset keeps 9.
TEST_F(OVAdControllerTest, OnlyVideosThatStartCountAsStarts) {
    // Screens tell their own video from another's by this count, so a refused start must not move it.
    const unsigned before = OVAdController::getVideoAdStartCount();
    testHost.define("showVideoAd", "()Z", B(false));
    EXPECT_FALSE(OVAdController::showVideoAd());
    EXPECT_EQ(OVAdController::getVideoAdStartCount(), before);
    testHost.answer("showVideoAd", "()Z", B(true));
    EXPECT_TRUE(OVAdController::showVideoAd());
    EXPECT_TRUE(OVAdController::showVideoAd());
    EXPECT_EQ(OVAdController::getVideoAdStartCount(), before + 2);
    OVAdController::resetForTesting(); // a stored number must never match a later start again
    EXPECT_EQ(OVAdController::getVideoAdStartCount(), before + 2);
}

// The fixture's host is still installed here, but no method is defined on it, so each query has to
// fall back to false or zero.
TEST_F(OVAdControllerTest, WithoutAHostThereIsNoVideoNoBannerAndNothingPosted) {
    int posts = 0;
    engine::NotificationCenter::getInstance()->addObserver(this, kNotificationVideoAdsDidShow,
                                                           [&posts](engine::EngineObject*) { ++posts; });
    EXPECT_FALSE(OVAdController::isVideoAdAvailable());
    EXPECT_FALSE(OVAdController::showVideoAd());
    EXPECT_FALSE(OVAdController::isDisplayingBannerAd());
    EXPECT_FLOAT_EQ(OVAdController::getBannerAdHeight(), 0.0f);
    EXPECT_EQ(posts, 0);
}

TEST_F(OVAdControllerTest, BannerHeightCountsOnlyWhileTheHostShowsABanner) {
    testHost.define("isDisplayingBannerAd", "()Z", B(false));
    // The height is stored while the banner is hidden and is not set again, so the positive result
    // below shows the host's answer is checked on reading, not on storing.
    OVAdController::setBannerAdHeightInternal(100.0f, 50.0f);
    EXPECT_FLOAT_EQ(OVAdController::getBannerAdHeight(), 0.0f);
    testHost.answer("isDisplayingBannerAd", "()Z", B(true));
    EXPECT_GT(OVAdController::getBannerAdHeight(), 0.0f);
}

TEST_F(OVAdControllerTest, InterstitialsBannersAndWallsShowNothing) {
    EXPECT_FALSE(OVAdController::showInterstitialAd());
    EXPECT_FALSE(OVAdController::isInterstitialAdAvailable());
    EXPECT_FALSE(OVAdController::videoAdBackPressed());
    EXPECT_TRUE(OVAdController::isWapsWallSupport());
    OVAdController::showBannerAd(kAdAnimationTypeDefault, 40.0f);
    OVAdController::showWallAd(kOVAdPlatformTapjoy);
    OVAdController::showTapjoyVideoAd();
    OVAdController::prepareInterstitialAd();
    // Stronger than checking results: none of the calls above may even look up a host method. A
    // further call that should stay away from the host belongs above this line.
    EXPECT_TRUE(testHost.lookups().empty());
    EXPECT_EQ(OVAdController::interstitialAdPriority(), 1);
}

// Items are split by "_" and fields by "-": network, priority, play times. In
// "6-10-3_5-9-2_2-8-1", 5 fills Admob with 9 and 2, 6 fills Facebook with 10 and 3, and 2 fills
// Vungle with 8 and 1. Unity is network 7, with only its priority checked.
TEST(OVVideoAdPriorityTest, ReadsPriorityAndPlayTimesPerNetwork) {
    struct Case {
        const char* text;
        // The rows fill these by position, so a new field must go at the end or every row needs
        // changing.
        int admobPriority, admobPlays, facebookPriority, facebookPlays, vunglePriority, vunglePlays,
            unityPriority;
    };
    const Case cases[] = {
        {"6-10-3_5-9-2_2-8-1", 9, 2, 10, 3, 8, 1, 0},
        {"5-9", 9, 0, 0, 0, 0, 0, 0},
        {"5--3", 3, 0, 0, 0, 0, 0, 0},            // the empty field is dropped
        {"__5-1-1__5-4-2_", 4, 2, 0, 0, 0, 0, 0}, // later items win, empty items dropped
        {"3-7-7_1-7-7_7-6", 0, 0, 0, 0, 0, 0, 6}, // networks outside the class are ignored
        {"x-1_7-+4-z", 0, 0, 0, 0, 0, 0, 4},
        {"", 0, 0, 0, 0, 0, 0, 0},
    };
    // There is no fixture here, so the test brings its own pool, which must outlive the objects
    // created in the loop.
    engine::AutoreleasePool pool;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        OVVideoAdPriority* p = OVVideoAdPriority::create(engine::EngineString::create(c.text), nullptr);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->getAdmobPriority(), c.admobPriority);
        EXPECT_EQ(p->getAdmobPlayTimes(), c.admobPlays);
        EXPECT_EQ(p->getFacebookPriority(), c.facebookPriority);
        EXPECT_EQ(p->getFacebookPlayTimes(), c.facebookPlays);
        EXPECT_EQ(p->getVunglePriority(), c.vunglePriority);
        EXPECT_EQ(p->getVunglePlayTimes(), c.vunglePlays);
        EXPECT_EQ(p->getUnityPriority(), c.unityPriority);
        // The switch text was null, which must leave all four networks enabled whatever the
        // priorities say.
        EXPECT_TRUE(p->getIsAdmobEnable() && p->getIsFacebookEnable() && p->getIsVungleEnable() &&
                    p->getIsUnityEnable());
    }
}

// Here the second field is an on/off flag. "2-0_7" turns off Vungle by its zero and Unity by its
// missing flag; in "5-0_5-1" the later item turns Admob on again. Any other number, such as 3,
// counts as on, and networks not mentioned stay on.
TEST(OVVideoAdPriorityTest, PlatformSwitchesDisableOnZeroOrMissingFlag) {
    struct Case {
        const char* text;
        bool admob, facebook, vungle, unity;
    };
    const Case cases[] = {
        {"0", true, true, true, true},
        {"2-0_7", true, true, false, false},
        {"5-0_5-1", true, true, true, true},
        {"6-0_5-3", true, false, true, true},
    };
    engine::AutoreleasePool pool;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        OVVideoAdPriority* p = OVVideoAdPriority::create(nullptr, engine::EngineString::create(c.text));
        EXPECT_EQ(p->getIsAdmobEnable(), c.admob);
        EXPECT_EQ(p->getIsFacebookEnable(), c.facebook);
        EXPECT_EQ(p->getIsVungleEnable(), c.vungle);
        EXPECT_EQ(p->getIsUnityEnable(), c.unity);
    }
}

TEST(OVInterstitialAdPriorityTest, ReadsAdmobAndFacebook) {
    struct Case {
        const char* text;
        int admob, facebook;
    };
    // The numbering differs from the video parser: 1 is Admob and 2 is Facebook, which was Vungle
    // there. "2" alone gives priority 0, and in "9-9_1--2" the unknown 9 is skipped and the empty
    // field dropped, leaving Admob 2.
    const Case cases[] = {{"1-5_2-4", 5, 4}, {"1-5_2-4_1-7", 7, 4}, {"2", 0, 0}, {"9-9_1--2", 2, 0}};
    engine::AutoreleasePool pool;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        OVInterstitialAdPriority* p = OVInterstitialAdPriority::create(engine::EngineString::create(c.text));
        EXPECT_EQ(p->getAdmobPriority(), c.admob);
        EXPECT_EQ(p->getFacebookPriority(), c.facebook);
    }
    // A null text still has to give a usable object with zero priorities, not a null pointer.
    OVInterstitialAdPriority* none = OVInterstitialAdPriority::create(nullptr);
    EXPECT_EQ(none->getAdmobPriority(), 0);
    EXPECT_EQ(none->getFacebookPriority(), 0);
}

} // namespace
