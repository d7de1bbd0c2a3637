// A label made in code over something the player clicks: the click goes
// through its words to what lies under them.
#include <gtest/gtest.h>

#include "framework/tests/display/DisplayFixture.h"
#include "framework/ui/Label.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"

namespace {

class FwLabelTest : public fwtest::DisplayFixture {};

TEST_F(FwLabelTest, TheClickGoesThroughItsWordsToWhatLiesUnder) {
    auto door = rt::make<rt::Sprite>();
    door->graphics().beginFill(0x203040);
    door->graphics().drawRect(0, 0, 140, 60);
    door->graphics().endFill();
    stage.addChild(door);
    door->addChild(fw::centredLabel(17, 140, 27, 5, "Room locked"));
    door->addChild(fw::centredLabel(12, 140, 22, 32, "Unlocks at level 12"));

    for (const double y : {15.0, 40.0}) EXPECT_EQ(stage.hitTarget(70, y), door.get()) << "a label took the click at y " << y;
}

} // namespace
