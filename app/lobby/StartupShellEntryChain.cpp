// The entry chain's neighbours as the root hands them over: each owner's
// typed neighbour over its module's slots, and what the root still provides
// (the main object's loading screen); the lobby's module makes the chain
// over them, with its own side.
#include "app/Bingo.h"
#include "app/Main.h"
#include "app/StartupShell.h"
#include "app/bonus/BonusModule.h"
#include "app/campaigns/CampaignsModule.h"
#include "app/economy/EconomyModule.h"
#include "app/lobby/EntryChainNeighbours.h"
#include "app/lobby/LobbyModule.h"
#include "app/social/SocialModule.h"
#include "app/specialrooms/SpecialRoomsModule.h"
#include "app/startup/StartupModule.h"
#include "app/store/StoreModule.h"
#include "app/tutorial/TutorialModule.h"
#include "app/summary/SummaryModule.h"

namespace bingo {

EntryChainNeighbours StartupShell::entryChainNeighbours() {
    // The main object's loading screen, which no module owns.
    class RootServices final : public EntryChainRootServices {
    public:
        void showLoading() override {
            if (Bingo* game = Main::game()) game->showLoading();
        }
        void hideLoading() override {
            if (Bingo* game = Main::game()) game->hideLoading();
        }
    };
    return {.startup = entryChainStartUp(*m_startupModule),
            .platform = entryChainPlatform(),
            .store = entryChainStore(m_storeModule->offers, m_storeModule->store),
            .economy = entryChainEconomy(*m_economyModule),
            .bonus = entryChainBonus(m_bonusModule->bonus),
            .tutorial = entryChainTutorial(m_tutorialModule->tutorialState, m_tutorialModule->tutorial,
                                           m_startupModule->save),
            .social = entryChainSocial(*m_socialModule),
            .specialRooms = entryChainSpecialRooms(m_specialRoomsModule->surprise),
            .summary = entryChainSummary(m_summaryModule->summary),
            .campaigns = entryChainCampaigns(m_campaignsModule->campaigns),
            .lobby = {},
            .root = std::make_shared<RootServices>()};
}

} // namespace bingo
