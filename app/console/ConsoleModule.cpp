// The console's module: the console on the stage and its commands, each
// handed the neighbour of the feature it reaches, made by that feature.
#include "app/console/ConsoleModule.h"

#include "app/bonus/BonusModule.h"
#include "app/console/ConsoleCommands.h"
#include "app/console/ConsoleProviders.h"
#include "app/economy/EconomyModule.h"
#include "app/platform/PlatformModule.h"
#include "app/room/RoomModule.h"
#include "app/social/SocialModule.h"
#include "app/specialrooms/SpecialRoomsModule.h"
#include "app/startup/StartupModule.h"
#include "app/store/StoreModule.h"
#include "app/summary/ShellSummary.h"
#include "app/tutorial/TutorialModule.h"
#include "framework/console/CoolConsole.h"
#include "framework/dev/BuildFlags.h"
#include "runtime/display/Stage.h"

namespace bingo {

// Only stores what it is given; the console stays empty until addCheats makes it. The stage and
// summary members are references to the caller's own smart pointers, so those pointers must
// outlive this object, not just what they point to.
ConsoleModule::ConsoleModule(const std::shared_ptr<rt::Stage>& stage, PlatformModule& platform,
                             StartupModule& startup, TutorialModule& tutorial, RoomModule& room,
                             EconomyModule& economy, SocialModule& social, StoreModule& store,
                             SpecialRoomsModule& specialRooms, BonusModule& bonus, LobbyModule& lobby,
                             const std::unique_ptr<ShellSummary>& summary, ConsoleModuleNeighbours neighbours)
    : m_stage(stage), m_platform(platform), m_startup(startup), m_tutorial(tutorial), m_room(room),
      m_economy(economy), m_social(social), m_store(store), m_specialRooms(specialRooms), m_bonus(bonus),
      m_lobby(lobby), m_summary(summary), m_n(std::move(neighbours)) {}

void ConsoleModule::addCheats() {
    // An existing console ends the call first, so repeated calls add nothing. Before the save
    // exists the tester flag counts as false, and so it does when the property is absent.
    if (console || !fw::CoolConsole::available(fw::BuildFlags::current(),
                                               m_startup.save && m_startup.save->commonProperties().value("tester", false) == true))
        return;
    console = rt::make<fw::CoolConsole>(m_platform.platform->localStores().store("history"), std::vector<unsigned>{90});
    m_stage->addChild(console);
}

// Outside a developer run this makes no console itself: commands are entered only if an earlier
// addCheats call made one.
void ConsoleModule::addConsoleCheats() {
    if (fw::BuildFlags::current().isDev) addCheats();
    if (!console) return;
    ConsoleNeighbours n;
    n.round = consoleRound(m_room.roomLink);
    n.economy = consoleEconomy(m_economy.economy, m_platform.service, m_startup.login);
    n.payments = consolePayments(m_store.paymentDesk);
    n.collections = consoleCollections(m_summary, m_startup.roles);
    n.specialRooms = consoleSpecialRooms(m_specialRooms.disco, m_specialRooms.megaCardRoom);
    n.record = consolePlayerRecord(m_startup.save);
    n.tutorial = consoleTutorial(m_tutorial.tutorialState);
    n.inbox = consoleInbox(m_social.social);
    n.root = moduleSide();
#ifdef BINGO_DEV_BUILD
    // Makes missingSlots ask for powerUps, megaCard and bonus as well. They are assigned below
    // either way; the flag decides only whether an empty one is reported.
    n.developerCheats = true;
#endif
    n.powerUps = consolePowerUps(m_room.roomLink);
    n.megaCard = consoleMegaCard(m_summary);
    n.bonus = consoleBonus(m_bonus.bonus);
    // The tournament's state changes only in developer runs.
    n.developerRun = fw::BuildFlags::current().isDev;
    // In other runs the slot stays null, and the three tournament commands log their line through
    // run.
    if (n.developerRun) n.tournament = consoleTournament(m_specialRooms.tournament);
    // The set is moved into the commands' shared target, so every slot must be filled before this
    // call.
    ConsoleCommands::registerAll(console->core(), std::move(n));
}

void ConsoleModule::destroyOwners() {
    // Removal comes before the reset because the parent is reached through the console. A second
    // call finds the pointer empty and does nothing, and after the reset addCheats could make a
    // new console.
    if (console && console->parent()) console->parent()->removeChild(*console);
    console.reset();
}

} // namespace bingo
