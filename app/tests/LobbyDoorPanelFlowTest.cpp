// The jewel rooms' carousel as a new player turns it once round, on the
// desktop, on a phone and on the web: each room has one door (a newbie
// room's pro copy, which its newbie door leads to, has none of its own, nor
// has the tutorial's room, which the tutorial alone enters), and
// the centre door's panel says only what holds for its room: no "0/0"
// collection for a room without one, no prize on the coming-soon door. On
// the web the panel's friends band leaves every door's picture clear.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "StartupWorld.h"
#include "app/economy/ShellEconomy.h"
#include "app/room/RoomLink.h"
#include "lobby/MainMenu.h"
#include "lobby/MainMenuEntry.h"
#include "runtime/display/Event.h"
#include "runtime/display/TextField.h"
#include "standins/hostfacts/HostProfile.h"

namespace {

std::shared_ptr<lobby::MainMenu> menu() { return std::dynamic_pointer_cast<lobby::MainMenu>(fw::UIManager::i()->screen()); }

// The texts of the panel a player sees, by field name.
void shownTexts(const rt::DisplayObject& o, std::map<std::string, std::string>& out) {
    if (!o.visible() || o.alpha() <= 0.02) return;
    if (const auto* field = dynamic_cast<const rt::TextField*>(&o)) {
        if (!field->text().empty()) out[o.name()] += field->text();
        return;
    }
    if (const auto* children = o.childList())
        for (const auto& child : *children) shownTexts(*child, out);
}

class LobbyDoorPanel : public ::testing::TestWithParam<const char*> {};

TEST_P(LobbyDoorPanel, EachRoomHasOneDoorWhosePanelShowsOnlyWhatItsRoomHas) {
    bingo::ShellOptions options;
    options.profile = *standin::findHostProfile(GetParam());
    if (std::string(GetParam()) == "web") options.pageParameters = {{"guest", "true"}};
    apptest::StartupWorld w(std::string("door-panel-") + GetParam(), options);
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    auto settled = [&] {
        return w.runUntil([] {
            auto m = menu();
            return m && lobby::MainMenu::hasBeenRendered() && m->canChangeDoor() && m->entry();
        }, 400);
    };
    ASSERT_TRUE(settled());
    auto m = menu();
    m->updateRooms(false);
    ASSERT_TRUE(settled());
    const content::Rooms* rooms = w.shell->catalogue();
    ASSERT_NE(rooms, nullptr);
    bingo::RoomLink* link = w.shell->roomLink();
    ASSERT_NE(link, nullptr);
    const std::int32_t first = m->centreRoom();
    EXPECT_FALSE(link->segregation().isProRoom(first)) << "a new player's lobby opens on the pro copy " << first;
    int doors = 0;
    std::map<std::string, std::vector<std::int32_t>> doorsOf; // room name: the ids of its doors
    for (int step = 0; step < 40; ++step) {
        const std::int32_t id = m->centreRoom();
        if (step > 0 && id == first) break;
        const content::RoomData* found = nullptr;
        for (const auto* table : {&rooms->roomsData(), &rooms->specialRoomsData()})
            if (auto it = table->find(id); it != table->end()) found = &it->second;
        ASSERT_NE(found, nullptr) << "door of room " << id;
        const content::RoomData& room = *found;
        ++doors;
        doorsOf[room.name].push_back(id);
        EXPECT_FALSE(link->segregation().isProRoom(id)) << room.name << ": the pro copy " << id << " has a door";
        EXPECT_NE(room.type, "tutorial") << "the tutorial's room " << id << " has a door";
        std::map<std::string, std::string> texts;
        shownTexts(*m->entry()->content(), texts);
        EXPECT_EQ(texts["team_txt"].find("0/0"), std::string::npos) << room.name << " says \"" << texts["team_txt"] << "\"";
        if (id == 500) {
            EXPECT_TRUE(texts["maxPayout_txt"].empty()) << "the coming-soon door offers " << texts["maxPayout_txt"];
        }
        rt::MouseEvent click(rt::MouseEvent::CLICK);
        m->rightArrow()->clip()->dispatchEvent(click);
        ASSERT_TRUE(w.runUntil([&] { return m->canChangeDoor(); }, 48));
    }
    EXPECT_GT(doors, 2);
    for (const auto& [name, ids] : doorsOf) EXPECT_EQ(ids.size(), 1u) << name << " has " << ids.size() << " doors";
}

// The words a player reads on a door: its shown texts, with every parent shown.
std::string doorWords(const rt::DisplayObject& o) {
    if (!o.visible() || o.alpha() <= 0.02) return "";
    if (const auto* field = dynamic_cast<const rt::TextField*>(&o)) return field->text() + "|";
    std::string out;
    if (const auto* children = o.childList())
        for (const auto& child : *children) out += doorWords(*child);
    return out;
}

// Both lists turned once round: every side door, wherever it stands, says
// whether its room is locked and at which level it opens, as the centre
// door's panel would; a door the player may enter says nothing of a lock.
TEST_P(LobbyDoorPanel, ASideDoorShowsItsLockWhereverItStands) {
    bingo::ShellOptions options;
    options.profile = *standin::findHostProfile(GetParam());
    if (std::string(GetParam()) == "web") options.pageParameters = {{"guest", "true"}};
    apptest::StartupWorld w(std::string("door-locks-") + GetParam(), options);
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    auto settled = [&] {
        return w.runUntil([] {
            auto m = menu();
            return m && lobby::MainMenu::hasBeenRendered() && m->canChangeDoor() && m->entry();
        }, 400);
    };
    ASSERT_TRUE(settled());
    const content::Rooms* rooms = w.shell->catalogue();
    ASSERT_NE(rooms, nullptr);
    const std::int32_t level = lobby::MainMenu::setup().entry.counters->level();
    int locked = 0, open = 0;
    for (const bool special : {false, true}) {
        auto m = menu();
        m->updateRooms(special);
        ASSERT_TRUE(settled());
        const std::int32_t first = m->centreRoom();
        for (int step = 0; step < 40; ++step) {
            if (step > 0 && m->centreRoom() == first) break;
            for (const auto& door : m->doors()) {
                if (!door || !door->content() || door->pos() == lobby::kCentre || !door->content()->visible()) continue;
                const content::RoomData* room = nullptr;
                for (const auto* table : {&rooms->roomsData(), &rooms->specialRoomsData()})
                    if (auto it = table->find(door->room()); it != table->end()) room = &it->second;
                ASSERT_NE(room, nullptr) << "door of room " << door->room();
                const std::string words = doorWords(*door->content());
                const std::string where = room->name + " at place " + std::to_string(door->pos()) + " says \"" + words + "\"";
                if (room->level > level) {
                    ++locked;
                    EXPECT_NE(words.find("Locked|"), std::string::npos) << where;
                    EXPECT_NE(words.find("Unlock at level " + std::to_string(room->level) + "|"), std::string::npos) << where;
                } else {
                    ++open;
                    EXPECT_EQ(words.find("Locked"), std::string::npos) << where;
                    EXPECT_EQ(words.find("Unlock at level"), std::string::npos) << where;
                }
            }
            rt::MouseEvent click(rt::MouseEvent::CLICK);
            m->rightArrow()->clip()->dispatchEvent(click);
            ASSERT_TRUE(w.runUntil([&] { return m->canChangeDoor(); }, 48));
        }
    }
    EXPECT_GT(locked, 0);
    EXPECT_GT(open, 0);
}

// The page's friends band (the panel's own "friends") and the strip in it
// stand under the centre door: as each list is turned once round, for an
// open room and a locked one, neither is drawn over any door's picture, the
// centre door's included (devices never show the band); the fresh guest's
// band shows its empty seats.
TEST(LobbyFriendsBand, LeavesEveryDoorPictureClearOnThePage) {
    bingo::ShellOptions options;
    options.profile = *standin::findHostProfile("web");
    apptest::StartupWorld w("friends-band", options);
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    auto settled = [&] {
        return w.runUntil([] {
            auto m = menu();
            return m && lobby::MainMenu::hasBeenRendered() && m->canChangeDoor() && m->entry();
        }, 400);
    };
    ASSERT_TRUE(settled());
    const rt::DisplayObject& stage = w.shell->stage();
    const std::int32_t level = lobby::MainMenu::setup().entry.counters->level();
    const content::Rooms* rooms = w.shell->catalogue();
    ASSERT_NE(rooms, nullptr);
    int open = 0, locked = 0;
    for (const bool special : {false, true}) {
        auto m = menu();
        m->updateRooms(special);
        ASSERT_TRUE(settled());
        const std::int32_t first = m->centreRoom();
        for (int step = 0; step < 40; ++step) {
            if (step > 0 && m->centreRoom() == first) break;
            auto panel = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(m->entry()->content());
            ASSERT_NE(panel, nullptr);
            auto info = panel->getChildByNameAs<rt::DisplayObjectContainer>("info");
            std::vector<std::pair<std::string, std::shared_ptr<rt::DisplayObject>>> bands{
                {"band", panel->getChildByName("friends")}, {"strip", info ? info->getChildByName("friends") : nullptr}};
            bool shown = false;
            for (const auto& [what, band] : bands) {
                if (!band || !band->visible() || band->alpha() <= 0.02) continue;
                shown = true;
                const rt::Rect b = band->getBounds(&stage);
                for (const auto& door : m->doors()) {
                    if (!door || !door->content() || !door->content()->visible()) continue;
                    const rt::Rect d = door->content()->getBounds(&stage);
                    EXPECT_FALSE(b.intersects(d)) << "room " << m->centreRoom() << ": the friends " << what << " at " << b.x << ","
                                                  << b.y << " " << b.width << " x " << b.height << " over the door of room "
                                                  << door->room() << " at place " << door->pos() << " (" << d.x << "," << d.y << " "
                                                  << d.width << " x " << d.height << ")";
                }
            }
            // This fresh guest has no friends: the shown band holds four
            // empty seats rather than standing as an empty box.
            if (auto band = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(panel->getChildByName("friends"));
                band && band->visible())
                for (int i = 1; i <= 4; ++i) {
                    auto seat = band->getChildByName("seat_" + std::to_string(i));
                    EXPECT_TRUE(seat && seat->visible() && seat->getBounds(&stage).width > 20)
                        << "room " << m->centreRoom() << ": no empty seat " << i << " on the friends band";
                }
            const content::RoomData* room = nullptr;
            for (const auto* table : {&rooms->roomsData(), &rooms->specialRoomsData()})
                if (auto it = table->find(m->centreRoom()); it != table->end()) room = &it->second;
            if (shown && room) ++(room->level > level ? locked : open);
            rt::MouseEvent click(rt::MouseEvent::CLICK);
            m->rightArrow()->clip()->dispatchEvent(click);
            ASSERT_TRUE(w.runUntil([&] { return m->canChangeDoor(); }, 48));
        }
    }
    EXPECT_GT(open, 0) << "the band was seen on an open room's door";
    EXPECT_GT(locked, 0) << "the band was seen on a locked room's door";
}

INSTANTIATE_TEST_SUITE_P(Hosts, LobbyDoorPanel, ::testing::Values("desktop", "android-phone", "web"),
                         [](const auto& p) {
                             std::string n = p.param;
                             for (char& ch : n)
                                 if (ch == '-') ch = '_';
                             return n;
                         });

} // namespace
