// The shell's bonus steps: the spin count, the bonus stores, the prize wheel
// and the slot machine made next to the economy, and the daily gift popups'
// services once the bonus, the economy and the store exist.
#include "app/StartupShell.h"

#include "app/bonus/ShellDailyGifts.h"
#include "platform/Platform.h"

namespace bingo {

void StartupShell::installGifts() {
    if (!m_bonus || !m_economy) return;
    // What the root still provides the daily gifts itself: the lobby's
    // catalogue, the top bar, the invite dialog and tracking.
    class RootServices final : public DailyGiftRootServices {
    public:
        explicit RootServices(StartupShell& shell) : m_shell(shell) {}
        content::Rooms* catalogue() override { return m_shell.m_lobby.rooms ? m_shell.m_lobby.rooms() : nullptr; }
        void refreshTopBar(const std::string& kind) override { m_shell.refreshTopBar(kind); }
        void inviteFriends() override { m_shell.openInviteDialog(true); }
        void track(const std::string& event, const nlohmann::json& fields) override { m_shell.track(event, fields); }

    private:
        StartupShell& m_shell;
    };
    DailyGiftNeighbours n;
    n.mobile = Platform::isMobile();
    n.bonus = m_bonus.get();
    n.economy = m_economy.get();
    n.login = m_login.get();
    // Read at each use: the popups' services may be asked while the owners go.
    n.store = LateNeighbour<DailyGiftStoreDoors>::of(m_store);
    n.collections = LateNeighbour<eco::CollectionSource>::of(m_summary);
    n.room = LateNeighbour<DailyGiftRoomReads>::of(m_roomLink);
    n.social = LateNeighbour<DailyGiftStories>::of(m_social);
    n.tutorial = LateNeighbour<tutorial::TutorialState>::of(m_tutorialState);
    n.root = std::make_shared<RootServices>(*this);
    m_dailyGifts = std::make_unique<ShellDailyGifts>(std::move(n));
}

void StartupShell::createBonus() {
    if (m_bonus || !m_economy) return;
    // What the root still provides the bonuses itself: the steps of
    // features with no owner of their own yet (the top bar, the lobby's
    // catalogue and chain, the page's incentive ads, tracking). A local
    // class reaches the shell's steps as the shell does.
    class RootServices final : public BonusRootServices {
    public:
        explicit RootServices(StartupShell& shell) : m_shell(shell) {}
        void refreshTopBar(const std::string& kind) override { m_shell.refreshTopBar(kind); }
        void track(const std::string& event, const nlohmann::json& fields) override { m_shell.track(event, fields); }
        content::Rooms* catalogue() override { return m_shell.m_lobby.rooms ? m_shell.m_lobby.rooms() : nullptr; }
        void showIncentiveAd() override { m_shell.showIncentiveAd(); }
        void adButtonChanged() override { m_shell.adAvailabilityChanged(); }
        bool inMainMenu() override { return m_shell.inLobby(); }
        void continueLobbyChain() override { m_shell.continueLobbyPopups(); }

    private:
        StartupShell& m_shell;
    };
    BonusNeighbours n;
    n.mobile = Platform::isMobile();
    n.tablet = Platform::isIpad();
    n.seed = m_options.bonusSeed;
    n.loop = &m_loop;
    n.save = m_save.get();
    n.login = m_login.get();
    n.stores = &m_platform->localStores();
    n.economy = m_economy.get();
    n.roles = &m_roles;
    // Made before the bonuses; read at each use.
    n.room = LateNeighbour<BonusRoomReads>::of(m_roomLink);
    n.downloads = LateNeighbour<content::RoomDLC>::of(m_roomDLC);
    n.tutorial = LateNeighbour<tutorial::TutorialState>::of(m_tutorialState);
    n.hints = LateNeighbour<tutorial::FeatureHints>::of(m_featureHints);
    // Made after the bonuses, with the rest of the record's owners.
    n.store = LateNeighbour<BonusStoreDoors>::of(m_store);
    n.collections = LateNeighbour<eco::CollectionSource>::of(m_summary);
    n.root = std::make_shared<RootServices>(*this);
    m_bonus = std::make_unique<ShellBonus>(std::move(n));
}

} // namespace bingo
