#pragma once
// The application object the engine drives: at launch it fits the screen, sets
// the frame rate and the texture settings, wires the game's seams and runs the
// splash scene; in the background it saves the player's data, and back in the
// foreground it asks for the server time.
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "kit/foundation/OVResolutionType.h"

class GameApplication : public engine::Application {
  public:
    static constexpr const char* kViewName = "Brillamond";
    static constexpr double kAnimationInterval = 1.0 / 60;
    // Seconds the server-time request may take.
    static constexpr float kServerTimeTimeOut = 20;

    GameApplication() = default;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    // The window's close button on the desktop: leaves as the back key does on the
    // home screen, saving first.
    void applicationWillClose();

    // The design resolution, content scale and resource folders of the screen class.
    void fitResolution();
    // Cancels every local notification and schedules none (no caller).
    void scheduleLocalNotifications();

    // The resource folders after the resolution's own folder, "Sound" and "Font".
    static std::vector<std::string> searchPathsFor(const std::string& resolutionFolder,
                                                   orvantis::OVResolutionType type);

  private:
    // Would choose a test scene in place of the splash; cleared at launch.
    bool testScene_ = false;
    bool testLayer_ = false;
};
