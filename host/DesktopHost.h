#pragma once
// The host of the desktop build: what a desktop can do of the app's Java
// part. Name and version, channel and consent country from settings, a real
// file copy, exit ending the main loop, a simulated rewarded video (the next
// one is fetched as soon as one has been shown), and one
// log line for each page, mail, album or notification request. The video
// reports go to the registered natives on the engine thread, as the Java
// part would send them.
#include <functional>
#include <string>

#include "engine/base/EngineObject.h"
#include "host/HostBridge.h"

namespace engine {
class EventListenerKeyboard;
class EventListenerTouchOneByOne;
class Node;
} // namespace engine

namespace host {

class DesktopHost : public HostBridge {
  public:
    struct Settings {
        std::string appName = "Brillamond";
        std::string appVersion; // the project's version when empty
        std::string packageName = "com.orvantis.brillamond";
        int channel = 21;
        bool gdprCountry = false;
        bool traditionalChinese = false;
        float videoReadyDelay = 1.0f;  // seconds from prepare to ready
        float videoShowSeconds = 3.0f; // how long the simulated video plays
        int videoPlatform = 5;         // the network number the reports carry
    };
    // Defaults overridden by BRILLAMOND_CHANNEL, BRILLAMOND_GDPR_COUNTRY (1/0),
    // BRILLAMOND_APP_VERSION and BRILLAMOND_VIDEO_SECONDS.
    static Settings settingsFromEnvironment();
    static std::string projectVersion();

    explicit DesktopHost(Settings settings = settingsFromEnvironment());
    ~DesktopHost() override;
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    const Settings& settings() const { return settings_; }
    // Where log lines go (stderr by default).
    void setLogger(std::function<void(const std::string&)> logger) { logger_ = std::move(logger); }
    // What exit does (ends the director's main loop by default).
    void setExitHook(std::function<void()> hook) { exitHook_ = std::move(hook); }

    bool isVideoReady() const { return videoState_ == VideoState::Ready; }
    bool isVideoShowing() const { return videoState_ == VideoState::Showing; }
    // Closes a showing video before its end: dismissed without completed.
    void closeVideo();

    bool hasMethod(std::string_view className, std::string_view methodName,
                   std::string_view signature) override;
    HostValue callStatic(std::string_view className, std::string_view methodName, std::string_view signature,
                         std::span<const HostValue> args) override;

    // The overlay's name in the running scene while a video shows.
    static constexpr const char* kVideoOverlayName = "DesktopHostVideoOverlay";

  private:
    enum class VideoState { None, Preparing, Ready, Showing };
    void log(const std::string& line) const;
    void prepareVideo();
    bool showVideo();
    void finishVideo(bool completed);
    void removeOverlay();
    void reportVideo(const char* native) const;

    Settings settings_;
    std::function<void(const std::string&)> logger_;
    std::function<void()> exitHook_;
    VideoState videoState_ = VideoState::None;
    engine::Ref<engine::Node> overlay_;
    engine::Ref<engine::EventListenerKeyboard> keyListener_;
    engine::Ref<engine::EventListenerTouchOneByOne> touchListener_;
};

} // namespace host
