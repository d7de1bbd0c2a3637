// The help screen as the shell wires it: the "help" library from the
// content store at the first opening, the room and collection rules of its
// page filter, the player's id, the version, the privacy link and the
// developer-only test notifications.
#include "app/Bingo.h"
#include "app/StartupShell.h"
#include "content/Rooms.h"
#include "framework/assets/Assets.h"
#include "framework/context/ScreenHooks.h"
#include "framework/dev/Dev.h"
#include "framework/time/TimeStamp.h"
#include "lobby/TopBar.h"
#include "platform/Platform.h"
#include "app/lobby/LobbyModule.h"
#include "app/startup/StartupModule.h"
#include "app/summary/ShellSummary.h"
#include "framework/context/AppContext.h"
#include "app/Main.h"

namespace bingo {

// Builds the table of callbacks through which the help screen reaches the shell. Apart from the
// platform flags, which are fixed when the table is built, values are read when a callback runs,
// so a later change of save, login or catalogue shows without a rebuild. openHelp hands the screen
// one shared table, made at the first opening and kept in the lobby module. Many callbacks hold
// the bare shell pointer, so they may run only while the shell lives.
std::shared_ptr<const lobby::HelpServices> StartupShell::helpServices() {
    auto s = std::make_shared<lobby::HelpServices>();
    s->mobile = Platform::isMobile();
    s->rules.web = !s->mobile;
    s->rules.disabledInDocument = [this](std::int32_t roomId) {
        const content::Rooms* rooms = catalogue();
        const rt::XmlNode room = rooms ? rooms->room(roomId) : rt::XmlNode();
        // Only the exact text "false" disables a room; a missing catalogue, room or attribute
        // counts as not disabled.
        return room && room.attribute("enabled") == "false";
    };
    // An empty result means the room is not in the download list, which differs from a listed room
    // whose active value is 0.
    s->rules.downloadableActive = [this](std::int32_t roomId) -> std::optional<int> {
        for (const auto& room : m_startupModule->roomDLC->roomsTotal())
            if (room && room->roomId == roomId) return room->active;
        return std::nullopt;
    };
    s->rules.allNoPriceCollections = [this] {
        // Until the summary exists the answer is false.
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
        rt::LoadRequest item = m_startupModule->filesManager->getLibraryLoader("content", lobby::HelpScreen::kLibrary, {}, 0);
        // The item carries the same name that libraryRequested and the completion check look up.
        item.name = lobby::HelpScreen::kLibrary;
        m_startupModule->filesManager->makeLoader({.name = lobby::HelpScreen::kLibrary, .maxConnections = 6, .skipFailed = true},
                                   {.onComplete = [loaded, failed] {
                                        // Completion alone does not prove success, since the
                                        // loader is told to skip failed items; the library must
                                        // also be present among the loads before the screen hears
                                        // loaded.
                                        if (fw::Assets::loads().contains(lobby::HelpScreen::kLibrary)) loaded();
                                        else failed("the help library did not load");
                                    },
                                    .onProgress = {},
                                    .onError = [failed](const rt::LoadItem& failedItem) { failed(failedItem.error()); }},
                                   {std::move(item)});
    };
    s->playerId = [this] { return m_startupModule->login->displayPlayerId(); };
    s->version = [this] { return Platform::isMobile() ? Platform::getVersionNumber() : m_startupModule->login->fbVersionRooms(); };
    s->privacyUrl = [] { return lobby::TopBar::privacyUrl; };
    s->openUrl = [](const std::string& url) {
        if (const auto& open = fw::ScreenHooks::current().openUrl) open(url, "_blank");
    };
    s->testNotifications = [this] {
        // The role is checked first, so the save is consulted only for developers and testers.
        if (!m_startupModule->login->isDev() && !m_startupModule->login->isQA()) return false;
        if (!m_startupModule->save || !m_startupModule->save->loadedData()) return false;
        const nlohmann::json cheat = m_startupModule->save->getAttribute("notificationCheat", false);
        // Only a stored boolean true turns this on; a number 1 or the text "true" still gives
        // false.
        return cheat.is_boolean() && cheat.get<bool>();
    };
    // Scaled by 1000 to give milliseconds: a utcTime of 90 becomes 90000.
    s->nowMs = [] { return fw::TimeStamp::utcTime() * 1000; };
    s->sendNotification = [](double atMs, const std::string& text) { Platform::sendNotification(atMs, text); };
    s->blackoutDaysLeft = [this] {
        const content::Rooms* rooms = catalogue();
        // Without a catalogue there are 0 days left, and blackoutName likewise falls back to an
        // empty name.
        return rooms ? rooms->dayLeftEndBlackOut(m_startupModule->roles.blackOutId) : 0;
    };
    s->blackoutName = [this] {
        const content::Rooms* rooms = catalogue();
        const rt::XmlNode room = rooms ? rooms->room(m_startupModule->roles.blackOutId) : rt::XmlNode();
        return room ? std::string(room.attribute("name")) : std::string();
    };
    return s;
}

void StartupShell::openHelp() {
    // Checked before the services are requested, so a call without screens builds nothing and
    // leaves only a log entry.
    if (!m_context || !m_context->hasUi()) return fw::Dev::log("help: no screens to show it on");
    lobby::HelpScreen::open(sharedHelpServices());
}

const std::shared_ptr<const lobby::HelpServices>& StartupShell::sharedHelpServices() {
    if (!m_lobbyModule->helpServices) {
        m_lobbyModule->helpServices = helpServices();
        // Registered inside the first-use branch, so repeated openings add no second check for
        // missing slots. The closure owns a share of the services, not a reference to the module's
        // field.
        m_wiring.push_back(rt::Wiring::addHolder([services = m_lobbyModule->helpServices] { return services->missingSlots(); }));
    }
    return m_lobbyModule->helpServices;
}

} // namespace bingo
