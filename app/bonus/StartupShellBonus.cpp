// The shell's bonus steps: the spin count, the bonus stores, the prize wheel
// and the slot machine made next to the economy, and the daily gift popups'
// services once the bonus, the economy and the store exist.
#include "app/StartupShell.h"
#include "app/bonus/BonusModule.h"
#include "app/economy/EconomyModule.h"
#include "app/lobby/LobbyModule.h"
#include "app/platform/PlatformModule.h"
#include "app/room/RoomModule.h"
#include "app/social/SocialModule.h"
#include "app/startup/StartupModule.h"
#include "app/store/StoreModule.h"
#include "app/summary/ShellSummary.h"
#include "app/tutorial/TutorialModule.h"
#include "runtime/core/Loop.h"

#include "app/bonus/ShellDailyGifts.h"
#include "platform/Platform.h"

namespace bingo {

void StartupShell::installGifts() {
    if (!m_bonusModule->bonus || !m_economyModule->economy) return;
    // What the root still provides the daily gifts itself: the lobby's
    // catalogue, the top bar, the invite dialog and tracking.
    class RootServices final : public DailyGiftRootServices {
    public:
        explicit RootServices(StartupShell& shell) : m_shell(shell) {}
        content::Rooms* catalogue() override { return m_shell.m_lobbyModule->lobby.rooms ? m_shell.m_lobbyModule->lobby.rooms() : nullptr; }
        void refreshTopBar(const std::string& kind) override { m_shell.refreshTopBar(kind); }
        void inviteFriends() override { m_shell.openInviteDialog(true); }
        void track(const std::string& event, const nlohmann::json& fields) override { m_shell.track(event, fields); }

    private:
        StartupShell& m_shell;
    };
    DailyGiftNeighbours n;
    n.mobile = Platform::isMobile();
    n.bonus = m_bonusModule->bonus.get();
    n.economy = m_economyModule->economy.get();
    n.login = m_startupModule->login.get();
    // Read at each use: the popups' services may be asked while the owners go.
    n.store = LateNeighbour<DailyGiftStoreDoors>::of(m_storeModule->store);
    n.collections = LateNeighbour<eco::CollectionSource>::of(m_summary);
    n.room = LateNeighbour<DailyGiftRoomReads>::of(m_roomModule->roomLink);
    n.social = LateNeighbour<DailyGiftStories>::of(m_socialModule->social);
    n.tutorial = LateNeighbour<tutorial::TutorialState>::of(m_tutorialModule->tutorialState);
    n.root = std::make_shared<RootServices>(*this);
    m_bonusModule->dailyGifts = std::make_unique<ShellDailyGifts>(std::move(n));
}

void StartupShell::createBonus() {
    if (m_bonusModule->bonus || !m_economyModule->economy) return;
    // What the root still provides the bonuses itself: the steps of
    // features with no owner of their own yet (the top bar, the lobby's
    // catalogue and chain, the page's incentive ads, tracking). A local
    // class reaches the shell's steps as the shell does.
    class RootServices final : public BonusRootServices {
    public:
        explicit RootServices(StartupShell& shell) : m_shell(shell) {}
        void refreshTopBar(const std::string& kind) override { m_shell.refreshTopBar(kind); }
        void track(const std::string& event, const nlohmann::json& fields) override { m_shell.track(event, fields); }
        content::Rooms* catalogue() override { return m_shell.m_lobbyModule->lobby.rooms ? m_shell.m_lobbyModule->lobby.rooms() : nullptr; }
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
    n.save = m_startupModule->save.get();
    n.login = m_startupModule->login.get();
    n.stores = &m_platformModule->platform->localStores();
    n.economy = m_economyModule->economy.get();
    n.roles = &m_startupModule->roles;
    // Made before the bonuses; read at each use.
    n.room = LateNeighbour<BonusRoomReads>::of(m_roomModule->roomLink);
    n.downloads = LateNeighbour<content::RoomDLC>::of(m_startupModule->roomDLC);
    n.tutorial = LateNeighbour<tutorial::TutorialState>::of(m_tutorialModule->tutorialState);
    n.hints = LateNeighbour<tutorial::FeatureHints>::of(m_tutorialModule->featureHints);
    // Made after the bonuses, with the rest of the record's owners.
    n.store = LateNeighbour<BonusStoreDoors>::of(m_storeModule->store);
    n.collections = LateNeighbour<eco::CollectionSource>::of(m_summary);
    n.root = std::make_shared<RootServices>(*this);
    m_bonusModule->bonus = std::make_unique<ShellBonus>(std::move(n));
}

} // namespace bingo
