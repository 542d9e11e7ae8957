// The JNI contract on a real Java VM, started in this process. Built only as
// the jni_tests executable: this folder also belongs to host_tests, which
// has no jni.h, so the file is empty there.
#ifdef BRILLAMOND_JNI_TEST

#include <jni.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/EngineValue.h"
#include "engine/base/NotificationCenter.h"
#include "host/HostNatives.h"
#include "host/HostRegistry.h"
#include "host/jni/JniHelper.h"
#include "host/jni/JniHostBridge.h"
#include "kit/bridge/OVAdController.h"
#include "kit/bridge/OVJniHelper.h"
#include "kit/foundation/OVConfig.h"
#include "tests/kit/bridge/support/OVJniCallTable.h"

namespace {

using namespace bridgetest;
using host::jni::JniHelper;

// As Java's String.valueOf writes the value (the table's floats have a fraction).
std::string javaText(const HostValue& v) {
    // Gives the text that the Java side is expected to record for a value, so that C++ and Java
    // lines can be compared as strings. A value of kind None stands for a void result and reads
    // "void".
    switch (v.kind()) {
    case HostValue::Kind::None:
        return "void";
    case HostValue::Kind::Bool:
        return v.asBool() ? "true" : "false";
    case HostValue::Kind::Int:
        return std::to_string(v.asInt());
    case HostValue::Kind::Float:
        // %g drops trailing zeros: 2.5 gives "2.5" as in Java, but 2.0 would give "2" where Java
        // writes "2.0". A new table row with a whole-number float or double would therefore not
        // match.
        return engine::formatString("%g", static_cast<double>(v.asFloat()));
    case HostValue::Kind::Double:
        return engine::formatString("%g", v.asDouble());
    case HostValue::Kind::String:
        return v.asString();
    }
    return "";
}

JNIEnv* startVm() {
    // A process can hold only one VM, so the static runs the start once and all tests share the
    // result. A failed start is kept as null and not tried again. The JNIEnv belongs to the thread
    // that created the VM and must not be used from another.
    static JNIEnv* env = [] {
        // The options keep raw pointers into these two strings, so the strings must stay alive and
        // unchanged while the VM starts.
        static std::string classPath = std::string("-Djava.class.path=") + BRILLAMOND_JNI_HARNESS_JAR;
        static std::string library = std::string("-Dbrillamond.jni.library=") + BRILLAMOND_JNI_LIBRARY;
        JavaVMOption options[3] = {};
        options[0].optionString = classPath.data();
        options[1].optionString = library.data();
        // -Xrs makes the VM use fewer operating system signals, leaving them to the test process.
        options[2].optionString = const_cast<char*>("-Xrs");
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 3;
        args.options = options;
        // An option the VM does not know makes the start fail instead of being skipped silently.
        args.ignoreUnrecognized = JNI_FALSE;
        JavaVM* vm = nullptr;
        JNIEnv* e = nullptr;
        if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&e), &args) != JNI_OK)
            return static_cast<JNIEnv*>(nullptr);
        return e;
    }();
    return env;
}

class JniBridgeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        env = startVm();
        ASSERT_NE(env, nullptr) << "no Java VM";
        // With no Java caller on the stack, FindClass searches the class path given to startVm.
        helper = env->FindClass("com/orvantis/Brillamond/OVJniHelper");
        ASSERT_NE(helper, nullptr);
        // The first call initialises the class, which loads the natives' library into the VM.
        takeCalls();
        ASSERT_EQ(JniHelper::getJavaVM() != nullptr, true) << "the library's load hook did not run";
        ASSERT_EQ(host::HostRegistry::current(), host::jni::JniHostBridge::shared());
        // The busy flags outlive a test: the single-flight test ends with a wall call still open,
        // and without this reset the next wall call would be dropped.
        orvantis::OVJniResetBusyFlags();
    }

    std::vector<std::string> callStringArray(const char* method) {
        jmethodID id = env->GetStaticMethodID(helper, method, "()[Ljava/lang/String;");
        EXPECT_NE(id, nullptr) << method;
        // EXPECT only records the failure, so the null id must be stopped here before it is used
        // in a call.
        if (!id) return {};
        auto array = static_cast<jobjectArray>(env->CallStaticObjectMethod(helper, id));
        std::vector<std::string> out;
        // The exception is cleared before any other JNI work, since few JNI functions may be
        // called while one is pending. A throw and a null array both give an empty list.
        if (JniHelper::clearException(env) || !array) return out;
        for (jsize i = 0; i < env->GetArrayLength(array); ++i) {
            auto s = static_cast<jstring>(env->GetObjectArrayElement(array, i));
            out.push_back(JniHelper::toUtf8(env, s));
            // This thread does not return to Java between elements, so local references would pile
            // up if they were not released here.
            env->DeleteLocalRef(s);
        }
        env->DeleteLocalRef(array);
        return out;
    }
    // The tests rely on this emptying the Java record: each comparison expects only the calls made
    // since the last one.
    std::vector<std::string> takeCalls() { return callStringArray("takeCalls"); }

    engine::AutoreleasePool pool;
    JNIEnv* env = nullptr;
    jclass helper = nullptr;
};

TEST_F(JniBridgeTest, EveryCallReachesTheJavaMethodWithItsArgumentsAndAnswer) {
    for (const HostCallCase& c : hostCallTable()) {
        SCOPED_TRACE(std::string(c.method) + " " + std::string(c.signature));
        // The result checks the way back from Java; the recorded line below checks the way in.
        const HostValue result = c.invoke();
        EXPECT_EQ(result, c.expected) << result.describe();
        // Builds the record as method|signature and then one |text for each argument. A call
        // without arguments, such as getChannel, is just "getChannel|()I".
        std::string line = std::string(c.method) + "|" + std::string(c.signature);
        for (const HostValue& a : c.args)
            line += "|" + javaText(a);
        EXPECT_EQ(takeCalls(), std::vector<std::string>{line});
    }
}

TEST_F(JniBridgeTest, SupportMailGoesOutWithAppNameAndVersionFromJava) {
    orvantis::OVJniOpenSupportMail();
    const auto calls = takeCalls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0], "getAppName|()Ljava/lang/String;");
    EXPECT_EQ(calls[1], "getAppVersion|()Ljava/lang/String;");
    // rfind with position 0 can match only at the start, so this is a starts-with test.
    EXPECT_EQ(calls[2].rfind("openSupportMail|", 0), 0u);
    EXPECT_NE(calls[2].find("|Brillamond V1.0.0 "), std::string::npos) << calls[2];
}

TEST_F(JniBridgeTest, MissingClassesAndMethodsAreNeutralAndLeaveNoPendingException) {
    auto* bridge = host::jni::JniHostBridge::shared();
    EXPECT_FALSE(bridge->hasMethod("com/orvantis/Brillamond/NoSuchClass", "gameExit", "()V"));
    EXPECT_FALSE(bridge->hasMethod(host::kHelperClass, "noSuchMethod", "()V"));
    EXPECT_FALSE(bridge->hasMethod(host::kHelperClass, "getChannel", "()Z")); // wrong signature
    // The failed lookups make the VM raise exceptions, and one left pending would spoil the next
    // JNI call.
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_EQ(orvantis::OVJniGetChannel(), 11);
    // Only the real call is recorded: asking hasMethod runs no Java method.
    EXPECT_EQ(takeCalls(), std::vector<std::string>{"getChannel|()I"});
}

TEST_F(JniBridgeTest, TextsCrossTheBoundaryAsUnicodeAndBadBytesAreReplaced) {
    // The literal is split before "e" because a hex escape takes every hex digit that follows, so
    // \x9fe would be read as one escape. The four-byte character needs a surrogate pair in Java,
    // and \xff can occur nowhere in UTF-8.
    orvantis::OVJniShowAlert("Gr\xc3\xbc\xc3\x9f"
                             "e \xf0\x9f\x98\x80",
                             "bad \xff byte", "\xe4\xbd\xa0");
    // The bad byte comes back as \xef\xbf\xbd, the UTF-8 form of U+FFFD, with the text around it
    // unchanged.
    EXPECT_EQ(takeCalls(),
              std::vector<std::string>{"showAlert|(Ljava/lang/String;Ljava/lang/String;Ljava/lang/"
                                       "String;)V|Gr\xc3\xbc\xc3\x9f"
                                       "e \xf0\x9f\x98\x80|bad "
                                       "\xef\xbf\xbd byte|\xe4\xbd\xa0"});
}

TEST_F(JniBridgeTest, EveryNativeAnswersFromJavaAsTheTableSays) {
    // Each table row that names a setting adds a "name = value" line, so the answer of its native
    // can be told from a default.
    std::string config;
    for (const NativeCase& n : nativeTable())
        if (!n.setting.empty()) config += std::string(n.setting) + " = " + settingTestValue(n.setting) + "\n";
    ASSERT_EQ(orvantis::OVConfig::applyText(config), 0);

    std::vector<std::string> posted;
    const char* watched[] = {"kNotificationWillShowBannerAd",        "kNotificationWillDismissBannerAd",
                             "kNotificationVideoAdsCompleted",       "kNotificationVideoAdsDidShow",
                             "kNotificationVideoAdsDidDismiss",      "kNotificationVideoAdsDidCache",
                             "kNotificationDidReceivePointsFromWall"};
    // The address of posted serves as the observer key, so one removeAllObservers call takes off
    // all the handlers.
    auto* center = engine::NotificationCenter::getInstance();
    for (const char* name : watched)
        center->addObserver(&posted, name,
                            [&posted, name](engine::EngineObject*) { posted.emplace_back(name); });

    const auto lines = callStringArray("callNatives");
    // Must come before the loop below, which calls some natives a second time from C++; their
    // notifications would otherwise be added to posted.
    center->removeAllObservers(&posted);
    const auto table = nativeTable();
    // Lines and rows are paired by index, so Java has to call the natives in the table's order.
    // Unequal lengths stop the test before lines[i] can run past the end.
    ASSERT_EQ(lines.size(), table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        const NativeCase& n = table[i];
        SCOPED_TRACE(std::string(n.className) + "." + std::string(n.method));
        std::string expected;
        // The expected text comes from the setting if the row has one, else from the row's fixed
        // answer. A row with neither is called directly in C++, and Java must have received the
        // same answer.
        if (!n.setting.empty())
            expected = settingTestValue(n.setting);
        else if (!n.expected.isNone())
            expected = javaText(n.expected);
        else
            expected =
                javaText(host::HostNatives::call(fullClassName(n.className), n.method, n.args).value());
        EXPECT_EQ(lines[i], std::string(n.method) + "=" + expected);
    }
    const std::vector<std::string> expectedPosts{
        "kNotificationWillShowBannerAd",         "kNotificationWillDismissBannerAd",
        "kNotificationVideoAdsCompleted",        "kNotificationVideoAdsDidShow",
        "kNotificationVideoAdsDidDismiss",       "kNotificationVideoAdsDidCache",
        "kNotificationDidReceivePointsFromWall", "kNotificationDidReceivePointsFromWall",
        "kNotificationDidReceivePointsFromWall", "kNotificationDidReceivePointsFromWall"};
    EXPECT_EQ(posted, expectedPosts);
    // Drops the test values, which would otherwise stay in the shared configuration for later
    // tests.
    orvantis::OVConfig::reload();
}

TEST_F(JniBridgeTest, NullStringsFromJavaDoNotBringTheNativeSideDown) {
    jmethodID id = env->GetStaticMethodID(helper, "localizedStringWithNulls", "()Ljava/lang/String;");
    ASSERT_NE(id, nullptr);
    auto s = static_cast<jstring>(env->CallStaticObjectMethod(helper, id));
    // Checked before s is read, because after a throw the returned reference means nothing.
    ASSERT_FALSE(JniHelper::clearException(env));
    const std::string text = JniHelper::toUtf8(env, s);
    EXPECT_EQ(text.rfind("[][", 0), 0u) << text; // a null key is a missing text
}

TEST_F(JniBridgeTest, ASingleFlightWallCallWaitsForItsNativeFromJava) {
    orvantis::OVJniShowTapjoyPointWall();
    orvantis::OVJniShowTapjoyPointWall();
    // Two requests, one Java call: the second is dropped while the first is still open.
    EXPECT_EQ(takeCalls(), std::vector<std::string>{"showTapjoyPointsWall|()V"});
    jmethodID done = env->GetStaticMethodID(helper, "didShowTapjoyPointWall", "()V");
    ASSERT_NE(done, nullptr);
    // Java's report that the wall was shown ends the flight, so the third request goes through.
    env->CallStaticVoidMethod(helper, done);
    orvantis::OVJniShowTapjoyPointWall();
    EXPECT_EQ(takeCalls(), std::vector<std::string>{"showTapjoyPointsWall|()V"});
}

TEST_F(JniBridgeTest, ACallFromAThreadTheVmDoesNotKnowAttachesIt) {
    int channel = 0;
    std::thread worker([&channel] { channel = orvantis::OVJniGetChannel(); });
    // The join makes the worker's write to channel visible here. The start value 0 differs from
    // the expected 11, so a call that never reached Java is noticed.
    worker.join();
    EXPECT_EQ(channel, 11);
    EXPECT_EQ(takeCalls(), std::vector<std::string>{"getChannel|()I"});
}

} // namespace

#endif // BRILLAMOND_JNI_TEST
