/*
 * Checks how command-line words become a DesktopOptions: the defaults, the two ways of giving a
 * value, the refusals and the help text. parse() takes the arguments without the program name,
 * fills the object it is given and answers true, or answers false and leaves a message in the
 * error string. The larger tests are tables, so a new rule usually needs just a new row.
 */
#include "engine/sdl/DesktopOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace engine {
namespace {

TEST(DesktopOptions, DefaultsWithNoArguments) {
    DesktopOptions o;
    std::string error;
    ASSERT_TRUE(DesktopOptions::parse(std::vector<std::string_view>{}, o, error));
    EXPECT_EQ(o.frame, Size(540, 960));
    EXPECT_FALSE(o.headless);
    EXPECT_TRUE(o.screenshot.empty());
    // A negative time stands for no time given, which leaves 0 free as a real one.
    EXPECT_LT(o.after, 0);
    EXPECT_FALSE(o.help);
}

TEST(DesktopOptions, ReadsEveryOptionInBothSpellings) {
    struct Case {
        std::vector<std::string_view> args;
    };
    // The second row also writes a capital X in the frame size, which has to read the same.
    const Case cases[] = {
        {{"--frame", "720x1280", "--headless", "--screenshot", "s.png", "--after", "2.5", "--writable", "/w",
          "--assets", "/a"}},
        {{"--frame=720X1280", "--headless", "--screenshot=s.png", "--after=2.5", "--writable=/w",
          "--assets=/a"}},
    };
    for (const Case& c : cases) {
        DesktopOptions o;
        std::string error;
        ASSERT_TRUE(DesktopOptions::parse(c.args, o, error)) << error;
        EXPECT_EQ(o.frame, Size(720, 1280));
        EXPECT_TRUE(o.headless);
        EXPECT_EQ(o.screenshot, "s.png");
        EXPECT_DOUBLE_EQ(o.after, 2.5);
        EXPECT_EQ(o.writableDir, "/w");
        EXPECT_EQ(o.assetsDir, "/a");
    }
}

TEST(DesktopOptions, RefusesBadInputWithAMessage) {
    struct Case {
        std::vector<std::string_view> args;
        std::string_view messagePart;
    };
    // Near misses are refused, not repaired: a missing, zero, negative, third or huge side, even a
    // leading blank. nan and inf have their own rows because the usual number routines accept
    // them.
    const Case cases[] = {
        {{"--frame", "720"}, "--frame"},        {{"--frame", "0x960"}, "--frame"},
        {{"--frame", "-5x960"}, "--frame"},     {{"--frame", "540x960x2"}, "--frame"},
        {{"--frame", "99999x960"}, "--frame"},  {{"--frame", " 540x960"}, "--frame"},
        {{"--frame"}, "needs a value"},         {{"--after", "soon"}, "--after"},
        {{"--after", "-1"}, "--after"},         {{"--after", "nan"}, "--after"},
        {{"--after", "inf"}, "--after"},        {{"--screenshot", ""}, "file name"},
        {{"--headless=yes"}, "takes no value"}, {{"--fullscreen"}, "unknown option"},
        {{"stray"}, "unknown option"},
    };
    for (const Case& c : cases) {
        DesktopOptions o;
        std::string error;
        // The failure text reads args[0], so a row needs at least one argument.
        EXPECT_FALSE(DesktopOptions::parse(c.args, o, error)) << c.args[0];
        EXPECT_NE(error.find(c.messagePart), std::string::npos) << error;
    }
}

TEST(DesktopOptions, HelpAndUsage) {
    DesktopOptions o;
    std::string error;
    ASSERT_TRUE(DesktopOptions::parse(std::vector<std::string_view>{"-h"}, o, error));
    EXPECT_TRUE(o.help);
    std::string usage = DesktopOptions::usage("brillamond");
    for (const char* opt :
         {"--frame", "--headless", "--screenshot", "--after", "--writable", "--assets", "--help"})
        EXPECT_NE(usage.find(opt), std::string::npos) << opt;
}

} // namespace
} // namespace engine
