#pragma once
// Where the team board's neighbours come from: each is made by the feature
// that owns it, in that feature's folder, over the owner's slot in its
// module, read at each use.
#include <memory>

#include "app/lobby/TeamBoardNeighbours.h"

namespace content {
class RoomDLC;
struct RoomRoles;
} // namespace content
namespace svc {
class FBManager;
}
namespace tutorial {
class BasicTutorial;
class TutorialState;
} // namespace tutorial

namespace bingo {

class LobbyModule;
class LocalPlatform;
class ShellBonus;
class ShellOffers;
class ShellProfile;
class ShellSocial;
class ShellStore;

// app/startup/StartupTeamBoard.cpp
std::shared_ptr<TeamBoardStartupReads> teamBoardStartup(const std::unique_ptr<svc::FBManager>& login,
                                                        const std::unique_ptr<content::RoomDLC>& roomDLC,
                                                        const content::RoomRoles& roles);
// app/bonus/BonusTeamBoard.cpp
std::shared_ptr<TeamBoardBonusReads> teamBoardBonus(const std::unique_ptr<ShellBonus>& bonus);
// app/tutorial/TutorialTeamBoard.cpp
std::shared_ptr<TeamBoardTutorialReads> teamBoardTutorial(const std::unique_ptr<tutorial::TutorialState>& state,
                                                          const std::unique_ptr<tutorial::BasicTutorial>& basic);
// app/store/StoreTeamBoard.cpp
std::shared_ptr<TeamBoardStoreReads> teamBoardStore(const std::unique_ptr<ShellStore>& store,
                                                    const std::unique_ptr<ShellOffers>& offers);
// app/social/SocialTeamBoard.cpp
std::shared_ptr<TeamBoardSocialReads> teamBoardSocial(const std::unique_ptr<ShellSocial>& social);
// app/profile/ProfileTeamBoard.cpp
std::shared_ptr<TeamBoardProfileReads> teamBoardProfile(const std::unique_ptr<ShellProfile>& profile);
// app/platform/PlatformTeamBoard.cpp
std::shared_ptr<TeamBoardPlatformReads> teamBoardPlatform(const std::unique_ptr<LocalPlatform>& platform);
// app/lobby/LobbyTeamBoardReads.cpp
std::shared_ptr<TeamBoardLobbyReads> teamBoardLobby(LobbyModule& lobby);

} // namespace bingo
