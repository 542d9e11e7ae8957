#pragma once
// What the bridge reads from the rest of the kit and the engine: localized
// texts, the game language, configuration values and the view's viewport.
// Kept in one place so that the host calls and natives stay plain.
#include <string>
#include <string_view>

namespace orvantis {

class OVBridgeEnvironment {
  public:
    struct Viewport {
        float originY = 0.0f; // lower edge, pixels
        float height = 0.0f;  // pixels
        float scaleY = 1.0f;  // pixels per design unit
    };

    // The text of `key` in the default table and the current language ("" when none).
    static std::string localizedText(std::string_view key);
    // Safe from any thread; a null key gives "" and a null table the default table.
    static std::string localizedTextThreadSafe(const char* key, const char* table);
    static int currentLanguage();
    // A configuration value by its constant's name ("kAdmobAppID", ...); "" for an unknown name.
    static std::string configValue(std::string_view name);
    static std::string supportEmail() { return configValue("kSupportEmail"); }
    static Viewport viewport();
};

} // namespace orvantis
