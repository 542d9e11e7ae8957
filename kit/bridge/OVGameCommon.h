#pragma once
// The app services of the host as the screens and records use them: name,
// version, package and channel, the rating page, support mail, consent,
// exit and the video mute switch. A missing host method gives the neutral
// answer (empty texts, false, channel 21).
#include "engine/base/EngineString.h"
#include "engine/platform/Image.h"

namespace orvantis {

class OVGameCommon {
  public:
    static engine::EngineString* getAppVersion();
    static engine::EngineString* getAppName();
    static int getChannel();
    static float getiPhoneXFringeHeight(); // 0: no top inset on this platform
    static bool isRunOniPad();             // false
    static bool isTraditionalChineseLanguage();
    static bool isInitiativeInviteRateUs();
    static bool isGDPRCountry();
    static void setVideoAdsSoundEnable(bool enable);
    static void openRateUrl();
    static void showGameSupport();
    static void openGDPRTermsOfServicesURL();
    static void openGDPRPrivacyPolicyURL();
    static void sendGDPRResult(); // always consent given
    // Asks the host to finish the app, then ends the engine's main loop whatever the host did.
    static void gameExit();
    static engine::EngineString* getPackageName();
    // The store's app-details page for the package ("id" empty without one).
    static engine::EngineString* getAppUrl();
    static void checkUpdate();
    static void showMoreGamesPage();
    static void showRateAlert();
    static void showAlert(const char* title, const char* message, const char* button);
    static void saveImageToAlbumAsync(engine::Image* image, bool showWaitingScreen);
    static void shareGame(const char* title, const char* text, engine::Image* image, const char* url);
};

} // namespace orvantis
