// The root's side of the full-screen ads: the lobby's ad placements (the
// campaigns' module makes the ads themselves).
#include "app/StartupShell.h"
#include "app/campaigns/CampaignsModule.h"
#include "lobby/MainMenu.h"

namespace bingo {

void StartupShell::wireAdNeighbours() {
    auto& n = lobby::MainMenu::setup().neighbours;
    n.adContentSupported = [this] { return m_campaignsModule->ads && m_campaignsModule->ads->placements().isSupported(); };
    n.requestAdContent = [this](const std::string& placement, bool showNow) {
        if (m_campaignsModule->ads) m_campaignsModule->ads->placements().makePlayHavenContentRequest(placement, showNow);
    };
    n.listenAdContent = [this](const std::string& event) {
        if (m_campaignsModule->ads) m_campaignsModule->ads->placements().addListener(event);
    };
}

} // namespace bingo
