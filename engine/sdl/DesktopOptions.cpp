/*
 * Reads the command line into a DesktopOptions and builds the help text. The argc/argv overload
 * drops the program name and passes the rest to the vector overload, which walks the arguments
 * once from left to right and checks each value as it meets it. The first bad argument ends the
 * walk with a message, and what earlier arguments wrote stays in the result, so a false return
 * leaves it partly filled. A repeated option overwrites its earlier value.
 */
#include "engine/sdl/DesktopOptions.h"

#include <charconv>
#include <cmath>

namespace engine {

namespace {
constexpr int kMaxSide = 8192;

// Demands that the whole text is one number: "540px" fails because from_chars stops at the p,
// before the end. A leading space or plus sign fails too. The number is stored before the range
// test, so "9000" returns false with out already 9000.
bool parseSide(std::string_view s, int& out) {
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && out >= 1 && out <= kMaxSide;
}

bool parseSeconds(std::string_view s, double& out) {
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // from_chars also reads "inf" and "nan"; neither gets through here. Negative values are
    // refused because a negative `after` means the option was not given.
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out) && out >= 0 && out <= 86400;
}
} // namespace

// Splits at the first x: "540x960" gives "540" and "960", while "1x2x3" leaves "2x3", which
// parseSide refuses. The sides go through locals, so a bad text leaves the old frame size in
// place.
bool DesktopOptions::parseFrame(std::string_view text, Size& out) {
    std::size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos) return false;
    int w = 0, h = 0;
    if (!parseSide(text.substr(0, x), w) || !parseSide(text.substr(x + 1), h)) return false;
    out = Size(float(w), float(h));
    return true;
}

bool DesktopOptions::parse(const std::vector<std::string_view>& args, DesktopOptions& out,
                           std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view a = args[i];
        // Both "--opt value" and "--opt=value".
        std::string_view value;
        bool inlineValue = false;
        if (a.starts_with("--")) {
            // Only the first equals sign splits, so "--writable=a=b" has the value "a=b".
            std::size_t eq = a.find('=');
            if (eq != std::string_view::npos) {
                value = a.substr(eq + 1);
                a = a.substr(0, eq);
                inlineValue = true;
            }
        }
        auto takeValue = [&](std::string_view& v) {
            if (inlineValue) {
                v = value;
                return true;
            }
            if (i + 1 >= args.size()) {
                error = std::string(a) + " needs a value";
                return false;
            }
            // Moving i on keeps the loop from reading the value as an option. The next argument is
            // taken whatever it looks like, even when it starts with dashes.
            v = args[++i];
            return true;
        };
        auto noValue = [&] {
            if (!inlineValue) return true;
            error = std::string(a) + " takes no value";
            return false;
        };
        std::string_view v;
        if (a == "--help" || a == "-h") {
            if (!noValue()) return false;
            // Parsing goes on after the flag, so a bad argument further on still makes the call
            // fail.
            out.help = true;
        } else if (a == "--headless") {
            if (!noValue()) return false;
            out.headless = true;
        } else if (a == "--frame") {
            if (!takeValue(v)) return false;
            if (!parseFrame(v, out.frame)) {
                error = "--frame wants WIDTHxHEIGHT (1 to 8192 pixels each), not \"" + std::string(v) + "\"";
                return false;
            }
        } else if (a == "--screenshot") {
            if (!takeValue(v)) return false;
            if (v.empty()) {
                error = "--screenshot needs a file name";
                return false;
            }
            out.screenshot = std::string(v);
        } else if (a == "--after") {
            if (!takeValue(v)) return false;
            if (!parseSeconds(v, out.after)) {
                error = "--after wants seconds from 0 to 86400, not \"" + std::string(v) + "\"";
                return false;
            }
        } else if (a == "--writable") {
            if (!takeValue(v)) return false;
            out.writableDir = std::string(v);
        } else if (a == "--assets") {
            if (!takeValue(v)) return false;
            out.assetsDir = std::string(v);
        } else {
            // Quotes args[i], not `a`, which has lost any "=value" part by now.
            error = "unknown option \"" + std::string(args[i]) + "\"";
            return false;
        }
    }
    return true;
}

bool DesktopOptions::parse(int argc, char** argv, DesktopOptions& out, std::string& error) {
    std::vector<std::string_view> args;
    // With argc 0 or 1 the list stays empty and parsing succeeds with the defaults. The views
    // point into argv; the options keep std::string copies.
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    return parse(args, out, error);
}

std::string DesktopOptions::usage(std::string_view program) {
    std::string p(program);
    return "Usage: " + p +
           " [options]\n"
           "  --frame WxH          window size in pixels (default 540x960)\n"
           "  --headless           no window: draw off screen until stopped with Ctrl+C (also chosen\n"
           "                       when there is no display; then a screenshot is taken as below)\n"
           "  --screenshot FILE    save the frame as PNG at the time given by --after (default 0), then "
           "quit\n"
           "  --after SECONDS      time of the screenshot; alone, quit after that long\n"
           "  --writable DIR       folder for saved games and settings\n"
           "  --assets DIR         folder the pictures, sounds and data are loaded from\n"
           "  --help               show this text\n"
           "In the window: the mouse is the finger, Escape is the back key; losing focus or\n"
           "minimising sends the game to the background, coming back brings it to the foreground.\n";
}

} // namespace engine
