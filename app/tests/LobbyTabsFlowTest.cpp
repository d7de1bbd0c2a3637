// The top bar's room tabs as a returning player meets them: once the newest
// special room's content has come by download, the "Special Rooms" tab is
// still there on the next start, a player can click it, and it shows the
// special rooms.
#include <gtest/gtest.h>

#include <string>

#include "StartupWorld.h"
#include "app/economy/ShellEconomy.h"
#include "lobby/MainMenu.h"
#include "lobby/MainMenuMgr.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/TextField.h"
#include "runtime/testdriver/TestDriver.h"

namespace {

// The tab shows its label or its room's picture (a spinner or an empty
// place is no tab a player can read).
bool tabShown(const rt::DisplayObject& o) {
    if (!o.visible() || o.alpha() < 0.02) return false;
    if (auto* text = dynamic_cast<const rt::TextField*>(&o)) return text->text() == "Special Rooms";
    if (auto* bitmap = dynamic_cast<const rt::Bitmap*>(&o)) return bitmap->bitmapData() != nullptr;
    if (auto* parent = dynamic_cast<const rt::DisplayObjectContainer*>(&o))
        for (int i = 0; i < parent->numChildren(); ++i)
            if (tabShown(*parent->getChildAt(i))) return true;
    return false;
}

bool lobbySettled(apptest::StartupWorld& w) {
    return w.runUntil([] {
        auto menu = std::dynamic_pointer_cast<lobby::MainMenu>(fw::UIManager::i()->screen());
        return menu && lobby::MainMenu::hasBeenRendered() && menu->canChangeDoor();
    }, 600);
}

TEST(LobbyTabs, TheSpecialRoomsTabOutlivesTheDownloadOfItsRoomAndOpensTheSpecialRooms) {
    apptest::StartupWorld w("tabs-second-start");
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    ASSERT_TRUE(lobbySettled(w));
    const std::int32_t newest = w.shell->roomRoles().specialNewRoomId;
    ASSERT_GT(newest, 0) << "the rooms data marks a new special room";
    w.runUntil([] { return false; }, 600);  // its content comes by download during the first run

    for (const char* run : {"this run's next lobby", "the next start"}) {
        SCOPED_TRACE(run);
        if (std::string(run) == "the next start") {
            w.shell.reset();
            ASSERT_TRUE(w.start()) << w.error;
            ASSERT_TRUE(w.reachLobby());
            ASSERT_TRUE(w.shell->rooms().isDownloading(newest)) << "room " << newest << " came by download";
        } else {
            fw::UIManager::i()->switchScreen(fw::UIManager::i()->defaultMainMenu);
        }
        ASSERT_TRUE(lobbySettled(w));
        w.runUntil([] { return false; }, 120);  // the pictures it asks for come or fail
        rt::TestDriver driver(w.shell->stage());
        if (auto* manager = fw::UIManager::i(); manager->popupScreens())
            for (const auto& popup : std::vector(*manager->popupScreens())) manager->removePopupScreen(popup);
        ASSERT_FALSE(lobby::MainMenuMgr::specialRooms);
        auto tab = driver.find("specialRooms");
        ASSERT_NE(tab, nullptr);
        EXPECT_TRUE(tabShown(*tab)) << "the tab shows neither \"Special Rooms\" nor its picture";
        ASSERT_TRUE(driver.click("specialRooms")) << driver.lastError();
        EXPECT_TRUE(w.runUntil([] { return lobby::MainMenuMgr::specialRooms; }, 48)) << "the tab shows the special rooms";
        w.runUntil([] { return false; }, 48);
        ASSERT_TRUE(driver.click("jewelRooms")) << driver.lastError();
        EXPECT_TRUE(w.runUntil([] { return !lobby::MainMenuMgr::specialRooms; }, 48));
    }
}

} // namespace
