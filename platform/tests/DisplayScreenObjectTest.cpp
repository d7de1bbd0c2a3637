/*
 * Tests the adapter that shows a display object to the platform as a screen object: its parent and
 * stage answers, the one-time added-to-stage callback, and position and scale written through to
 * the object.
 */
#include <gtest/gtest.h>

#include "platform/DisplayScreenObject.h"
#include "runtime/core/Loop.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"

namespace {

TEST(DisplayScreenObject, ReportsParentStageAndMovesTheObject) {
    rt::Loop loop(true);
    auto stagePtr = rt::make<rt::Stage>(loop, 960, 640);
    rt::Stage& stage = *stagePtr;
    auto holder = rt::make<rt::Sprite>();
    auto content = rt::make<rt::Sprite>();
    bingo::DisplayScreenObject screen(content);
    EXPECT_FALSE(screen.hasParent());
    EXPECT_FALSE(screen.onStage());

    int calls = 0;
    screen.whenAddedToStage([&] { ++calls; });
    // The holder is not on the stage yet, so a parent alone must not fire the callback.
    holder->addChild(content);
    EXPECT_TRUE(screen.hasParent());
    EXPECT_EQ(calls, 0);
    stage.addChild(holder);
    EXPECT_TRUE(screen.onStage());
    EXPECT_EQ(calls, 1);
    // Leaving and coming back adds the object to the stage a second time, which a spent callback
    // must not notice.
    stage.removeChild(*holder);
    stage.addChild(holder);
    EXPECT_EQ(calls, 1) << "called back once only";

    screen.whenAddedToStage([&] { ++calls; });
    EXPECT_EQ(calls, 2) << "already on stage: at once";

    screen.setPosition(12, 34);
    screen.setScale(0.5, 2);
    EXPECT_DOUBLE_EQ(content->x(), 12);
    EXPECT_DOUBLE_EQ(content->y(), 34);
    EXPECT_DOUBLE_EQ(content->scaleX(), 0.5);
    EXPECT_DOUBLE_EQ(content->scaleY(), 2);
}

TEST(DisplayScreenObject, PendingCallbackDiesWithTheAdapter) {
    rt::Loop loop(true);
    auto stagePtr = rt::make<rt::Stage>(loop, 960, 640);
    rt::Stage& stage = *stagePtr;
    auto content = rt::make<rt::Sprite>();
    int calls = 0;
    {
        bingo::DisplayScreenObject screen(content);
        // Registered while off stage; the end of this block destroys the adapter with the callback
        // still waiting.
        screen.whenAddedToStage([&] { ++calls; });
    }
    stage.addChild(content);
    EXPECT_EQ(calls, 0);
}

} // namespace
