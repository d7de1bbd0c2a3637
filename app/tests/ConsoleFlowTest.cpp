// The developer console in the running game: after the lobby, its commands
// change the player's live record through the owners real play uses.
#include <gtest/gtest.h>

#include "StartupWorld.h"
#include "app/economy/ShellEconomy.h"
#include "app/store/ShellStore.h"
#include "app/store/StoreScreens.h"
#include "app/summary/ShellSummary.h"
#include "framework/locale/Locale.h"
#include "lobby/MainMenu.h"
#include "lobby/Notices.h"
#include "runtime/display/TextField.h"

namespace {

bool onStage(rt::Stage& stage, const std::string& className) {
    for (int i = 0; i < stage.numChildren(); ++i)
        if (auto child = stage.getChildAt(i); child && child->className() == className) return true;
    return false;
}

TEST(ConsoleFlow, CommandsChangeTheLiveRecordThroughItsOwners) {
    apptest::StartupWorld w("console-flow");
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    ASSERT_TRUE(w.runUntil([&] { return w.shell->summary() != nullptr && w.shell->economy() != nullptr; }, 600));
    auto* console = w.shell->console();
    ASSERT_NE(console, nullptr) << "a developer build has the console";
    auto& collections = w.shell->summary()->collections().collections();
    auto& mega = w.shell->summary()->megaCard();
    auto* economy = w.shell->economy();

    ASSERT_FALSE(collections.isOldRoomCompleted(7));
    console->sayCommand("addCompletedCollection 7");
    EXPECT_TRUE(collections.isOldRoomCompleted(7));

    // The mega card takes daubs only above its level.
    console->sayCommand("addXP 100000000");
    w.loop.advanceFrames(2);
    ASSERT_TRUE(mega.unlock()) << "level " << economy->level();
    console->sayCommand("completeAllMegaCard");
    EXPECT_EQ(mega.lastMegaCard(), 18);
    EXPECT_TRUE(mega.hasDaubedAll());

    const auto items = collections.getItemsByRoom(1);
    ASSERT_FALSE(items.empty()) << "the first room has collection items";
    const std::string key = items.front()->key;
    const auto owned = collections.count(key);
    console->sayCommand("addCollection " + key);
    w.loop.advanceFrames(2);
    EXPECT_EQ(collections.count(key), owned + 1);

    // The pattern room's first item is topped up to five; the puppies
    // room's first group of four gets one each.
    const int patternRoom = w.shell->roomRoles().patternRoomId;
    const int puppyRoom = w.shell->roomRoles().puppyRoomId;
    ASSERT_GE(patternRoom, 0);
    ASSERT_GE(puppyRoom, 0);
    const auto patterns = collections.getItemsByRoom(patternRoom);
    const auto puppies = collections.getItemsByRoom(puppyRoom);
    ASSERT_FALSE(patterns.empty());
    ASSERT_GE(puppies.size(), 4u);
    std::vector<std::int64_t> puppiesBefore;
    for (std::size_t i = 0; i < 4; ++i) puppiesBefore.push_back(collections.count(puppies[i]->key));
    console->sayCommand("addPatternsById 1");
    console->sayCommand("addPuppiesById 0");
    w.loop.advanceFrames(2);
    EXPECT_EQ(collections.count(patterns.front()->key), 5);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(collections.count(puppies[i]->key), puppiesBefore[i] + 1) << i;

    const auto tickets = economy->tickets();
    console->sayCommand("addTickets 3");
    w.loop.advanceFrames(2);
    EXPECT_EQ(economy->tickets(), tickets + 3);

    console->sayCommand("fps");
    EXPECT_TRUE(onStage(w.shell->stage(), "UIMiniStats"));
    console->sayCommand("fps");
    EXPECT_FALSE(onStage(w.shell->stage(), "UIMiniStats")) << "a second fps takes the overlay away";

    // The lost-connection notice says the room connection dropped.
    console->sayCommand("doReconnect");
    w.loop.advanceFrames(2);
    auto lost = apptest::popupOf<lobby::ErrorScreen>();
    ASSERT_NE(lost, nullptr);
    auto lostText = lost->content() ? lost->content()->getChildByNameAs<rt::TextField>("text_1") : nullptr;
    ASSERT_NE(lostText, nullptr);
    EXPECT_EQ(lostText->text(), fw::Locale::i()->getString("IDS_TAVI_ROOM_DISCONNECT").value_or("?"));
    fw::UIManager::i()->removeAllPopupScreens();

    console->sayCommand("clearData");
    EXPECT_TRUE(w.runUntil([&] { return economy->coins() == 0; }, 240)) << "every coin taken, " << economy->coins();
    EXPECT_TRUE(w.shell->save()->commonProperties().empty());
    EXPECT_NE(apptest::popupOf<lobby::RestartGame>(), nullptr) << "the restart notice";
}

// A command that resets a part of the player and goes back to the lobby,
// typed while a shop is open over it: the lobby built again takes the shop
// off, so the player is not left in a shop over a lobby whose bar was built
// with the room buttons a shop keeps hidden.
TEST(ConsoleFlow, ALobbyBuiltAgainUnderAShopTakesTheShopOff) {
    apptest::StartupWorld w("console-lobby-under-shop");
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    auto* screens = fw::UIManager::i();
    ASSERT_TRUE(w.runUntil([&] { return lobby::MainMenu::hasBeenRendered() && !screens->hasPopupScreen(); }, 900));
    const auto lobbyBefore = screens->screen();
    ASSERT_NE(w.shell->store()->openCoinShop(), nullptr);
    ASSERT_TRUE(bingo::storePopupOpen());
    auto* console = w.shell->console();
    ASSERT_NE(console, nullptr) << "a developer build has the console";
    console->sayCommand("earnDailyBonus");
    ASSERT_TRUE(w.runUntil([&] {
        auto menu = std::dynamic_pointer_cast<lobby::MainMenu>(screens->screen());
        return menu && menu != lobbyBefore && menu->stage() == 6;
    }, 600)) << "a new lobby is built";
    EXPECT_FALSE(bingo::storePopupOpen()) << "the shop is still over the new lobby";
}

} // namespace
