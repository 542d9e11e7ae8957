// App services, analytics, local notifications, the wall record and the kit
// version: what reaches the host, and the neutral answers without one.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/EngineDictionary.h"
#include "engine/base/EngineValue.h"
#include "engine/base/ScopedInstall.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/SceneDriver.h"
#include "host/HostRegistry.h"
#include "host/TestHost.h"
#include "kit/bridge/OVAnalyticsSink.h"
#include "kit/bridge/OVBridgeEnvironment.h"
#include "kit/bridge/OVGameCommon.h"
#include "kit/bridge/OVJniHelper.h"
#include "kit/bridge/OVKitVersion.h"
#include "kit/bridge/OVLocalNotification.h"
#include "kit/bridge/OVPointWallUnit.h"
#include "kit/bridge/OVShareKitHelper.h"
#include "kit/bridge/OVUmengHelper.h"
#include "kit/foundation/OVCoder.h"
#include "kit/foundation/OVDate.h"
#include "kit/foundation/OVEventReporter.h"
#include "kit/foundation/OVLanguageHelper.h"
#include "tests/kit/bridge/support/OVJniCallTable.h"

namespace {

using namespace orvantis;
using namespace bridgetest;

// ScopedHost takes the address of testHost, so testHost has to be declared before it. Members are
// built in this order and destroyed in reverse, and the pool, built first, outlives both.
class OVGameCommonTest : public ::testing::Test {
  protected:
    // Runs after the test body has ended, when a sink declared there no longer exists, so the
    // installed pointer is dropped here. The busy flags outlive the fixture too: a save left
    // unconfirmed in one test would make the next test's save return early.
    void TearDown() override {
        OVAnalyticsSink::install(nullptr);
        OVJniResetBusyFlags();
    }
    engine::AutoreleasePool pool;
    host::TestHost testHost;
    host::ScopedHost scoped{&testHost};
};

TEST_F(OVGameCommonTest, WithoutHostMethodsEveryServiceIsNeutralAndExitStillEndsTheLoop) {
    engine::SceneDriver driver;
    driver.runScene(engine::Scene::create());
    // Neutral does not mean zero everywhere: with no host method to ask, the channel is 21.
    EXPECT_EQ(OVGameCommon::getChannel(), 21);
    EXPECT_EQ(OVGameCommon::getAppVersion()->getString(), "");
    EXPECT_EQ(OVGameCommon::getAppName()->getString(), "");
    EXPECT_FALSE(OVGameCommon::isGDPRCountry());
    EXPECT_FALSE(OVGameCommon::isTraditionalChineseLanguage());
    EXPECT_EQ(OVGameCommon::getiPhoneXFringeHeight(), 0.0f);
    EXPECT_FALSE(OVGameCommon::isRunOniPad());
    OVGameCommon::gameExit();
    // The running scene is looked at after one stepped frame, not straight after gameExit().
    driver.step(driver.frameTime());
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), nullptr);
}

TEST_F(OVGameCommonTest, ExitAsksTheHostFirstThenEndsTheLoop) {
    engine::SceneDriver driver;
    driver.runScene(engine::Scene::create());
    bool runningWhenAsked = false;
    // The handler runs inside gameExit() and looks at the director at that moment. A check made
    // after the call could show that both things happened, but not which came first.
    testHost.defineHandler("gameExit", "()V", [&](const host::TestHost::Call&) {
        runningWhenAsked = engine::Director::getInstance()->getRunningScene() != nullptr;
        return HostValue();
    });
    OVGameCommon::gameExit();
    driver.step(driver.frameTime());
    EXPECT_TRUE(runningWhenAsked);
    EXPECT_EQ(testHost.callsOf("gameExit").size(), 1u);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), nullptr);
}

TEST_F(OVGameCommonTest, StorePageCarriesThePackageName) {
    const std::string host = OVBridgeEnvironment::configValue("kStoreHost");
    // With no package name to ask for, the address is still built and ends in an empty id.
    EXPECT_EQ(OVGameCommon::getAppUrl()->getString(), "https://" + host + "/store/apps/details?id=");
    // Defined after the first call on purpose: the second call must find it, so the package name
    // has to be asked for on every call and not remembered.
    testHost.define("getAppPackageName", kStr0, S("com.orvantis.brillamond"));
    EXPECT_EQ(OVGameCommon::getAppUrl()->getString(),
              "https://" + host + "/store/apps/details?id=com.orvantis.brillamond");
}

TEST_F(OVGameCommonTest, ConsentIsAlwaysReportedGiven) {
    testHost.define("sendGDPRResult", "(Z)V");
    // The call takes no argument, so the true that reaches the host is supplied by the kit itself.
    OVGameCommon::sendGDPRResult();
    // Stops the test on a wrong count, because the next line indexes the first call.
    ASSERT_EQ(testHost.callsOf("sendGDPRResult").size(), 1u);
    EXPECT_EQ(testHost.callsOf("sendGDPRResult")[0].args, std::vector<HostValue>{B(true)});
}

// Album saving: single flight until the host confirms, the file written under the engine
// clock's seconds and microseconds, the message by language.
TEST_F(OVGameCommonTest, AlbumSavingWritesTheJpegAndWaitsForTheHostsConfirmation) {
    // The process id in the name keeps test processes running side by side out of each other's
    // folders, which matters because the files are counted at the end.
    const auto folder =
        std::filesystem::temp_directory_path() / ("bridge-album-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    testHost.define("getImageAlbumFolderPath", kStr0, S(folder.string().c_str()));
    // The same name is used in both directions. Here it is the host method that receives the
    // message, counted by callsOf; fired below as a native, it is the host's confirmation.
    testHost.define("didSaveImageToAlbum", kStr1);
    testHost.define("showWaitingScreen", kStr1);
    testHost.define("dismissWaitingScreen", "()V");
    engine::Image* image = engine::Image::create();
    // 4 by 4 pixels of 4 bytes each, 64 bytes in all.
    const std::vector<std::uint8_t> pixels(4 * 4 * 4, 200);
    ASSERT_TRUE(image->initWithRawData(pixels.data(), pixels.size(), 4, 4));

    // The language decides the message format, here with or without a closing full stop, and usec
    // decides the file name.
    struct Case {
        OVLanguageType language;
        const char* format;
        long usec;
        const char* file;
    };
    // The name is the seconds followed directly by the microseconds without padding: 1700000000
    // and 250 give 1700000000250.jpg, while 1700000000 and 7 give 17000000007.jpg, two digits
    // shorter.
    for (const Case& c : {Case{static_cast<OVLanguageType>(8), "%s(%s).", 250, "1700000000250.jpg"},
                          Case{static_cast<OVLanguageType>(2), "%s(%s)", 7, "17000000007.jpg"}}) {
        SCOPED_TRACE(c.format);
        // Holds time still for one turn of the loop. With a running clock the file name could not
        // be predicted.
        engine::ScopedInstall<&engine::Clock::installSource> clock(engine::Clock::fixed(1700000000, c.usec));
        OVLanguageHelper::setCurrentLanguage(c.language);
        // Forgets the recorded calls so the counts below belong to this turn. The method
        // definitions made before the loop stay in place.
        testHost.clearRecord();
        OVGameCommon::saveImageToAlbumAsync(image, true);
        OVGameCommon::saveImageToAlbumAsync(image, true); // waits for the first one's confirmation
        const auto done = testHost.callsOf("didSaveImageToAlbum");
        // Two saves were requested but one message went out, so the second was turned away while
        // the first was unconfirmed.
        ASSERT_EQ(done.size(), 1u);
        EXPECT_EQ(done[0].args[0].asString(),
                  engine::formatString(c.format,
                                       OVBridgeEnvironment::localizedText("ImageSavedMessage").c_str(),
                                       folder.string().c_str()));
        // The waiting screen opens and closes once for the accepted save. The refused one must not
        // open it, since nothing would follow to close it.
        EXPECT_EQ(testHost.callsOf("showWaitingScreen").size(), 1u);
        EXPECT_EQ(testHost.callsOf("dismissWaitingScreen").size(), 1u);
        EXPECT_TRUE(std::filesystem::is_regular_file(folder / c.file));
        // Releases the flag for the next turn. Without it the first save of the second language
        // would be refused as well.
        testHost.fireHelperNative("didSaveImageToAlbum");
    }
    // One picture for each turn. A third file would mean that a refused save had still written
    // something.
    std::size_t jpegs = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        jpegs += e.path().extension() == ".jpg";
    EXPECT_EQ(jpegs, 2u);
    std::filesystem::remove_all(folder);
    // The current language is shared by the whole process, so it is put back for the tests that
    // follow.
    OVLanguageHelper::resetForTesting();
}

TEST_F(OVGameCommonTest, AlbumSavingOfANullImageCallsNothingAndLeavesTheFlagClear) {
    testHost.define("didSaveImageToAlbum", kStr1);
    // The null check has to come before everything else. A flag set for a save that never starts
    // would get no confirmation to clear it.
    OVGameCommon::saveImageToAlbumAsync(nullptr, true);
    EXPECT_FALSE(OVJniIsBusy(OVJniBusyFlag::AlbumSaving));
    // Lookups are recorded even for methods the host lacks, so an empty list shows that the host
    // was not even asked for its folder.
    EXPECT_TRUE(testHost.lookups().empty());
}

TEST_F(OVGameCommonTest, AlbumSavingWithoutAFolderReportsFailure) {
    // getImageAlbumFolderPath is left undefined, so there is no folder to write to. The caller
    // still gets a message through the same host method as on success.
    testHost.define("didSaveImageToAlbum", kStr1);
    engine::Image* image = engine::Image::create();
    OVGameCommon::saveImageToAlbumAsync(image, false);
    const auto done = testHost.callsOf("didSaveImageToAlbum");
    ASSERT_EQ(done.size(), 1u);
    // The failure text is sent as it stands, without the folder that the success message adds.
    EXPECT_EQ(done[0].args[0].asString(), OVBridgeEnvironment::localizedText("ImageSavedFailed"));
}

// An empty folder from the host would put the picture at the root of the file system.
TEST_F(OVGameCommonTest, AlbumSavingWithAnEmptyFolderReportsFailure) {
    // Unlike the test before, the method exists and answers, but with an empty text. Both cases
    // must end in the same failure message.
    testHost.define("getImageAlbumFolderPath", kStr0, S(""));
    testHost.define("didSaveImageToAlbum", kStr1);
    engine::Image* image = engine::Image::create();
    // The image holds real pixels, so the failure can come only from the folder.
    const std::vector<std::uint8_t> pixels(4 * 4 * 4, 200);
    ASSERT_TRUE(image->initWithRawData(pixels.data(), pixels.size(), 4, 4));
    OVGameCommon::saveImageToAlbumAsync(image, false);
    const auto done = testHost.callsOf("didSaveImageToAlbum");
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0].args[0].asString(), OVBridgeEnvironment::localizedText("ImageSavedFailed"));
    // A failed save is confirmed the same way as a successful one, and the flag must be clear
    // afterwards or no later picture could be saved.
    testHost.fireHelperNative("didSaveImageToAlbum");
    EXPECT_FALSE(OVJniIsBusy(OVJniBusyFlag::AlbumSaving));
}

// Without the host's confirmation method no confirmation can ever clear the flag: it is not set,
// and the next save runs.
TEST_F(OVGameCommonTest, AlbumSavingWithoutTheConfirmationMethodBlocksNothing) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("bridge-album-unconfirmed-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // Only the folder is defined. The save can do its work, but the host has no method to take the
    // message and so would never send a confirmation.
    testHost.define("getImageAlbumFolderPath", kStr0, S(folder.string().c_str()));
    engine::Image* image = engine::Image::create();
    const std::vector<std::uint8_t> pixels(4 * 4 * 4, 90);
    ASSERT_TRUE(image->initWithRawData(pixels.data(), pixels.size(), 4, 4));
    OVGameCommon::saveImageToAlbumAsync(image, false);
    EXPECT_FALSE(OVJniIsBusy(OVJniBusyFlag::AlbumSaving));
    OVGameCommon::saveImageToAlbumAsync(image, false);
    // Each save that runs asks for the folder, so two requests prove that the second one was not
    // held back.
    EXPECT_EQ(testHost.callsOf("getImageAlbumFolderPath").size(), 2u);
    std::filesystem::remove_all(folder);
}

TEST_F(OVGameCommonTest, AnalyticsFacadeHandsEveryCallToTheSinkAndToleratesNulls) {
    OVRecordingAnalyticsSink sink;
    // The sink is installed by address and belongs to this test, so it must stay alive for as long
    // as calls can reach it.
    OVAnalyticsSink::install(&sink);
    engine::EngineDictionary* attributes = engine::EngineDictionary::create();
    // The value comes first and the key second, which is why the record reads {PlayOn:
    // Press_Gold}.
    attributes->setObject(engine::EngineString::create("Press_Gold"), "PlayOn");
    OVUmengHelper::event("PlayOn", attributes);
    OVUmengHelper::goldExpendEvent(kGoldExpendContinueWithGold, -200);
    // A bare nullptr has no dictionary type, so the cast names the parameter that is meant.
    OVUmengHelper::event(nullptr, static_cast<engine::EngineDictionary*>(nullptr));
    OVUmengHelper::buy(nullptr, 1.5f, 2);
    OVUmengEventLabel("a", nullptr);
    // Records are compared in call order, and every argument arrives as text: the expend constant
    // as 4, the price as 1.5. A null becomes the text (null) instead of being dropped, so argument
    // positions stay fixed. OVUmengEventLabel arrives under the same name as event.
    const std::vector<OVAnalyticsRecord> expected{
        {"event", {"PlayOn", "{PlayOn: Press_Gold}"}},
        {"goldExpendEvent", {"4", "-200"}},
        {"event", {"(null)", "(null)"}},
        {"buy", {"(null)", "1.5", "2"}},
        {"event", {"a", "(null)"}},
    };
    EXPECT_EQ(sink.records, expected);
    // Without a recording sink the calls go nowhere.
    OVAnalyticsSink::install(nullptr);
    OVUmengHelper::event("PlayOn", attributes);
    EXPECT_EQ(sink.records.size(), expected.size());
}

TEST_F(OVGameCommonTest, KitEventReportsArriveAsFacadeEvents) {
    OVRecordingAnalyticsSink sink;
    OVAnalyticsSink::install(&sink);
    // Has to come before the report, because this is the step that joins the kit's event reporter
    // to the facade.
    OVUmengHelper::connectKitEvents();
    OVEventReporter::event("Archive", "Archive", "ReadBackup");
    ASSERT_EQ(sink.records.size(), 1u);
    // The three texts arrive as an event name and a dictionary with a single pair.
    EXPECT_EQ(sink.records[0], (OVAnalyticsRecord{"event", {"Archive", "{Archive: ReadBackup}"}}));
}

TEST_F(OVGameCommonTest, LocalNotificationsGoToTheHostWithTheirDelay) {
    // The signature takes the delay as a double and then the text. The repeat setting has no place
    // in it and does not reach the host.
    testHost.define("scheduleLocalNotification", "(DLjava/lang/String;)V");
    testHost.define("cancelAllLocalNotifications", "()V");
    OVLocalNotification::cancelAllNotifications();
    EXPECT_EQ(testHost.callsOf("cancelAllLocalNotifications").size(), 1u);

    OVLocalNotification::scheduleNotification(90.5, kOVLocalNotificationRepeatNone, "Back soon");
    // A date an hour ahead, built from the local fields of now plus 3600 s.
    OVDate* ahead = OVDate::createWithSecondsSizeNow(3600.0);
    // The six fields hold whole seconds at best, so any fraction of a second in the date is lost
    // here.
    const OVNotificationDate date{ahead->getYear(), ahead->getMonth(),  ahead->getDay(),
                                  ahead->getHour(), ahead->getMinute(), ahead->getSecond()};
    // This form takes a date, but the host accepts only a delay, so the kit has to subtract the
    // current time before it calls.
    OVLocalNotification::scheduleNotification(date, kOVLocalNotificationRepeatNone, nullptr);
    const auto calls = testHost.callsOf("scheduleLocalNotification");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].args, (std::vector<HostValue>{D(90.5), S("Back soon")}));
    // The delay is near 3600 but not exact: the fields drop up to a second, and some time passes
    // between building the date and scheduling. Two seconds cover both.
    EXPECT_NEAR(calls[1].args[0].asDouble(), 3600.0, 2.0);
    // The null text went out as an empty one, so the Java side receives a string in either case.
    EXPECT_EQ(calls[1].args[1], S(""));
}

TEST(OVPointWallUnitTest, CodesOnlyTheTextsThatAreSet) {
    engine::AutoreleasePool pool;
    OVPointWallUnit* unit = OVPointWallUnit::create();
    // Points are a plain number and are always coded. The texts are left null here and must leave
    // no key behind.
    unit->setPoints(12.5f);
    OVCoder* coder = OVCoder::create();
    unit->encodeWithCoder(coder);
    EXPECT_EQ(coder->getEncodeDic()->keys().size(), 1u);
    EXPECT_TRUE(coder->getEncodeDic()->containsKey("points"));

    OVPointWallUnit* full = OVPointWallUnit::create();
    full->setAppID(engine::EngineString::create("id"));
    full->setIconUrl(engine::EngineString::create("https://example.invalid/i.png"));
    full->setPoints(3.0f);
    OVCoder* fullCoder = OVCoder::create();
    full->encodeWithCoder(fullCoder);
    // Collected in the order the dictionary gives them and compared as a list, so the order of the
    // keys counts as well as their names.
    std::vector<std::string> keys;
    for (const auto& k : fullCoder->getEncodeDic()->keys())
        keys.push_back(k.strKey());
    EXPECT_EQ(keys, (std::vector<std::string>{"appID", "iconUrl", "points"}));

    // Reading the points-only form back clears every text.
    full->initWithCoder(coder);
    EXPECT_EQ(full->getAppID(), nullptr);
    EXPECT_EQ(full->getIconUrl(), nullptr);
    EXPECT_FLOAT_EQ(full->getPoints(), 12.5f);
}

TEST(OVKitVersionTest, NamesTheKitAndTheShareKitDoesNothing) {
    // The text is compared in full, so it has to change here whenever the kit's version does.
    EXPECT_STREQ(OVKitVersion(), "OVKit 3.17.2");
    EXPECT_EQ(OVJniShareKitGetShareImageFilePath(), nullptr);
    // There is nothing to check afterwards: the test passes if the call returns with three null
    // arguments.
    OVShareKitHelper::shareContent("t", nullptr, nullptr, nullptr);
}

} // namespace
