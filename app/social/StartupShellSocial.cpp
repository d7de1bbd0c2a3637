// The social features as the shell wires them: made with the economy, over
// the login, the save, the social network and the content's addresses; the
// summary's collections read at each use.
#include "app/StartupShell.h"
#include "app/economy/EconomyModule.h"
#include "app/lobby/LobbyModule.h"
#include "app/platform/PlatformModule.h"
#include "app/social/SocialModule.h"
#include "app/startup/StartupModule.h"
#include "app/tracking/TrackingModule.h"
#include "runtime/tween/Tweener.h"

#include "app/summary/ShellSummary.h"

namespace bingo {

void StartupShell::createSocial() {
    if (m_socialModule->social || !m_economyModule->economy) return;
    // What the root still provides the social features itself: the steps of
    // features with no owner of their own yet (the lobby's catalogue, the top
    // bar, the session notice, tracking). A local class reaches the shell's
    // steps as the shell does.
    class RootServices final : public SocialRootServices {
    public:
        explicit RootServices(StartupShell& shell) : m_shell(shell) {}
        content::Rooms* catalogue() override { return m_shell.m_lobbyModule->lobby.rooms ? m_shell.m_lobbyModule->lobby.rooms() : nullptr; }
        void track(const std::string& event, const nlohmann::json& fields) override { m_shell.track(event, fields); }
        void messagesChanged() override { m_shell.refreshTopBar("Messages"); }
        void sessionExpired() override { m_shell.socialSessionExpired(); }

    private:
        StartupShell& m_shell;
    };
    SocialNeighbours n;
    n.tweener = m_tweener.get();
    n.login = m_startupModule->login.get();
    n.save = m_startupModule->save.get();
    n.economy = m_economyModule->economy.get();
    n.network = &m_platformModule->platform->socialNetwork();
    n.files = m_startupModule->filesManager.get();
    n.stores = &m_platformModule->platform->localStores();
    n.analytics = m_trackingModule->analytics.get();
    // Made after the social features, with the rest of the record's owners.
    n.collections = LateNeighbour<eco::CollectionSource>::of(m_summary);
    n.root = std::make_shared<RootServices>(*this);
    m_socialModule->social = std::make_unique<ShellSocial>(std::move(n));
}

void StartupShell::startSharing(LobbyChainNeighbours& n) {
    if (m_socialModule->social) m_socialModule->social->startSharing();
    else n.startSharing();
}

// The chat's smileys, bought through the economy; the store fills its shop
// and no-coins popup once it is made.
void StartupShell::createSmileySource() {
    if (m_socialModule->smileySource || !m_economyModule->economy) return;
    m_socialModule->smileySource = std::make_unique<EconomySmileySource>(m_economyModule->economy->smilies());
}

} // namespace bingo
