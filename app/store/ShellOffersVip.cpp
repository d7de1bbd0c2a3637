// The VIP level in the running game: the service evaluates it when asked,
// once per lobby (while it cannot be reached: again at the next connection
// or after a back-off), and says the level that pays; the player object keeps what
// it was told, and the popup that greets a new level or reminds the player of
// it opens as one of the lobby's entry popups.
#include <algorithm>

#include "app/AssetFailNotice.h"
#include "app/economy/ShellEconomy.h"
#include "app/store/ShellOffers.h"
#include "framework/dev/Dev.h"
#include "framework/screens/UIManager.h"
#include "lobby/MainMenu.h"
#include "runtime/core/Loop.h"
#include "service/FBManager.h"
#include "service/Session.h"
#include "store/VipPopUp.h"

namespace bingo {

namespace {
constexpr double kVipRetryMs = 1000;
// While the service cannot be reached a lobby's ask is tried again after a
// minute, then after twice as long each time (a new connection asks at once).
constexpr double kVipFirstBackOffMs = 60'000;
constexpr double kVipLongestBackOffMs = 32 * 60'000;
} // namespace

void ShellOffers::askVipLevel(int lobbyInstance) {
    // Once per lobby: one that found no service waits for the next
    // connection or the back-off, not for its own next pass.
    if (lobbyInstance == m_vipAskedLobby || lobbyInstance == m_vipTriedLobby) return;
    m_vipTriedLobby = lobbyInstance;
    tryVipLevel();
}

void ShellOffers::sessionJoined() {
    m_vipBackOffMs = 0;
    retryVipLevel();
}

void ShellOffers::retryVipLevel() {
    // Only the lobby on show is asked for, and only while it has no answer.
    const int lobbyInstance = lobby::MainMenu::instances();
    if (m_vipTriedLobby != lobbyInstance || m_vipAskedLobby == lobbyInstance) return;
    tryVipLevel();
}

void ShellOffers::tryVipLevel() {
    ++m_vipTries;
    const int lobbyInstance = m_vipTriedLobby;
    svc::Session* session = svc::Session::instance();
    const std::string request = "vip-" + std::to_string(m_vipAsks + 1);
    const bool asked =
        session && session->connected() &&
        session->ask(gs::Message("evaluateVip").addString(request), "vipLevel", request,
                     m_life.guard([this](const gs::Message& m) {
                         const std::optional<std::int32_t> level = m.intAt(1);
                         if (!level) return fw::Dev::log("vip: the service's answer holds no level");
                         const std::int64_t xpLevel = playerLevel(0);
                         if (const auto kind = m_vips->takeServiceLevel(*level, xpLevel)) m_vipDue = kind;
                         offerVipPopup();
                     }));
    if (asked) {
        ++m_vipAsks;
        m_vipAskedLobby = lobbyInstance;
        m_vipBackOffMs = 0;
        return;
    }
    if (m_vipRetry || !m_n.loop) return;
    m_vipBackOffMs = m_vipBackOffMs <= 0 ? kVipFirstBackOffMs : std::min(2 * m_vipBackOffMs, kVipLongestBackOffMs);
    m_vipRetry = true;
    m_n.loop->setTimeout(m_vipBackOffMs, m_life.guard([this] {
        m_vipRetry = false;
        retryVipLevel();
    }));
}

void ShellOffers::offerVipPopup() {
    if (!m_vipDue || m_vipWatch) return;
    if (lobbyCurrent() && !fw::UIManager::i()->hasPopupScreen()) lobbyContinue();
    // Until it opens (a room or another popup on show, or a pass that stops
    // before it), looked at again a moment later.
    if (!m_vipDue || !m_n.loop) return;
    m_vipWatch = true;
    m_n.loop->setTimeout(kVipRetryMs, m_life.guard([this] {
        m_vipWatch = false;
        offerVipPopup();
    }));
}

void ShellOffers::openVipPopup() {
    if (!m_vipDue) {
        lobbyContinue();
        return;
    }
    const store::VipPopUpKind kind = *m_vipDue;
    m_vipDue.reset();
    m_vips->popupOpened();
    store::VipPopUpHooks h;
    h.firstName = m_n.login ? m_n.login->firstName() : std::string();
    h.openTicketShop = m_life.guard([this] {
        if (OfferStoreDoors* shop = m_n.store.get()) shop->openTicketPage();
    });
    h.lobbyContinue = lobbyContinuer();
    h.assetFail = [](const std::string& text) { showAssetFail(text, 5000); };
    if (!store::VipPopUp::show(kind, std::move(h))) lobbyContinue();
}

} // namespace bingo
