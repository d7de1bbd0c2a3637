// The room's connection lost: the lost-connection popup with the round's
// compensation and refunds, and the teleporter failure notice.
#include "app/room/RoomLink.h"

#include "app/room/RoomLinkCatalogue.h"
#include "app/room/RoomLinkHost.h"
#include "app/economy/ShellEconomy.h"
#include "framework/dev/Dev.h"
#include "framework/screens/UIManager.h"

namespace bingo {

using roomlink::localeText;

lobby::NetworkError* RoomLink::teleporterFailure() const {
    const auto& notice = m_host->teleporterFailure;
    return notice && notice->content() ? notice.get() : nullptr;
}

void RoomLink::showLostConnection(const std::string& textId, bool restartsSession) {
    // One popup at a time: a second loss while it shows changes nothing.
    if (m_lost && m_lost->open()) return;
    round::LostConnectionHooks h;
    h.text = localeText;
    h.mobile = m_mobile;
    h.addTickets = [this](int tickets) {
        if (m_hooks.wallet.addTickets) m_hooks.wallet.addTickets(tickets);
    };
    // The power-ups the room accepted in the interrupted round come back
    // with its tickets; both refund records are then spent.
    h.addPowerUp = [this](const std::string& id) {
        if (m_economy) m_economy->powerUpInventory().add(id);
    };
    h.addXp = [this](int xp) {
        if (m_economy && xp > 0) m_economy->experience().addXP(static_cast<std::uint32_t>(xp));
    };
    // The coins of the compensation are sent and journalled like any credit.
    h.addCoins = [this](int coins, const std::string& reason) {
        if (m_economy) m_economy->coinMirror().addCoins(coins, reason);
    };
    h.refreshTopBar = [this] {
        if (!m_economy) return;
        m_economy->refresh("Money");
        m_economy->refresh("Tickets");
        m_economy->refresh("XP");
        m_economy->refresh("PowerUps");
    };
    h.clearRefundStores = [this] {
        if (m_economy) m_economy->clearRefunds();
    };
    h.destroyGame = [this] { destroyGame(); };
    if (restartsSession) h.restartSession = m_hooks.restartSession;
    h.inRoomScreen = [] {
        auto* manager = fw::UIManager::i();
        return manager && manager->screen() && std::string(manager->screen()->className()) == "GameUIDummy";
    };
    h.toMainMenu = [this] {
        if (m_hooks.switchToMainMenu) m_hooks.switchToMainMenu();
    };
    // The popup is dropped after the call that closed it has returned.
    h.removed = [this] { m_loop.setTimeout(0, m_life.guard([this] {
                             if (!m_lost || m_lost->open()) return;
                             if (m_lostPopup) m_lostPopup->close();
                             m_lostPopup.reset();
                             m_lost.reset();
                         })); };
    if (m_hooks.hideLoading) m_hooks.hideLoading();
    fw::Dev::log("room: connection lost (" + (textId.empty() ? std::string("watchdog") : textId) + ")");
    if (m_lostPopup) m_lostPopup->close(); // a closed one not yet dropped
    m_lost = std::make_unique<round::LostConnection>(m_loop, m_room, m_world.get(), std::move(h), localeText(textId));
    m_lostPopup = round::LostConnectionPopup::show(*m_lost);
}

} // namespace bingo
