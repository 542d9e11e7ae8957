#pragma once
// Runs an Application on the desktop: an SDL window (or an off-screen surface
// when headless), real input and time fed into the director, drawing through
// SdlRenderer, sound through SDL_mixer, and an optional timed screenshot.
//
// Windowed: mouse button = touch 0 (began / moved / ended, in world units),
// Escape = the back key, typed text, Backspace and Return go to the field
// being edited; focus loss or minimising calls applicationDidEnterBackground,
// focus or restore applicationWillEnterForeground. Frames take real time,
// clamped to 0.1 s. Headless with a time limit (--after), frames step a fixed
// 1/60 s without sleeping, so a screenshot shows the same game time on every
// machine; headless without one runs at real time until interrupted (Ctrl+C), unless the
// runner went headless by itself and a fall-back screenshot is set.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/sdl/DesktopOptions.h"

namespace engine {

class Application;
class GLView;
class SdlAudioBackend;
class SdlOffscreenTarget;
class SdlRenderer;

class DesktopRunner {
  public:
    static constexpr float kMaxFrameTime = 0.1f;
    static constexpr double kFixedStep = 1.0 / 60;

    explicit DesktopRunner(DesktopOptions options, std::string title = "Brillamond");
    ~DesktopRunner();
    DesktopRunner(const DesktopRunner&) = delete;
    DesktopRunner& operator=(const DesktopRunner&) = delete;

    // Launches the app (did-finish-launching, then will-enter-foreground once, as
    // a phone's first resume) and runs frames until the director ends, the
    // window closes, the time limit passes or the screenshot is written.
    // Returns the exit status: 0, or 1 when start-up or the screenshot failed.
    int run(Application& app);

    // Called when the window is closed (or the process is asked to quit, Ctrl+C or SIGTERM)
    // before the run ends; the application saves there. Without one the run just ends.
    void setCloseHandler(std::function<void()> handler) { closeHandler_ = std::move(handler); }
    // Called at the start of every frame with the game time so far, before the events are
    // read: a driver may queue input there (tests play whole runs through it).
    void setFrameHook(std::function<void(double elapsed)> hook) { frameHook_ = std::move(hook); }

    // Headless because it was asked for, or because there is no display to open
    // (no SDL_VIDEODRIVER, DISPLAY or WAYLAND_DISPLAY in the environment).
    static bool wantsHeadless(const DesktopOptions& options);
    bool isHeadless() const { return headless_; }
    std::uint64_t framesRun() const { return frames_; }

  private:
    bool openWindow();
    bool openOffscreen();
    void closeVideo();
    // False when the run should end (quit event).
    bool pollEvents(GLView* view);
    void handleWindowEvent(const SDL_WindowEvent& e);
    void enterBackground();
    void enterForeground();
    // One line on stdout: the view's name, frame, design resolution, content scale and search paths.
    void describeLaunch() const;
    Vec2 toWorld(GLView* view, int x, int y) const;
    void syncTextInput();

    DesktopOptions options_;
    std::string title_;
    bool headless_ = false;
    bool sdlStarted_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* windowRenderer_ = nullptr;
    std::unique_ptr<SdlRenderer> windowDrawing_;
    std::unique_ptr<SdlOffscreenTarget> offscreen_;
    SdlRenderer* renderer_ = nullptr; // the window's or the off-screen target's
    std::unique_ptr<SdlAudioBackend> audio_;
    Application* app_ = nullptr;
    bool foreground_ = false;
    bool mouseDown_ = false;
    bool textInputOn_ = false;
    std::uint64_t frames_ = 0;
    std::function<void()> closeHandler_;
    std::function<void(double)> frameHook_;
};

} // namespace engine
