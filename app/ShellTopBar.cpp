// The top bar's services beyond its counters and openers, as the shell
// wires them: the slot button's player test, the store and popup tests of
// its group operations, the web guest, the lobby's team board and the
// offer button. The offer's pack comes from the offers' owner once it is
// in the build; until then the bar has no offer.
#include <algorithm>
#include <array>

#include "app/ShellBonus.h"
#include "app/StartupShell.h"
#include "framework/screens/UIManager.h"
#include "lobby/MainMenu.h"
#include "platform/Platform.h"
#include "social/screens/TeamBoard.h"

namespace bingo {

void StartupShell::fillTopBarServices(lobby::TopBarServices& s) {
    s.webGuest = [this] { return !Platform::isMobile() && m_login->isStandaloneWeb() && m_login->isGuestWeb(); };
    s.storeOpen = [] {
        static constexpr std::array<const char*, 6> kShops = {"AddCoins", "CoinsConvert", "AddSpins",
                                                              "PowerUpShop", "SmileyShop", "CollectionShop"};
        const auto& list = fw::UIManager::i()->popupScreens();
        return list && std::any_of(list->begin(), list->end(), [](const auto& popup) {
                   return popup && std::any_of(kShops.begin(), kShops.end(),
                                               [&](const char* name) { return std::string(popup->className()) == name; });
               });
    };
    s.noPopupOpen = [] { return !fw::UIManager::i()->hasPopupScreen(); };
    s.slotMachineAllowed = [this] { return m_bonus && m_bonus->slotMachine().isValidUser(m_login->userId()); };
    s.teamBoardVisible = [](bool visible) {
        auto* menu = dynamic_cast<lobby::MainMenu*>(fw::UIManager::i()->screen().get());
        auto* held = menu ? dynamic_cast<social::LobbyBoard*>(menu->teamBoard()) : nullptr;
        if (held && held->board() && held->board()->content()) held->board()->content()->setVisible(visible);
    };
}

} // namespace bingo
