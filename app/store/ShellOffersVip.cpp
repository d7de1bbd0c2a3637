// The VIP level in the running game: the service evaluates it when asked,
// once per lobby, and says the level that pays; the player object keeps what
// it was told, and the popup that greets a new level or reminds the player of
// it opens as one of the lobby's entry popups.
#include "app/AssetFailNotice.h"
#include "app/economy/ShellEconomy.h"
#include "app/store/ShellOffers.h"
#include "app/store/ShellStore.h"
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
} // namespace

void ShellOffers::askVipLevel(int lobbyInstance) {
    if (lobbyInstance == m_vipAskedLobby) return;
    svc::Session* session = svc::Session::instance();
    if (!session || !session->connected()) {
        // The lobby came before its session: asked again a moment later.
        if (m_vipRetry || !m_ctx.loop) return;
        m_vipRetry = true;
        m_ctx.loop->setTimeout(kVipRetryMs, m_life.guard([this, lobbyInstance] {
            m_vipRetry = false;
            // A later lobby asks for itself.
            if (lobby::MainMenu::instances() == lobbyInstance) askVipLevel(lobbyInstance);
        }));
        return;
    }
    const std::string request = "vip-" + std::to_string(++m_vipAsks);
    const bool asked = session->ask(
        gs::Message("evaluateVip").addString(request), "vipLevel", request, m_life.guard([this](const gs::Message& m) {
            const std::optional<std::int32_t> level = m.intAt(1);
            if (!level) return fw::Dev::log("vip: the service's answer holds no level");
            const std::int64_t xpLevel = m_ctx.economy ? m_ctx.economy->level() : 0;
            if (const auto kind = m_vips->takeServiceLevel(*level, xpLevel)) m_vipDue = kind;
            offerVipPopup();
        }));
    if (asked) m_vipAskedLobby = lobbyInstance;
}

void ShellOffers::offerVipPopup() {
    if (!m_vipDue || m_vipWatch) return;
    if (m_ctx.lobbyCurrent && m_ctx.lobbyCurrent() && !fw::UIManager::i()->hasPopupScreen() && m_ctx.lobbyContinue)
        m_ctx.lobbyContinue();
    // Until it opens (a room or another popup on show, or a pass that stops
    // before it), looked at again a moment later.
    if (!m_vipDue || !m_ctx.loop) return;
    m_vipWatch = true;
    m_ctx.loop->setTimeout(kVipRetryMs, m_life.guard([this] {
        m_vipWatch = false;
        offerVipPopup();
    }));
}

void ShellOffers::openVipPopup() {
    if (!m_vipDue) {
        if (m_ctx.lobbyContinue) m_ctx.lobbyContinue();
        return;
    }
    const store::VipPopUpKind kind = *m_vipDue;
    m_vipDue.reset();
    m_vips->popupOpened();
    store::VipPopUpHooks h;
    h.firstName = m_ctx.login ? m_ctx.login->firstName() : std::string();
    h.openTicketShop = m_life.guard([this] {
        if (ShellStore* shop = m_ctx.store ? m_ctx.store() : nullptr) shop->openTickets();
    });
    h.lobbyContinue = m_ctx.lobbyContinue;
    h.assetFail = [](const std::string& text) { showAssetFail(text, 5000); };
    if (!store::VipPopUp::show(kind, std::move(h)) && m_ctx.lobbyContinue) m_ctx.lobbyContinue();
}

} // namespace bingo
