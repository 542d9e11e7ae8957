// The natives the host calls, fired through the test host as the Java part
// would: registration, answers, notifications and the records they touch.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/EngineValue.h"
#include "engine/base/NotificationCenter.h"
#include "engine/testing/SceneDriver.h"
#include "host/HostNatives.h"
#include "host/HostRegistry.h"
#include "host/TestHost.h"
#include "kit/bridge/OVAdController.h"
#include "kit/bridge/OVAnalyticsSink.h"
#include "kit/bridge/OVJniHelper.h"
#include "kit/bridge/OVJniNativeMethods.h"
#include "kit/bridge/OVNativeRecordHooks.h"
#include "kit/bridge/OVPointWallHandler.h"
#include "kit/bridge/OVVideoAdCallback.h"
#include "kit/foundation/OVConfig.h"
#include "kit/foundation/OVLanguageEnable.h"
#include "kit/foundation/OVNumber.h"
#include "tests/kit/bridge/support/OVJniCallTable.h"

namespace {

using namespace orvantis;
using namespace bridgetest;

class OVJniNativeMethodsTest : public ::testing::Test {
  protected:
    // Registers the natives first, since nothing can be fired without them. The ad controller and
    // the busy flags keep their state between tests, so they are reset before each one.
    void SetUp() override {
        OVJniNativeMethods::registerNatives();
        OVAdController::resetForTesting();
        OVJniResetBusyFlags();
    }
    // Everything given out by address is taken back here: observers that point to this fixture,
    // and sinks and records that lived in the test body and are already gone. A later post or
    // native call would otherwise follow a dead pointer.
    void TearDown() override {
        engine::NotificationCenter::getInstance()->removeAllObservers(this);
        OVAnalyticsSink::install(nullptr);
        OVNativeRecordHooks::install(nullptr);
        OVAdController::resetForTesting();
        OVJniResetBusyFlags();
    }
    // The table holds short class names, while the host finds natives by the full one. The result
    // is empty when nothing answers, so callers test it before reading the value.
    std::optional<HostValue> fire(const NativeCase& n) {
        return testHost.fireNative(fullClassName(n.className), n.method, n.args);
    }
    // Adds one entry to the log for each post, in order, such as kNotificationVideoAdsDidCache(5).
    // The name is captured as a pointer and must outlive the observer, which the notification
    // constants do.
    void observe(const char* name) {
        engine::NotificationCenter::getInstance()->addObserver(
            this, name, [this, name](engine::EngineObject* o) {
                // The cast gives null for a missing object or one of another type. The entry then
                // shows ? in place of the number and fails the comparison.
                auto* i = engine::objectCast<engine::EngineInteger>(o);
                log.push_back(std::string(name) + "(" + (i ? std::to_string(i->getValue()) : "?") + ")");
            });
    }

    engine::AutoreleasePool pool;
    host::TestHost testHost;
    host::ScopedHost scoped{&testHost};
    std::vector<std::string> log;
};

TEST_F(OVJniNativeMethodsTest, EveryNativeIsRegisteredUnderItsClassNameAndSignatureAndNothingElse) {
    const auto table = nativeTable();
    for (const NativeCase& n : table) {
        SCOPED_TRACE(std::string(n.className) + "." + std::string(n.method));
        // The signature is compared too, because the Java side binds a native by its name and
        // signature together.
        EXPECT_EQ(host::HostNatives::signatureOf(fullClassName(n.className), n.method), n.signature);
    }
    // Counts the registered entries whose class name starts with the game's package. Together with
    // the loop above this works both ways: a missing native fails there, and one added without a
    // table row makes this count too high.
    std::size_t ours = 0;
    for (const auto& e : host::HostNatives::entries())
        if (e.className.rfind("com/orvantis/Brillamond/", 0) == 0) ++ours;
    EXPECT_EQ(ours, table.size());
}

TEST_F(OVJniNativeMethodsTest, ConstantAndConfigurationNativesAnswerTheirOwnValue) {
    // Builds one configuration text with a line for every row that names a setting. Each setting
    // gets its own test value, so a native that reads the wrong key is caught.
    std::string config;
    for (const NativeCase& n : nativeTable())
        if (!n.setting.empty()) config += std::string(n.setting) + " = " + settingTestValue(n.setting) + "\n";
    ASSERT_EQ(OVConfig::applyText(config), 0);
    for (const NativeCase& n : nativeTable()) {
        SCOPED_TRACE(std::string(n.className) + "." + std::string(n.method));
        const auto result = fire(n);
        ASSERT_TRUE(result.has_value());
        // Rows fall into three kinds. One with a setting must return the configured text and one
        // with a fixed answer must return that. A row with neither only has to respond, and its
        // effects are left to the tests below.
        if (!n.setting.empty()) {
            EXPECT_EQ(*result, S(settingTestValue(n.setting).c_str()));
        } else if (!n.expected.isNone()) {
            EXPECT_EQ(*result, n.expected) << result->describe();
        }
    }
    // The applied values would stay in place for later tests, so the configuration is loaded
    // afresh.
    OVConfig::reload();
}

TEST_F(OVJniNativeMethodsTest, VideoReportsPostInTheOrderTheHostSendsThemWithThePlatformAsObject) {
    OVRecordingAnalyticsSink sink;
    OVAnalyticsSink::install(&sink);
    for (const char* n : {kNotificationVideoAdsDidCache, kNotificationVideoAdsDidShow,
                          kNotificationVideoAdsCompleted, kNotificationVideoAdsDidDismiss})
        observe(n);
    // Dismissed before shown, an unknown platform and an unnamed one: each still posts.
    testHost.fireHelperNative("videoAdsDidDismiss", {I(6)});
    testHost.fireHelperNative("videoAdsDidCache", {I(5)});
    testHost.fireHelperNative("videoAdsDidShow", {I(99)});
    testHost.fireHelperNative("videoAdsCompleted", {I(3)});
    testHost.fireHelperNative("videoAdsCompleted", {I(5)});
    // The log holds all five posts in the order they were fired, with the platform number in
    // brackets, including 99, which has no name.
    const std::vector<std::string> expected{
        "kNotificationVideoAdsDidDismiss(6)", "kNotificationVideoAdsDidCache(5)",
        "kNotificationVideoAdsDidShow(99)", "kNotificationVideoAdsCompleted(3)",
        "kNotificationVideoAdsCompleted(5)"};
    EXPECT_EQ(log, expected);
    // Only the named platform is reported, once.
    ASSERT_EQ(sink.records.size(), 1u);
    // This record comes from the last report, platform 5. Platform 3 completed as well and was
    // posted, but left no record.
    EXPECT_EQ(sink.records[0], (OVAnalyticsRecord{"event", {"VideoCompleted", "{VideoCompleted: Admob}"}}));
}

TEST_F(OVJniNativeMethodsTest, CompletedPostsBeforeItReportsToAnalytics) {
    // Writes into the same log as the observers, so posts and analytics calls end up in one
    // sequence. The usual recording sink keeps its own list and could not show which came first.
    struct OrderSink : OVAnalyticsSink {
        std::vector<std::string>* log;
        void record(const OVAnalyticsRecord& r) override { log->push_back("analytics " + r.args[0]); }
    } sink;
    // Set before the sink is installed, because record() follows this pointer without checking it.
    sink.log = &log;
    OVAnalyticsSink::install(&sink);
    observe(kNotificationVideoAdsCompleted);
    testHost.fireHelperNative("videoAdsCompleted", {I(7)});
    // Observers hear of the completed video before analytics does. Swapping the two steps in the
    // native would reverse these entries.
    EXPECT_EQ(log,
              (std::vector<std::string>{"kNotificationVideoAdsCompleted(7)", "analytics VideoCompleted"}));
}

TEST_F(OVJniNativeMethodsTest, WallPointsBelowOnePostNothing) {
    struct Case {
        const char* native;
        int points;
        bool posts;
    };
    // Covers both sides of the limit: 0 and -4 are dropped, and 1 is the smallest amount that
    // posts. Each row uses a different wall's native, yet all of them share one notification.
    const Case cases[] = {{"didGetYouMiWallPoints", 0, false},
                          {"didGetWapsWallPoints", -4, false},
                          {"didGetLiMeiPoints", 1, true},
                          {"didGetTapjoyPoints", 250, true}};
    std::vector<int> received;
    engine::NotificationCenter::getInstance()->addObserver(
        this, kNotificationDidReceivePointsFromWall, [&received](engine::EngineObject* o) {
            auto* n = engine::objectCast<OVNumber>(o);
            // The points must arrive as an OVNumber with value type 1. Anything else is stored as
            // -1000, which no case expects, so a wrong object fails the test instead of being
            // skipped.
            received.push_back(n && n->valueType() == 1 ? n->intValue() : -1000);
        });
    std::vector<int> expected;
    for (const Case& c : cases) {
        testHost.fireHelperNative(c.native, {I(c.points)});
        // Dropped amounts add nothing here, so a stray post would make the received list longer
        // than this one.
        if (c.posts) expected.push_back(c.points);
    }
    EXPECT_EQ(received, expected);
}

// Stands in for the app-info and settings records, with the app-info record's cap of 20.
struct FakeRecords : OVNativeRecordHooks {
    // The game count starts at 7 and not at 0, so that a reset to 0 and an untouched value can be
    // told apart.
    int showRatePlayTimes = 0, playGameTimes = 7, didRateWrites = 0;
    bool didRate = false, effectSound = false;
    int getShowRatePlayTimes() override { return showRatePlayTimes; }
    // The cap applies only when writing through this setter. A test can put a larger number
    // straight into the field, and the getter will return it.
    void setShowRatePlayTimes(int v) override { showRatePlayTimes = v > 20 ? 20 : v; }
    void setPlayGameTimes(int v) override { playGameTimes = v; }
    bool getDidRate() override { return didRate; }
    void setDidRate(bool v) override {
        didRate = v;
        // Writing true over true leaves no trace in the flag itself, so the writes are counted.
        ++didRateWrites;
    }
    bool getIsEffectSoundOn() override { return effectSound; }
};

TEST_F(OVJniNativeMethodsTest, RateLaterWaitsFiveMoreGamesUpToTheRecordsCap) {
    struct Case {
        // The new value is the old one plus 5, held at 20: 14 gives 19, while 18 would give 23 and
        // ends at 20. INT_MAX - 4 is the smallest start for which adding 5 overflows an int. If
        // the sum wrapped round to a negative number, it would slip under the cap.
        int before, after;
    };
    // A stored count at the top of the range saturates instead of wrapping round.
    for (const Case& c :
         {Case{0, 5}, Case{14, 19}, Case{18, 20}, Case{20, 20}, Case{INT_MAX, 20}, Case{INT_MAX - 4, 20}}) {
        SCOPED_TRACE(c.before);
        // New records for every case, installed again below, because the object from the turn
        // before has been destroyed.
        FakeRecords records;
        records.showRatePlayTimes = c.before;
        OVNativeRecordHooks::install(&records);
        testHost.fireHelperNative("didPressRateLaterButton");
        EXPECT_EQ(records.showRatePlayTimes, c.after);
        // Choosing later also starts the count of played games again, here from 7 to 0, and leaves
        // the rated flag alone.
        EXPECT_EQ(records.playGameTimes, 0);
        EXPECT_FALSE(records.didRate);
    }
}

TEST_F(OVJniNativeMethodsTest, RateSetsTheFlagOnceAndChangesNothingElse) {
    FakeRecords records;
    OVNativeRecordHooks::install(&records);
    testHost.fireHelperNative("didPressRateButton");
    // The second press finds the flag already set and must not write it again, so the write count
    // stays at 1.
    testHost.fireHelperNative("didPressRateButton");
    EXPECT_TRUE(records.didRate);
    EXPECT_EQ(records.didRateWrites, 1);
    EXPECT_EQ(records.showRatePlayTimes, 0);
    // Unlike the later button, this one leaves the play count at its starting 7.
    EXPECT_EQ(records.playGameTimes, 7);
}

TEST_F(OVJniNativeMethodsTest, VideoSoundFollowsTheSoundEffectSwitch) {
    // Neutral until the model installs its records: the settings start with sound on.
    EXPECT_EQ(testHost.fireHelperNative("isVideoAdsSoundEnable"), B(true));
    testHost.fireHelperNative("didPressRateLaterButton"); // harmless without records
    FakeRecords records;
    OVNativeRecordHooks::install(&records);
    // The fake starts with sound off, the opposite of the answer given without records, so false
    // proves that the records are now being asked.
    EXPECT_EQ(testHost.fireHelperNative("isVideoAdsSoundEnable"), B(false));
    records.effectSound = true;
    // The switch is read on every query, so a change shows at once without installing the records
    // again.
    EXPECT_EQ(testHost.fireHelperNative("isVideoAdsSoundEnable"), B(true));
}

TEST_F(OVJniNativeMethodsTest, BannerNotificationsCarryNoObject) {
    std::vector<std::string> seen;
    // One observer for each name, both writing to the same list. An object sent along would add
    // +obj to the entry and break the comparison.
    for (const char* n : {kNotificationWillShowBannerAd, kNotificationWillDismissBannerAd})
        engine::NotificationCenter::getInstance()->addObserver(this, n, [&seen, n](engine::EngineObject* o) {
            seen.push_back(std::string(n) + (o ? "+obj" : ""));
        });
    testHost.fireHelperNative("postWillShowBannerAdNotification");
    testHost.fireHelperNative("postWillDismissBannerAdNotification");
    EXPECT_EQ(seen,
              (std::vector<std::string>{kNotificationWillShowBannerAd, kNotificationWillDismissBannerAd}));
}

TEST_F(OVJniNativeMethodsTest, InterstitialPriorityIsTheControllersStoredOne) {
    // The value after the reset in SetUp. Without that reset the result would depend on which
    // tests had run before.
    EXPECT_EQ(testHost.fireHelperNative("getInterstitialPriority"), I(1));
    OVAdController::setInterstitialAdPriority(kOVAdInterstitialPlatformFacebook);
    EXPECT_EQ(testHost.fireHelperNative("getInterstitialPriority"), I(2));
}

TEST_F(OVJniNativeMethodsTest, ConfirmationNativesClearTheirBusyFlags) {
    struct Case {
        const char* native;
        OVJniBusyFlag flag;
    };
    for (const Case& c : {Case{"didSaveImageToAlbum", OVJniBusyFlag::AlbumSaving},
                          Case{"didShowTapjoyPointWall", OVJniBusyFlag::TapjoyWall},
                          Case{"didShowTapjoyVideoAd", OVJniBusyFlag::TapjoyVideo},
                          Case{"didShowLiMeiPointWall", OVJniBusyFlag::LiMeiWall}}) {
        SCOPED_TRACE(c.native);
        // The methods have to exist, because a call the host cannot take leaves its flag clear and
        // there would be nothing to confirm.
        testHost.define("showTapjoyPointsWall", "()V");
        testHost.define("showTapjoyVideoAd", "()V");
        testHost.define("showLiMeiPointWall", "()V");
        OVJniShowTapjoyPointWall();
        OVJniShowTapjoyVideoAd();
        OVJniShowLiMeiPointWall();
        // Shows that the flags really are raised before the native is fired, so the check after it
        // does not pass on a flag that was never set.
        EXPECT_TRUE(OVJniIsBusy(OVJniBusyFlag::TapjoyWall));
        testHost.fireHelperNative(c.native);
        EXPECT_FALSE(OVJniIsBusy(c.flag));
        // A confirmation is meant for one flag, so the other walls are still waiting at this
        // point. Clearing them lets the next case make its calls afresh.
        OVJniResetBusyFlags();
    }
}

// The per-version language switches compare against the version the host reports.
TEST_F(OVJniNativeMethodsTest, LanguageSwitchesFollowTheHostsAppVersion) {
    testHost.define("getAppVersion", "()Ljava/lang/String;", S("1.2.0"));
    // Both objects get the same switch text and differ only in the version, so any difference in
    // their answers comes from comparing it with the host's 1.2.0.
    OVLanguageEnable* listed = OVLanguageEnable::create(engine::EngineString::create("1.2.0"),
                                                        engine::EngineString::create("4-0_7-0"));
    // False when the given version equals the one the host reports. In that case the listed
    // switches take effect, and Russian and Portuguese are turned off.
    EXPECT_FALSE(listed->getLanguageEnableVersion());
    EXPECT_FALSE(listed->getLanguageEnableRussian());
    EXPECT_FALSE(listed->getLanguageEnablePortuguese());
    // Thai stays on even though the version matches, so a match turns off single languages and not
    // all of them.
    EXPECT_TRUE(listed->getLanguageEnableThai());
    OVLanguageEnable* other = OVLanguageEnable::create(engine::EngineString::create("1.1.0"),
                                                       engine::EngineString::create("4-0_7-0"));
    // 1.1.0 is not the host's version, so the list has no effect and Russian is on despite the
    // same text.
    EXPECT_TRUE(other->getLanguageEnableVersion());
    EXPECT_TRUE(other->getLanguageEnableRussian());
}

TEST_F(OVJniNativeMethodsTest, LocalizedStringQueryToleratesNullsAndMissingKeys) {
    EXPECT_EQ(OVJniNativeMethods::getLocalizedString(nullptr, "Text/OVLocalizedText.plist"), "");
    // A null table name stands for the main text table, so both calls must find the same text.
    EXPECT_EQ(OVJniNativeMethods::getLocalizedString("Support", nullptr),
              OVJniNativeMethods::getLocalizedString("Support", "Text/OVLocalizedText.plist"));
    // An unknown key gives an empty text, not the key itself, and so does a table that does not
    // exist. The caller cannot tell the two apart.
    EXPECT_EQ(OVJniNativeMethods::getLocalizedString("NoSuchKeyAnywhere", "Text/OVLocalizedText.plist"), "");
    EXPECT_EQ(OVJniNativeMethods::getLocalizedString("Support", "Text/NoSuchTable.plist"), "");
}

// The visible part of the host's banner in design units, for a view of the given frame and design size.
TEST(OVBannerHeightTest, KeepsThePartInsideTheViewport) {
    // The frame, y and height are in screen pixels and y counts up from the bottom, while the
    // design size and the stored height are in design units.
    struct Case {
        const char* what;
        engine::Size frame, design;
        float y, height, stored;
    };
    // The first view has scale 720 / 360 = 2, so 100 pixels become 50 units. The others have scale
    // 1 and 80 spare pixels, so the viewport runs from 40 to 1000. A banner from 0 to 100 keeps
    // 100 - 40 = 60. One from 0 to 30 never reaches it and gives 0, not -10. One from 940 to 1020
    // is cut at 1000 and keeps 60, and one from 100 to 180 lies wholly inside.
    const Case cases[] = {
        {"scale 2 halves pixels", {720, 1280}, {360, 640}, 0, 100, 50},
        {"below a viewport starting at 40", {540, 1040}, {540, 960}, 0, 100, 60},
        {"wholly below it", {540, 1040}, {540, 960}, 0, 30, 0},
        {"20 above the viewport's top", {540, 1040}, {540, 960}, 940, 80, 60},
        {"inside", {540, 1040}, {540, 960}, 100, 80, 80},
    };
    engine::AutoreleasePool pool;
    host::TestHost testHost;
    host::ScopedHost scoped{&testHost};
    // The host reports a banner on display in every case, so only the geometry changes from row to
    // row.
    testHost.define("isDisplayingBannerAd", "()Z", B(true));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Sets up the view that the conversion measures against, so it has to exist before the
        // height is passed in. Each case gets its own.
        engine::SceneDriver driver(c.frame, c.design);
        OVJniNativeMethods::setBannerAdHeightInternal(c.y, c.height);
        EXPECT_FLOAT_EQ(OVAdController::getBannerAdHeight(), c.stored);
    }
    // This test has no fixture to clean up after it, and the stored height would otherwise remain
    // for the next one.
    OVAdController::resetForTesting();
}

} // namespace
