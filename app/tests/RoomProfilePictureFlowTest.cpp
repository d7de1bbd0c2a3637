// The room's profile box on the desktop and the phones: the player's
// picture, or the silhouette that stands in for it, shows inside the box's
// picture slot, never as a disc spilling over the room's bottom right.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "HostWorld.h"
#include "app/room/RoomEntry.h"
#include "app/room/RoomLink.h"
#include "framework/screens/UIManager.h"
#include "runtime/display/Stage.h"
#include "runtime/testdriver/TestDriver.h"

namespace {

class RoomProfilePicture : public ::testing::TestWithParam<const char*> {};

TEST_P(RoomProfilePicture, ThePictureStaysInsideItsSlot) {
    apptest::HostWorld w("profile-picture-", GetParam());
    ASSERT_NO_FATAL_FAILURE(w.toTheBareLobby(60));
    w.enterRoom(1);
    bingo::RoomLink* link = w.shell->roomLink();
    ASSERT_TRUE(w.runUntil([&] { return link->entry().stage() == bingo::RoomEntry::Stage::InRoom; }, 4000));
    rt::TestDriver driver(w.shell->stage());
    std::shared_ptr<rt::DisplayObjectContainer> holder;
    ASSERT_TRUE(w.runUntil([&] {
        auto box = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(driver.find("profileBox"));
        auto bar = box ? box->getChildByNameAs<rt::DisplayObjectContainer>("xpBar") : nullptr;
        holder = bar ? bar->getChildByNameAs<rt::DisplayObjectContainer>("imageHolder") : nullptr;
        return holder && holder->numChildren() > 0;
    }, 600)) << "the profile box shows a picture";
    w.runUntil([] { return false; }, 24);
    auto* bar = holder->parent();
    ASSERT_NE(bar, nullptr);
    // The bar's own frame: its first child, the rounded box.
    const rt::Rect frame = bar->getChildAt(0)->getRect(&w.shell->stage());
    const rt::Rect picture = holder->getRect(&w.shell->stage());
    EXPECT_TRUE(frame.inflated(1, 1).containsRect(picture))
        << "picture " << picture.toString() << " spills out of the box " << frame.toString();
    driver.screenshot((w.folder / "room.png").string());
}

INSTANTIATE_TEST_SUITE_P(Hosts, RoomProfilePicture, ::testing::Values("desktop", "android-phone"),
                         [](const ::testing::TestParamInfo<const char*>& p) {
                             std::string name = p.param;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

} // namespace
