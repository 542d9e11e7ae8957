/*
 * Keeps one text value per setting in a table guarded by a mutex. Loading fills it in three
 * layers, each laid over the one before: compiled-in defaults, the file in the writable folder,
 * then the environment. Methods that touch the current values take the lock and then call the
 * helpers ending in Locked, which must not call back into those methods because the mutex is not
 * recursive. An OVConfigKey doubles as the index into both the defaults and the current values, so
 * the order of the table matters.
 */
#include "kit/foundation/OVConfig.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "engine/platform/FileUtils.h"

namespace orvantis {

namespace {

// Both texts are string literals, so views and pointers to them stay valid for the whole run.
struct Entry {
    OVConfigKey key;
    const char* setting;
    const char* value;
};

// Defaults. Endpoints point at this machine so that an unconfigured build
// never talks to anyone; deployment identifiers and secrets start empty.
constexpr std::array<Entry, static_cast<std::size_t>(OVConfigKey::Count)> kDefaults{{
    {OVConfigKey::kUserDataCipherKey, "USER_DATA_KEY", "QuartzLanternMeadow"},
    {OVConfigKey::kGameConfigCipherKey, "GAME_CONFIG_KEY", "EmberTideCompassFrost"},
    {OVConfigKey::kTextureCipherEnabled, "TEXTURE_CIPHER_ENABLED", "1"},
    {OVConfigKey::kTextureCipherKey, "TEXTURE_CIPHER_KEY", "0x5a17c3e9,0x0b2d4f61,0x93a8e7c5,0x2f6b1d08"},
    {OVConfigKey::kOVDateServerTimeUrl1, "DATE_SERVER_TIME_URL1", "http://localhost:9990/servertime"},
    {OVConfigKey::kOVDateServerTimeUrl2, "DATE_SERVER_TIME_URL2", "http://127.0.0.1:9990/servertime"},
    {OVConfigKey::kOVDateServerTimeUrl3, "DATE_SERVER_TIME_URL3", "https://localhost/servertime"},
    {OVConfigKey::kOnlineConfigUrl, "ONLINE_CONFIG_URL", "http://localhost:9991/onlineconfig"},
    {OVConfigKey::kAdmobAppID, "ADMOB_APP_ID", ""},
    {OVConfigKey::kAdmobDefaultBannerID, "ADMOB_BANNER_ID", ""},
    {OVConfigKey::kAdmobDefaultInterstitialID, "ADMOB_INTERSTITIAL_ID", ""},
    {OVConfigKey::kAdmobDefaultVideoID, "ADMOB_VIDEO_ID", ""},
    {OVConfigKey::kHMSAdsBannerID, "HMS_ADS_BANNER_ID", ""},
    {OVConfigKey::kHMSAdsRewardID, "HMS_ADS_REWARD_ID", ""},
    {OVConfigKey::kHMSAdsinterstitialID, "HMS_ADS_INTERSTITIAL_ID", ""},
    {OVConfigKey::kFacebookAdInterstitialID, "FACEBOOK_AD_INTERSTITIAL_ID", ""},
    {OVConfigKey::kFacebookAdVideoID, "FACEBOOK_AD_VIDEO_ID", ""},
    {OVConfigKey::kYouMiAppID, "YOUMI_APP_ID", ""},
    {OVConfigKey::kYouMiAppSecret, "YOUMI_APP_SECRET", ""},
    {OVConfigKey::kTapjoyAppID, "TAPJOY_APP_ID", ""},
    {OVConfigKey::kTapjoyAppSecret, "TAPJOY_APP_SECRET", ""},
    {OVConfigKey::kLiMeiPointWallUnitId, "LIMEI_POINT_WALL_UNIT_ID", ""},
    {OVConfigKey::kWapsAppID, "WAPS_APP_ID", ""},
    {OVConfigKey::kChartboostAppID, "CHARTBOOST_APP_ID", ""},
    {OVConfigKey::kChartboostAppSecret, "CHARTBOOST_APP_SECRET", ""},
    {OVConfigKey::kVungleAppID, "VUNGLE_APP_ID", ""},
    {OVConfigKey::kVunglePlacementID, "VUNGLE_PLACEMENT_ID", ""},
    {OVConfigKey::kUnityAppID, "UNITY_APP_ID", ""},
    {OVConfigKey::kUmengAppKey, "UMENG_APP_KEY", ""},
    {OVConfigKey::kUmengAppHMSKey, "UMENG_APP_HMS_KEY", ""},
    {OVConfigKey::kWechatAppID, "WECHAT_APP_ID", ""},
}};

// Settings that may not be empty: an archive cannot be written or read without its key.
constexpr OVConfigKey kNeverEmpty[] = {OVConfigKey::kUserDataCipherKey, OVConfigKey::kGameConfigCipherKey};

bool mayBeEmpty(OVConfigKey key) {
    for (OVConfigKey k : kNeverEmpty)
        if (k == key) return false;
    return true;
}

// Stores a value unless it is an empty one for a setting that needs a value; then the value
// it had stays and the refusal is named (never the value: settings may be secrets).
bool acceptValue(std::string& slot, const Entry& e, std::string_view value, const char* source) {
    // Tested before the assignment, so a refusal leaves the slot untouched. "ONLINE_CONFIG_URL ="
    // replaces the default with an empty text, while "USER_DATA_KEY =" is turned down.
    if (value.empty() && !mayBeEmpty(e.key)) {
        std::fprintf(stderr, "%s: an empty value for %s is refused; it keeps its value\n", source, e.setting);
        return false;
    }
    slot.assign(value);
    return true;
}

// Lookups index the table by key without searching it, so row i must hold the key numbered i. A
// row left out fails as well: the array keeps its size, and the zeroed last row carries key 0.
constexpr bool tableInKeyOrder() {
    for (std::size_t i = 0; i < kDefaults.size(); ++i)
        if (static_cast<std::size_t>(kDefaults[i].key) != i) return false;
    return true;
}
static_assert(tableInKeyOrder(), "configuration table out of key order");

// The mutex guards both other members. Until loaded is true the values are empty strings, so
// readers load first.
struct State {
    std::mutex mutex;
    bool loaded = false;
    std::array<std::string, kDefaults.size()> values;
};

// A local static is built on the first call, under the language's own guard, so configuration can
// be read even while other globals are still being constructed.
State& state() {
    static State s;
    return s;
}

// Also removes the carriage return that a file with Windows line ends leaves before each newline.
// The cast keeps bytes above 127 from reaching isspace as negative numbers, which is undefined.
std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

// Upper and lower case count as equal, so "user_data_key" in the file finds USER_DATA_KEY.
bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Caller holds the lock.
int applyTextLocked(State& s, std::string_view text) {
    int bad = 0;
    int lineNo = 0;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // Without a final newline the rest of the text is the last line, and an empty view ends
        // the loop.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++lineNo;
        line = trim(line);
        if (line.empty() || line.front() == '#') continue;
        std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            std::fprintf(stderr, "%s: line %d has no '='\n", OVConfig::kFileName, lineNo);
            ++bad;
            continue;
        }
        std::string_view name = trim(line.substr(0, eq));
        std::string_view value = trim(line.substr(eq + 1));
        bool known = false;
        for (const Entry& e : kDefaults) {
            if (sameName(name, e.setting)) {
                // A refused empty value counts as a bad line, but its name is known, so it is not
                // reported a second time as unknown.
                if (!acceptValue(s.values[static_cast<std::size_t>(e.key)], e, value, OVConfig::kFileName))
                    ++bad;
                known = true;
                break;
            }
        }
        if (!known) {
            // The name only: values may be secrets.
            std::fprintf(stderr, "%s: line %d: unknown setting %.*s\n", OVConfig::kFileName, lineNo,
                         static_cast<int>(name.size()), name.data());
            ++bad;
        }
    }
    return bad;
}

// Starts again from the defaults, so values put in earlier by applyText are dropped. Caller holds
// the lock.
void loadLocked(State& s) {
    for (const Entry& e : kDefaults)
        s.values[static_cast<std::size_t>(e.key)] = e.value;
    std::string path = engine::FileUtils::getInstance()->getWritablePath() + OVConfig::kFileName;
    // A file that cannot be opened is no error: the defaults stay and the environment is still
    // applied.
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        std::string text;
        char buffer[1024];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
            text.append(buffer, n);
        std::fclose(f);
        applyTextLocked(s, text);
    }
    // Comes after the file so that the environment wins. These values are taken as they are,
    // without trimming, and a variable that is set but empty clears a setting that may be empty.
    for (const Entry& e : kDefaults) {
        std::string var = std::string(OVConfig::kEnvPrefix) + e.setting;
        if (const char* env = std::getenv(var.c_str()))
            acceptValue(s.values[static_cast<std::size_t>(e.key)], e, env, var.c_str());
    }
    s.loaded = true;
}

// Keeps a number outside the enum from reaching past the arrays by mapping it to row 0. Count
// itself is turned away by the callers before this.
std::size_t indexOf(OVConfigKey key) {
    auto i = static_cast<std::size_t>(key);
    return i < kDefaults.size() ? i : 0;
}

} // namespace

// Returns a copy made under the lock, because a view into the values could dangle once another
// thread reloads.
std::string OVConfig::get(OVConfigKey key) {
    if (key == OVConfigKey::Count) return {};
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (!s.loaded) loadLocked(s);
    return s.values[indexOf(key)];
}

// Reads constant data only, so it needs neither the lock nor a load, and it ignores the file and
// the environment.
std::string_view OVConfig::defaultValue(OVConfigKey key) {
    if (key == OVConfigKey::Count) return {};
    return kDefaults[indexOf(key)].value;
}

std::string_view OVConfig::settingName(OVConfigKey key) {
    if (key == OVConfigKey::Count) return {};
    return kDefaults[indexOf(key)].setting;
}

void OVConfig::reload() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    loadLocked(s);
}

int OVConfig::applyText(std::string_view text) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Loads first; otherwise the next get would load and overwrite what this text has just set.
    if (!s.loaded) loadLocked(s);
    return applyTextLocked(s, text);
}

} // namespace orvantis
