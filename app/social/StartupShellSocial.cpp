// The social features as the shell wires them: made with the economy, over
// the login, the save, the social network and the content's addresses; the
// summary's collections read at each use.
#include "app/StartupShell.h"

#include "app/summary/ShellSummary.h"

namespace bingo {

void StartupShell::createSocial() {
    if (m_social || !m_economy) return;
    // What the root still provides the social features itself: the steps of
    // features with no owner of their own yet (the lobby's catalogue, the top
    // bar, the session notice, tracking). A local class reaches the shell's
    // steps as the shell does.
    class RootServices final : public SocialRootServices {
    public:
        explicit RootServices(StartupShell& shell) : m_shell(shell) {}
        content::Rooms* catalogue() override { return m_shell.m_lobby.rooms ? m_shell.m_lobby.rooms() : nullptr; }
        void track(const std::string& event, const nlohmann::json& fields) override { m_shell.track(event, fields); }
        void messagesChanged() override { m_shell.refreshTopBar("Messages"); }
        void sessionExpired() override { m_shell.socialSessionExpired(); }

    private:
        StartupShell& m_shell;
    };
    SocialNeighbours n;
    n.tweener = m_tweener.get();
    n.login = m_login.get();
    n.save = m_save.get();
    n.economy = m_economy.get();
    n.network = &m_platform->socialNetwork();
    n.files = m_filesManager.get();
    n.stores = &m_platform->localStores();
    n.analytics = m_analytics.get();
    // Made after the social features, with the rest of the record's owners.
    n.collections = LateNeighbour<eco::CollectionSource>::of(m_summary);
    n.root = std::make_shared<RootServices>(*this);
    m_social = std::make_unique<ShellSocial>(std::move(n));
}

void StartupShell::startSharing(LobbyChainNeighbours& n) {
    if (m_social) m_social->startSharing();
    else n.startSharing();
}

// The chat's smileys, bought through the economy; the store fills its shop
// and no-coins popup once it is made.
void StartupShell::createSmileySource() {
    if (m_smileySource || !m_economy) return;
    m_smileySource = std::make_unique<EconomySmileySource>(m_economy->smilies());
}

} // namespace bingo
