/*
 * Answers the bridge's questions about the game: localized texts, the current language,
 * configuration values by name and the viewport. Each answer is fetched from its source when
 * asked, with nothing cached here. Missing texts and unknown names come back as empty strings, so
 * callers need no null checks but can't tell a missing value from an empty one.
 */
#include "kit/bridge/OVBridgeEnvironment.h"

#include <cstdlib>

#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "kit/foundation/OVConfig.h"
#include "kit/foundation/OVLanguageHelper.h"
#include "kit/foundation/OVLocalizedString.h"

namespace orvantis {

namespace {

// Links the text a caller asks with to the key OVConfig understands. A key without a row in the
// table below can't be reached by name.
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

// Two settings that the kit's configuration block lacks: the support
// address (a placeholder by default) and the store's host name.
struct LocalSetting {
    std::string_view name;
    // Environment variable that overrides the fallback. It is read at each request, so a change
    // takes effect without a restart of the bridge.
    const char* variable;
    const char* fallback;
};
constexpr LocalSetting kLocalSettings[] = {
    {"kSupportEmail", "BRILLAMOND_SUPPORT_EMAIL", "support@brillamond.invalid"},
    {"kStoreHost", "BRILLAMOND_STORE_HOST", "play.google.com"},
};

} // namespace

std::string OVBridgeEnvironment::localizedText(std::string_view key) {
    const std::string k(key);
    engine::EngineString* text = OVLocalizedString::sharedInstance()->getLocalizedString(k.c_str());
    // Copies the text out, so the caller doesn't depend on the lifetime of the engine's string
    // object.
    return text ? text->getString() : std::string();
}

// Takes raw pointers so that both can be absent: a null key gives "" without a look-up, and a null
// table selects the default one.
std::string OVBridgeEnvironment::localizedTextThreadSafe(const char* key, const char* table) {
    if (!key) return {};
    return OVLocalizedString::sharedInstance()->getLocalizedStringThreadSafe(
        key, table ? table : kOVLocalizedDefaultPlist);
}

int OVBridgeEnvironment::currentLanguage() {
    // The host receives the plain enum number, so reordering the language enum would change what
    // it is told.
    return static_cast<int>(OVLanguageHelper::getCurrentLanguage());
}

// Searches the local settings first, so a name present in both tables would be answered from
// there. The match is exact, including case.
std::string OVBridgeEnvironment::configValue(std::string_view name) {
    for (const LocalSetting& l : kLocalSettings) {
        if (l.name != name) continue;
        const char* v = std::getenv(l.variable);
        // A variable set to an empty text counts as unset and gives the fallback.
        return v && *v ? std::string(v) : std::string(l.fallback);
    }
    for (const ConfigName& c : kConfigNames)
        if (c.name == name) return OVConfig::get(c.key);
    return {};
}

OVBridgeEnvironment::Viewport OVBridgeEnvironment::viewport() {
    engine::Director* director = engine::Director::getInstance();
    if (const engine::GLView* view = director->getOpenGLView()) {
        const engine::Rect& vp = view->getViewPortRect();
        // Origin and height are in pixels while the scale is pixels per design unit;
        // setBannerAdHeightInternal divides by it to get design units.
        return {vp.origin.y, vp.size.height, view->getScaleY()};
    }
    // Without a view the window is the whole design area at one pixel per unit.
    return {0.0f, director->getWinSizeInPixels().height, 1.0f};
}

} // namespace orvantis
