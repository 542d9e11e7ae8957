#pragma once
// The configuration block: every compiled-in identifier, cipher key and
// service endpoint of the kit and the game, with its default. A value can be
// replaced without a rebuild by the file "brillamond.conf" in the writable
// folder (lines "KEY = value", "#" starts a comment line) and, above that, by
// the environment variable BRILLAMOND_<KEY>. Values are secrets or deployment
// data: never log or show them (use settingName() in messages).
#include <cstddef>
#include <string>
#include <string_view>

namespace orvantis {

enum class OVConfigKey {
    kUserDataCipherKey,    // the player's archive (19 letters)
    kGameConfigCipherKey,  // the game-configuration archive (21 characters)
    kTextureCipherEnabled, // "1" or "0"
    kTextureCipherKey,     // four 32-bit parts, "0x........,0x........,0x........,0x........"
    kOVDateServerTimeUrl1,
    kOVDateServerTimeUrl2,
    kOVDateServerTimeUrl3,
    kOnlineConfigUrl,
    kAdmobAppID,
    kAdmobDefaultBannerID,
    kAdmobDefaultInterstitialID,
    kAdmobDefaultVideoID,
    kHMSAdsBannerID,
    kHMSAdsRewardID,
    kHMSAdsinterstitialID,
    kFacebookAdInterstitialID,
    kFacebookAdVideoID,
    kYouMiAppID,
    kYouMiAppSecret,
    kTapjoyAppID,
    kTapjoyAppSecret,
    kLiMeiPointWallUnitId,
    kWapsAppID,
    kChartboostAppID,
    kChartboostAppSecret,
    kVungleAppID,
    kVunglePlacementID,
    kUnityAppID,
    kUmengAppKey,
    kUmengAppHMSKey,
    kWechatAppID,
    Count
};

class OVConfig {
  public:
    static constexpr const char* kFileName = "brillamond.conf";
    static constexpr const char* kEnvPrefix = "BRILLAMOND_";

    // The value in force (loaded on first use). Any thread.
    static std::string get(OVConfigKey key);
    // Compiled-in default, and the setting's name as written in the file
    // (the environment variable is kEnvPrefix + this name).
    static std::string_view defaultValue(OVConfigKey key);
    static std::string_view settingName(OVConfigKey key);
    // Reads the file and the environment again (after the writable folder
    // or the environment changed; tests use it).
    static void reload();
    // Parses one configuration text into the current values (file syntax);
    // returns the number of lines it could not use. Exposed for tests.
    static int applyText(std::string_view text);
};

} // namespace orvantis
