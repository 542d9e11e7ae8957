/*
 * Checks how settings get their values: a built-in default, overridden by a file in the writable
 * directory, overridden in turn by the environment. The settings are shared by the whole process
 * and are read on reload, so each test first puts its file or variable in place, then reloads and
 * reads. The fixture gives every test a fresh directory and reloads afterwards, so overrides do
 * not carry over.
 */
#include "kit/foundation/OVConfig.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "engine/platform/FileUtils.h"
#include "tests/engine/support/TempDir.h"

using orvantis::OVConfig;
using orvantis::OVConfigKey;

namespace {

class OVConfigTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The path has to be set before the reload, which looks for the file there.
        engine::FileUtils::getInstance()->setWritablePath(dir_.path());
        OVConfig::reload();
    }
    void TearDown() override {
        // The path is reset before reloading, so values from this test's file are dropped before
        // the next test. The directory itself still exists here, as members are destroyed after
        // TearDown.
        engine::FileUtils::getInstance()->setWritablePath("");
        OVConfig::reload();
    }
    // The temporary stream is closed at the end of the statement, so the file is complete before a
    // reload reads it.
    void writeConf(const std::string& text) { std::ofstream(dir_ / OVConfig::kFileName) << text; }
    testsupport::TempDir dir_;
};

} // namespace

TEST_F(OVConfigTest, DefaultsCoverEveryKeyWithDistinctNames) {
    // A set drops duplicates, so its final size equals the number of keys only if no two settings
    // share a name.
    std::set<std::string> names;
    for (int i = 0; i < static_cast<int>(OVConfigKey::Count); ++i) {
        auto key = static_cast<OVConfigKey>(i);
        EXPECT_FALSE(OVConfig::settingName(key).empty());
        names.emplace(OVConfig::settingName(key));
        EXPECT_EQ(OVConfig::get(key), OVConfig::defaultValue(key));
    }
    EXPECT_EQ(names.size(), static_cast<std::size_t>(OVConfigKey::Count));
    EXPECT_EQ(OVConfig::get(OVConfigKey::kUserDataCipherKey).size(), 19u);
    EXPECT_EQ(OVConfig::get(OVConfigKey::kGameConfigCipherKey).size(), 21u);
    for (OVConfigKey url : {OVConfigKey::kOVDateServerTimeUrl1, OVConfigKey::kOVDateServerTimeUrl2,
                            OVConfigKey::kOVDateServerTimeUrl3})
        EXPECT_FALSE(OVConfig::get(url).empty());
}

TEST_F(OVConfigTest, FileThenEnvironmentOverrideTheDefault) {
    // The text covers a comment line, spaces around name and value, a '#' kept inside a value, a
    // lower-case name, a blank line and an empty value.
    writeConf("# deployment\n"
              "  DATE_SERVER_TIME_URL1 = http://127.0.0.1:1/a#frag  \n"
              "user_data_key=FromTheFileKey\n"
              "\n"
              "ADMOB_APP_ID =\n");
    // Sets the same key as the file, so the result shows which source wins. It must exist before
    // the reload.
    testsupport::ScopedEnv env("BRILLAMOND_USER_DATA_KEY", "FromTheEnvironment");
    OVConfig::reload();
    EXPECT_EQ(OVConfig::get(OVConfigKey::kOVDateServerTimeUrl1), "http://127.0.0.1:1/a#frag");
    EXPECT_EQ(OVConfig::get(OVConfigKey::kUserDataCipherKey), "FromTheEnvironment");
    EXPECT_EQ(OVConfig::get(OVConfigKey::kAdmobAppID), "");
    EXPECT_EQ(OVConfig::get(OVConfigKey::kOVDateServerTimeUrl2),
              OVConfig::defaultValue(OVConfigKey::kOVDateServerTimeUrl2));
}

TEST_F(OVConfigTest, BadLinesAreCountedAndNoValueIsEverPrinted) {
    ::testing::internal::CaptureStderr();
    int bad =
        OVConfig::applyText("NOT_A_SETTING = SecretValue123\njust text SecretValue456\nWAPS_APP_ID = ok\n");
    std::string printed = ::testing::internal::GetCapturedStderr();
    // The unknown name and the line without '=' count as bad; the third line is still applied, so
    // one bad line does not stop the rest.
    EXPECT_EQ(bad, 2);
    EXPECT_EQ(printed.find("SecretValue"), std::string::npos) << printed;
    EXPECT_NE(printed.find("NOT_A_SETTING"), std::string::npos);
    EXPECT_EQ(OVConfig::get(OVConfigKey::kWapsAppID), "ok");
}

// A cipher key cannot be empty: such a setting is refused (named, never its value) and the
// default stays, from the file as from the environment.
TEST_F(OVConfigTest, EmptyCipherKeysAreRefused) {
    writeConf("USER_DATA_KEY =\nGAME_CONFIG_KEY=   \nADMOB_APP_ID =\n");
    ::testing::internal::CaptureStderr();
    OVConfig::reload();
    std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(OVConfig::get(OVConfigKey::kUserDataCipherKey),
              OVConfig::defaultValue(OVConfigKey::kUserDataCipherKey));
    EXPECT_EQ(OVConfig::get(OVConfigKey::kGameConfigCipherKey),
              OVConfig::defaultValue(OVConfigKey::kGameConfigCipherKey));
    EXPECT_EQ(OVConfig::get(OVConfigKey::kAdmobAppID), ""); // an identifier may be empty
    EXPECT_NE(printed.find("USER_DATA_KEY"), std::string::npos) << printed;
    EXPECT_NE(printed.find("GAME_CONFIG_KEY"), std::string::npos) << printed;

    // The file still holds its empty key, so both sources are now refused and the default must
    // remain.
    testsupport::ScopedEnv env("BRILLAMOND_USER_DATA_KEY", "");
    ::testing::internal::CaptureStderr();
    OVConfig::reload();
    printed = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(OVConfig::get(OVConfigKey::kUserDataCipherKey),
              OVConfig::defaultValue(OVConfigKey::kUserDataCipherKey));
    EXPECT_NE(printed.find("BRILLAMOND_USER_DATA_KEY"), std::string::npos) << printed;
    EXPECT_EQ(printed.find(std::string(OVConfig::defaultValue(OVConfigKey::kUserDataCipherKey))),
              std::string::npos);
    // A refused empty key also counts as a bad line in the returned total.
    EXPECT_EQ(OVConfig::applyText("USER_DATA_KEY="), 1);
}
