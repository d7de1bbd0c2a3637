#pragma once
// The help pages, the lobby's: the help screen (the top bar's, a door
// panel's and a room's settings box's) and the puppies room's how-to-play
// page (its buy panel's button), which share the help library's one load.
#include <memory>

#include "app/lobby/LobbyFeatureNeighbours.h"
#include "app/room/RoomLinkModuleSide.h"
#include "lobby/HelpScreen.h"
#include "runtime/core/Wiring.h"

namespace bingo {

struct LobbyInstall;
class ShellSummary;
class StartupModule;
class TutorialModule;

class LobbyHelp final : public LobbyHelpPage, public RoomLinkHelp {
public:
    // Every argument outlives the help; the summary, made with the player's
    // record, is read through its slot at each use.
    LobbyHelp(StartupModule& startup, TutorialModule& tutorial, const LobbyInstall& lobby,
              const std::unique_ptr<ShellSummary>& summary);
    LobbyHelp(const LobbyHelp&) = delete;
    LobbyHelp& operator=(const LobbyHelp&) = delete;

    // The help screen: its library at the first opening.
    void openHelp() override;
    void openPuppiesHelp() override;
    // Made once, at the first help either page needs; its check is in the
    // wiring report from then on, for as long as the help lives.
    const std::shared_ptr<const lobby::HelpServices>& services();

private:
    std::shared_ptr<const lobby::HelpServices> makeServices();

    StartupModule& m_startup;
    TutorialModule& m_tutorial;
    const LobbyInstall& m_lobby;
    const std::unique_ptr<ShellSummary>& m_summary;
    std::shared_ptr<const lobby::HelpServices> m_services;
    rt::Wiring::Holder m_wiring;
};

} // namespace bingo
