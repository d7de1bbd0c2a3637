// The rooms that do not come with the application, from the app's wiring:
// a first start on a device downloads their files into the asset cache
// while the player is in the lobby, the download-complete popup lets them
// into the lobby, and the next start has them from the beginning. The
// room's pictures and its track go through the same cache.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "LobbyDoors.h"
#include "StartupWorld.h"
#include "app/room/RoomContent.h"
#include "app/room/RoomLink.h"
#include "content/AssetsCacheManager.h"
#include "content/DownloadPopups.h"
#include "content/RoomDLC.h"
#include "content/XmlCacheManager.h"
#include "framework/time/TimeStamp.h"
#include "framework/screens/UIManager.h"
#include "lobby/MainMenu.h"
#include "lobby/MainMenuEntry.h"
#include "runtime/display/Event.h"
#include "store/RescueCollectionPopup.h"
#include "runtime/display/TextField.h"
#include "runtime/render/Surface.h"
#include "runtime/testdriver/TestDriver.h"
#include "service/Guest.h"
#include "social/screens/TeamBoard.h"
#include "standins/hostfacts/HostProfile.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSecond = 24; // frames

bool hasDoor(const content::RoomDLC& rooms, int id) {
    for (const auto& r : rooms.roomsDoor())
        if (r->roomId == id) return true;
    return false;
}

bool hasSpecial(const content::RoomDLC& rooms, int id) {
    for (const auto& r : rooms.roomsSpecial())
        if (r->roomId == id) return true;
    return false;
}

// Both lists of the carousel turned once round, as a player turns them:
// every door on show names its room in its title field, and the downloaded
// rooms' doors (their pictures, in the built-in doors' "holder" frame) are
// among them with the names the rooms' data gives them.
void expectEveryDoorNamed(apptest::StartupWorld& w, const std::map<std::int32_t, std::string>& downloaded) {
    std::shared_ptr<lobby::MainMenu> menu;
    ASSERT_TRUE(w.runUntil([&] {
        menu = std::dynamic_pointer_cast<lobby::MainMenu>(fw::UIManager::i()->screen());
        return menu && lobby::MainMenu::hasBeenRendered() && menu->canChangeDoor();
    }, 30 * kSecond));
    std::map<std::int32_t, std::string> seen;
    std::set<std::string> unnamed;
    for (bool special : {false, true}) {
        menu->updateRooms(special);
        const std::int32_t first = menu->centreRoom();
        for (int turn = 0; turn < 40 && (turn == 0 || menu->centreRoom() != first); ++turn) {
            for (const auto& door : menu->doors()) {
                if (!door || !door->content() || !door->content()->visible() || !door->content()->stage()) continue;
                auto title = door->content()->getChildByNameAs<rt::TextField>("title");
                ASSERT_NE(title, nullptr) << "the door of room " << door->room() << " has no title field";
                if (!title->visible() || title->text().empty())
                    unnamed.insert(std::to_string(door->room()) + " on frame " + door->content()->currentLabel());
                if (downloaded.count(door->room()) && (door->content()->currentLabel() != "holder" || !door->picture()))
                    unnamed.insert(std::to_string(door->room()) + " without its downloaded picture");
                seen[door->room()] = title->text();
            }
            rt::MouseEvent event(rt::MouseEvent::CLICK);
            menu->rightArrow()->clip()->dispatchEvent(event);
            ASSERT_TRUE(w.runUntil([&] { return menu->canChangeDoor(); }, kSecond));
        }
    }
    EXPECT_TRUE(unnamed.empty()) << "doors that do not show their name (or a downloaded room its picture): "
                                 << ::testing::PrintToString(unnamed);
    for (const auto& [room, name] : downloaded)
        EXPECT_EQ(seen.count(room) ? seen[room] : std::string("(no door)"), name) << "room " << room;
}

bingo::ShellOptions phone() {
    bingo::ShellOptions o;
    o.profile = *standin::findHostProfile("android-phone");
    return o;
}

bool cached(apptest::StartupWorld& w, const std::string& path) {
    return w.shell->roomContent().assets().isCached(w.shell->files().getURL(path, true));
}

TEST(RoomDownloadFlow, ADevicePlayerGetsTheDownloadedRoomsInTheLobbyAndKeepsThemAtTheNextStart) {
    const std::string home = "room-download";
    {
        apptest::StartupWorld w(home, phone());
        ASSERT_TRUE(w.start()) << w.error;
        ASSERT_TRUE(w.reachLobby());
        const content::RoomDLC& rooms = w.shell->rooms();
        EXPECT_FALSE(hasDoor(rooms, 5)) << "room 5 is not installed";
        EXPECT_FALSE(hasSpecial(rooms, 32));
        // The late services started the XML cache's count of starts, and the
        // managers the image cache's wipe day.
        EXPECT_EQ(svc::Guest::clearXml(), 1);
        const nlohmann::json wiped = w.shell->save()->commonProperties().value("imageChache", nlohmann::json());
        EXPECT_EQ(wiped.value("saveTime", std::int64_t{0}), static_cast<std::int64_t>(fw::TimeStamp::todayTime()))
            << wiped.dump();
        ASSERT_TRUE(w.runUntil([] { return apptest::popupOf<content::DownloadComplete>() != nullptr; }, 60 * kSecond))
            << "the download-complete popup";
        for (const char* path : {"mobile/rooms/5/amber_room.jpg", "mobile/music/music_5.ogg"})
            EXPECT_TRUE(cached(w, path)) << path;
        EXPECT_TRUE(svc::Guest::isDownloading());
        EXPECT_FALSE(hasDoor(rooms, 5)) << "nothing joins before the player confirms";
        auto board = social::TeamBoard::current();
        ASSERT_NE(board, nullptr);
        auto* indicator = board->downloading();
        ASSERT_NE(indicator, nullptr);
        ASSERT_NE(indicator->content(), nullptr);
        EXPECT_TRUE(indicator->complete()) << "the board's indicator says the download is complete";

        rt::TestDriver driver(w.shell->stage());
        ASSERT_TRUE(driver.click("continueBtn")) << driver.lastError();
        ASSERT_TRUE(w.runUntil([&] { return hasDoor(rooms, 5); }, 2 * kSecond)) << "room 5 joins the lobby";
        EXPECT_TRUE(hasSpecial(rooms, 32));
        EXPECT_TRUE(w.runUntil([] { return apptest::popupOf<content::DownloadComplete>() == nullptr; }, kSecond));
        EXPECT_FALSE(svc::Guest::isDownloading());
        EXPECT_TRUE(svc::Guest::roomLoad());
        EXPECT_EQ(apptest::screenName(), "MainMenu");
        EXPECT_EQ(board->downloading()->content(), nullptr) << "the indicator goes once the rooms are in";
        SCOPED_TRACE("the first lobby after the download");
        expectEveryDoorNamed(w, {{5, "Amber Room"}, {32, "Puppies Room"}});
    }
    apptest::StartupWorld again(home + "-2", phone());
    again.shellOptions.dataHome = apptest::casePath(home) / "home";
    again.passGate = false;
    ASSERT_TRUE(again.start()) << again.error;
    ASSERT_TRUE(again.reachLobby());
    EXPECT_TRUE(hasDoor(again.shell->rooms(), 5)) << "the downloaded room is there from the start";
    {
        SCOPED_TRACE("the next start");
        expectEveryDoorNamed(again, {{5, "Amber Room"}, {32, "Puppies Room"}});
    }
    EXPECT_EQ(svc::Guest::clearXml(), 1) << "the second start empties the XML cache and counts again";
    // Nothing new came down: no popup this time.
    again.runUntil([] { return false; }, 20 * kSecond);
    EXPECT_EQ(apptest::popupOf<content::DownloadComplete>(), nullptr);
}

TEST(RoomDownloadFlow, ARoomsPicturesAndTrackComeFromTheAssetCacheOnTheSecondVisit) {
    apptest::StartupWorld w("room-asset-cache", phone());
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    bingo::RoomLink* link = w.shell->roomLink();
    w.enterRoom(1);
    ASSERT_TRUE(w.runUntil([&] { return link->entry().stage() == bingo::RoomEntry::Stage::InRoom; }, 4000));
    const std::string track = "mobile/music/music_1.ogg";
    ASSERT_TRUE(w.runUntil([&] { return cached(w, track); }, 10 * kSecond)) << "the track is kept";
    // The second ask is answered from the storage folder.
    const std::string source = w.shell->roomContent().resolve(track);
    EXPECT_EQ(source.rfind("file://" + (w.shell->roomContent().storage().root() / "cachedassets").string(), 0), 0u)
        << source;
}

// The "New rooms" window holds what it says and no more: below its title
// band no run of rows across the window's inside is left blank (a plain
// band taller than a line of its text), its parts lie inside it, and the
// line ends above the Continue button. Measured on the drawn stage, on each
// device size the download comes to.
TEST(RoomDownloadFlow, TheNewRoomsWindowHasNoEmptyBandBetweenItsParts) {
    for (const char* profile : {"android-phone", "ios-retina-tablet"}) {
        SCOPED_TRACE(profile);
        bingo::ShellOptions options;
        options.profile = *standin::findHostProfile(profile);
        apptest::StartupWorld w(std::string("room-download-window-") + profile, options);
        ASSERT_TRUE(w.start()) << w.error;
        ASSERT_TRUE(w.reachLobby());
        ASSERT_TRUE(w.runUntil([] { return apptest::popupOf<content::DownloadComplete>() != nullptr; }, 60 * kSecond));
        auto popup = apptest::popupOf<content::DownloadComplete>();
        // Whatever else came up meanwhile goes, so the window is seen alone.
        w.runUntil([] { return false; }, kSecond);
        rt::Stage& stage = w.shell->stage();
        const auto part = [&](const char* name) {
            auto found = popup->content()->getChildByName(name);
            EXPECT_NE(found, nullptr) << name;
            return found ? found->getBounds(&stage) : rt::Rect{};
        };
        const rt::Rect panel = part("panel"), title = part("title"), text = part("text"), button = part("continueBtn");
        for (const auto& [name, r] : {std::pair{"title", title}, {"text", text}, {"continueBtn", button}}) {
            EXPECT_GE(r.x, panel.x) << name;
            EXPECT_LE(r.right(), panel.right() + 1) << name;
            EXPECT_GE(r.y, panel.y) << name;
            EXPECT_LE(r.bottom(), panel.bottom() + 1) << name;
        }
        auto field = std::dynamic_pointer_cast<rt::TextField>(popup->content()->getChildByName("text"));
        ASSERT_NE(field, nullptr);
        const double scale = text.height / field->boxHeight();
        EXPECT_LE(text.y + (field->textHeight() + 2 * rt::TextField::gutter()) * scale, button.y) << "the line runs under the button";

        fw::UIManager* manager = fw::UIManager::i();
        for (const auto& other : std::vector<std::shared_ptr<fw::BaseUIScreen>>(*manager->popupScreens()))
            if (other != popup) manager->removePopupScreen(other);
        w.runUntil([] { return false; }, 2);
        rt::TestDriver driver(stage);
        const rt::Surface& drawn = driver.screenshot();
        const int left = static_cast<int>(panel.x + 12 * scale), right = static_cast<int>(panel.right() - 18 * scale);
        // The window's title band is its top 74 px.
        const int top = static_cast<int>(panel.y + 78 * scale), bottom = static_cast<int>(button.y);
        const std::uint32_t fill = drawn.pixel(left, top);
        int plain = 0, longest = 0, at = top;
        for (int y = top; y < bottom; ++y) {
            bool blank = true;
            for (int x = left; x < right && blank; ++x) blank = drawn.pixel(x, y) == fill;
            plain = blank ? plain + 1 : 0;
            if (plain > longest) longest = plain, at = y - plain + 1;
        }
        driver.screenshot((w.folder / "new-rooms.png").string());
        EXPECT_LE(longest, static_cast<int>(40 * scale))
            << longest << " blank rows from y " << at << " inside the window (" << bottom - top << " rows between its title band and its button)";
    }
}

// The download ends while the player reads another popup, so its "New rooms"
// notice waits; the player closes that one and presses the rescue door's
// collection button, whose panel fetches its art before it shows. The notice
// waits for that panel as well, never stands with it (its Continue would
// close the panel the player asked for), and comes once the panel is closed.
TEST(RoomDownloadFlow, TheNewRoomsNoticeWaitsForAPopupThePlayerAskedForThatIsStillLoading) {
    for (const char* profile : {"amazon", "android-phone"}) {
        SCOPED_TRACE(profile);
        bingo::ShellOptions options;
        options.profile = *standin::findHostProfile(profile);
        apptest::StartupWorld w(std::string("room-download-asked-") + profile, options);
        ASSERT_TRUE(w.start()) << w.error;
        ASSERT_TRUE(w.reachLobby());
        fw::UIManager* manager = fw::UIManager::i();
        auto reading = content::StorageComplete::show();
        ASSERT_NE(reading, nullptr);
        ASSERT_TRUE(w.runUntil([] {
            auto board = social::TeamBoard::current();
            return board && board->downloading() && board->downloading()->complete();
        }, 60 * kSecond)) << "the download ends";
        w.runUntil([] { return false; }, kSecond);
        ASSERT_EQ(apptest::popupOf<content::DownloadComplete>(), nullptr) << "the notice waits while a popup is open";

        std::shared_ptr<lobby::MainMenu> menu;
        ASSERT_NO_FATAL_FAILURE(apptest::turnTheLobbyToRoom(w, 36, menu));
        auto door = menu->entry()->rescueCollectionButton();
        ASSERT_NE(door, nullptr);
        manager->removePopupScreen(reading);
        rt::MouseEvent click(rt::MouseEvent::CLICK);
        door->clip()->dispatchEvent(click);
        bool together = false, before = false;
        ASSERT_TRUE(w.runUntil([&] {
            const bool notice = apptest::popupOf<content::DownloadComplete>() != nullptr;
            const bool panel = apptest::popupOf<store::RescueCollectionPopup>() != nullptr;
            together = together || (notice && panel);
            before = before || (notice && !panel);
            return panel;
        }, 30 * kSecond)) << "the collection panel opens";
        EXPECT_FALSE(before) << "the notice came while the panel was loading";
        w.runUntil([&] {
            together = together || apptest::popupOf<content::DownloadComplete>() != nullptr;
            return false;
        }, 3 * kSecond);
        EXPECT_FALSE(together) << "the notice stood with the panel";
        apptest::popupOf<store::RescueCollectionPopup>()->close();
        // What else the lobby brings meanwhile (an amazon promotion) the player closes too.
        EXPECT_TRUE(w.runUntil([&] {
            if (apptest::popupOf<content::DownloadComplete>()) return true;
            for (const auto& other : std::vector<std::shared_ptr<fw::BaseUIScreen>>(*manager->popupScreens()))
                manager->removePopupScreen(other);
            return false;
        }, 3 * kSecond))
            << "the notice comes once the panel is closed";
    }
}

} // namespace
