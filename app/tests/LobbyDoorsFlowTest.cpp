// The lobby's doors as a new player meets them on each tab: every door of
// the carousel shows its own room in the centre panel (name, lock) and
// Play enters that room and no other; a click on a side door turns the
// carousel to it, and so does a drag across the doors in the window.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "StartupWorld.h"
#include "app/platform/HostInput.h"
#include "app/room/RoomEntry.h"
#include "app/room/RoomLink.h"
#include "app/economy/ShellEconomy.h"
#include "lobby/InfoPopup.h"
#include "lobby/MainButton.h"
#include "lobby/MainMenu.h"
#include "lobby/MainMenuMgr.h"
#include "lobby/RoomLock.h"
#include "lobby/TopBar.h"
#include "runtime/display/Event.h"
#include "runtime/display/TextField.h"
#include "runtime/testdriver/TestDriver.h"
#include "runtime/window/StageInput.h"
#include "standins/hostfacts/HostProfile.h"

namespace {

struct DoorsPlayer {
    explicit DoorsPlayer(const std::string& name) : w(name) {}
    DoorsPlayer(const std::string& name, const bingo::ShellOptions& options) : w(name, options) {}
    void reachLobby() {
        ASSERT_TRUE(w.start()) << w.error;
        ASSERT_TRUE(w.reachLobby());
        ASSERT_EQ(w.shell->economy()->level(), 1);
        ASSERT_TRUE(settled());
    }
    // The lobby on show, built and with its doors accepting moves.
    bool settled() {
        return w.runUntil([] {
            auto m = menu();
            return m && lobby::MainMenu::hasBeenRendered() && m->canChangeDoor() && m->entry();
        }, 400);
    }
    static std::shared_ptr<lobby::MainMenu> menu() {
        return std::dynamic_pointer_cast<lobby::MainMenu>(fw::UIManager::i()->screen());
    }
    const content::RoomData* record(std::int32_t id) const {
        const content::Rooms* rooms = w.shell->catalogue();
        if (!rooms) return nullptr;
        for (const auto* table : {&rooms->roomsData(), &rooms->specialRoomsData()})
            if (auto it = table->find(id); it != table->end()) return &it->second;
        return nullptr;
    }
    void showTab(bool special) {
        auto m = menu();
        ASSERT_NE(m, nullptr);
        m->updateRooms(special);
        ASSERT_TRUE(settled());
    }
    // The door standing at a carousel position.
    static const lobby::MainButton* doorAt(int position) {
        for (const auto& door : menu()->doors())
            if (door && door->pos() == position) return door.get();
        return nullptr;
    }
    apptest::StartupWorld w;
};

void pressButton(const std::shared_ptr<fw::Button>& button) {
    ASSERT_NE(button, nullptr);
    rt::MouseEvent event(rt::MouseEvent::CLICK);
    button->clip()->dispatchEvent(event);
}

// One full turn of the carousel on each tab, by the right arrow: at every
// step the centre door, the panel and its info popup name the same room,
// the panel is locked exactly when the room is above the player's level,
// and on an unlocked door Play starts the entry of that room.
class LobbyDoorsWalk : public ::testing::TestWithParam<bool> {};

TEST_P(LobbyDoorsWalk, EveryDoorShowsLocksAndEntersItsOwnRoom) {
    const bool special = GetParam();
    DoorsPlayer p(special ? "doors-special" : "doors-jewel");
    ASSERT_NO_FATAL_FAILURE(p.reachLobby());
    ASSERT_NO_FATAL_FAILURE(p.showTab(special));
    auto menu = DoorsPlayer::menu();
    const std::int32_t first = menu->centreRoom();
    ASSERT_GE(first, 0);
    std::set<std::int32_t> seen, playable;
    for (int step = 0; step < 40; ++step) {
        const std::int32_t id = menu->centreRoom();
        if (step > 0 && id == first) break;
        seen.insert(id);
        const content::RoomData* room = p.record(id);
        ASSERT_NE(room, nullptr) << "door of room " << id << " has no record";
        const auto* centre = DoorsPlayer::doorAt(lobby::kCentre);
        ASSERT_NE(centre, nullptr);
        EXPECT_EQ(centre->room(), id) << "the centre door's picture";
        EXPECT_EQ(menu->entry()->roomId(), id) << "the panel of " << room->name;
        EXPECT_EQ(menu->entry()->unlocked(), lobby::roomUnlocked(*room, 1)) << room->name << ", level " << room->level;
        if (const auto& info = menu->entry()->infoButton(); info && info->visible()) {
            pressButton(info);
            auto popup = apptest::popupOf<lobby::InfoPopup>();
            ASSERT_NE(popup, nullptr) << "no info popup for " << room->name;
            EXPECT_TRUE(apptest::showsText(popup->content().get(), lobby::infoRoomName(room->name)))
                << "the info popup of " << room->name;
            // Its collection has something to find: never "0/0".
            auto achievements = popup->content()->getChildByNameAs<rt::DisplayObjectContainer>("achievements");
            auto count = achievements ? achievements->getChildByNameAs<rt::TextField>("collectionsCount") : nullptr;
            if (count && count->visible()) {
                EXPECT_NE(count->text(), "0/0") << "the info popup of " << room->name << " counts a collection of nothing";
            }
            popup->close();
            ASSERT_TRUE(p.w.runUntil([] { return apptest::popupOf<lobby::InfoPopup>() == nullptr; }, 48));
        }
        const auto& play = menu->entry()->playButton();
        if (menu->entry()->unlocked() && play && play->visible() && room->type == "classic") playable.insert(id);
        pressButton(menu->rightArrow());
        ASSERT_TRUE(p.w.runUntil([&] { return menu->canChangeDoor(); }, 48));
    }
    EXPECT_EQ(menu->centreRoom(), first) << "the carousel came round";
    EXPECT_GT(seen.size(), 2u);
    if (!special) {
        EXPECT_FALSE(playable.empty()) << "a level-1 player has a room to play";
    }

    // Play on each unlocked classic door starts that room's entry.
    for (const std::int32_t id : playable) {
        ASSERT_TRUE(p.settled());
        ASSERT_NO_FATAL_FAILURE(p.showTab(special));
        menu = DoorsPlayer::menu();
        for (int i = 0; i < 40 && menu->centreRoom() != id; ++i) {
            pressButton(menu->rightArrow());
            ASSERT_TRUE(p.w.runUntil([&] { return menu->canChangeDoor(); }, 48));
        }
        ASSERT_EQ(menu->centreRoom(), id);
        auto* link = p.w.shell->roomLink();
        ASSERT_NE(link, nullptr);
        pressButton(menu->entry()->playButton());
        ASSERT_TRUE(p.w.runUntil([&] { return link->entry().loadingGame(); }, 48)) << "Play on room " << id;
        EXPECT_EQ(link->entry().loadRoomId(), id);
        link->entry().abandon();
        ASSERT_TRUE(p.w.runUntil([&] { return !link->entry().loadingGame() && apptest::screenName() == "MainMenu"; }, 600));
    }
}

INSTANTIATE_TEST_SUITE_P(Tabs, LobbyDoorsWalk, ::testing::Values(false, true),
                         [](const auto& tab) { return std::string(tab.param ? "Special" : "Jewel"); });

// A point of the stage where the pointer reaches the door (nothing drawn
// over it takes the click); none when the door is covered everywhere.
std::optional<rt::Point> reachablePoint(rt::Stage& stage, const rt::DisplayObjectContainer& door) {
    const rt::Rect box = door.getBounds(&stage);
    for (double y = box.y + box.height / 2; y < box.y + box.height; y += 4)
        for (double x = box.x + 2; x < box.x + box.width; x += 4) {
            if (x < 0 || y < 0 || x >= stage.stageWidth() || y >= stage.stageHeight()) continue;
            const rt::InteractiveObject* hit = stage.hitTarget(x, y);
            if (hit && (hit == &door || door.contains(*hit))) return rt::Point{x, y};
        }
    return std::nullopt;
}

// A click on a side door brings that door's room to the centre, from each
// side position.
TEST(LobbyDoors, AClickOnASideDoorTurnsTheCarouselToIt) {
    DoorsPlayer p("doors-side");
    ASSERT_NO_FATAL_FAILURE(p.reachLobby());
    rt::TestDriver driver(p.w.shell->stage());
    int clicked = 0;
    for (const int position : {2, 4, 1, 5, 0, 6}) {
        ASSERT_TRUE(p.settled());
        auto menu = DoorsPlayer::menu();
        const auto* door = DoorsPlayer::doorAt(position);
        ASSERT_NE(door, nullptr);
        if (!door->content()->visible()) continue;
        const std::int32_t room = door->room();
        const auto at = reachablePoint(p.w.shell->stage(), *door->content());
        if (!at) continue;  // an outer door under its neighbours
        driver.clickAt(at->x, at->y);
        ++clicked;
        ASSERT_TRUE(p.w.runUntil([&] { return menu->canChangeDoor(); }, 48));
        p.w.runUntil([] { return false; }, 40);  // the doors arrive
        const std::int32_t expected = room;
        EXPECT_EQ(menu->centreRoom(), expected) << "after a click on the door at position " << position;
        EXPECT_EQ(menu->entry()->roomId(), expected) << "the panel, position " << position;
        const auto* centre = DoorsPlayer::doorAt(lobby::kCentre);
        ASSERT_NE(centre, nullptr);
        EXPECT_EQ(centre->room(), expected) << "the centre door's picture, position " << position;
    }
    EXPECT_GE(clicked, 3) << "side doors a player can click";
}

// A drag across the centre door in the window, as the window's input hands
// it to the stage and to the host (a press, a move, a release), turns the
// carousel one door on: a drag to the right brings the door on the left to
// the centre, a drag to the left the one on the right. Before, the host's
// swipe reached only the screen's root, and the lobby listens on its own.
struct DoorDrag {
    const char* profile;
    double dx;      // the drag across the stage, in design pixels
    int comesFrom;  // the position of the door that comes to the centre
};

class LobbyDoorsSwipe : public ::testing::TestWithParam<DoorDrag> {};

TEST_P(LobbyDoorsSwipe, ADragInTheWindowAcrossTheDoorsTurnsTheCarousel) {
    const DoorDrag c = GetParam();
    bingo::ShellOptions options;
    options.profile = *standin::findHostProfile(c.profile);
    DoorsPlayer p(std::string("doors-drag-") + c.profile + (c.dx > 0 ? "-right" : "-left"), options);
    ASSERT_TRUE(p.w.start()) << p.w.error;
    ASSERT_TRUE(p.w.reachLobby());
    ASSERT_TRUE(p.settled());
    rt::Stage& stage = p.w.shell->stage();
    auto menu = DoorsPlayer::menu();
    const auto* centre = DoorsPlayer::doorAt(lobby::kCentre);
    const auto* coming = DoorsPlayer::doorAt(c.comesFrom);
    ASSERT_TRUE(centre && coming);
    const std::int32_t before = menu->centreRoom(), expected = coming->room();
    ASSERT_NE(expected, before) << "the carousel has more than one door";
    const auto at = reachablePoint(stage, *centre->content());
    ASSERT_TRUE(at) << "the centre door is covered";
    const double scale = stage.stageWidth() / 960.0;
    rt::WindowCallbacks window = rt::stageInputCallbacks(stage);
    bingo::HostInput& host = p.w.shell->hostInput();
    const rt::StagePoint from{at->x, at->y}, to{at->x + c.dx * scale, at->y + 4 * scale};
    window.pointerDown(from);
    host.pointerDown(from);
    window.pointerMove({(from.x + to.x) / 2, (from.y + to.y) / 2});
    window.pointerMove(to);
    window.pointerUp(to);
    host.pointerUp(to);
    ASSERT_TRUE(p.w.runUntil([&] { return menu->centreRoom() != before; }, 24)) << "the drag left the carousel where it was";
    ASSERT_TRUE(p.settled());
    p.w.runUntil([] { return false; }, 40);  // the doors arrive
    EXPECT_EQ(menu->centreRoom(), expected);
    EXPECT_EQ(menu->entry()->roomId(), expected) << "the panel shows the door come to the centre";
    ASSERT_NE(DoorsPlayer::doorAt(lobby::kCentre), nullptr);
    EXPECT_EQ(DoorsPlayer::doorAt(lobby::kCentre)->room(), expected) << "the centre door's picture";
    EXPECT_EQ(apptest::screenName(), "MainMenu") << "the press on the centre door entered no room";
    EXPECT_FALSE(p.w.shell->roomLink()->entry().loadingGame()) << "the press on the centre door asked for its room";
}

INSTANTIATE_TEST_SUITE_P(Hosts, LobbyDoorsSwipe,
                         ::testing::Values(DoorDrag{"desktop", 200, lobby::kCentre - 1},
                                           DoorDrag{"desktop", -200, lobby::kCentre + 1},
                                           DoorDrag{"android-phone", -200, lobby::kCentre + 1}),
                         [](const auto& p) {
                             std::string n = p.param.profile;
                             for (char& ch : n)
                                 if (ch == '-') ch = '_';
                             return n + (p.param.dx > 0 ? "_right" : "_left");
                         });

// Play on a room's door takes the top bar's button bar off at once, its
// settings staying, so no shop or bonus of the bar opens over the room's
// loading; a lobby built again brings the button bar back.
class LobbyDoorsPlay : public ::testing::TestWithParam<const char*> {};

TEST_P(LobbyDoorsPlay, PlayHidesTheBarsButtonsWhileTheRoomLoads) {
    bingo::ShellOptions options;
    if (auto profile = standin::findHostProfile(GetParam())) options.profile = *profile;
    if (options.profile.name == "web") options.pageParameters = {{"guest", "true"}, {"userId", "u-door-bar"}};
    apptest::StartupWorld w(std::string("door-bar-") + GetParam(), options);
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    ASSERT_TRUE(w.runUntil([] {
        auto m = DoorsPlayer::menu();
        return m && lobby::MainMenu::hasBeenRendered() && m->canChangeDoor() && m->entry();
    }, 400));
    lobby::TopBar* bar = w.shell->topBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->part("buttonBar"), nullptr);
    ASSERT_NE(bar->part("topSettings"), nullptr);
    ASSERT_TRUE(bar->part("buttonBar")->visible()) << "the lobby shows the button bar";
    auto menu = DoorsPlayer::menu();
    ASSERT_TRUE(menu->entry()->unlocked());
    auto* link = w.shell->roomLink();
    ASSERT_NE(link, nullptr);

    pressButton(menu->entry()->playButton());
    ASSERT_TRUE(link->entry().loadingGame()) << "the room is asked for";
    EXPECT_FALSE(bar->part("buttonBar")->visible()) << "the button bar goes with the click";
    EXPECT_TRUE(bar->part("topSettings")->visible()) << "the settings stay";

    link->entry().abandon();
    ASSERT_TRUE(w.runUntil([&] {
        return !link->entry().loadingGame() && apptest::screenName() == "MainMenu" && lobby::MainMenu::hasBeenRendered();
    }, 600));
    bar = w.shell->topBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(w.runUntil([&] { return bar->part("buttonBar") && bar->part("buttonBar")->visible(); }, 48))
        << "the lobby built again shows the button bar";
}

INSTANTIATE_TEST_SUITE_P(Hosts, LobbyDoorsPlay, ::testing::Values("desktop", "web"),
                         [](const auto& host) { return std::string(host.param); });

} // namespace
