// The help screen as the lobby wires it: the "help" library from the
// content store at the first opening, the room and collection rules of its
// page filter, the player's id, the version, the privacy link and the
// developer-only test notifications; and the puppies room's how-to-play
// page, which loads the library through the help screen's own loader, so
// the two share one load.
#include "app/lobby/LobbyHelp.h"

#include "app/Bingo.h"
#include "app/lobby/LobbyStart.h"
#include "content/Rooms.h"
#include "framework/assets/Assets.h"
#include "framework/context/ScreenHooks.h"
#include "framework/dev/Dev.h"
#include "framework/time/TimeStamp.h"
#include "lobby/TopBar.h"
#include "platform/Platform.h"
#include "app/startup/StartupModule.h"
#include "app/summary/ShellSummary.h"
#include "app/tutorial/TutorialModule.h"
#include "framework/context/AppContext.h"
#include "app/Main.h"
#include "tutorial/PuppiesHelp.h"

namespace bingo {

namespace {

// Builds the set of functions the help screen calls back into, and opens the two help pages over
// it. Both openings first check that there is a UI to show on, and log and stop if not; they then
// go through services(), which makes the set once and hands the same one out afterwards. The help
// screen receives the whole set, the puppies page just the two library functions. Apart from the
// device and web flags, fixed when the set is made, the slots look their values up at each call.
bool screensToShowOn() { return fw::AppContext::exists() && fw::AppContext::current().hasUi(); }

} // namespace

LobbyHelp::LobbyHelp(StartupModule& startup, TutorialModule& tutorial, const LobbyInstall& lobby,
                     const std::unique_ptr<ShellSummary>& summary)
    : m_startup(startup), m_tutorial(tutorial), m_lobby(lobby), m_summary(summary) {}

// The closures hold this as a plain pointer, so sharing the returned set does not keep the help or
// its modules alive: no slot that reads them may be called once they are gone.
std::shared_ptr<const lobby::HelpServices> LobbyHelp::makeServices() {
    auto s = std::make_shared<lobby::HelpServices>();
    s->mobile = Platform::isMobile();
    s->rules.web = !s->mobile;
    // Asked anew at each use, since the install's rooms function can be empty or return null; the
    // callers below handle null.
    const auto catalogue = [this]() -> const content::Rooms* { return m_lobby.rooms ? m_lobby.rooms() : nullptr; };
    // Just the exact text "false" disables a room. Without a catalogue or a matching room the node
    // is empty and the answer is false, meaning not disabled.
    s->rules.disabledInDocument = [catalogue](std::int32_t roomId) {
        const content::Rooms* rooms = catalogue();
        const rt::XmlNode room = rooms ? rooms->room(roomId) : rt::XmlNode();
        return room && room.attribute("enabled") == "false";
    };
    // An unlisted room gives nullopt, which differs from a listed one whose active is 0: that one
    // gives 0.
    s->rules.downloadableActive = [this](std::int32_t roomId) -> std::optional<int> {
        for (const auto& room : m_startup.roomDLC->roomsTotal())
            if (room && room->roomId == roomId) return room->active;
        return std::nullopt;
    };
    // False as long as the summary's slot is empty.
    s->rules.allNoPriceCollections = [this] {
        return m_summary && m_summary->collections().collections().allNoPriceCollections();
    };
    s->showLoading = [] {
        if (Bingo* game = Main::game()) game->showLoading();
    };
    s->hideLoading = [] {
        if (Bingo* game = Main::game()) game->hideLoading();
    };
    s->libraryRequested = [] { return fw::Assets::loads().contains(lobby::HelpScreen::kLibrary); };
    s->loadLibrary = [this](std::function<void()> loaded, std::function<void(const std::string&)> failed) {
        // The web's library comes from the content server, a device's from
        // the application's own files: both are the content store here.
        rt::LoadRequest item = m_startup.filesManager->getLibraryLoader("content", lobby::HelpScreen::kLibrary, {}, 0);
        item.name = lobby::HelpScreen::kLibrary;
        m_startup.filesManager->makeLoader({.name = lobby::HelpScreen::kLibrary, .maxConnections = 6, .skipFailed = true},
                                   {.onComplete = [loaded, failed] {
                                        // Completion is not taken as success, as skipFailed lets
                                        // the loader carry on past a failed item; the library must
                                        // really be among the loads before loaded runs.
                                        if (fw::Assets::loads().contains(lobby::HelpScreen::kLibrary)) loaded();
                                        else failed("the help library did not load");
                                    },
                                    .onProgress = {},
                                    .onError = [failed](const rt::LoadItem& failedItem) { failed(failedItem.error()); }},
                                   {std::move(item)});
    };
    s->playerId = [this] { return m_startup.login->displayPlayerId(); };
    s->version = [this] { return Platform::isMobile() ? Platform::getVersionNumber() : m_startup.login->fbVersionRooms(); };
    s->privacyUrl = [] { return lobby::TopBar::privacyUrl; };
    s->openUrl = [](const std::string& url) {
        if (const auto& open = fw::ScreenHooks::current().openUrl) open(url, "_blank");
    };
    // Needs a developer or QA login, then a loaded save, then the attribute as a real boolean
    // true. A stored 1 or "true" counts as off, and testing the type first keeps get<bool> from
    // throwing on it.
    s->testNotifications = [this] {
        if (!m_startup.login->isDev() && !m_startup.login->isQA()) return false;
        if (!m_startup.save || !m_startup.save->loadedData()) return false;
        const nlohmann::json cheat = m_startup.save->getAttribute("notificationCheat", false);
        return cheat.is_boolean() && cheat.get<bool>();
    };
    // Seconds to milliseconds: 12.5 becomes 12500.
    s->nowMs = [] { return fw::TimeStamp::utcTime() * 1000; };
    s->sendNotification = [](double atMs, const std::string& text) { Platform::sendNotification(atMs, text); };
    // Without a catalogue the answer is 0, which a caller cannot tell from a count of zero days.
    s->blackoutDaysLeft = [this, catalogue] {
        const content::Rooms* rooms = catalogue();
        return rooms ? rooms->dayLeftEndBlackOut(m_startup.roles.blackOutId) : 0;
    };
    s->blackoutName = [this, catalogue] {
        const content::Rooms* rooms = catalogue();
        const rt::XmlNode room = rooms ? rooms->room(m_startup.roles.blackOutId) : rt::XmlNode();
        return room ? std::string(room.attribute("name")) : std::string();
    };
    return s;
}

// The check comes before services(), so a call without a UI neither makes the set nor registers
// its wiring check.
void LobbyHelp::openHelp() {
    if (!screensToShowOn()) return fw::Dev::log("help: no screens to show it on");
    lobby::HelpScreen::open(services());
}

// A missing tutorial ends here too, under the same log text, because it is dereferenced below.
void LobbyHelp::openPuppiesHelp() {
    if (!m_tutorial.tutorial || !screensToShowOn()) return fw::Dev::log("puppies help: no screens to show it on");
    const auto& help = services();
    tutorial::HelpLibrary library;
    library.loaded = help->libraryRequested;
    library.load = help->loadLibrary;
    tutorial::TPuppies2::open(*m_tutorial.tutorial, library);
}

// The reference is to the member, so it is valid while this object lives; copy the pointer to hold
// the set longer. The set is stored before the holder is added because the check captures its own
// copy of it.
const std::shared_ptr<const lobby::HelpServices>& LobbyHelp::services() {
    if (!m_services) {
        m_services = makeServices();
        m_wiring = rt::Wiring::addHolder([services = m_services] { return services->missingSlots(); });
    }
    return m_services;
}

} // namespace bingo
