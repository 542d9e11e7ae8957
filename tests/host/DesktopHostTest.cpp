// The desktop host driven headless: the simulated rewarded video, its
// reports through the natives on the engine thread, settings, the file copy,
// exit and the request log.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/testing/SceneDriver.h"
#include "host/DesktopHost.h"
#include "host/HostNatives.h"

namespace {

using host::DesktopHost;
using host::HostValue;

// Tests send calls to one DesktopHost by class, method name and signature text, then check the
// answer or a side effect. SetUp first registers recording natives, so the host's video reports
// end up as text in reports, while its log lines go to logLines. The SceneDriver moves time:
// advance lets the video's delays pass, and a single step delivers a report that is already
// queued. The native table is shared by the process and not owned by the fixture, so it is filled
// before each test and cleared after it.
constexpr const char* kVideoNatives[] = {"videoAdsDidCache", "videoAdsDidShow", "videoAdsCompleted",
                                         "videoAdsDidDismiss"};

// Records the natives the host fires, as the native side would receive them.
class DesktopHostTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : kVideoNatives) {
            // The lambda copies the name pointer, which stays valid because it points at a string
            // literal. A report with argument 5 is stored as "videoAdsDidShow(5)"; one with no
            // argument would show as -1, so a lost argument is visible in the comparison.
            host::HostNatives::registerNative(host::kHelperClass, name, "(I)V", [this, name](auto args) {
                reports.push_back(std::string(name) + "(" +
                                  std::to_string(args.empty() ? -1 : args[0].asInt()) + ")");
                return HostValue();
            });
        }
        // The video overlay is looked up in the running scene, so one has to be running before any
        // test asks for it.
        driver.runScene(engine::Scene::create());
        desktop.setLogger([this](const std::string& line) { logLines.push_back(line); });
    }
    // The registered lambdas hold this, so they must leave the static table before the fixture is
    // destroyed.
    void TearDown() override { host::HostNatives::clear(); }

    HostValue call(std::string_view name, std::string_view sig, std::vector<HostValue> args = {}) {
        return desktop.callStatic(host::kHelperClass, name, sig, args);
    }
    bool overlayShown() const {
        return driver.getRunningScene()->getChildByName(DesktopHost::kVideoOverlayName) != nullptr;
    }

    // Declared before desktop, so it is built first and destroyed after it.
    engine::SceneDriver driver;
    // Built from plain Settings, not from the environment: the tests count on the defaults, such
    // as channel 21 and no GDPR country.
    DesktopHost desktop{DesktopHost::Settings{}};
    std::vector<std::string> reports;
    std::vector<std::string> logLines;
};

TEST_F(DesktopHostTest, PreparedVideoBecomesReadyThenPlaysToTheEndWithAllFourReports) {
    EXPECT_EQ(call("showVideoAd", "()Z"), HostValue::ofBool(false)); // nothing prepared yet
    call("prepareVideoAds", "()V");
    // Preparing only starts the wait; the video is not available until videoReadyDelay has passed.
    EXPECT_EQ(call("isVideoAdAvailable", "()Z"), HostValue::ofBool(false));
    // The extra 0.1 s takes the clock clearly past the delay instead of landing on its edge.
    driver.advance(desktop.settings().videoReadyDelay + 0.1);
    EXPECT_EQ(call("isVideoAdAvailable", "()Z"), HostValue::ofBool(true));
    EXPECT_EQ(reports, std::vector<std::string>{"videoAdsDidCache(5)"});

    EXPECT_EQ(call("showVideoAd", "()Z"), HostValue::ofBool(true));
    EXPECT_TRUE(overlayShown());
    // Showing uses up the prepared video, so none is available while it plays.
    EXPECT_EQ(call("isVideoAdAvailable", "()Z"), HostValue::ofBool(false));
    // Reports reach the natives on the engine thread's next frame, not inside the call.
    EXPECT_EQ(reports.size(), 1u);
    driver.step(driver.frameTime());
    EXPECT_EQ(reports.back(), "videoAdsDidShow(5)");

    driver.advance(desktop.settings().videoShowSeconds + 0.1);
    EXPECT_FALSE(overlayShown());
    EXPECT_FALSE(desktop.isVideoShowing());
    // The whole list is compared, so a repeated report, an extra one or a dismiss before completed
    // fails too.
    const std::vector<std::string> expected{"videoAdsDidCache(5)", "videoAdsDidShow(5)",
                                            "videoAdsCompleted(5)", "videoAdsDidDismiss(5)"};
    EXPECT_EQ(reports, expected);
    // The next one is on its way: a person can watch again.
    EXPECT_FALSE(desktop.isVideoReady());
    // No second prepareVideoAds is sent here: the end of one video starts the wait for the next.
    driver.advance(desktop.settings().videoReadyDelay + 0.1);
    EXPECT_TRUE(desktop.isVideoReady());
    EXPECT_EQ(reports.back(), "videoAdsDidCache(5)");
    EXPECT_EQ(call("showVideoAd", "()Z"), HostValue::ofBool(true));
}

TEST_F(DesktopHostTest, BackKeyClosesTheVideoEarlyWithoutCompletedAndDoesNotReachTheScene) {
    struct BackLayer : engine::Layer {
        int backs = 0;
        void keyBackClicked() override { ++backs; }
    };
    auto* layer = engine::createDefault<BackLayer>();
    // Without the keypad enabled the layer would get no back key at all, and a count of 0 would
    // prove nothing.
    layer->setKeypadEnabled(true);
    driver.getRunningScene()->addChild(layer);

    call("prepareVideoAds", "()V");
    driver.advance(desktop.settings().videoReadyDelay + 0.1);
    ASSERT_EQ(call("showVideoAd", "()Z"), HostValue::ofBool(true));
    // This frame delivers the show report before the key is pressed, which fixes its place ahead
    // of the dismiss report.
    driver.step(driver.frameTime());
    driver.pressBack();
    EXPECT_FALSE(overlayShown());
    // Runs past the full length of the video, so a completed report still pending after the early
    // close would turn up in the list. The same stretch also has to cover videoReadyDelay, since
    // the next cache report is expected by its end.
    driver.advance(desktop.settings().videoShowSeconds + 1.0);
    // The next video is fetched at once and ready after the same wait.
    const std::vector<std::string> expected{"videoAdsDidCache(5)", "videoAdsDidShow(5)",
                                            "videoAdsDidDismiss(5)", "videoAdsDidCache(5)"};
    EXPECT_EQ(reports, expected);
    EXPECT_TRUE(desktop.isVideoReady());
    EXPECT_EQ(layer->backs, 0);
    // Once closed, the back key belongs to the game again.
    driver.pressBack();
    // Shows that the layer was able to receive the key all along, so the 0 above came from the
    // video taking it.
    EXPECT_EQ(layer->backs, 1);
}

TEST_F(DesktopHostTest, AnswersNameVersionChannelAndConsentFromItsSettings) {
    EXPECT_EQ(call("getAppName", "()Ljava/lang/String;"), HostValue::ofString("Brillamond"));
    EXPECT_EQ(call("getAppVersion", "()Ljava/lang/String;"),
              HostValue::ofString(DesktopHost::projectVersion().c_str()));
    // The check above compares the version with its own source and would pass on two empty texts;
    // this one rules that out.
    EXPECT_FALSE(DesktopHost::projectVersion().empty());
    EXPECT_EQ(call("getChannel", "()I"), HostValue::ofInt(21));
    EXPECT_EQ(call("isGDPRCountry", "()Z"), HostValue::ofBool(false));

    setenv("BRILLAMOND_CHANNEL", "11", 1);
    setenv("BRILLAMOND_GDPR_COUNTRY", "1", 1);
    // The variables are read into s here, so they can be unset at once and do not reach later
    // tests in the process.
    const DesktopHost::Settings s = DesktopHost::settingsFromEnvironment();
    unsetenv("BRILLAMOND_CHANNEL");
    unsetenv("BRILLAMOND_GDPR_COUNTRY");
    DesktopHost configured{s};
    // Called directly because the call helper goes to the fixture's own host, which keeps its
    // default settings.
    EXPECT_EQ(configured.callStatic(host::kHelperClass, "getChannel", "()I", {}), HostValue::ofInt(11));
    EXPECT_EQ(configured.callStatic(host::kHelperClass, "isGDPRCountry", "()Z", {}), HostValue::ofBool(true));
}

TEST_F(DesktopHostTest, CopiesFilesForTheArchiveAndReportsFailure) {
    // The process id keeps test processes that run at the same time out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("desktop-host-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto from = (dir / "user.dat.bk").string();
    const auto to = (dir / "user.dat").string();
    // The length is given because the text holds a zero byte: 7 + 1 + 5 = 13. Without it the
    // string would end after "archive". The temporary stream closes at the end of the statement,
    // so the bytes are written out before the copy starts.
    std::ofstream(from, std::ios::binary) << std::string("archive\0bytes", 13);
    // The old target has 27 bytes against 13 in the source, so a copy that overwrote without
    // truncating would leave a tail behind.
    std::ofstream(to, std::ios::binary) << "an older and longer archive";
    const std::string sig = "(Ljava/lang/String;Ljava/lang/String;)Z";
    EXPECT_EQ(call("keyedArchiverCopyFile", sig,
                   {HostValue::ofString(from.c_str()), HostValue::ofString(to.c_str())}),
              HostValue::ofBool(true));
    std::ifstream in(to, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), std::string("archive\0bytes", 13));
    EXPECT_EQ(
        call("keyedArchiverCopyFile", sig,
             {HostValue::ofString((dir / "missing").string().c_str()), HostValue::ofString(to.c_str())}),
        HostValue::ofBool(false));
    // The checks above are EXPECTs, which do not leave the test, so the directory is removed even
    // when one fails.
    std::filesystem::remove_all(dir);
}

TEST_F(DesktopHostTest, ExitRunsTheExitHook) {
    int exits = 0;
    desktop.setExitHook([&exits] { ++exits; });
    call("gameExit", "()V");
    // No frame is stepped in between: the hook has to run inside the call, and once.
    EXPECT_EQ(exits, 1);
}

TEST_F(DesktopHostTest, LogsOneLineForEachPageMailAlbumAndNotificationRequest) {
    struct Case {
        const char* method;
        const char* signature;
        std::vector<HostValue> args;
        // A part of the expected line, searched for anywhere in it, so the wording around it may
        // change.
        const char* logged;
    };
    const Case cases[] = {
        {"openRateUrl", "()V", {}, "store page requested"},
        {"openAppStore",
         "(Ljava/lang/String;)V",
         {HostValue::ofString("id-1")},
         "store page requested: id-1"},
        {"openUrl",
         "(Ljava/lang/String;)V",
         {HostValue::ofString("https://example.invalid")},
         "web page requested"},
        {"openGDPRTermsOfServicesUrl", "()V", {}, "terms of service"},
        {"openGDPRPrivacyPolicyUrl", "()V", {}, "privacy policy"},
        {"openSupportMail",
         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
         {HostValue::ofString("a@b"), HostValue::ofString("S"), HostValue::ofString("B"),
          HostValue::ofString("L")},
         "mail requested: subject \"S\""},
        {"didSaveImageToAlbum", "(Ljava/lang/String;)V", {HostValue::ofString("Saved")}, "album: Saved"},
        {"cancelAllLocalNotifications", "()V", {}, "local notifications cancelled"},
        {"scheduleLocalNotification",
         "(DLjava/lang/String;)V",
         {HostValue::ofDouble(60.0), HostValue::ofString("x")},
         "local notification requested in 60 s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        // Lines of the previous row must go, or the count of one below would fail from the second
        // row on.
        logLines.clear();
        ASSERT_TRUE(desktop.hasMethod(host::kHelperClass, c.method, c.signature));
        call(c.method, c.signature, c.args);
        // Stops the test when the count is wrong, because the checks below read logLines[0].
        ASSERT_EQ(logLines.size(), 1u);
        EXPECT_NE(logLines[0].find(c.logged), std::string::npos) << logLines[0];
        EXPECT_EQ(logLines[0].find("a@b"), std::string::npos); // the support address stays out of logs
    }
}

TEST_F(DesktopHostTest, HasNoMethodsBeyondWhatADesktopCanDo) {
    // Class, name and signature must all match: the first line has an unknown name, the second a
    // known name with the wrong return type, the third a known method on another class.
    EXPECT_FALSE(desktop.hasMethod(host::kHelperClass, "showTapjoyPointsWall", "()V"));
    EXPECT_FALSE(desktop.hasMethod(host::kHelperClass, "getChannel", "()Z"));
    EXPECT_FALSE(desktop.hasMethod("com/orvantis/Brillamond/Other", "getChannel", "()I"));
}

} // namespace
