// The bar's counters redrawn after a purchase or a shop closes, and the
// room's profile box with them; the coins a pending guest switch will grant
// follow the guest's own. (The bar's services are the lobby module's,
// app/lobby/LobbyTopBarSide.cpp.)
#include "app/StartupShell.h"
#include "app/room/RoomLink.h"
#include "app/startup/StartupModule.h"
#include "app/room/RoomModule.h"
#include "lobby/TopBar.h"

namespace bingo {

void StartupShell::refreshTopBar(const std::string& kind, bool roomBox) {
    if (kind == "Money") m_startupModule->keepGuestCoinsForTheMerge();
    if (roomBox && m_roomModule->roomLink) m_roomModule->roomLink->refreshView(kind);
    lobby::TopBar* bar = topBar();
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
