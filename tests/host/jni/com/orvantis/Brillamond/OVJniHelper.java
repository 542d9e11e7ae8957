package com.orvantis.Brillamond;

import java.util.ArrayList;
import java.util.List;

// Test harness standing in for the app's Java helper: its static methods
// record what the native side asks and answer fixed values; its natives are
// the native side's, called by callNatives().
public final class OVJniHelper {
    static {
        String library = System.getProperty("brillamond.jni.library");
        if (library != null) System.load(library);
        else System.loadLibrary("brillamond_jni");
    }

    private static final List<String> calls = new ArrayList<>();

    // One line per call: name, signature and arguments, separated by '|'.
    static void record(String name, String signature, Object... args) {
        StringBuilder line = new StringBuilder(name).append('|').append(signature);
        for (Object a : args) line.append('|').append(String.valueOf(a));
        synchronized (calls) {
            calls.add(line.toString());
        }
    }

    public static String[] takeCalls() {
        synchronized (calls) {
            String[] out = calls.toArray(new String[0]);
            calls.clear();
            return out;
        }
    }

    // Static methods the native side calls.
    public static void initializeAds() { record("initializeAds", "()V"); }
    public static void prepareVideoAds() { record("prepareVideoAds", "()V"); }
    public static boolean isVideoAdAvailable() { record("isVideoAdAvailable", "()Z"); return true; }
    public static boolean showVideoAd() { record("showVideoAd", "()Z"); return true; }
    public static boolean isDisplayingBannerAd() { record("isDisplayingBannerAd", "()Z"); return true; }
    public static void setVideoAdsSoundEnable(boolean on) { record("setVideoAdsSoundEnable", "(Z)V", on); }
    public static String getAppName() { record("getAppName", "()Ljava/lang/String;"); return "Brillamond"; }
    public static String getAppVersion() { record("getAppVersion", "()Ljava/lang/String;"); return "1.0.0"; }
    public static String getAppPackageName() {
        record("getAppPackageName", "()Ljava/lang/String;");
        return "com.orvantis.brillamond";
    }
    public static int getChannel() { record("getChannel", "()I"); return 11; }
    public static boolean isTraditionalChineseLanguage() { record("isTraditionalChineseLanguage", "()Z"); return true; }
    public static boolean isInitiativeInviteRateUs() { record("isInitiativeInviteRateUs", "()Z"); return true; }
    public static boolean isGDPRCountry() { record("isGDPRCountry", "()Z"); return true; }
    public static void openGDPRTermsOfServicesUrl() { record("openGDPRTermsOfServicesUrl", "()V"); }
    public static void openGDPRPrivacyPolicyUrl() { record("openGDPRPrivacyPolicyUrl", "()V"); }
    public static void sendGDPRResult(boolean accepted) { record("sendGDPRResult", "(Z)V", accepted); }
    public static void openRateUrl() { record("openRateUrl", "()V"); }
    public static void openSupportMail(String address, String subject, String body, String send) {
        record("openSupportMail", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
               address, subject, body, send);
    }
    public static void gameExit() { record("gameExit", "()V"); }
    public static boolean keyedArchiverCopyFile(String from, String to) {
        record("keyedArchiverCopyFile", "(Ljava/lang/String;Ljava/lang/String;)Z", from, to);
        return true;
    }
    public static void cancelAllLocalNotifications() { record("cancelAllLocalNotifications", "()V"); }
    public static void showAlert(String a, String b, String c) {
        record("showAlert", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", a, b, c);
    }
    public static void showAlertRate(String a, String b, String c) {
        record("showAlertRate", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", a, b, c);
    }
    public static void scheduleLocalNotification(double delay, String text) {
        record("scheduleLocalNotification", "(DLjava/lang/String;)V", delay, text);
    }
    public static void openUrl(String url) { record("openUrl", "(Ljava/lang/String;)V", url); }
    public static void openAppStore(String id) { record("openAppStore", "(Ljava/lang/String;)V", id); }
    public static void deleteFile(String path) { record("deleteFile", "(Ljava/lang/String;)V", path); }
    public static void checkUpdate() { record("checkUpdate", "()V"); }
    public static void showMoreGamesPage() { record("showMoreGamesPage", "()V"); }
    public static boolean showInterstitialAd() { record("showInterstitialAd", "()Z"); return true; }
    public static void showBannerAd() { record("showBannerAd", "()V"); }
    public static void showBannerAd(float y) { record("showBannerAd", "(F)V", y); }
    public static void showBannerAd(float x, float y) { record("showBannerAd", "(FF)V", x, y); }
    public static void showBannerAdOnBottom() { record("showBannerAdOnBottom", "()V"); }
    public static void dismissBannerAd() { record("dismissBannerAd", "()V"); }
    public static void initInterstitalAd() { record("initInterstitalAd", "()V"); }
    public static void initYouMiWall() { record("initYouMiWall", "()V"); }
    public static void showYouMiWall() { record("showYouMiWall", "()V"); }
    public static void initTapjoy() { record("initTapjoy", "()V"); }
    public static void showTapjoyPointsWall() { record("showTapjoyPointsWall", "()V"); }
    public static void showTapjoyVideoAd() { record("showTapjoyVideoAd", "()V"); }
    public static void initLiMei() { record("initLiMei", "()V"); }
    public static void showLiMeiPointWall() { record("showLiMeiPointWall", "()V"); }
    public static void showInHouseAd() { record("showInHouseAd", "()V"); }
    public static void initWapsAd() { record("initWapsAd", "()V"); }
    public static void showWapsWall() { record("showWapsWall", "()V"); }
    public static void initializeHmsAds() { record("initializeHmsAds", "()V"); }
    public static void showHmsBannerAds() { record("showHmsBannerAds", "()V"); }
    public static void showHmsBannerAds(float y) { record("showHmsBannerAds", "(F)V", y); }
    public static void showHmsBannerAds(float x, float y) { record("showHmsBannerAds", "(FF)V", x, y); }
    public static void showHmsBannerAdOnBottom() { record("showHmsBannerAdOnBottom", "()V"); }
    public static void dismissHmsBannerAds() { record("dismissHmsBannerAds", "()V"); }
    public static void initHmsInterstitalAds() { record("initHmsInterstitalAds", "()V"); }
    public static void prepareHmsRewarded() { record("prepareHmsRewarded", "()V"); }
    public static boolean isDisplayingHmsBannerAds() { record("isDisplayingHmsBannerAds", "()Z"); return true; }
    public static boolean showHmsInterstitialAds() { record("showHmsInterstitialAds", "()Z"); return true; }
    public static boolean isRewardCachedAvailable() { record("isRewardCachedAvailable", "()Z"); return true; }
    public static boolean showHmsRewarded() { record("showHmsRewarded", "()Z"); return true; }
    public static String getImageAlbumFolderPath() {
        record("getImageAlbumFolderPath", "()Ljava/lang/String;");
        return "/album";
    }
    public static void showWaitingScreen(String text) { record("showWaitingScreen", "(Ljava/lang/String;)V", text); }
    public static void dismissWaitingScreen() { record("dismissWaitingScreen", "()V"); }
    public static void didSaveImageToAlbum(String text) {
        record("didSaveImageToAlbum", "(Ljava/lang/String;)V", text);
    }

    // Natives of the native side.
    public static native int getCurrentLanguage();
    public static native String getDefaultAdmobAppID();
    public static native String getDefaultAdmobBannerID();
    public static native String getDefaultAdmobInterstitialID();
    public static native String getDefaultAdmobVideoID();
    public static native String getHMSAdsBannerID();
    public static native String getHMSAdsRewardID();
    public static native String getHMSAdsInterstitialID();
    public static native String getFacebookAdInterstitialID();
    public static native String getFacebookAdVideoID();
    public static native String getYouMiAppID();
    public static native String getYouMiAppSecret();
    public static native String getTapjoyAppID();
    public static native String getTapjoyAppSecret();
    public static native String getLiMeiWallUnitID();
    public static native String getWapsAppID();
    public static native String getChartboostAppID();
    public static native String getChartboostAppSecret();
    public static native String getVungleAppID();
    public static native String getVunglePlacementID();
    public static native String getUnityAppID();
    public static native boolean isChartboostEnable();
    public static native boolean isVungleEnable();
    public static native boolean isVideoAdsSoundEnable();
    public static native int getInterstitialPriority();
    public static native void setBannerAdHeightInternal(float y, float height);
    public static native void postWillShowBannerAdNotification();
    public static native void postWillDismissBannerAdNotification();
    public static native void didPressRateLaterButton();
    public static native void didPressRateButton();
    public static native void videoAdsCompleted(int platform);
    public static native void videoAdsDidShow(int platform);
    public static native void videoAdsDidDismiss(int platform);
    public static native void videoAdsDidCache(int platform);
    public static native void didGetYouMiWallPoints(int points);
    public static native void didGetWapsWallPoints(int points);
    public static native void didGetLiMeiPoints(int points);
    public static native void didGetTapjoyPoints(int points);
    public static native void didShowTapjoyPointWall();
    public static native void didShowTapjoyVideoAd();
    public static native void didShowLiMeiPointWall();
    public static native void didSaveImageToAlbum();
    public static native String getLocalizedString(String key, String table);

    private static void put(List<String> out, String name, Object answer) { out.add(name + "=" + answer); }

    // Calls every native once with the arguments of the native side's table; one "name=answer" line each.
    public static String[] callNatives() {
        List<String> out = new ArrayList<>();
        put(out, "getCurrentLanguage", getCurrentLanguage());
        put(out, "getDefaultAdmobAppID", getDefaultAdmobAppID());
        put(out, "getDefaultAdmobBannerID", getDefaultAdmobBannerID());
        put(out, "getDefaultAdmobInterstitialID", getDefaultAdmobInterstitialID());
        put(out, "getDefaultAdmobVideoID", getDefaultAdmobVideoID());
        put(out, "getHMSAdsBannerID", getHMSAdsBannerID());
        put(out, "getHMSAdsRewardID", getHMSAdsRewardID());
        put(out, "getHMSAdsInterstitialID", getHMSAdsInterstitialID());
        put(out, "getFacebookAdInterstitialID", getFacebookAdInterstitialID());
        put(out, "getFacebookAdVideoID", getFacebookAdVideoID());
        put(out, "getYouMiAppID", getYouMiAppID());
        put(out, "getYouMiAppSecret", getYouMiAppSecret());
        put(out, "getTapjoyAppID", getTapjoyAppID());
        put(out, "getTapjoyAppSecret", getTapjoyAppSecret());
        put(out, "getLiMeiWallUnitID", getLiMeiWallUnitID());
        put(out, "getWapsAppID", getWapsAppID());
        put(out, "getChartboostAppID", getChartboostAppID());
        put(out, "getChartboostAppSecret", getChartboostAppSecret());
        put(out, "getVungleAppID", getVungleAppID());
        put(out, "getVunglePlacementID", getVunglePlacementID());
        put(out, "getUnityAppID", getUnityAppID());
        put(out, "isChartboostEnable", isChartboostEnable());
        put(out, "isVungleEnable", isVungleEnable());
        put(out, "isVideoAdsSoundEnable", isVideoAdsSoundEnable());
        put(out, "getInterstitialPriority", getInterstitialPriority());
        setBannerAdHeightInternal(0f, 100f);
        put(out, "setBannerAdHeightInternal", "void");
        postWillShowBannerAdNotification();
        put(out, "postWillShowBannerAdNotification", "void");
        postWillDismissBannerAdNotification();
        put(out, "postWillDismissBannerAdNotification", "void");
        didPressRateLaterButton();
        put(out, "didPressRateLaterButton", "void");
        didPressRateButton();
        put(out, "didPressRateButton", "void");
        videoAdsCompleted(5);
        put(out, "videoAdsCompleted", "void");
        videoAdsDidShow(5);
        put(out, "videoAdsDidShow", "void");
        videoAdsDidDismiss(5);
        put(out, "videoAdsDidDismiss", "void");
        videoAdsDidCache(5);
        put(out, "videoAdsDidCache", "void");
        didGetYouMiWallPoints(3);
        put(out, "didGetYouMiWallPoints", "void");
        didGetWapsWallPoints(3);
        put(out, "didGetWapsWallPoints", "void");
        didGetLiMeiPoints(3);
        put(out, "didGetLiMeiPoints", "void");
        didGetTapjoyPoints(3);
        put(out, "didGetTapjoyPoints", "void");
        didShowTapjoyPointWall();
        put(out, "didShowTapjoyPointWall", "void");
        didShowTapjoyVideoAd();
        put(out, "didShowTapjoyVideoAd", "void");
        didShowLiMeiPointWall();
        put(out, "didShowLiMeiPointWall", "void");
        didSaveImageToAlbum();
        put(out, "didSaveImageToAlbum", "void");
        put(out, "getLocalizedString", getLocalizedString("NoSuchKeyAnywhere", "Text/OVLocalizedText.plist"));
        OVJniUmengHelper.callNatives(out);
        OVJniShareKitHelper.callNatives(out);
        return out.toArray(new String[0]);
    }

    // A null key or table from the host must not bring the native side down.
    public static String localizedStringWithNulls() {
        return "[" + getLocalizedString(null, "Text/OVLocalizedText.plist") + "][" + getLocalizedString("Support", null)
                + "]";
    }

    private OVJniHelper() {}
}
