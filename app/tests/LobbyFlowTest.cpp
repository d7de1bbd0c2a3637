#include <gtest/gtest.h>

#include "StartupWorld.h"
#include "app/ShellEconomy.h"
#include "app/RoomLink.h"
#include "framework/ui/Button.h"
#include "lobby/InfoPopup.h"
#include "lobby/LobbyServices.h"
#include "lobby/MainMenu.h"
#include "lobby/TopBarText.h"
#include "runtime/display/Event.h"
#include "runtime/display/TextField.h"
#include "service/Save.h"

namespace {

void click(const std::shared_ptr<fw::Button>& button) {
    ASSERT_NE(button, nullptr);
    rt::MouseEvent event(rt::MouseEvent::CLICK);
    button->clip()->dispatchEvent(event);
}

std::shared_ptr<rt::TextField> topBarField(const char* bar, const char* field) {
    auto& layer = *fw::UIManager::i()->middleContainer;
    for (int i = 0; i < layer.numChildren(); ++i)
        if (auto art = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(layer.getChildAt(i)))
            if (auto holder = art->getChildByNameAs<rt::DisplayObjectContainer>(bar))
                if (auto text = holder->getChildByNameAs<rt::TextField>(field)) return text;
    return nullptr;
}

// From a fresh data folder: the lobby shows the catalogue's doors with the
// top bar's counters from the player's save; the arrows move the carousel
// and the info popup opens and closes.
TEST(LobbyFlow, AFreshPlayerSeesTheDoorsAndTheCounters) {
    apptest::StartupWorld w("lobby-flow");
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 48));
    auto menu = std::dynamic_pointer_cast<lobby::MainMenu>(fw::UIManager::i()->screen());
    ASSERT_NE(menu, nullptr);
    int shown = 0;
    for (const auto& door : menu->doors())
        if (door && door->content()->visible()) ++shown;
    EXPECT_EQ(shown, 7);
    // The counters are the player's economy, made when the save loaded.
    auto* economy = w.shell->economy();
    ASSERT_NE(economy, nullptr);
    const std::int64_t haveTickets = economy->tickets(), haveCoins = economy->coins();
    auto tickets = topBarField("bingoBar", "textBingo");
    auto coins = topBarField("moneyBar", "textCoin");
    ASSERT_NE(tickets, nullptr);
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(tickets->text(), lobby::counterText(haveTickets));
    EXPECT_EQ(coins->text(), lobby::counterText(haveCoins));

    const std::int32_t first = menu->centreRoom();
    click(menu->rightArrow());
    ASSERT_TRUE(w.runUntil([&] { return menu->canChangeDoor(); }, 24));
    EXPECT_NE(menu->centreRoom(), first);
    click(menu->leftArrow());
    ASSERT_TRUE(w.runUntil([&] { return menu->canChangeDoor(); }, 24));
    EXPECT_EQ(menu->centreRoom(), first);

    ASSERT_NE(menu->entry(), nullptr);
    click(menu->entry()->infoButton());
    auto* manager = fw::UIManager::i();
    ASSERT_TRUE(manager->popupScreens() && !manager->popupScreens()->empty());
    auto info = std::dynamic_pointer_cast<lobby::InfoPopup>(manager->popupScreens()->back());
    ASSERT_NE(info, nullptr);
    info->close();
    EXPECT_FALSE(manager->hasPopupScreen());
}

// The centre door's play button goes through the shell's room entry into the
// room, and leaving brings the lobby back.
TEST(LobbyFlow, PlayOnTheCentreDoorEntersItsRoom) {
    apptest::StartupWorld w("lobby-play");
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 48));
    auto menu = std::dynamic_pointer_cast<lobby::MainMenu>(fw::UIManager::i()->screen());
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->entry(), nullptr);
    auto* link = w.shell->roomLink();
    ASSERT_NE(link, nullptr);
    const std::int32_t room = menu->centreRoom();
    click(menu->entry()->playButton());
    EXPECT_TRUE(link->entry().loadingGame()) << "room " << room;
    ASSERT_TRUE(w.runUntil([&] { return !link->entry().loadingGame(); }, 4000));
    ASSERT_TRUE(w.runUntil([] { return fw::UIManager::i()->screen() &&
                                        std::string(fw::UIManager::i()->screen()->className()) == "GameUIDummy"; }, 200));
    ASSERT_NE(link->world(), nullptr);
    EXPECT_TRUE(link->room().connected());

    link->destroyGameToNull();
    fw::UIManager::i()->switchScreen(fw::UIManager::i()->defaultMainMenu);
    ASSERT_TRUE(w.runUntil([] { return fw::UIManager::i()->screen() &&
                                        std::string(fw::UIManager::i()->screen()->className()) == "MainMenu"; }, 200));
}

} // namespace
