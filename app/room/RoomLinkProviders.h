#pragma once
// Where the room link's neighbours come from: each is made by the feature
// that owns it, in that feature's folder, over the owner's slot in its
// module, read at each use.
#include <memory>

#include "app/room/RoomLinkNeighbours.h"

namespace content {
class MusicManager;
}
namespace rooms::pets {
class PKCache;
}
namespace svc {
class FBManager;
class SavePlayerIO;
}
namespace tutorial {
class TutorialState;
}

namespace bingo {

class CampaignsModule;
class RoomContent;
class RoomLink;
class RoomLinkAd;
class ShellAds;
class ShellBonus;
class ShellCampaigns;
class ShellEconomy;
class ShellDisco;
class ShellOffers;
class ShellSocial;
class ShellStore;
class ShellSummary;
class ShellSurprise;
struct LobbyInstall;
class StartupModule;

// app/startup/StartupRoomLink.cpp
std::shared_ptr<RoomLinkStartup> roomLinkStartup(StartupModule& startup);
// app/tutorial/TutorialRoomLink.cpp
std::shared_ptr<RoomLinkTutorial> roomLinkTutorial(const std::unique_ptr<tutorial::TutorialState>& state);
// app/room/RoomLinkContent.cpp
std::shared_ptr<RoomLinkContent> roomLinkContent(const std::unique_ptr<RoomContent>& content);
// app/store/StoreRoomLink.cpp
std::shared_ptr<RoomLinkStore> roomLinkStore(const std::unique_ptr<ShellStore>& store,
                                             const std::unique_ptr<ShellOffers>& offers);
// app/bonus/BonusRoomLink.cpp
std::shared_ptr<RoomLinkBonus> roomLinkBonus(const std::unique_ptr<ShellBonus>& bonus,
                                             const std::unique_ptr<svc::FBManager>& login);
// app/specialrooms/SurpriseRoomLink.cpp
std::shared_ptr<RoomLinkSurprise> roomLinkSurprise(const std::unique_ptr<ShellSurprise>& surprise,
                                                   const std::unique_ptr<RoomLink>& link);
// app/economy/EconomyRoomLink.cpp
std::shared_ptr<RoomLinkEconomy> roomLinkEconomy(const std::unique_ptr<ShellEconomy>& economy);
// app/campaigns/CampaignsRoomLink.cpp; the module outlives the ad.
std::shared_ptr<RoomLinkAd> roomLinkAd(CampaignsModule& campaigns);
std::shared_ptr<RoomLinkCampaigns> roomLinkCampaigns(const std::unique_ptr<ShellCampaigns>& campaigns,
                                                     const std::unique_ptr<ShellAds>& ads);
// app/lobby/LobbyRoomMusic.cpp
std::shared_ptr<RoomLinkMusic> roomLinkMusic(const std::unique_ptr<content::MusicManager>& music);

// The parts of a new room's special hooks, in the order they are wired.
// app/tutorial/TutorialRoomLink.cpp
std::shared_ptr<RoomLinkSpecialRoom> roomLinkRoomTutorials(const std::unique_ptr<tutorial::TutorialState>& state);
// app/specialrooms/PatternsRoomLink.cpp
std::shared_ptr<RoomLinkSpecialRoom> roomLinkPatterns();
// app/social/SocialRoomLink.cpp
std::shared_ptr<RoomLinkSpecialRoom> roomLinkWins(const std::unique_ptr<ShellSocial>& social);
// app/specialrooms/TournamentRoomLink.cpp
std::shared_ptr<RoomLinkSpecialRoom> roomLinkTournament(const std::unique_ptr<svc::SavePlayerIO>& save);
// app/specialrooms/PandaRoomLink.cpp
std::shared_ptr<RoomLinkSpecialRoom> roomLinkPanda(const std::unique_ptr<ShellSummary>& summary,
                                                   const LobbyInstall& lobby);
// app/specialrooms/DiscoRoomLink.cpp
std::shared_ptr<RoomLinkSpecialRoom> roomLinkDisco(const std::unique_ptr<ShellDisco>& disco);
// app/specialrooms/PetsRoomLink.cpp
std::shared_ptr<RoomLinkSpecialRoom> roomLinkPets(const std::unique_ptr<ShellSummary>& summary,
                                                  const std::unique_ptr<rooms::pets::PKCache>& cache);

} // namespace bingo
