// The daily tournament of the shell: its owner over the player save, the
// embedded service's rankings and prize, the store, the offers, the summary's
// collections and the profile read at each use, and what the root still
// provides itself.
#include "app/Bingo.h"
#include "app/Main.h"
#include "app/profile/ShellProfile.h"
#include "app/summary/ShellSummary.h"
#include "app/social/ShellSocial.h"
#include "app/store/ShellOffers.h"
#include "app/store/ShellStore.h"
#include "app/StartupShell.h"
#include "platform/Platform.h"
#include "service/GuestPopups.h"
#include "service/GuestMerge.h"
#include "app/economy/EconomyModule.h"
#include "app/platform/PlatformModule.h"
#include "app/social/SocialModule.h"
#include "app/specialrooms/SpecialRoomsModule.h"
#include "app/startup/StartupModule.h"
#include "app/store/StoreModule.h"
#include "app/tutorial/TutorialModule.h"
#include "runtime/core/Loop.h"

namespace bingo {

void StartupShell::createTournament() {
    if (m_specialRoomsModule->tournament || !m_startupModule->save) return;
    // What the root still provides the tournament itself: the room entry,
    // the top bar, tracking, the guest's switch to the social player and the
    // main object's loading overlay.
    class RootServices final : public TournamentRootServices {
    public:
        explicit RootServices(StartupShell& shell) : m_shell(shell) {}
        void playRoom(int roomId) override { m_shell.enterRoom(roomId); }
        lobby::TopBar* topBar() override { return m_shell.topBar(); }
        void refreshTopBar(const std::string& kind) override { m_shell.refreshTopBar(kind); }
        void track(const std::string& event, const nlohmann::json& fields) override { m_shell.track(event, fields); }
        // The board's connect button switches the device guest to the social
        // player in place, as the upsell popups do.
        void connectSocial(const rt::Lifetime& owner, std::function<void(const std::string&)> failed) override {
            svc::UpSell::setMerging(true);
            svc::switchGuestToSocialPlayer([failed = rt::owned(owner, std::move(failed))](const std::string& type) {
                svc::UpSell::setMerging(false);
                if (Bingo* game = Main::game()) game->hideLoading();
                if (failed) failed(type);
            });
        }
        void showLoading() override {
            if (Bingo* game = Main::game()) game->showLoading();
        }
        void hideLoading() override {
            if (Bingo* game = Main::game()) game->hideLoading();
        }
        void loadingText(const std::string& text) override {
            if (Bingo* game = Main::game()) game->setMsgLoading(text);
        }

    private:
        StartupShell& m_shell;
    };
    TournamentNeighbours n;
    n.mobile = Platform::isMobile();
    n.loop = &m_loop;
    n.save = m_startupModule->save.get();
    n.login = m_startupModule->login.get();
    n.files = m_startupModule->filesManager.get();
    n.economy = m_economyModule->economy.get();
    n.service = m_platformModule->service.get();
    n.client = m_startupModule->login->client();
    n.rankingsFile = m_options.dataHome / "rankings.json";
    n.applicationId = m_options.profile.applicationId;
    // Read at each use; the summary and the profile are made after the tournament.
    n.hints = LateNeighbour<tutorial::FeatureHints>::of(m_tutorialModule->featureHints);
    n.social = LateNeighbour<TournamentStories>::of(m_socialModule->social);
    n.store = LateNeighbour<TournamentStoreDoors>::of(m_storeModule->store);
    n.offers = LateNeighbour<TournamentOfferNeighbour>::of(m_storeModule->offers);
    n.collections = LateNeighbour<eco::CollectionSource>::of(m_summary);
    n.profile = LateNeighbour<TournamentProfileDoor>::of(m_profile);
    n.root = std::make_shared<RootServices>(*this);
    m_specialRoomsModule->tournament = std::make_unique<TournamentWiring>(std::move(n));
    m_specialRoomsModule->tournament->startDay();
}

} // namespace bingo
