/*
 * Feeds argument lists to parseOptions and checks what comes back: the filled options, or an error
 * text when the list is refused. An empty error means the list was accepted. The parsed options
 * also go into framesToRun, which turns a frame count, a duration or neither into the number of
 * frames to run.
 */
#include <gtest/gtest.h>

#include "app/Options.h"

using bingo::parseOptions;

TEST(Options, ReadsEveryOption) {
    const auto p = parseOptions({"--headless", "--frames", "10", "--screenshot", "out.png", "--width", "320",
                                 "--height", "200", "--host-profile", "iphone5", "--data-home", "/tmp/h",
                                 "--data-dir", "/tmp/d"});
    // Stops here if the list was refused, so the checks below never judge half-read options.
    ASSERT_EQ(p.error, "");
    EXPECT_TRUE(p.options.headless);
    EXPECT_EQ(p.options.frames, 10);
    EXPECT_EQ(p.options.screenshot, "out.png");
    EXPECT_EQ(p.options.width, 320);
    EXPECT_EQ(p.options.height, 200);
    EXPECT_EQ(p.options.profile.name, "iphone5");
    EXPECT_EQ(p.options.dataHome, std::filesystem::path("/tmp/h"));
    EXPECT_EQ(p.options.dataFolder, std::filesystem::path("/tmp/d"));
    // The value may also be joined to its option with an equals sign.
    EXPECT_EQ(parseOptions({"--host-profile=web"}).options.profile.name, "web");
    EXPECT_TRUE(parseOptions({"--help"}).options.help);
    EXPECT_EQ(parseOptions({"--service", "127.0.0.1:47100"}).options.service, "127.0.0.1:47100");
    const auto defaults = parseOptions({});
    EXPECT_FALSE(defaults.options.headless);
    EXPECT_EQ(defaults.options.width, std::nullopt) << "the host's design size decides";
    EXPECT_EQ(defaults.options.profile.name, "desktop");
    EXPECT_EQ(defaults.options.dataHome, std::nullopt);
    EXPECT_EQ(defaults.options.dataFolder, std::filesystem::path(BINGO_DATA_DIR));
}

TEST(Options, RejectsBadCommandLinesWithAReason) {
    // Each case pairs a list with a piece of the expected reason, matched anywhere in the error,
    // so wording around it may change. The unknown profile case also fixes the order in which the
    // known names begin.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--frames"}, "--frames"},
        {{"--frames", "0"}, "--frames"},
        {{"--frames", "12x"}, "--frames"},
        {{"--seconds", "-1"}, "--seconds"},
        {{"--seconds", "nan"}, "--seconds"},
        {{"--screenshot"}, "--screenshot"},
        {{"--width", "0"}, "--width"},
        {{"--height", "99999"}, "--height"},
        {{"--frames", "5", "--seconds", "2"}, "not both"},
        {{"--fullscreen"}, "unknown option \"--fullscreen\""},
        {{"--host-profile"}, "--host-profile needs a profile name"},
        {{"--host-profile", "toaster"}, "unknown host profile \"toaster\"; known: desktop ios-phone"},
        {{"--data-home"}, "--data-home needs a folder"},
        {{"--data-dir", ""}, "--data-dir needs a folder"},
        {{"--service"}, "--service needs HOST:PORT"},
        {{"--service", "localhost"}, "--service needs HOST:PORT"},
    };
    for (const auto& [args, expected] : cases) {
        const auto p = parseOptions(args);
        // The failure message reads args[0], so each case needs at least one argument.
        EXPECT_NE(p.error.find(expected), std::string::npos) << args[0] << ": " << p.error;
    }
}

TEST(Options, HelpListsEveryHostProfile) {
    const std::string help = bingo::usageText();
    for (const auto& profile : standin::hostProfiles())
        EXPECT_NE(help.find(profile.name), std::string::npos) << profile.name;
}

TEST(Options, WorksOutHowManyFramesToRun) {
    EXPECT_EQ(bingo::framesToRun(parseOptions({"--frames", "7"}).options, 24, 48), 7);
    EXPECT_EQ(bingo::framesToRun(parseOptions({"--seconds", "2"}).options, 24, 48), 48);
    // 0.01 s at 24 frames a second is 0.24 of a frame, yet the result is 1: a short duration still
    // runs a frame.
    EXPECT_EQ(bingo::framesToRun(parseOptions({"--seconds", "0.01"}).options, 24, 48), 1);
    EXPECT_EQ(bingo::framesToRun(parseOptions({}).options, 24, 48), 48);
    // With no option and no fallback count the answer is empty, not zero.
    EXPECT_EQ(bingo::framesToRun(parseOptions({}).options, 24, std::nullopt), std::nullopt);
}
