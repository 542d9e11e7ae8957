#pragma once
// Calls into the host: each function looks up one static method of the host
// class "com/orvantis/Brillamond/OVJniHelper" by name and JNI signature and
// calls it at once on the calling thread. A missing method is not an error:
// the call gives its neutral answer (nothing, false, "" or channel 21) and
// converts none of its arguments.
#include "engine/base/EngineString.h"
#include "engine/platform/Image.h"

namespace orvantis {

// Single-flight calls: while a flag is set its call returns at once. The
// host's native callbacks clear them.
enum class OVJniBusyFlag { AlbumSaving = 0, TapjoyWall = 1, TapjoyVideo = 2, LiMeiWall = 3 };
bool OVJniIsBusy(OVJniBusyFlag flag);
void OVJniClearBusy(OVJniBusyFlag flag);
void OVJniResetBusyFlags(); // all clear, as at start (tests)

extern "C" {

// Ads and videos.
void OVJniInitializedAds();
void OVJniPrepareVideos();
bool OVJniIsVideoAdAvailable();
bool OVJniShowVideoAd();
bool OVJniIsDisplayingBannerAd();
void OVJniSetVideoAdsSoundEnable(bool enable);
void OVJniInitVideoAds();                         // calls nothing
void OVJniShowInterstitialAdAfterLoad(bool load); // calls nothing
bool OVVideoAdBackPressed();                      // always false

// App services.
engine::EngineString* OVJniGetAppName();
engine::EngineString* OVJniGetAppVersion();
engine::EngineString* OVJniGetAppPackageName();
int OVJniGetChannel();
bool OVJniIsTraditionalChineseLanguage();
bool OVJniIsInitiativeInviteRateUs();
bool OVJniIsGDPRCountry();
void OVJniOpenGDPRTermsOfServicesURL();
void OVJniOpenGDPRPrivacyPolicyURL();
void OVJniSendGDPRResult();
void OVJniOpenRateUrl();
// Builds the address, subject, body and send label itself.
void OVJniOpenSupportMail();
void OVJniGameExit();
// False without a look-up when either path is null.
bool OVJniKeyedArchiverCopyFile(const char* sourcePath, const char* destinationPath);
void OVJniCancelAllLocalNotifications();

// Kit calls that the game does not make.
void OVJniShowAlert(const char* title, const char* message, const char* button);
void OVJniShowRateAlert();
void OVJniScheduleLocalNotification(double delaySeconds, const char* text);
void OVJniOpenUrl(const char* url);
void OVJniOpenAppStore(const char* storeId);
void OVJniDeleteFile(const char* path);
void OVJniCheckUpdate();
void OVJniShowMoreGamesPage();
bool OVJniShowInterstitialAd();
void OVJniShowBannerAd();
void OVJniShowBannerAdOnBottom();
void OVJniShowBannerAdPositionY(float y);
// y goes to the host in screen pixels: the viewport's lower edge plus y times the vertical scale.
void OVJniShowBannerAdPositionXY(float x, float y);
void OVJniDismissBannerAd();
void OVJniInitInterstitialAd();
void OVJniInitYouMiWall();
void OVJniShowYouMiWall();
void OVJniInitTapjoy();
void OVJniShowTapjoyPointWall(); // single-flight
void OVJniShowTapjoyVideoAd();   // single-flight
void OVJniInitLiMei();
void OVJniShowLiMeiPointWall(); // single-flight
void OVJniShowInHouseAd();
void OVJniInitWapsAd();
void OVJniShowWapsWall();
void OVJniInitializedHmsAds();
void OVJniShowHmsBannerAds();
void OVJniShowHmsBannerAdOnBottom();
void OVJniShowHmsBannerAdsPositionY(float y);
void OVJniShowHmsBannerAdsPositionXY(float x, float y);
void OVJniDismissHmsBannerAds();
void OVJniHmsInitInterstitialAds();
void OVJniHmsPrepareReward();
bool OVJniIsDisplayingHmsBannerAds();
bool OVJniHmsShowInterstitialAds();
bool OVJniIsHmsRewardAvailable();
bool OVJniShowHmsReward();

// Album saving and the waiting screen.
// Null when the host lacks the method, "" when it returns no characters.
engine::EngineString* OVJniGetImageAlbumFolderPath();
void OVJniSaveImageToAlbumAsync(engine::Image* image, bool showWaitingScreen);
void OVJniDidSaveImageToAlbum(const char* message);
void OVJniSaveImageToAlbumFailed(const char* message);
void OVJniShowWaitingScreen(const char* text);
void OVJniDismissWaitingScreen();

} // extern "C"

} // namespace orvantis
