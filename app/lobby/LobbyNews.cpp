// The web lobby's news and the operators' announcement as the lobby's module
// wires them: the news document ("content/news.xml") and the "whatsNew" library
// fetched once the session room exists, the selection at the connection
// time, the dismissal record in the player save, the game data's `popup`
// element with its "mobilePopup" record, and the places the announcement's
// button leads to.
#include "app/lobby/LobbyNews.h"

#include <algorithm>
#include <cmath>

#include "app/lobby/LobbyOnShow.h"
#include "app/economy/EconomyModule.h"
#include "app/lobby/LobbyModule.h"
#include "app/startup/StartupModule.h"
#include "app/store/StoreModule.h"
#include "app/tutorial/TutorialModule.h"
#include "runtime/core/Loop.h"
#include "runtime/tween/Tweener.h"

#include "app/lobby/ContentPicture.h"
#include "app/lobby/EntryWindowWait.h"
#include "app/Bingo.h"
#include "app/startup/GameData.h"
#include "app/startup/PostLoader.h"
#include "app/profile/ShellProfile.h"
#include "app/store/ShellStore.h"
#include "content/Rooms.h"
#include "framework/assets/Assets.h"
#include "framework/config/Config.h"
#include "framework/context/ScreenHooks.h"
#include "framework/controls/LoadingImage.h"
#include "framework/dev/Dev.h"
#include "framework/dev/SaveAccess.h"
#include "framework/screens/UIManager.h"
#include "framework/sound/SfxMgr.h"
#include "framework/time/TimeStamp.h"
#include "lobby/MainMenu.h"
#include "lobby/MobilePopup.h"
#include "lobby/TopBar.h"
#include "lobby/WhatsNewScreen.h"
#include "platform/Platform.h"
#include "social/screens/TeamBoard.h"
#include "tutorial/TutorialState.h"

namespace bingo {

namespace {

constexpr const char* kNewsPath = "content/news.xml";
// These three names are keys in the player's save, so a renamed key would no longer find what
// earlier runs stored under it.
constexpr const char* kDismissed = "whatsNewXML";
constexpr const char* kDismissedTime = "whatsNewXMLtime";
constexpr const char* kAnnouncementRecord = "mobilePopup";

// The element is read anew at each call. Before the game data has loaded, or when it has no such
// element, the node is empty, so callers test it before reading attributes.
rt::XmlNode announcementElement() {
    const GameData* data = GameData::i();
    return data && data->data() ? data->data()->root().child("popup") : rt::XmlNode();
}

// Null both when the install has no top bar getter and when the getter has no bar to give yet;
// each caller checks the result.
lobby::TopBar* topBarOf(const LobbyInstall& install) { return install.topBar ? install.topBar() : nullptr; }

void showTopBar() {
    if (const auto& show = lobby::MainMenu::setup().showTopBar) show();
}

// Each function looks up the current save when it is called, so the record holds no pointer to a
// save and can be made before one exists. Without a save the reads give an empty list and time 0,
// and the writes are dropped.
lobby::WhatsNewRecord newsRecord() {
    lobby::WhatsNewRecord r;
    r.list = [] {
        fw::SaveAccess* save = fw::SaveAccess::current();
        // The type is checked before the value is taken, because get on a JSON value of another
        // type throws. A missing or mistyped attribute thus reads as nothing dismissed.
        const nlohmann::json value = save ? save->attribute(kDismissed) : nlohmann::json();
        return value.is_string() ? value.get<std::string>() : std::string();
    };
    r.setList = [](const std::string& list) {
        if (fw::SaveAccess* save = fw::SaveAccess::current()) save->setAttribute(kDismissed, list);
    };
    r.time = [] {
        fw::SaveAccess* save = fw::SaveAccess::current();
        const nlohmann::json value = save ? save->attribute(kDismissedTime) : nlohmann::json();
        return value.is_number() ? value.get<double>() : 0.0;
    };
    r.setTime = [](double seconds) {
        if (fw::SaveAccess* save = fw::SaveAccess::current()) save->setAttribute(kDismissedTime, seconds);
    };
    r.save = [] {
        if (fw::SaveAccess* save = fw::SaveAccess::current()) save->requestSave();
    };
    // Whole seconds: 1000.8 becomes 1000.
    r.serverNow = [] { return std::floor(fw::TimeStamp::utcTime()); };
    r.isInToday = [](double seconds) { return fw::TimeStamp::isInToday(seconds); };
    return r;
}

} // namespace

// The object is made before the platform check, so it exists on devices too, only without a
// document. A repeated call keeps the same object and stops here once that is initialised.
void LobbyModule::startNews() {
    if (!news) news = std::make_unique<lobby::WhatsNew>(newsRecord());
    // Devices have no news: their What's New stays empty.
    if (Platform::isMobile() || news->initialised()) return;
    rt::LoadRequest document;
    // The completion handler finds the loaded document in the assets under this same name, so the
    // two must stay equal.
    document.name = lobby::WhatsNew::kDocument;
    document.kind = rt::LoadKind::Xml;
    document.source = m_startup.filesManager->getURLVersioned(kNewsPath, true);
    rt::LoadRequest library =
        m_startup.filesManager->getLibraryLoader("content", lobby::WhatsNewScreen::kLibrary, {}, 0);
    library.name = lobby::WhatsNewScreen::kLibrary;
    // Taken before the loading starts and captured by value, so a slow download does not shift the
    // time the news is selected for. Seconds become milliseconds: 1000.5 gives 1000500.
    const double connectedMs = fw::TimeStamp::currentTime() * 1000;
    m_startup.filesManager->makeLoader(
        {.name = "news", .maxConnections = 6, .skipFailed = true},
        {.onComplete = m_lifetime.guard([this, connectedMs] {
             // A copy of its own: blanking rooms leaves the loaded document as it came.
             rt::XmlDocumentPtr doc;
             if (auto loaded = fw::Assets::getLibraryXml(lobby::WhatsNew::kDocument))
                 doc = rt::XmlDocument::parse(loaded->toString(), lobby::WhatsNew::kDocument).document;
             // A document the configuration cannot process is dropped whole rather than used half
             // processed. init is still called, then with a null document, just as when the file
             // did not load or parse.
             try {
                 if (doc) doc = fw::Config::instance().process(doc, lobby::WhatsNew::kDocument);
             } catch (const fw::ConfigError& e) {
                 fw::Dev::log(std::string("news: ") + e.what());
                 doc.reset();
             }
             news->init(doc, connectedMs);
         }),
         .onProgress = {},
         .onError = [](const rt::LoadItem& item) { fw::Dev::log("news: " + item.name() + " failed: " + item.error()); }},
        {std::move(document), std::move(library)});
}

// True only when the window has opened; from then on the window holds lobbyContinue to resume the
// pass. In both false cases a zero timeout resumes it instead, so the caller must not continue the
// popups itself.
bool LobbyModule::openWhatsNew() {
    if (!news || !news->selected()) {
        // Nothing to show: the lobby goes on once this step has returned.
        m_loop.setTimeout(0, m_lifetime.guard([this] { continueLobbyPopups(); }));
        return false;
    }
    lobby::WhatsNewServices s;
    // A plain pointer into the module's own object: news must not be replaced while the window is
    // open, and startNews keeps to that by making it only once.
    s.news = news.get();
    s.roomTutorialShowing = [this] {
        return m_tutorial.tutorialState && m_tutorial.tutorialState->anyRoomTutorialShowing();
    };
    // Takes out of the news the rooms the player cannot enter. With rooms 3 and 7 available, an
    // entry for "7" stays, "12" is removed, and an entry without a room is left alone.
    s.processRooms = [this] {
        const content::Rooms* rooms = lobby.rooms ? lobby.rooms() : nullptr;
        const rt::XmlDocumentPtr& doc = news->data();
        // An empty room list means there is nothing to compare with; going on would remove the
        // room of each entry that names one.
        if (!rooms || !doc || rooms->availableRooms().empty()) return;
        const auto& available = rooms->availableRooms();
        for (const auto& entry : doc->root().children("news")) {
            const std::string room = entry.attribute("id_room");
            // Ids are compared as text, so an entry must write its room plainly: "07" does not
            // match room 7.
            const bool listed = std::any_of(available.begin(), available.end(),
                                            [&room](std::int32_t id) { return std::to_string(id) == room; });
            if (!room.empty() && !listed) news->removeIdRoom(room);
        }
    };
    s.showTopBar = [] { showTopBar(); };
    s.hideTopBar = [this] {
        if (lobby::TopBar* bar = topBarOf(lobby); bar && bar->content()) bar->content()->setVisible(false);
    };
    s.hideTopSettings = [this] {
        if (lobby::TopBar* bar = topBarOf(lobby)) bar->closeSettings();
    };
    s.lobbyCurrent = [this] { return inLobby(); };
    s.lobbyContinue = [this] { continueLobbyPopups(); };
    s.showTeamBoard = [] {
        social::TeamBoard* board = lobbyTeamBoard();
        if (board && board->content()) board->content()->setVisible(true);
    };
    s.playSound = [](const std::string& sound) {
        if (auto* sfx = fw::SfxMgr::i()) sfx->playSound(sound);
    };
    // Until the economy exists the player counts as level 1.
    s.playerLevel = [this] { return m_economy.economy ? static_cast<int>(m_economy.economy->level()) : 1; };
    // No value means the room is unknown, which differs from 0, the level of a known room that
    // states none.
    s.roomLevel = [this](std::int32_t roomId) -> std::optional<int> {
        const content::Rooms* rooms = lobby.rooms ? lobby.rooms() : nullptr;
        const rt::XmlNode room = rooms ? rooms->room(roomId) : rt::XmlNode();
        if (!room) return std::nullopt;
        return static_cast<int>(room.attributeInt("level", 0));
    };
    s.roomName = [this](std::int32_t roomId) {
        const content::Rooms* rooms = lobby.rooms ? lobby.rooms() : nullptr;
        const rt::XmlNode room = rooms ? rooms->room(roomId) : rt::XmlNode();
        return room ? room.attribute("name") : std::string();
    };
    s.playRoom = [this](std::int32_t roomId) { enterRoom(roomId); };
    if (lobby::WhatsNewScreen::open(std::move(s))) return true;
    // With no news to show the pass goes on, unless the player has left the
    // lobby meanwhile (the tournament's board): the lobby's next build runs it.
    m_loop.setTimeout(0, m_lifetime.guard([this] {
        if (inLobby()) continueLobbyPopups();
    }));
    return false;
}

// Needs m_newsSteps to be set, since the invite and gifting buttons use it unchecked;
// fillNewsHooks sets it before handing out the hook that leads here.
void LobbyModule::openAnnouncement() {
    lobby::MobilePopupServices s;
    s.announcement = [] { return announcementElement(); };
    s.loadAsset = [this](const std::string& path, const std::shared_ptr<rt::DisplayObjectContainer>& holder,
                         std::function<void()> loaded, std::function<void(const std::string&)> failed) {
        // Kept in a member so that it outlasts this call; a later load takes its place.
        announcementPicture = loadContentPicture(*m_startup.filesManager, path, holder, 0, 0, m_lifetime,
                                                 std::move(loaded), std::move(failed));
    };
    s.playRoom = [this](std::int32_t roomId) { enterRoom(roomId); };
    s.showTopBar = [] { showTopBar(); };
    s.hideTopSettings = [this] {
        if (lobby::TopBar* bar = topBarOf(lobby)) bar->closeSettings();
    };
    // The top bar's own tabs and tournament button.
    s.gotoSpecialRooms = [this] {
        if (lobby::TopBar* bar = topBarOf(lobby)) bar->gotoSpecialRooms();
    };
    s.gotoJewelRooms = [this] {
        if (lobby::TopBar* bar = topBarOf(lobby)) bar->gotoJewelRooms();
    };
    s.gotoTournamentRoom = [this] {
        if (lobby::TopBar* bar = topBarOf(lobby)) bar->gotoTournamentRoom();
    };
    s.openCoins = [this] {
        if (m_store.store) m_store.store->openCoinShop();
    };
    s.openTickets = [this] {
        if (m_store.store) m_store.store->openTicketShop();
    };
    s.openPowerUps = [this] {
        if (m_store.store) m_store.store->openPowerUpShop();
    };
    s.openProfile = [this] {
        if (m_profile) m_profile->openFromTopBar();
    };
    s.openInvite = [this] { m_newsSteps->openInviteDialog(); };
    s.openGifting = [this] { m_newsSteps->openSendGifts(); };
    // The hook is looked up at the click; where none is set, the button opens nothing.
    s.openUrl = [](const std::string& url) {
        if (const auto& open = fw::ScreenHooks::current().openUrl) open(url, "_blank");
    };
    s.lobbyContinue = [this] {
        if (m_newsSteps) continueLobbyPopups();
    };
    announcement = lobby::MobilePopup::open(std::move(s));
}

// Without steps the hooks are left untouched, so neither the news nor the announcement is offered.
void LobbyModule::fillNewsHooks(lobby::EntryChainHooks& h, rt::Tweener& tweener,
                                std::shared_ptr<NewsRootSteps> steps) {
    if (!steps) return;
    m_newsSteps = std::move(steps);
    // Each waits its turn: one window of the lobby's entry at a time.
    const EntryWindowWait wait = entryWindowWait(tweener, [this] { return lobbyStaysOnShow(); });
    // Answers true at once, although the window may have to wait its turn or turn out to have
    // nothing to show; openWhatsNew then resumes the pass itself, and its own result is not needed
    // here.
    h.openWhatsNew = [this, wait] {
        openWhenAlone(wait, [this] { openWhatsNew(); });
        return true;
    };
    // Both attributes are required; an announcement lacking either counts as none.
    h.serverPopup = []() -> std::optional<std::pair<std::string, std::string>> {
        const rt::XmlNode popup = announcementElement();
        if (!popup || !popup.hasAttribute("id") || !popup.hasAttribute("show")) return std::nullopt;
        return std::make_pair(popup.attribute("id"), popup.attribute("show"));
    };
    h.serverPopupShouldOpen = [this](const std::string& id, const std::string& show) {
        // Without loaded data the record of earlier announcements cannot be consulted, so the
        // answer is no.
        if (!m_startup.save || !m_startup.save->loadedData()) return false;
        std::int64_t number = 0;
        try {
            // stoll throws for text such as "summer" and also for a number too large for 64 bits;
            // both end in the handler below, and the announcement stays closed.
            number = std::stoll(id);
        } catch (const std::exception&) {
            fw::Dev::log("announcement: its id is not a number: " + id);
            return false;
        }
        // A player without a record starts from an empty array. This is a local copy, so it has to
        // be written back below, and that happens whether or not the announcement opens.
        nlohmann::json record = m_startup.save->getAttribute(kAnnouncementRecord, nlohmann::json::array());
        const bool open = lobby::MobilePopup::shouldOpen(number, show, record);
        if (fw::SaveAccess* save = fw::SaveAccess::current()) save->setAttribute(kAnnouncementRecord, record);
        return open;
    };
    h.openServerPopup = [this, wait] { openWhenAlone(wait, [this] { openAnnouncement(); }); };
}

} // namespace bingo
