// The top bar's services beyond its counters and openers, as the shell
// wires them: the slot button's player test, the store and popup tests of
// its group operations, the web guest, the lobby's team board and the
// offer button, whose pack comes from the offers (the starter pack or the
// promotion pack); the bar's counters redrawn after a shop closes.
#include <algorithm>
#include "app/lobby/LobbyOnShow.h"
#include "app/store/StoreScreens.h"
#include <array>
#include "app/bonus/BonusModule.h"
#include "app/economy/EconomyModule.h"
#include "app/room/RoomModule.h"
#include "app/social/SocialModule.h"
#include "app/startup/StartupModule.h"
#include "app/store/StoreModule.h"
#include "app/tutorial/TutorialModule.h"
#include "lobby/TopBar.h"
#include "content/Rooms.h"

#include "framework/locale/Locale.h"
#include "framework/time/TimeStamp.h"
#include "lobby/NewFlag.h"
#include "runtime/core/EpochClock.h"
#include "app/StartupShell.h"
#include "platform/Platform.h"
#include "social/screens/TeamBoard.h"
#include <cmath>

namespace bingo {

void StartupShell::fillTopBarServices(lobby::TopBarServices& s) {
    s.webGuest = [this] { return !Platform::isMobile() && m_startupModule->login->isStandaloneWeb() && m_startupModule->login->isGuestWeb(); };
    s.storeOpen = [] { return storePopupOpen(); };
    s.noPopupOpen = [] { return !fw::UIManager::i()->hasPopupScreen(); };
    // The coin and ticket arrows wait until the basic tutorial is done and
    // no tutorial is on show.
    s.hintsAllowed = [this] {
        return !m_tutorialModule->tutorialState || (m_tutorialModule->tutorialState->hasDoneBasicTutorial() && !m_tutorialModule->tutorialState->flags.isShowingTutorial);
    };
    s.slotMachineAllowed = [this] { return m_bonusModule->bonus && m_bonusModule->bonus->slotMachine().isValidUser(m_startupModule->login->userId()); };
    s.teamBoardVisible = [](bool visible) {
        social::TeamBoard* board = lobbyTeamBoard();
        if (board && board->content()) board->content()->setVisible(visible);
    };
    // The offer: the offers' current pack, asked afresh each time.
    const auto current = [this] { return m_storeModule->offers ? m_storeModule->offers->currentOffer() : std::nullopt; };
    s.offer.exists = [current] { return current().has_value(); };
    s.offer.shown = [current] { return current().has_value(); };
    s.offer.label = [current] {
        const auto offer = current();
        return offer ? offer->label : std::string();
    };
    s.offer.timed = [current] {
        const auto offer = current();
        return offer && offer->secondsLeft.has_value();
    };
    s.offer.timeLeft = [current] {
        const auto offer = current();
        return offer && offer->secondsLeft ? *offer->secondsLeft : 0.0;
    };
    s.offer.picture = [current] {
        const auto offer = current();
        return offer ? offer->picture : std::string();
    };
    s.offer.open = [current] {
        if (const auto offer = current(); offer && offer->open) offer->open();
    };
    if (m_storeModule->offers) {
        m_storeModule->offers->showOfferButton = [this] {
            if (lobby::TopBar* bar = topBar()) bar->showStarterPackButton();
        };
        m_storeModule->offers->hideOfferButton = [this] {
            if (lobby::TopBar* bar = topBar()) bar->hideStarterPackButton();
        };
    }
    s.inboxCount = [this]() -> std::optional<int> {
        if (!m_startupModule->save || !m_startupModule->save->loadedData() || !m_socialModule->social) return std::nullopt;
        const auto& inbox = m_socialModule->social->messages().messagesInbox();
        if (!inbox) return std::nullopt;
        return static_cast<int>(inbox->size());
    };
    s.socialConnected = [this] { return m_startupModule->login->fbConneted(); };
    s.setSound = [this](bool on) { setSoundOn(on); };
    s.setMusic = [this](bool on) { setMusicOn(on); };
    s.soundOn = [this] { return !m_startupModule->save || m_startupModule->save->soundEnabled(); };
    s.musicOn = [this] { return !m_startupModule->save || m_startupModule->save->musicEnabled(); };
    s.standaloneWeb = [this] { return !Platform::isMobile() && m_startupModule->login->isStandaloneWeb(); };
    s.postLoaderDone = [] {
        const PostLoader* post = PostLoader::instance();
        return !post || post->isDone();
    };
    s.whenPostLoaded = [](std::function<void()> done) {
        if (PostLoader* post = PostLoader::instance()) post->addDoneCallback(std::move(done), "topBarButtons", "main", true);
    };
    fillTopBarRooms(s.rooms);
    fillTopBarAd(s.ad);
}

void StartupShell::fillTopBarRooms(lobby::TopBarRooms& r) {
    const auto room = [this](std::int32_t id) {
        const content::Rooms* rooms = catalogue();
        return rooms ? rooms->room(id) : rt::XmlNode();
    };
    const auto enabled = [room](std::int32_t id) { return id > 0 && room(id) && room(id).attribute("enabled") == "true"; };
    r.library = [] { return std::string("leaderBoard"); };
    r.seasonalRoom = [this] { return m_startupModule->roomDLC->roomBlackout(); };
    r.currentSeasonal = [this] { return m_startupModule->roles.blackOutId; };
    r.secondSeasonal = [this, enabled] {
        const auto id = static_cast<std::int32_t>(m_startupModule->login->switches().secondBlackOutRoomId);
        return enabled(id) ? id : 0;
    };
    r.newSpecialRoom = [this, enabled] { return enabled(m_startupModule->roles.specialNewRoomId) ? m_startupModule->roles.specialNewRoomId : 0; };
    r.standAlone = [room](std::int32_t id) { return room(id) && room(id).attribute("isStandAlone") == "true"; };
    r.downloaded = [this](std::int32_t id) { return m_startupModule->roomDLC->isDownloading(id); };
    r.daysLeft = [this](std::int32_t id) {
        const content::Rooms* rooms = catalogue();
        return rooms ? rooms->dayLeftEndBlackOut(id) : 0;
    };
    r.roomName = [room](std::int32_t id) { return room(id) ? room(id).attribute("name") : std::string(); };
    r.text = [](const std::string& id) { return fw::Locale::i() ? fw::Locale::i()->getString(id).value_or(id) : id; };
    r.tabNew = [this](const std::string& key) {
        const content::Rooms* rooms = catalogue();
        const rt::XmlDocumentPtr& doc = rooms ? rooms->data() : nullptr;
        const rt::XmlNode element = doc ? doc->root().child(key == "specialRooms" ? "specialRooms" : "rooms") : rt::XmlNode();
        if (!element || element.attribute("isNew") != "true") return false;
        if (lobby::NewFlag::getRoom(key) > 0) return lobby::NewFlag::isNew(key);
        lobby::NewFlag::saveRoom(key);
        return true;
    };
    r.showRooms = [this](const std::string& which) { updateMainRooms(which); };
    r.playRoom = [this](std::int32_t id) { return enterRoom(id); };
    r.sessionConnected = [this] { return m_economyModule->economy && m_economyModule->economy->session() && m_economyModule->economy->session()->connected(); };
    r.connectionTime = [] { return fw::TimeStamp::currentTime(); };
    r.deviceNowMs = [] { return static_cast<double>(rt::EpochClock::nowMs()); };
    r.attribute = [](const std::string& key) {
        fw::SaveAccess* save = fw::SaveAccess::current();
        return save ? save->attribute(key) : nlohmann::json();
    };
    r.setAttribute = [](const std::string& key, const nlohmann::json& value) {
        if (fw::SaveAccess* save = fw::SaveAccess::current()) save->setAttribute(key, value);
    };
    r.sendNotification = [](double atMs, const std::string& text, const std::string&) {
        Platform::sendNotification(atMs, text);
    };
}

void StartupShell::refreshTopBar(const std::string& kind, bool roomBox) {
    if (kind == "Money") keepGuestCoinsForTheMerge();
    if (roomBox && m_roomModule->roomLink) m_roomModule->roomLink->refreshView(kind);
    lobby::TopBar* bar = topBar();
    if (!bar) return;
    if (kind == "Money") bar->updateMoney();
    else if (kind == "Tickets") bar->updateTickets();
    else if (kind == "XP") bar->updateXP();
    else if (kind == "PowerUps") bar->updatePowerUps();
    else if (kind == "BingoMedals") bar->updateBingoMedals();
    else if (kind == "Spins") bar->updateSpins();
    else if (kind == "FreeSpinTaken") bar->takeDailyFreeSpin();
    else if (kind == "Messages") bar->updateMessages();
}

} // namespace bingo
