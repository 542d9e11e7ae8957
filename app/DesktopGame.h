#pragma once
// The game on the desktop: the desktop host in place of the app's Java part,
// the game's application object and the runner that gives it a window (or an
// off-screen surface), input and time. The executable's main() and the
// whole-run tests both go through run().
#include <functional>

#include "app/GameApplication.h"
#include "engine/sdl/DesktopOptions.h"
#include "host/DesktopHost.h"

class DesktopGame {
  public:
    explicit DesktopGame(engine::DesktopOptions options,
                         host::DesktopHost::Settings settings = host::DesktopHost::settingsFromEnvironment());
    DesktopGame(const DesktopGame&) = delete;
    DesktopGame& operator=(const DesktopGame&) = delete;

    // Installs the host, launches the game and runs frames until it ends; the exit status.
    int run();
    // Called at the start of every frame with the game time so far (before the events are read).
    void setFrameHook(std::function<void(double elapsed)> hook) { frameHook_ = std::move(hook); }

    GameApplication& application() { return app_; }
    host::DesktopHost& desktopHost() { return host_; }

  private:
    engine::DesktopOptions options_;
    host::DesktopHost host_;
    GameApplication app_;
    std::function<void(double)> frameHook_;
};
