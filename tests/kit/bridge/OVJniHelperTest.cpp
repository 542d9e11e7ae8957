// Calls into the host through the test host: names, signatures, argument
// order, answers, and the neutral answers of a host that lacks a method.
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/testing/SceneDriver.h"
#include "host/HostRegistry.h"
#include "host/TestHost.h"
#include "kit/bridge/OVBridgeEnvironment.h"
#include "kit/bridge/OVJniHelper.h"
#include "tests/kit/bridge/support/OVJniCallTable.h"

namespace {

using namespace orvantis;
using namespace bridgetest;

// Joins name and signature with one space, the form in which the test host records a lookup. The
// missing-method test compares the two directly, so the format must not change on one side alone.
std::string label(const HostCallCase& c) {
    return std::string(c.method) + " " + std::string(c.signature);
}

class OVJniHelperTest : public ::testing::Test {
  protected:
    // Cleared before as well as after each test, because the flags belong to the process and an
    // earlier test from elsewhere may have left one set.
    void SetUp() override { OVJniResetBusyFlags(); }
    void TearDown() override { OVJniResetBusyFlags(); }

    engine::AutoreleasePool pool;
    host::TestHost testHost;
    host::ScopedHost scoped{&testHost};
};

TEST_F(OVJniHelperTest, EveryCallReachesItsHostMethodWithArgumentsInOrderAndReturnsTheAnswer) {
    // The whole table is defined before the first call, so each function has to pick its own
    // method from among all the others.
    for (const HostCallCase& c : hostCallTable())
        testHost.define(c.method, c.signature, c.answer);
    for (const HostCallCase& c : hostCallTable()) {
        SCOPED_TRACE(label(c));
        testHost.clearRecord();
        const HostValue result = c.invoke();
        // Answers are wrapped as HostValue, which lets one comparison serve every return type in
        // the table.
        EXPECT_EQ(result, c.expected) << result.describe();
        // Exactly one call for each function, and a stop if not, since the next line reads the
        // first entry.
        ASSERT_EQ(testHost.calls().size(), 1u);
        const auto& call = testHost.calls()[0];
        EXPECT_EQ(call.className, host::kHelperClass);
        EXPECT_EQ(call.methodName, c.method);
        EXPECT_EQ(call.signature, c.signature);
        EXPECT_EQ(call.args, c.args);
    }
}

TEST_F(OVJniHelperTest, AHostWithoutTheMethodGivesTheNeutralAnswerAndIsNeverCalled) {
    // Methods of the same name under another signature must not be taken for it.
    for (const HostCallCase& c : hostCallTable())
        testHost.define(c.method, "(Ljava/lang/Object;)V", c.answer);
    for (const HostCallCase& c : hostCallTable()) {
        SCOPED_TRACE(label(c));
        testHost.clearRecord();
        EXPECT_EQ(c.invoke(), c.neutral);
        EXPECT_TRUE(testHost.calls().empty());
        // One lookup and no call: the function asks once for the exact signature, then gives up
        // without trying another.
        ASSERT_EQ(testHost.lookups().size(), 1u);
        EXPECT_EQ(testHost.lookups()[0], label(c));
    }
}

TEST_F(OVJniHelperTest, StringAnswersWithoutCharactersBecomeEmptyTexts) {
    // A Java method may return null; the native side still gets a text.
    testHost.define("getAppName", kStr0, None());
    testHost.define("getImageAlbumFolderPath", kStr0, None());
    engine::EngineString* name = OVJniGetAppName();
    // The pointer itself must be valid, because callers read the text straight from it.
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getString(), "");
    engine::EngineString* folder = OVJniGetImageAlbumFolderPath();
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(folder->getString(), "");
}

TEST_F(OVJniHelperTest, CopyFileWithANullPathFailsWithoutALookUp) {
    // The host would answer true, so a false below can only come from the null check. The last
    // call, with both paths given, proves that the method was there to be found.
    testHost.define("keyedArchiverCopyFile", "(Ljava/lang/String;Ljava/lang/String;)Z", B(true));
    EXPECT_FALSE(OVJniKeyedArchiverCopyFile(nullptr, "/b"));
    EXPECT_FALSE(OVJniKeyedArchiverCopyFile("/a", nullptr));
    EXPECT_TRUE(testHost.lookups().empty());
    EXPECT_TRUE(OVJniKeyedArchiverCopyFile("/a", "/b"));
}

TEST_F(OVJniHelperTest, FunctionsThatCallNothing) {
    OVJniInitVideoAds();
    OVJniShowInterstitialAdAfterLoad(true);
    EXPECT_FALSE(OVVideoAdBackPressed());
    // Checks lookups, not calls. No method is defined here, so the list of calls would stay empty
    // even if these functions did try to reach the host.
    EXPECT_TRUE(testHost.lookups().empty());
}

TEST_F(OVJniHelperTest, SingleFlightWallCallsWaitForTheHostsConfirmation) {
    for (const SingleFlightCase& c : singleFlightTable()) {
        SCOPED_TRACE(std::string(c.method));
        testHost.clearRecord();
        // A host without the method must not leave the call blocked for the rest of the run.
        c.call();
        testHost.define(c.method, "()V");
        c.call();
        // Refused, because the call before it is still waiting for its confirmation.
        c.call();
        EXPECT_EQ(testHost.callsOf(c.method).size(), 1u);
        // Stops here if the native gives no result, as the flag would then still be set and the
        // last call could not pass.
        ASSERT_TRUE(testHost.fireHelperNative(c.clearingNative).has_value());
        c.call();
        // The record was not cleared in between, so 2 is the first call plus the one made after
        // the confirmation.
        EXPECT_EQ(testHost.callsOf(c.method).size(), 2u);
    }
}

TEST_F(OVJniHelperTest, SupportMailCarriesAddressSubjectBodyAndSendLabel) {
    testHost.define("getAppName", kStr0, S("Brillamond"));
    testHost.define("getAppVersion", kStr0, S("1.0.0"));
    testHost.define("openSupportMail",
                    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
    OVJniOpenSupportMail();
    const auto mails = testHost.callsOf("openSupportMail");
    ASSERT_EQ(mails.size(), 1u);
    // The subject is put together from the app name, " V", the version, a space and the localized
    // word, so it begins "Brillamond V1.0.0 ". All four arguments are strings, so the signature
    // would not reveal a swapped order; this list does.
    const std::vector<HostValue> expected{
        S(OVBridgeEnvironment::supportEmail().c_str()),
        S(("Brillamond V1.0.0 " + OVBridgeEnvironment::localizedText("Support")).c_str()),
        S(OVBridgeEnvironment::localizedText("SupportMessage").c_str()),
        S(OVBridgeEnvironment::localizedText("Send").c_str()),
    };
    EXPECT_EQ(mails[0].args, expected);
    // The comparison above would also hold if the address were empty on both sides, so it is
    // checked separately.
    EXPECT_FALSE(OVBridgeEnvironment::supportEmail().empty());
}

TEST_F(OVJniHelperTest, SupportMailWithoutTheHostMethodAsksNothingElse) {
    // The app name could be answered and would show up as a call. An empty record therefore means
    // that the mail method is looked for before any text is gathered.
    testHost.define("getAppName", kStr0, S("Brillamond"));
    OVJniOpenSupportMail();
    EXPECT_TRUE(testHost.calls().empty());
}

TEST_F(OVJniHelperTest, RateAlertPassesMessageThenRateThenLater) {
    testHost.define("showAlertRate", kStr3);
    OVJniShowRateAlert();
    const auto alerts = testHost.callsOf("showAlertRate");
    ASSERT_EQ(alerts.size(), 1u);
    // The three texts share one type, so only their order tells the message from the two button
    // labels.
    const std::vector<HostValue> expected{
        S(OVBridgeEnvironment::localizedText("RateMessage").c_str()),
        S(OVBridgeEnvironment::localizedText("Rate").c_str()),
        S(OVBridgeEnvironment::localizedText("RateLater").c_str()),
    };
    EXPECT_EQ(alerts[0].args, expected);
}

TEST_F(OVJniHelperTest, BannerPositionGoesToTheHostInScreenPixels) {
    // A 2x view whose viewport starts 80 pixels up: y 10 lands at 80 + 10 * 2.
    engine::SceneDriver driver({1080, 2080}, {540, 960});
    testHost.define("showBannerAd", "(FF)V");
    OVJniShowBannerAdPositionXY(3.0f, 10.0f);
    const auto calls = testHost.callsOf("showBannerAd");
    ASSERT_EQ(calls.size(), 1u);
    // Only y is converted, from 10 to 100. The x of 3 is expected to arrive unchanged.
    EXPECT_EQ(calls[0].args, (std::vector<HostValue>{F(3.0f), F(100.0f)}));
}

} // namespace
