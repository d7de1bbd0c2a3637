// The lobby's entry popups' neighbours as the lobby's module hands them
// in: each owner's typed neighbour over its module's slots, the lobby
// screen's side and the main object's loading overlay; and the news' and
// the operators' announcement's way to the social screens their buttons
// lead to.
#include "app/LoadingOverlayNeighbour.h"
#include "app/bonus/BonusModule.h"
#include "app/campaigns/CampaignsModule.h"
#include "app/economy/EconomyModule.h"
#include "app/lobby/EntryChainNeighbours.h"
#include "app/lobby/LobbyModule.h"
#include "app/lobby/LobbyNews.h"
#include "app/social/SocialModule.h"
#include "app/specialrooms/SpecialRoomsModule.h"
#include "app/startup/StartupModule.h"
#include "app/store/StoreModule.h"
#include "app/tutorial/TutorialModule.h"

namespace bingo {

EntryChainNeighbours LobbyModule::entryChainNeighbours() {
    class Side final : public EntryChainRootServices {
    public:
        explicit Side(std::shared_ptr<LoadingOverlayNeighbour> overlay) : m_overlay(std::move(overlay)) {}
        void showLoading() override { m_overlay->showLoading(""); }
        void hideLoading() override { m_overlay->hideLoading(); }

    private:
        std::shared_ptr<LoadingOverlayNeighbour> m_overlay;
    };
    return {.startup = entryChainStartUp(m_startup),
            .platform = entryChainPlatform(),
            .store = entryChainStore(m_store.offers, m_store.store),
            .economy = entryChainEconomy(m_economy),
            .bonus = entryChainBonus(m_bonus.bonus),
            .tutorial = entryChainTutorial(m_tutorial.tutorialState, m_tutorial.tutorial, m_startup.save),
            .social = entryChainSocial(m_social),
            .specialRooms = entryChainSpecialRooms(m_specialRooms.surprise),
            .summary = entryChainSummary(m_summary),
            .campaigns = entryChainCampaigns(m_campaigns.campaigns),
            .lobby = entryChainLobbyScreen(*this),
            .root = std::make_shared<Side>(m_n.overlay)};
}

std::shared_ptr<NewsRootSteps> LobbyModule::newsSteps() {
    class Steps final : public NewsRootSteps {
    public:
        explicit Steps(SocialModule& social) : m_social(social) {}
        void openInviteDialog() override { m_social.openInviteDialog(true); }
        void openSendGifts() override { m_social.openSendGifts(); }

    private:
        SocialModule& m_social;
    };
    return std::make_shared<Steps>(m_social);
}

} // namespace bingo
