// The board of called numbers beside the purchase panel in a room on the
// web page (the devices show no board), from the game's own wiring: every cell of the board
// is drawn whole on the stage, none of it under the purchase panel's art, so
// a player reads every number called, the last column's too.
#include <gtest/gtest.h>

#include <string>

#include "RoomOneEntry.h"
#include "StartupWorld.h"
#include "app/room/RoomEntry.h"
#include "app/room/RoomLink.h"
#include "framework/screens/UIManager.h"
#include "round/cards/ResumeView.h"
#include "round/controls/BuyCardPanel.h"
#include "round/world/BingoWorld.h"
#include "runtime/display/Stage.h"
#include "runtime/testdriver/TestDriver.h"
#include "standins/hostfacts/HostProfile.h"

namespace {


// The drawn parts below `root` whose bounds on the stage meet `cell`.
void partsOver(const rt::DisplayObject& root, const rt::Stage& stage, const rt::Rect& cell, std::string& found) {
    if (!root.visible() || root.alpha() < 0.02 || !found.empty()) return;
    const auto* box = dynamic_cast<const rt::DisplayObjectContainer*>(&root);
    if (box && box->numChildren() > 0) {
        for (int i = 0; i < box->numChildren(); ++i) partsOver(*box->getChildAt(i), stage, cell, found);
        return;
    }
    const rt::Rect b = root.getBounds(&stage);
    if (b.width < 1 || b.height < 1) return;
    // More than a sliver of the cell (the panel's soft edge may touch it).
    const double w = std::min(b.x + b.width, cell.x + cell.width) - std::max(b.x, cell.x);
    const double h = std::min(b.y + b.height, cell.y + cell.height) - std::max(b.y, cell.y);
    if (w > 2 && h > 2)
        found = (root.name().empty() ? std::string(root.className()) : root.name()) + " at x " +
                std::to_string(static_cast<int>(b.x)) + " to " + std::to_string(static_cast<int>(b.x + b.width));
}

class RoomBoardFlow : public ::testing::TestWithParam<const char*> {};

TEST_P(RoomBoardFlow, EveryCellOfTheCalledNumbersBoardStandsClearOfThePurchasePanel) {
    bingo::ShellOptions options;
    options.profile = *standin::findHostProfile(GetParam());
    apptest::StartupWorld w(std::string("room-board-") + GetParam(), options);
    ASSERT_NO_FATAL_FAILURE(apptest::enterRoomOne(w));
    bingo::RoomLink* link = w.shell->roomLink();
    bingo::round::BingoWorld* world = link->world();
    ASSERT_NE(world, nullptr);
    rt::Stage& stage = w.shell->stage();
    rt::TestDriver(stage).screenshot((w.folder / "room.png").string());

    ASSERT_NE(world->resumeView(), nullptr);
    ASSERT_NE(world->purchasePanel(), nullptr);
    const auto& panel = world->purchasePanel()->content();
    ASSERT_TRUE(panel && panel->stage()) << "the purchase panel is on show";
    const auto& cells = world->resumeView()->numbers();
    ASSERT_EQ(cells.size(), 75u);
    int checked = 0;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const auto& clip = cells[i]->clip();
        ASSERT_TRUE(clip && clip->stage()) << "the cell of " << i + 1 << " is on show";
        const rt::Rect b = clip->getBounds(&stage);
        EXPECT_GE(b.x, 0.0);
        EXPECT_LE(b.x + b.width, stage.stageWidth()) << "the cell of " << i + 1 << " runs past the stage";
        std::string over;
        partsOver(*panel, stage, b, over);
        EXPECT_TRUE(over.empty()) << "the cell of " << i + 1 << " at x " << static_cast<int>(b.x) << " to "
                                  << static_cast<int>(b.x + b.width) << " lies under the purchase panel's " << over;
        ++checked;
    }
    EXPECT_EQ(checked, 75);
}

INSTANTIATE_TEST_SUITE_P(Hosts, RoomBoardFlow, ::testing::Values("web"),
                         [](const ::testing::TestParamInfo<const char*>& p) { return std::string(p.param); });

} // namespace
