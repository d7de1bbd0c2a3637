#pragma once
// Where the console's neighbours come from: each is made by the feature that
// owns it, in that feature's folder, over the owner's slot in its module,
// read at each use (the console is made before the owners made over the
// player's record, and outlives none of them). The developer cheats are
// null in a build that does not compile them in.
#include <memory>

#include "app/console/ConsoleNeighbours.h"

namespace content {
struct RoomRoles;
}
namespace gs {
class Service;
}
namespace svc {
class FBManager;
class SavePlayerIO;
} // namespace svc
namespace tutorial {
class TutorialState;
}

namespace bingo {

class PaymentDesk;
class RoomLink;
class ShellBonus;
class ShellDisco;
class ShellEconomy;
class ShellMegaCard;
class ShellSocial;
class ShellSummary;
class TournamentWiring;

// app/room/RoomConsole.cpp
std::shared_ptr<ConsoleRound> consoleRound(const std::unique_ptr<RoomLink>& link);
std::shared_ptr<ConsolePowerUps> consolePowerUps(const std::unique_ptr<RoomLink>& link);
// app/economy/EconomyConsole.cpp: a developer's own service (when embedded)
// accounts for the console's tickets and experience on the player's login.
std::shared_ptr<ConsoleEconomy> consoleEconomy(const std::unique_ptr<ShellEconomy>& economy,
                                               const std::unique_ptr<gs::Service>& service,
                                               const std::unique_ptr<svc::FBManager>& login);
// app/store/StoreConsole.cpp
std::shared_ptr<ConsolePayments> consolePayments(const std::unique_ptr<PaymentDesk>& desk);
// app/summary/SummaryConsole.cpp
std::shared_ptr<ConsoleCollections> consoleCollections(const std::unique_ptr<ShellSummary>& summary,
                                                       const content::RoomRoles& roles);
std::shared_ptr<ConsoleMegaCard> consoleMegaCard(const std::unique_ptr<ShellSummary>& summary);
// app/specialrooms/SpecialRoomsConsole.cpp
std::shared_ptr<ConsoleSpecialRooms> consoleSpecialRooms(const std::unique_ptr<ShellDisco>& disco,
                                                         const std::unique_ptr<ShellMegaCard>& megaCard);
std::shared_ptr<ConsoleTournament> consoleTournament(const std::unique_ptr<TournamentWiring>& tournament);
// app/bonus/BonusConsole.cpp
std::shared_ptr<ConsoleBonus> consoleBonus(const std::unique_ptr<ShellBonus>& bonus);
// app/social/SocialConsole.cpp: test messages from the player's friends in turn.
std::shared_ptr<ConsoleInbox> consoleInbox(const std::unique_ptr<ShellSocial>& social);
// app/startup/StartupConsole.cpp
std::shared_ptr<ConsolePlayerRecord> consolePlayerRecord(const std::unique_ptr<svc::SavePlayerIO>& save);
// app/tutorial/TutorialConsole.cpp
std::shared_ptr<ConsoleTutorial> consoleTutorial(const std::unique_ptr<tutorial::TutorialState>& state);

} // namespace bingo
