#include "kit/bridge/OVBridgeEnvironment.h"

#include <cstdlib>

#include "kit/foundation/OVConfig.h"

namespace orvantis {

namespace {

struct ConfigName {
    std::string_view name;
    OVConfigKey key;
};

// The configuration constants the bridge hands to the host, by name.
constexpr ConfigName kConfigNames[] = {
    {"kAdmobAppID", OVConfigKey::kAdmobAppID},
    {"kAdmobDefaultBannerID", OVConfigKey::kAdmobDefaultBannerID},
    {"kAdmobDefaultInterstitialID", OVConfigKey::kAdmobDefaultInterstitialID},
    {"kAdmobDefaultVideoID", OVConfigKey::kAdmobDefaultVideoID},
    {"kHMSAdsBannerID", OVConfigKey::kHMSAdsBannerID},
    {"kHMSAdsRewardID", OVConfigKey::kHMSAdsRewardID},
    {"kHMSAdsinterstitialID", OVConfigKey::kHMSAdsinterstitialID},
    {"kFacebookAdInterstitialID", OVConfigKey::kFacebookAdInterstitialID},
    {"kFacebookAdVideoID", OVConfigKey::kFacebookAdVideoID},
    {"kYouMiAppID", OVConfigKey::kYouMiAppID},
    {"kYouMiAppSecret", OVConfigKey::kYouMiAppSecret},
    {"kTapjoyAppID", OVConfigKey::kTapjoyAppID},
    {"kTapjoyAppSecret", OVConfigKey::kTapjoyAppSecret},
    {"kLiMeiPointWallUnitId", OVConfigKey::kLiMeiPointWallUnitId},
    {"kWapsAppID", OVConfigKey::kWapsAppID},
    {"kChartboostAppID", OVConfigKey::kChartboostAppID},
    {"kChartboostAppSecret", OVConfigKey::kChartboostAppSecret},
    {"kVungleAppID", OVConfigKey::kVungleAppID},
    {"kVunglePlacementID", OVConfigKey::kVunglePlacementID},
    {"kUnityAppID", OVConfigKey::kUnityAppID},
    {"kUmengAppKey", OVConfigKey::kUmengAppKey},
    {"kUmengAppHMSKey", OVConfigKey::kUmengAppHMSKey},
    {"kWechatAppID", OVConfigKey::kWechatAppID},
};

// The support address is not part of the kit's configuration block; it has
// its own setting with a placeholder default.
constexpr const char* kSupportEmailVariable = "BRILLAMOND_SUPPORT_EMAIL";
constexpr const char* kSupportEmailDefault = "support@brillamond.invalid";

}  // namespace

std::string OVBridgeEnvironment::localizedText(std::string_view) { return {}; }

std::string OVBridgeEnvironment::localizedTextThreadSafe(const char* key, const char*) {
    if (!key) return {};
    return {};
}

int OVBridgeEnvironment::currentLanguage() { return 1; }

std::string OVBridgeEnvironment::configValue(std::string_view name) {
    if (name == "kSupportEmail") {
        const char* v = std::getenv(kSupportEmailVariable);
        return v && *v ? std::string(v) : std::string(kSupportEmailDefault);
    }
    for (const ConfigName& c : kConfigNames)
        if (c.name == name) return OVConfig::get(c.key);
    return {};
}

OVBridgeEnvironment::Viewport OVBridgeEnvironment::viewport() { return {}; }

}  // namespace orvantis
