#pragma once
// The stage of the settings, language and consent dialog tests: the dialog
// stage of the interface kit with, in addition, a recording host that answers
// the app version and the consent country, a recording analytics sink, the
// game language set for the test, the music file, the common frames the home
// screen loads, and the settings and consent sheets written as real sheet
// files (so that loading and unloading them shows in the caches). Everything
// it set up goes with it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/ScopedInstall.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/nodes/TextureCache.h"
#include "engine/platform/FileUtils.h"
#include "host/HostRegistry.h"
#include "host/HostValue.h"
#include "host/TestHost.h"
#include "kit/bridge/OVAnalyticsSink.h"
#include "kit/foundation/OVLanguageHelper.h"
#include "kit/foundation/OVLanguageType.h"
#include "model/DataSource.h"
#include "model/GameSound.h"
#include "tests/engine/support/TempDir.h"
#include "tests/kit/interface/support/DialogStage.h"

namespace settingstest {

using orvantis::OVLanguageType;

// The version the recording host reports.
inline constexpr const char* kAppVersion = "2.4.1";
inline constexpr const char* kMusicFile = "Sound/background.mp3";

inline constexpr const char* kClick = "Sound/button.wav";

// The frame a sprite shows; "" for anything else.
inline std::string frameOf(const engine::Node* node) {
    auto* sprite = engine::objectCast<engine::Sprite>(node);
    return sprite && sprite->getSpriteFrame() ? sprite->getSpriteFrame()->getName() : "";
}

// A dialog's golden layout on each screen class: "<stem>_540x960.txt" and "<stem>_768x1024.txt"
// in tests/home/dialogs/data/.
struct GoldenCase {
    engine::Size frame;
    std::string golden;
};
inline std::vector<GoldenCase> goldenCases(const std::string& stem) {
    return {{interfacetest::kHomeFrame, "home/dialogs/data/" + stem + "_540x960.txt"},
            {interfacetest::kTabletFrame, "home/dialogs/data/" + stem + "_768x1024.txt"}};
}
inline std::string goldenCaseName(const ::testing::TestParamInfo<GoldenCase>& info) {
    return info.index == 0 ? "Home" : "Tablet";
}

struct FramePicture {
    std::string name;
    int width;
    int height;
};

// Frame-name suffixes of every game language, for pictures that exist per language.
inline const std::vector<std::string>& allSuffixes() {
    static const std::vector<std::string> suffixes{"En", "Zh_si", "Zh_tr", "Ru", "Vi", "Pt", "De", "Zh"};
    return suffixes;
}

inline void addPerLanguage(std::vector<FramePicture>& out, const std::string& prefix, int w, int h,
                           const std::vector<std::string>& suffixes = allSuffixes()) {
    for (const std::string& s : suffixes)
        out.push_back({prefix + "_" + s + ".png", w, h});
}

// The settings sheet's frames (the language chooser draws from it too), in design units.
inline std::vector<FramePicture> settingSheetFrames() {
    std::vector<FramePicture> f{
        {"SettingLayer/noticeOn.png", 44, 44},       {"SettingLayer/noticeOff.png", 44, 44},
        {"SettingLayer/settingMenuBG.png", 300, 56}, {"SettingLayer/contactUsIcon.png", 40, 40},
        {"SettingLayer/howToPlayIcon.png", 40, 40},  {"SettingLayer/helpIcon.png", 40, 40},
        {"SettingLayer/Languageline.png", 330, 2},   {"SettingLayer/choosed.png", 30, 24},
    };
    addPerLanguage(f, "SettingLayer/settingTitle", 150, 34);
    addPerLanguage(f, "SettingLayer/languageTitle", 160, 34);
    addPerLanguage(f, "SettingLayer/LanguageSM", 120, 26);
    addPerLanguage(f, "SettingLayer/contactUs", 124, 26);
    addPerLanguage(f, "SettingLayer/howToPlay", 128, 26);
    addPerLanguage(f, "SettingLayer/help", 80, 26);
    addPerLanguage(f, "SettingLayer/country", 40, 40);
    addPerLanguage(f, "SettingLayer/countryText", 150, 24);
    addPerLanguage(f, "SettingLayer/termsOfServices", 160, 18, {"En", "Zh", "De", "Pt"});
    addPerLanguage(f, "SettingLayer/privacy", 120, 18, {"En", "Zh", "De", "Pt"});
    return f;
}

inline std::vector<FramePicture> consentSheetFrames() {
    std::vector<FramePicture> f{{"GDPRLayer/acceptBtn.png", 200, 56}};
    const std::vector<std::string> suffixes{"En", "De", "Pt"};
    addPerLanguage(f, "GDPRLayer/note", 300, 40, suffixes);
    addPerLanguage(f, "GDPRLayer/toContinue", 320, 70, suffixes);
    addPerLanguage(f, "GDPRLayer/termsServices", 180, 22, suffixes);
    addPerLanguage(f, "GDPRLayer/privacy", 140, 22, suffixes);
    addPerLanguage(f, "GDPRLayer/accept", 90, 26, suffixes);
    return f;
}

// What the home screen's own sheet gives the dialogs.
// What the home screen's own sheets give the dialogs (and the home screen's language-fitted title).
inline std::vector<FramePicture> commonFrames() {
    std::vector<FramePicture> f{
        {"CommonResources/close.png", 44, 44},          {"CommonResources/menuBGNormal.png", 80, 80},
        {"CommonResources/menuBGSelected.png", 80, 80}, {"CommonResources/BGSoundOn.png", 44, 44},
        {"CommonResources/BGSoundOff.png", 44, 44},     {"CommonResources/soundEffectOn.png", 44, 44},
        {"CommonResources/soundEffectOff.png", 44, 44},
    };
    addPerLanguage(f, "MainMenuLayer/myRewords", 120, 30);
    return f;
}

// A sheet file of the frames side by side on one row of its texture.
inline void writeSheet(const std::string& path, const std::string& textureFile,
                       const std::vector<FramePicture>& frames) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist "
           "version=\"1.0\">\n<dict>\n<key>frames</key>\n<dict>\n";
    int x = 0;
    for (const FramePicture& f : frames) {
        out << "<key>" << f.name << "</key><dict>"
            << "<key>textureRect</key><string>{{" << x << ",0},{" << f.width << "," << f.height
            << "}}</string>"
            << "<key>spriteOffset</key><string>{0,0}</string>"
            << "<key>spriteSourceSize</key><string>{" << f.width << "," << f.height << "}</string>"
            << "<key>textureRotated</key><false/></dict>\n";
        x += f.width;
    }
    out << "</dict>\n<key>metadata</key><dict><key>format</key><integer>3</integer>"
        << "<key>textureFileName</key><string>" << textureFile << "</string></dict>\n</dict>\n</plist>\n";
}

class SettingsStage {
  public:
    static constexpr const char* kSettingSheet = "MainMenu/SettingLayer.plist";
    static constexpr const char* kConsentSheet = "MainMenu/GDPRLayer.plist";

    explicit SettingsStage(engine::Size frame = interfacetest::kHomeFrame,
                           OVLanguageType language = orvantis::kOVLanguageEnglish, bool withSheets = true)
        : stage_(frame) {
        host_.define("getAppVersion", "()Ljava/lang/String;", host::HostValue::ofString(kAppVersion));
        host_.define("getAppName", "()Ljava/lang/String;", host::HostValue::ofString("Brillamond"));
        host_.define("isGDPRCountry", "()Z", host::HostValue::ofBool(true));
        host_.define("setVideoAdsSoundEnable", "(Z)V");
        host_.define("openSupportMail",
                     "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
        host_.define("openGDPRTermsOfServicesUrl", "()V");
        host_.define("openGDPRPrivacyPolicyUrl", "()V");
        host_.define("sendGDPRResult", "(Z)V");

        std::filesystem::create_directories(assets_ / "Sound");
        std::ofstream(assets_ / kMusicFile) << "music";
        if (withSheets) {
            writeSheet(assets_ / kSettingSheet, "SettingLayer.pvr.ccz", settingSheetFrames());
            writeSheet(assets_ / kConsentSheet, "GDPRLayer.pvr.ccz", consentSheetFrames());
            for (const FramePicture& f : commonFrames())
                stage_.addFrame(f.name, f.width, f.height);
        }
        engine::FileUtils::getInstance()->addSearchPath(assets_.path() + "/", true);

        orvantis::OVLanguageHelper::resetForTesting();
        orvantis::OVLanguageHelper::setCurrentLanguage(language);
        GameSound::sharedGameSound()->stopBackground();
        engine::SpriteFrameCache::getInstance()->getRecord().clear();
        engine::TextureCache::getInstance()->getRecord().clear();
        host_.clearRecord();
    }
    ~SettingsStage() {
        GameSound::sharedGameSound()->stopBackground();
        orvantis::OVLanguageHelper::resetForTesting();
    }
    SettingsStage(const SettingsStage&) = delete;
    SettingsStage& operator=(const SettingsStage&) = delete;

    interfacetest::DialogStage& stage() { return stage_; }
    host::TestHost& host() { return host_; }
    std::vector<orvantis::OVAnalyticsRecord>& analytics() { return analytics_.records; }

    AppSetting* settings() const { return DataSource::sharedDataSource()->getAppSetting(); }
    GameUser* user() const { return DataSource::sharedDataSource()->getGameUser(); }

    // The host methods called since the last clear, in order, other than the
    // version and name queries: "name" with its arguments when none is a text,
    // as in "setVideoAdsSoundEnable(false)".
    std::vector<std::string> hostCalls() const {
        std::vector<std::string> out;
        for (const auto& c : host_.calls()) {
            if (c.methodName == "getAppVersion" || c.methodName == "getAppName") continue;
            std::string line = c.methodName;
            bool texts = false;
            std::string args;
            for (const host::HostValue& a : c.args) {
                texts = texts || a.kind() == host::HostValue::Kind::String;
                args += (args.empty() ? "" : ", ") + a.describe();
            }
            if (!c.args.empty() && !texts) line += "(" + args + ")";
            out.push_back(line);
        }
        return out;
    }
    // Sheets unloaded (and loaded) so far, as the frame cache records them.
    std::vector<std::string> sheetRecord() const {
        return engine::SpriteFrameCache::getInstance()->getRecord().lines();
    }
    std::vector<std::string> textureUnloads() const {
        std::vector<std::string> out;
        for (const auto& e : engine::TextureCache::getInstance()->getRecord().events())
            if (e.kind == engine::CacheRecord::Kind::Unload) out.push_back(e.name);
        return out;
    }
    static bool hasFrame(const std::string& name) {
        return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name) != nullptr;
    }
    // The music as the player hears it.
    static bool musicPlaying() { return engine::AudioEngine::getInstance()->isBackgroundMusicPlaying(); }
    static float musicVolume() { return engine::AudioEngine::getInstance()->getBackgroundMusicVolume(); }

  private:
    // Declared first: the dialogs of the stage reach the host and the sink until the scene goes.
    testsupport::TempDir assets_;
    host::TestHost host_;
    host::ScopedHost scopedHost_{&host_};
    orvantis::OVRecordingAnalyticsSink analytics_;
    engine::ScopedInstall<&orvantis::OVAnalyticsSink::install> scopedAnalytics_{&analytics_};
    // Goes after the scene's dialogs (members go in reverse order).
    struct SheetCleanup {
        ~SheetCleanup() {
            engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(kSettingSheet);
            engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(kConsentSheet);
        }
    };
    SheetCleanup sheetCleanup_;
    interfacetest::DialogStage stage_;
};

} // namespace settingstest
