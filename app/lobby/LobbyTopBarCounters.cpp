// The bar's counters redrawn after a purchase or a shop closes, and the
// room's profile box with them; the coins a pending guest switch will grant
// follow the guest's own. (The bar's services are in
// app/lobby/LobbyTopBarSide.cpp.)
#include "app/lobby/LobbyModule.h"
#include "app/room/RoomLink.h"
#include "app/room/RoomModule.h"
#include "app/startup/StartupModule.h"
#include "lobby/TopBar.h"

namespace bingo {

void LobbyModule::refreshTopBar(const std::string& kind, bool roomBox) {
    if (kind == "Money") m_startup.keepGuestCoinsForTheMerge();
    if (roomBox && m_room.roomLink) m_room.roomLink->refreshView(kind);
    lobby::TopBar* bar = lobby.topBar ? lobby.topBar() : nullptr;
    if (!bar) return;
    if (kind == "Money") bar->updateMoney();
    else if (kind == "Tickets") bar->updateTickets();
    else if (kind == "XP") bar->updateXP();
    else if (kind == "PowerUps") bar->updatePowerUps();
    else if (kind == "BingoMedals") bar->updateBingoMedals();
    else if (kind == "Spins") bar->updateSpins();
    else if (kind == "FreeSpinTaken") bar->takeDailyFreeSpin();
    else if (kind == "Messages") bar->updateMessages();
}

} // namespace bingo
