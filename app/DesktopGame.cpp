#include "app/DesktopGame.h"

#include <utility>

#include "engine/sdl/DesktopRunner.h"
#include "host/HostRegistry.h"

DesktopGame::DesktopGame(engine::DesktopOptions options, host::DesktopHost::Settings settings)
    : options_(std::move(options)), host_(std::move(settings)) {}

int DesktopGame::run() {
    host::ScopedHost installed(&host_);
    engine::DesktopRunner runner(options_, GameApplication::kViewName);
    // Closing the window leaves as the back key does on the home screen: saved first.
    runner.setCloseHandler([this] { app_.applicationWillClose(); });
    if (frameHook_) runner.setFrameHook(frameHook_);
    return runner.run(app_);
}
