#pragma once
// Where the top bar's neighbours come from: each is made by the feature that
// owns it, in that feature's folder, over the owner's slot in its module,
// read at each use.
#include <memory>

#include "app/lobby/TopBarNeighbours.h"

namespace content {
class RoomDLC;
struct RoomRoles;
} // namespace content
namespace svc {
class FBManager;
class SavePlayerIO;
} // namespace svc
namespace tutorial {
class TutorialState;
}

namespace bingo {

class RoomLink;
class ShellBonus;
class ShellEconomy;
class ShellOffers;
class ShellSocial;

// app/startup/StartupTopBar.cpp
std::shared_ptr<TopBarStartupReads> topBarStartup(const std::unique_ptr<svc::FBManager>& login,
                                                  const std::unique_ptr<svc::SavePlayerIO>& save,
                                                  const std::unique_ptr<content::RoomDLC>& roomDLC,
                                                  const content::RoomRoles& roles);
// app/tutorial/TutorialTopBar.cpp
std::shared_ptr<TopBarTutorialGate> topBarTutorial(const std::unique_ptr<tutorial::TutorialState>& state);
// app/bonus/BonusTopBar.cpp
std::shared_ptr<TopBarBonusReads> topBarBonus(const std::unique_ptr<ShellBonus>& bonus);
// app/store/StoreTopBar.cpp
std::shared_ptr<TopBarStoreReads> topBarStore(const std::unique_ptr<ShellOffers>& offers);
// app/social/SocialTopBar.cpp
std::shared_ptr<TopBarInboxCount> topBarSocial(const std::unique_ptr<ShellSocial>& social);
// app/economy/EconomyTopBar.cpp
std::shared_ptr<TopBarSessionReads> topBarEconomy(const std::unique_ptr<ShellEconomy>& economy);
// app/room/RoomTopBar.cpp
std::shared_ptr<TopBarRoomReads> topBarRoom(const std::unique_ptr<RoomLink>& link);

} // namespace bingo
