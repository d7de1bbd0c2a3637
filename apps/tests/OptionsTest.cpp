/*
 * Checks the command line parser and the frame count derived from its result. Good input must
 * leave the error empty and fill in the options, bad input must give an error that names the
 * cause, and framesToRun must turn frames, seconds or neither into a count.
 */
#include <gtest/gtest.h>

#include "apps/bingo/Options.h"

using bingo::parseOptions;

TEST(Options, ReadsEveryOption) {
    const auto p = parseOptions({"--headless", "--frames", "10", "--screenshot", "out.png", "--width", "320",
                                 "--height", "200"});
    ASSERT_EQ(p.error, "");
    EXPECT_TRUE(p.options.headless);
    EXPECT_EQ(p.options.frames, 10);
    EXPECT_EQ(p.options.screenshot, "out.png");
    EXPECT_EQ(p.options.width, 320);
    EXPECT_EQ(p.options.height, 200);
    EXPECT_TRUE(parseOptions({"--help"}).options.help);
    const auto defaults = parseOptions({});
    EXPECT_FALSE(defaults.options.headless);
    EXPECT_EQ(defaults.options.width, 960);
    EXPECT_EQ(defaults.options.height, 640);
}

TEST(Options, RejectsBadCommandLinesWithAReason) {
    // Each case pairs the arguments with a piece of text the error must contain, so the rest of
    // the wording is free to change. No argument list may be empty, as the failure message reads
    // args[0].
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
    };
    for (const auto& [args, expected] : cases) {
        const auto p = parseOptions(args);
        EXPECT_NE(p.error.find(expected), std::string::npos) << args[0] << ": " << p.error;
    }
}

TEST(Options, WorksOutHowManyFramesToRun) {
    EXPECT_EQ(bingo::framesToRun(parseOptions({"--frames", "7"}).options, 24, 48), 7);
    EXPECT_EQ(bingo::framesToRun(parseOptions({"--seconds", "2"}).options, 24, 48), 48);
    // 0.01 s at 24 frames a second is 0.24 of a frame, yet one frame is still run.
    EXPECT_EQ(bingo::framesToRun(parseOptions({"--seconds", "0.01"}).options, 24, 48), 1);
    EXPECT_EQ(bingo::framesToRun(parseOptions({}).options, 24, 48), 48);
    // With neither option given the fallback is returned as it is, even when it holds no number.
    EXPECT_EQ(bingo::framesToRun(parseOptions({}).options, 24, std::nullopt), std::nullopt);
}
