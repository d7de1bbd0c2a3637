// What the root answers of the features it holds: each accessor reads the
// module that owns the object (null, or the object, as its comment in
// StartupShell.h says).
#include "app/StartupShell.h"
#include "app/Main.h"
#include "app/bonus/BonusModule.h"
#include "app/campaigns/CampaignsModule.h"
#include "app/console/ConsoleModule.h"
#include "app/economy/EconomyModule.h"
#include "app/lobby/LobbyModule.h"
#include "app/platform/PlatformModule.h"
#include "app/profile/ShellProfile.h"
#include "app/room/RoomModule.h"
#include "app/social/SocialModule.h"
#include "app/specialrooms/SpecialRoomsModule.h"
#include "app/startup/StartupModule.h"
#include "app/store/StoreModule.h"
#include "app/summary/ShellSummary.h"
#include "app/tracking/TrackingModule.h"
#include "app/tutorial/TutorialModule.h"
#include "app/profile/ProfileModule.h"
#include "app/summary/SummaryModule.h"
#include "framework/console/CoolConsole.h"
#include "runtime/display/Stage.h"

namespace bingo {

// The accessors that return a reference dereference their pointer without a test, so the owning
// step must have run before they are called. The ones that return a pointer hand out what the
// module holds, which may be null, and ownership stays with the module. Do not delete such a
// pointer or keep it past the root's teardown.
rt::Stage& StartupShell::stage() { return *m_stage; }
LocalPlatform& StartupShell::platform() { return *m_platformModule->platform; }
HostInput& StartupShell::hostInput() { return *m_platformModule->hostInput; }
Preloader& StartupShell::preloader() { return *m_startupModule->preloader; }
// The main object is held by the root itself and not by a module, so there is no module to go
// through here.
Main* StartupShell::main() const { return m_main.get(); }
svc::FBManager& StartupShell::login() { return *m_startupModule->login; }
content::RoomDLC& StartupShell::rooms() { return *m_startupModule->roomDLC; }
RoomContent& StartupShell::roomContent() { return *m_roomModule->roomContent; }
content::FilesManager& StartupShell::files() { return *m_startupModule->filesManager; }
PostLoader& StartupShell::postLoader() { return *m_startupModule->postLoader; }
// This is the module's live list and not a snapshot. A further tracked event can make the vector
// grow, which invalidates element references and iterators, so copy what must be kept.
const std::vector<std::string>& StartupShell::tracked() const { return m_trackingModule->tracked; }
// Entry i belongs to entry i of tracked(), so both lists have to be read at the same moment to
// match up.
const std::vector<nlohmann::json>& StartupShell::trackedValues() const { return m_trackingModule->trackedValues; }
RoomLink* StartupShell::roomLink() const { return m_roomModule->roomLink.get(); }
content::MusicManager* StartupShell::music() const { return m_lobbyModule->music.get(); }
const content::RoomRoles& StartupShell::roomRoles() const { return m_startupModule->roles; }
gs::Service* StartupShell::embeddedService() const { return m_platformModule->service.get(); }
svc::SavePlayerIO* StartupShell::save() const { return m_startupModule->save.get(); }
LobbyChain* StartupShell::lobbyChain() const { return m_lobbyModule->lobbyChain.get(); }
lobby::EntryChain* StartupShell::entryChain() const { return m_lobbyModule->entryChain.get(); }
Activation* StartupShell::activation() const { return m_startupModule->activation.get(); }
// The answer has two levels: the module is made with the root, its economy only later. An early
// call therefore gives null, while a call without the module would dereference a null pointer. The
// pointer accessors around it work alike.
ShellEconomy* StartupShell::economy() const { return m_economyModule->economy.get(); }
ShellSummary* StartupShell::summary() const { return m_summaryModule->summary.get(); }
ShellStore* StartupShell::store() const { return m_storeModule->store.get(); }
ShellOffers* StartupShell::offers() const { return m_storeModule->offers.get(); }
PaymentDesk* StartupShell::paymentDesk() const { return m_storeModule->paymentDesk.get(); }
IncentiveAdPeer* StartupShell::adNetwork() const { return m_campaignsModule->adNetwork.get(); }
ShellBonus* StartupShell::bonus() const { return m_bonusModule->bonus.get(); }
tutorial::BasicTutorial* StartupShell::tutorial() const { return m_tutorialModule->tutorial.get(); }
tutorial::TutorialState* StartupShell::tutorialState() const { return m_tutorialModule->tutorialState.get(); }
tutorial::RoomTutorials* StartupShell::roomTutorials() const { return m_tutorialModule->roomTutorials.get(); }
tutorial::FeatureHints* StartupShell::featureHints() const { return m_tutorialModule->featureHints.get(); }
tutorial::CollectionsTutorial* StartupShell::collectionsTutorial() const { return m_tutorialModule->collectionsTutorial.get(); }
tracking::Analytics* StartupShell::analytics() const { return m_trackingModule->analytics.get(); }
tracking::EventLog* StartupShell::eventLog() const { return m_trackingModule->eventLog.get(); }
tracking::SessionTrack* StartupShell::sessionTrack() const { return m_trackingModule->sessionTrack.get(); }
ShellSocial* StartupShell::social() const { return m_socialModule->social.get(); }
ShellProfile* StartupShell::profile() const { return m_profileModule->profile.get(); }
ShellDailyGifts* StartupShell::dailyGifts() const { return m_bonusModule->dailyGifts.get(); }
TournamentWiring* StartupShell::tournament() const { return m_specialRoomsModule->tournament.get(); }
ShellCampaigns* StartupShell::campaigns() const { return m_campaignsModule->campaigns.get(); }
ShellAds* StartupShell::ads() const { return m_campaignsModule->ads.get(); }
ShellMegaCard* StartupShell::megaCardRoom() const { return m_specialRoomsModule->megaCardRoom.get(); }
ShellDisco* StartupShell::disco() const { return m_specialRoomsModule->disco.get(); }
ShellMystery* StartupShell::mystery() const { return m_specialRoomsModule->mystery.get(); }
rooms::pets::PKCache* StartupShell::petsCache() const { return m_specialRoomsModule->petsCache.get(); }
ShellSurprise* StartupShell::surprise() const { return m_specialRoomsModule->surprise.get(); }
// The top bar is asked for through a slot of the lobby and not read from an owner. An unfilled
// slot answers null here instead of being called, and a filled one may still return null, so
// callers test the result each time.
lobby::TopBar* StartupShell::topBar() const { return m_lobbyModule->lobby.topBar ? m_lobbyModule->lobby.topBar() : nullptr; }
// The module computes this answer, so a null from an early call should not be remembered: ask
// again later.
const content::Rooms* StartupShell::catalogue() const { return m_lobbyModule->catalogue(); }
fw::CoolConsole* StartupShell::console() const { return m_consoleModule->console.get(); }
// The optional is returned by value and stays empty until a check has set it. The notice below is
// a reference into the module.
std::optional<RefundOutcome> StartupShell::refundOutcome() const { return m_economyModule->refundOutcome; }
const std::string& StartupShell::refundNotice() const { return m_economyModule->refundNotice; }

lobby::RoomEntry* StartupShell::roomEntry() const { return m_lobbyModule->lobbyEntry.get(); }
// The tests' reads of the lobby's own state, and its doors rebuilt.
bool StartupShell::inLobby() const { return m_lobbyModule && m_lobbyModule->inLobby(); }
// Like inLobby(), this tests the module first and answers false without one, so both can be asked
// while the root is being put together or taken down. The two updates below make no such test and
// need the module.
bool StartupShell::lobbyStaysOnShow() const { return m_lobbyModule && m_lobbyModule->lobbyStaysOnShow(); }
bool StartupShell::updateDoors() { return m_lobbyModule->updateDoors(); }
bool StartupShell::updateMainRooms(const std::string& to) { return m_lobbyModule->updateMainRooms(to); }

// True means that a write is still under way, the opposite sense of saveBeforeQuit() below, where
// true means that nothing is left to write. Do not swap one for the other in a condition.
bool StartupShell::flushSave() { return m_startupModule->flushSave(); }

// The loop runs inside this call, so timers and service answers may be delivered before it
// returns. A caller should not rely on state read before the call.
bool StartupShell::saveBeforeQuit(int maxFrames) { return m_startupModule->saveBeforeQuit(maxFrames); }

} // namespace bingo
