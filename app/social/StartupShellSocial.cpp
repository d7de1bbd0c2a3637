// The social features as the shell wires them: made with the economy, over
// the login, the save, the social network and the content's addresses.
#include "app/StartupShell.h"

#include "app/summary/ShellSummary.h"
#include "economy/collections/Collections.h"

namespace bingo {

void StartupShell::createSocial() {
    if (m_social || !m_economy) return;
    ShellSocialContext c;
    c.loop = &m_loop;
    c.tweener = m_tweener.get();
    c.login = m_login.get();
    c.save = m_save.get();
    c.economy = m_economy.get();
    c.network = &m_platform->socialNetwork();
    c.files = m_filesManager.get();
    c.stores = &m_platform->localStores();
    c.catalogue = [this] { return m_lobby.rooms ? m_lobby.rooms() : nullptr; };
    c.collectionItem = [this](const std::string& item, bool add) {
        if (!m_summary) return;
        eco::Collections& collections = m_summary->collections().collections();
        if (add) collections.add(item);
        else collections.remove(item);
    };
    c.collectionCostsACopy = [this](const std::string& item) {
        if (!m_summary) return true;
        const auto found = m_summary->collections().collections().getItem(item);
        return !found || found->freeGift == 0;
    };
    c.track = [this](const std::string& event, const nlohmann::json& fields) { track(event, fields); };
    c.messagesChanged = [this] { refreshTopBar("Messages"); };
    c.sessionExpired = [this] { socialSessionExpired(); };
    c.analyticsAppId = [this] { return m_analytics ? m_analytics->appId() : std::string(); };
    m_social = std::make_unique<ShellSocial>(std::move(c));
}

void StartupShell::startSharing(LobbyChainNeighbours& n) {
    if (m_social) m_social->startSharing();
    else n.startSharing();
}

} // namespace bingo
