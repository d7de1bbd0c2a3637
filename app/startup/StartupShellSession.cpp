// The session room's screens as the root hands them over: the campaigns',
// the room's and tracking's neighbours, and what the root still provides
// (the server's notice, the round's bought cards given back); the start-up
// fills the session room's hooks from them (app/startup/SessionScreens.cpp).
// And the notices the root shows itself: the server's, and the social
// session's end.
#include "app/StartupShell.h"
#include "app/campaigns/CampaignsModule.h"
#include "app/economy/EconomyModule.h"
#include "app/room/RoomModule.h"
#include "app/startup/SessionScreens.h"
#include "app/startup/StartupModule.h"
#include "app/tracking/TrackingModule.h"
#include "runtime/core/Loop.h"

#include <memory>

#include "framework/locale/Locale.h"
#include "framework/screens/UIManager.h"
#include "lobby/Notices.h"
#include "round/world/BingoWorld.h"

namespace bingo {

SessionScreenFeatures StartupShell::sessionScreenFeatures() {
    // A local class reaches the shell's steps as the shell does.
    class RootServices final : public SessionRootServices {
    public:
        explicit RootServices(StartupShell& shell) : m_shell(shell) {}
        void showServerNotice(const std::string& text) override { m_shell.showServerNotice(text); }
        void refundRoundCards() override { m_shell.refundRoundCards(); }

    private:
        StartupShell& m_shell;
    };
    return {.campaigns = sessionCampaigns(*m_campaignsModule),
            .room = sessionRoom(*m_roomModule),
            .tracking = sessionTracking(*m_trackingModule),
            .root = std::make_shared<RootServices>(*this)};
}

void StartupShell::showServerNotice(const std::string& text) {
    auto show = [this, text] {
        if (auto shown = m_startupModule->serverRestart.lock()) shown->closePopUp();
        auto notice = lobby::ServerRestart::make(text.empty() ? std::nullopt : std::optional<std::string>(text));
        if (!notice) return;
        m_startupModule->serverRestart = notice;
        fw::UIManager::i()->addPopUpScreen(notice);
    };
    // A room on screen is torn down on the next turn, and its popups go
    // with it: the notice comes after, so the player still reads it.
    if (m_roomModule->roomLink && m_roomModule->roomLink->world()) m_loop.setTimeout(0, m_lifetime.guard(show));
    else show();
}

void StartupShell::refundRoundCards() {
    round::BingoWorld* world = m_roomModule->roomLink ? m_roomModule->roomLink->world() : nullptr;
    if (!world || !m_economyModule->economy) return;
    const int price = world->options().paidPrice();
    if (price <= 0) return;
    m_economyModule->economy->ticketCounter().addTickets(price);
    refreshTopBar("Tickets");
}

void StartupShell::socialSessionExpired() {
    if (m_roomModule->roomLink && m_roomModule->roomLink->world()) {
        refundRoundCards();
        m_roomModule->exits.leaveToLobby();
    }
    auto* locale = fw::Locale::i();
    showServerNotice(locale ? locale->getString("IDS_TAVI_OTHER_FACEBOOK").value_or("IDS_TAVI_OTHER_FACEBOOK")
                            : std::string("IDS_TAVI_OTHER_FACEBOOK"));
}

} // namespace bingo
