#pragma once
// The desktop front end's command line: frame size, headless mode, a timed
// screenshot, and the writable and assets folders.
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

struct DesktopOptions {
    Size frame{540, 960};
    bool headless = false;   // asked for; the runner also goes headless with no display
    std::string screenshot;  // PNG written at `after` seconds, then the run ends
    double after = -1;       // seconds of game time; < 0: not given
    std::string writableDir; // "" keeps FileUtils' default
    std::string assetsDir;   // "" keeps FileUtils' default
    bool help = false;
    // Not an option: when the runner goes headless by itself (no display could be opened)
    // and nothing else ends the run, this picture is taken at `fallbackAfter` seconds and
    // the run ends there. Empty: such a run goes on until it is interrupted.
    std::string fallbackScreenshot;
    double fallbackAfter = 3;

    // Fills `out` from argv-style arguments (without the program name). False
    // with a message in `error` for an unknown option or a bad value.
    static bool parse(const std::vector<std::string_view>& args, DesktopOptions& out, std::string& error);
    static bool parse(int argc, char** argv, DesktopOptions& out, std::string& error);
    // "WxH" with both sides whole numbers from 1 to 8192.
    static bool parseFrame(std::string_view text, Size& out);
    static std::string usage(std::string_view program);
};

} // namespace engine
