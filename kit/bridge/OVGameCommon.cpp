/*
 * Gives the screens one plain set of static calls for app services and passes them to the OVJni
 * functions, which call the host at once. The class keeps no state, and nothing fetched from the
 * host is cached here. Only getAppUrl, which joins two values, and gameExit, which also ends the
 * engine, add steps of their own.
 */
#include "kit/bridge/OVGameCommon.h"

#include "engine/core/Director.h"
#include "kit/bridge/OVBridgeEnvironment.h"
#include "kit/bridge/OVJniHelper.h"

namespace orvantis {

engine::EngineString* OVGameCommon::getAppVersion() {
    return OVJniGetAppVersion();
}
engine::EngineString* OVGameCommon::getAppName() {
    return OVJniGetAppName();
}
int OVGameCommon::getChannel() {
    return OVJniGetChannel();
}
float OVGameCommon::getiPhoneXFringeHeight() {
    return 0.0f;
}
bool OVGameCommon::isRunOniPad() {
    return false;
}
bool OVGameCommon::isTraditionalChineseLanguage() {
    return OVJniIsTraditionalChineseLanguage();
}
bool OVGameCommon::isInitiativeInviteRateUs() {
    return OVJniIsInitiativeInviteRateUs();
}
bool OVGameCommon::isGDPRCountry() {
    return OVJniIsGDPRCountry();
}
void OVGameCommon::setVideoAdsSoundEnable(bool enable) {
    OVJniSetVideoAdsSoundEnable(enable);
}
void OVGameCommon::openRateUrl() {
    OVJniOpenRateUrl();
}
void OVGameCommon::showGameSupport() {
    OVJniOpenSupportMail();
}
void OVGameCommon::openGDPRTermsOfServicesURL() {
    OVJniOpenGDPRTermsOfServicesURL();
}
void OVGameCommon::openGDPRPrivacyPolicyURL() {
    OVJniOpenGDPRPrivacyPolicyURL();
}
void OVGameCommon::sendGDPRResult() {
    OVJniSendGDPRResult();
}

void OVGameCommon::gameExit() {
    OVJniGameExit();
    // Runs once the host call has returned; that call gives no result, so there is nothing to
    // check first.
    engine::Director::getInstance()->end();
}

engine::EngineString* OVGameCommon::getPackageName() {
    return OVJniGetAppPackageName();
}

engine::EngineString* OVGameCommon::getAppUrl() {
    const std::string host = OVBridgeEnvironment::configValue("kStoreHost");
    // The package name is read without a null check because a missing host method gives an empty
    // string object. For package "a.b" the address ends in "id=a.b".
    return engine::EngineString::createWithFormat("https://%s/store/apps/details?id=%s", host.c_str(),
                                                  getPackageName()->getCString());
}

void OVGameCommon::checkUpdate() {
    OVJniCheckUpdate();
}
void OVGameCommon::showMoreGamesPage() {
    OVJniShowMoreGamesPage();
}
void OVGameCommon::showRateAlert() {
    OVJniShowRateAlert();
}
void OVGameCommon::showAlert(const char* title, const char* message, const char* button) {
    OVJniShowAlert(title, message, button);
}
// The picture is written on the calling thread before this returns; only the host's confirmation
// may come later.
void OVGameCommon::saveImageToAlbumAsync(engine::Image* image, bool showWaitingScreen) {
    OVJniSaveImageToAlbumAsync(image, showWaitingScreen);
}
void OVGameCommon::shareGame(const char*, const char*, engine::Image*, const char*) {}

} // namespace orvantis
