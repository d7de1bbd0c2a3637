// The room link made: its entry's steps over the link's hooks, the host's reads of the
// economy, the offline round, the segregation of newbie rooms and the
// report of the hooks left unset.
#include "app/room/RoomLink.h"
#include "app/room/RoomTutorial.h"
#include "tutorial/BasicTutorial.h"
#include "tutorial/RoomTutorials.h"
#include "runtime/core/Wiring.h"

#include <cmath>
#include <ctime>

#include "app/Bingo.h"
#include "app/Main.h"
#include "app/room/RoomLinkCatalogue.h"
#include "app/room/RoomLinkFiring.h"
#include "app/room/RoomLinkHost.h"
#include "app/economy/ShellEconomy.h"
#include "app/specialrooms/SavedTournamentRounds.h"
#include "content/FilesManager.h"
#include "content/RoomRoles.h"
#include "framework/assets/Assets.h"
#include "framework/dev/Dev.h"
#include "framework/time/TimeStamp.h"
#include "platform/Platform.h"
#include "round/controls/AutoModeFeature.h"
#include "runtime/core/DebugOut.h"
#include "service/FBManager.h"



namespace bingo {

using roomlink::applyRoomRoles;
using roomlink::catalogueRoom;

namespace {

// The round counters' days follow the service's clock as the start-up set
// it; the month's last day is read at the device's local midnight.
round::AchievementClock achievementClock() {
    round::AchievementClock clock;
    // Rounds down to whole seconds: a service time of 1000.9 counts as 1000.
    clock.utcSeconds = [] { return static_cast<long long>(std::floor(fw::TimeStamp::utcTime())); };
    // Seconds to add to UTC to get the device's local time: 7200 for a zone two hours ahead,
    // negative west of it. It is worked out afresh at each call, so a change to or from summer
    // time is followed. When the local time cannot be read the offset is 0, and local midnight is
    // then taken as UTC midnight.
    clock.localOffsetSeconds = [] {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        if (!localtime_r(&now, &local)) return 0;
        return static_cast<int>(local.tm_gmtoff);
    };
    return clock;
}

} // namespace

// Members are initialised in the order the class declares them, not the order written here. The
// hooks come before the counters and the segregation, whose lambdas read them, and the host comes
// before the room that takes a reference to it. The segregation's second lambda reads m_room,
// which is made later still, so it must not be called while the members are being built.
RoomLink::RoomLink(rt::Loop& loop, svc::FBManager& login, content::FilesManager& files, bool mobile,
                   RoomLinkHooks hooks)
    : m_loop(loop),
      m_login(login),
      m_files(files),
      m_mobile(mobile),
      m_hooks(std::move(hooks)),
      m_achievementCounters(
          round::AchievementStore{
              [this](const std::string& name) -> long long {
                  // Without a store a counter reads as 0 and the two writes below do nothing, so
                  // nothing is carried from one round to the next.
                  return m_hooks.achievementStore.get ? m_hooks.achievementStore.get(name) : 0;
              },
              [this](const std::string& name, long long value) {
                  if (m_hooks.achievementStore.set) m_hooks.achievementStore.set(name, value);
              },
              [this](const std::string& name, bool value) {
                  if (m_hooks.achievementStore.setFlag) m_hooks.achievementStore.setFlag(name, value);
              }},
          achievementClock()),
      m_segregation(
          m_saveAttributes, [this] { return m_hooks.playerLevel ? m_hooks.playerLevel() : 0; },
          [this] { return m_room.nameRoom; }),
      m_host(std::make_unique<Host>(login, mobile, *this)),
      m_room(loop, *m_host) {
    // wireFeatures hands each play world a raw pointer to this object, so it has to outlive the
    // worlds; the destructor drops the world first.
    m_tournamentRounds = std::make_unique<SavedTournamentRounds>();
    // The steps are filled here and moved into the entry at the end. Those that capture this look
    // up m_entry, m_special and m_tutorial when they run, so the setters may be called after the
    // link is made. m_entry is null until the last line of the constructor, so no step that uses
    // it may run while the entry is being built.
    RoomEntrySteps s;
    s.mobile = mobile;
    s.amazon = Platform::isAmazon();
    // A device's content placement for the room's entry.
    s.contentPlacement = [this] { askPlacement("play_room"); };
    // A player past the newbie checks who opens a newbie room enters its pro copy.
    s.segregate = [this](int roomId) {
        // A pro copy (its door is in the devices' lobby too) is entered as it
        // is: it shares its newbie room's name, but has no pro copy of its own.
        if (roomId != 0 && readSegregation().isProRoom(roomId)) return roomId;
        // Room 0 borrows the catalogue name of room 1, while roomToEnter still receives 0 as the
        // id. A room the catalogue does not know is passed with an empty name.
        const content::RoomData* data = catalogueRoom(roomId == 0 ? 1 : roomId);
        return readSegregation().roomToEnter(roomId, data ? data->name : std::string());
    };
    // This hook and the others assigned straight from m_hooks are copied now, so replacing one in
    // m_hooks later would not reach the entry. A hook that must be replaceable needs a lambda that
    // reads m_hooks when called.
    s.saveLoaded = m_hooks.saveLoaded;
    s.basicTutorialDone = m_hooks.basicTutorialDone;
    s.closeAfterLoadQueue = m_hooks.closeAfterLoadQueue;
    s.track = m_hooks.track;
    s.playerLevel = m_hooks.playerLevel;
    s.showLoading = m_hooks.showLoading;
    s.setMsgLoading = m_hooks.setMsgLoading;
    s.hideLoading = m_hooks.hideLoading;
    s.loadBatch = [this](int roomId, std::function<void()> done, std::function<void(double)> progress) {
        loadBatch(roomId, std::move(done), std::move(progress));
    };
    s.batchRunning = [this] { return m_files.batches().current() != nullptr; };
    // Only the puppies room waits for its pets: for any other room the first test is already true
    // and the special rooms are not asked.
    s.petsReady = [this] { return m_entry->loadRoomId() != m_room.puppyRoomId || m_special->petsReady(); };
    s.registerSounds = [] { return registerInRoomSounds(); };
    // The tutorial's offline round never joins the service.
    s.offlineServer = [this] { return m_entry->loadRoomId() == RoomEntry::kTutorialRoom && tutorialFlags().useFakeServer; };
    s.startBasicTutorial = [this] { startBasicTutorial(); };
    // The special rooms' roles are copied into the room before it connects, so they are in place
    // when the join answers. The entry takes failures as text, so only the error's message is
    // passed on. The failed callback is called without a check and must not be empty.
    s.connect = [this](int roomId, std::function<void()> joined, std::function<void(const std::string&)> failed) {
        if (m_hooks.roles) applyRoomRoles(*m_hooks.roles, m_room);
        m_room.connect(roomId, std::move(joined), [failed](const gs::Error& e) { failed(e.message); }, true);
    };
    s.leaveRoom = [this] { m_room.disconnect(false); };
    s.liveRoomId = [this] { return m_room.roomId; };
    s.mysteryRoom = [this](int roomId) { return m_special->isMysteryRoom(roomId); };
    s.createGameWorld = [this] { createGameWorld(); };
    s.newPatternCheck = [this] {
        if (m_roomConnected) m_roomConnected(m_entry->loadRoomId(), m_entry->isMysteryRoom());
    };
    s.hideTopBar = m_hooks.hideTopBar;
    // The query describes the room twice: by the live type the room object holds and, when the
    // catalogue lists it, by the catalogue's type. inCatalogue tells whether the second one was
    // filled in.
    s.roomTutorials = [this] {
        RoomTutorialQuery q;
        q.mobile = m_mobile;
        q.roomId = m_room.roomId;
        q.liveType = m_room.type;
        if (const content::RoomData* data = catalogueRoom(m_room.roomId)) {
            q.inCatalogue = true;
            q.catalogueType = data->type;
        }
        // With no basic tutorial set, the special rooms answer the offer themselves. The cast
        // keeps the lambda's return type void, to match the plain return at its end.
        if (!m_tutorial) return static_cast<void>(offerRoomTutorials(q, *m_special));
        tutorial::BasicTutorial* t = m_tutorial;
        // This wrapper puts the tutorial's state in front of the special rooms. It lives on the
        // stack for this one call, so offerRoomTutorials must not keep a reference to it.
        TutorialRoomEntry entry(t->state(), *m_special, [t] { t->openPowerUpOffer(); }, m_roomTutorials);
        offerRoomTutorials(q, entry);
    };
    s.switchToMainMenu = m_hooks.switchToMainMenu;
    // The room's background, once it has served: a picture that did not
    // decode leaves the background as it was.
    s.applyBackground = [this] {
        // The library is disposed of at the end whether or not a picture was found, so a failed
        // decode does not leave the load behind.
        const auto item = fw::Assets::getLibraryContent("roomBg");
        if (item && item->image())
            if (Bingo* game = Main::game()) game->changeBackGround(item->image(), m_mobile);
        // The background keeps its bitmap; only the load goes.
        fw::Assets::disposeLibrary("roomBg");
    };
    s.disposeBackground = [] { fw::Assets::disposeLibrary("roomBg", true); };
    s.log = [](const std::string& line) {
        fw::Dev::log(line);
        rt::debugOut(line);
    };
    s.timeoutMs = m_hooks.timeoutMs;
    m_entry = std::make_unique<RoomEntry>(loop, std::move(s));
}

// Without an economy the host reports level 1, whereas the segregation's level source falls back
// to 0 when its hook is unset. The two defaults are separate, so changing one does not change the
// other.
int RoomLink::Host::playerLevel() const {
    return m_link.m_economy ? static_cast<int>(m_link.m_economy->level()) : 1;
}

// Taking a unit from the stock and noting a refund for it are separate calls on the host. Without
// an economy both do nothing, so no refund is recorded for later.
void RoomLink::Host::removePowerUp(const std::string& id) {
    if (m_link.m_economy) m_link.m_economy->powerUpInventory().remove(id);
}

void RoomLink::Host::addPowerUpRefund(const std::string& id) {
    if (m_link.m_economy) m_link.m_economy->powerUpRefunds().add(id);
}

void RoomLink::Host::refreshTopBarPowerUps() {
    if (m_link.m_economy) m_link.m_economy->refresh("PowerUps");
}

// The order matters. The notices go first, then the room is told it has no world, so it never
// holds a pointer to a deleted one. The entry goes before the world because its steps call back
// into this link and could otherwise reach a world already gone. The room and the host are
// destroyed after this body, the room first, since it refers to the host.
RoomLink::~RoomLink() {
    m_host->teleporterFailure.reset();
    if (m_lostPopup) m_lostPopup->detach();
    m_room.setWorld(nullptr);
    m_entry.reset();
    m_world.reset();
    // Auto mode holds the panel's art; it goes with the loop the art was made on.
    round::AutoModeFeature::release();
}

void RoomLink::playFakeRoom(int roomId, std::function<void()> entered) {
    // The settings the offline round plays by, without a join.
    if (m_hooks.roles) applyRoomRoles(*m_hooks.roles, m_room);
    // Takes the place of the join: the room's settings are loaded locally, after the roles, as in
    // the connect step. The usual entry then runs, and its offlineServer step keeps it off the
    // service only for the tutorial room with the useFakeServer flag set.
    m_room.loadData(roomId);
    m_entry->playRoom(roomId, std::move(entered));
}

std::string RoomLink::assetSource(const std::string& path) const {
    return m_hooks.resolveAsset ? m_hooks.resolveAsset(path) : m_files.getURL(path);
}

// Kinds are matched by exact text, so a misspelt one is dropped silently. Nothing is kept for
// later either: a change that arrives with no world or no profile box is not replayed to the next
// box.
void RoomLink::refreshView(const std::string& kind) {
    round::ProfileBox* box = m_world ? m_world->profileBox() : nullptr;
    if (!box) return;
    if (kind == "Money") box->doUpdateMoney();
    else if (kind == "Tickets") box->updateTickets();
    else if (kind == "XP") box->updateXP();
}

// Reads the settings lazily, which is why the members it changes are mutable. Until the start-up
// switches carry a segregation, each call returns the object without settings and tries again.
// Once they are read the flag stays set, so later changes to the switches are not picked up.
content::LevelSegregation& RoomLink::readSegregation() const {
    if (!m_segregationRead && m_login.switches().levelSegregation) {
        m_segregation.setData(m_login.switches().levelSegregation);
        m_segregationRead = true;
    }
    return m_segregation;
}

void RoomLink::rejoinRoom() {
    if (m_room.roomId == 0) return;
    if (m_hooks.showLoading) m_hooks.showLoading("");
    // The id is copied before the disconnect, so the join does not depend on what closing does to
    // the room's fields. The guard above tests roomId, but the join uses the tracked id.
    const int roomId = m_room.roomIdTrack;
    m_room.disconnect(false);
    // Joins directly instead of going through the entry, so the content batch, sounds and tutorial
    // steps do not run again. No joined callback is given.
    m_room.connect(roomId, nullptr);
}

std::vector<std::string> RoomLinkHooks::missingSlots() const {
    // The list is kept by hand: a hook not named here, such as adAvailable, can stay unset without
    // the report showing it. A new hook that must be filled needs its own line.
    return rt::unsetSlots("room link", {RT_SLOT(*this, showLoading),
                            RT_SLOT(*this, setMsgLoading),
                            RT_SLOT(*this, hideLoading),
                            RT_SLOT(*this, saveLoaded),
                            RT_SLOT(*this, basicTutorialDone),
                            RT_SLOT(*this, closeAfterLoadQueue),
                            RT_SLOT(*this, openSlotMachine),
                            RT_SLOT(*this, slotsOffered),
                            RT_SLOT(*this, openPuppiesHelp),
                            RT_SLOT(*this, track),
                            RT_SLOT(*this, playerLevel),
                            RT_SLOT(*this, switchToMainMenu),
                            RT_SLOT(*this, switchToInGame),
                            RT_SLOT(*this, openSummary),
                            RT_SLOT(*this, collectibleWon),
                            RT_SLOT(*this, itemPicturePath),
                            RT_SLOT(*this, leaveToLobby),
                            RT_SLOT(*this, noMoney),
                            RT_SLOT(*this, openCoinStore),
                            RT_SLOT(*this, openTicketStore),
                            RT_SLOT(*this, buyCoinItem),
                            RT_SLOT(*this, packPowerUps),
                            RT_SLOT(*this, hideTopBar),
                            RT_SLOT(*this, roomDownloaded),
                            RT_SLOT(*this, resolveAsset),
                            RT_SLOT(*this, musicSwitch),
                            RT_SLOT(*this, roomTrack),
                            RT_SLOT(*this, restartSession),
                            RT_SLOT(*this, appActive),
                            RT_SLOT(*this, cardsShown),
                            RT_SLOT(*this, roundPlayed),
                            RT_SLOT(*this, roundOverInterstitial),
                            RT_SLOT(*this, outOfTicketsLimited),
                            RT_SLOT(*this, showOutOfTicketsOffer),
                            RT_SLOT(*this, specialRooms)});
}

std::vector<std::string> RoomLink::missingSlots() const {
    std::vector<std::string> missing = m_hooks.missingSlots();
    // These are records rather than single functions, so one member stands for the whole: a wallet
    // counts as set once it has balance, and a store once it has get, even if its other functions
    // are empty. An unset wallet is reported as "room link: wallet".
    for (auto& later : rt::unsetSlots("room link", {{"wallet", static_cast<bool>(m_hooks.wallet.balance)},
                                                    {"smileySource", m_hooks.smileySource != nullptr},
                                                    {"claims", static_cast<bool>(m_hooks.claims.counters)},
                                                    {"achievementStore", static_cast<bool>(m_hooks.achievementStore.get)}}))
        missing.push_back(std::move(later));
    return missing;
}

} // namespace bingo
