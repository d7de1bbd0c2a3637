/*
 * Checks the text line with times fed by hand, then the widget on a stage driven by a loop. Times
 * such as 1000 and 1001 hit the refresh edge exactly, and a fixed memory probe makes the widget's
 * figure known beforehand.
 */
#include <gtest/gtest.h>

#include "framework/devtools/MiniStatsLine.h"
#include "framework/devtools/UIMiniStats.h"
#include "runtime/core/Loop.h"
#include "runtime/display/Stage.h"

namespace {

TEST(MiniStatsLine, FormatsFramesAndMegabytes) {
    EXPECT_EQ(fw::MiniStatsLine::format(30, 45.2), "FPS: 30  MEM: 45.2");
    EXPECT_EQ(fw::MiniStatsLine::format(24, 12.0), "FPS: 24  MEM: 12");
    // A megabyte is 1,048,576 bytes here: 47,400,000 / 1,048,576 = 45.204, kept to one decimal.
    EXPECT_EQ(fw::MiniStatsLine::toMegabytes(47'400'000), 45.2);
    EXPECT_EQ(fw::MiniStatsLine::toMegabytes(0), 0);
}

TEST(MiniStatsLine, RefreshesOnlyAfterMoreThanASecond) {
    fw::MiniStatsLine line;
    for (int ms = 0; ms <= 1000; ms += 100) line.frame(ms, 0);
    EXPECT_EQ(line.text(), ""); // 1000 ms is not more than a second
    line.frame(1001, 0);
    // Eleven calls came from 0 to 1000. The refreshing call counts towards the next line, so 1001,
    // 1500 and 2001 make the 3 shown at 2002.
    EXPECT_EQ(line.text(), "FPS: 11  MEM: 0");
    line.frame(1500, 0);
    line.frame(2001, 0);
    EXPECT_EQ(line.text(), "FPS: 11  MEM: 0"); // 2001 - 1000 is not above 1001
    line.frame(2002, 0);
    EXPECT_EQ(line.text(), "FPS: 3  MEM: 0");
}

TEST(UIMiniStats, CountsOnlyWhileOnTheStage) {
    rt::Loop loop(true);
    auto stage = rt::make<rt::Stage>(loop);
    auto stats = rt::make<fw::UIMiniStats>([] { return std::uint64_t{47'400'000}; });
    loop.advanceFrames(30);
    EXPECT_EQ(stats->numChildren(), 0);
    stage->addChild(stats);
    loop.advanceFrames(48); // two seconds at 24 frames a second
    EXPECT_EQ(stats->info().substr(0, 5), "FPS: ");
    EXPECT_NE(stats->info().find("  MEM: 45.2"), std::string::npos);
    ASSERT_EQ(stats->numChildren(), 1);
    auto field = std::dynamic_pointer_cast<rt::TextField>(stats->getChildAt(0));
    EXPECT_EQ(field->text(), stats->info());
    EXPECT_EQ(field->defaultTextFormat().font, "verdana");
    EXPECT_FALSE(stats->mouseEnabled());
    stage->removeChild(*stats);
    EXPECT_EQ(stats->numChildren(), 0);
    std::string before = stats->info();
    loop.advanceFrames(48);
    // Leaving the stage drops the field but keeps the last text, which must not change while
    // frames go on.
    EXPECT_EQ(stats->info(), before);
}

} // namespace
