// The lobby chain's calls on the start-up: the start-up checks, the tester
// the service confirmed, the client's activation, the first run's stamp, the
// record's platform count, the login's switches and server time, the hold
// for a pending guest upgrade, the web's stand-alone room libraries and the
// transaction registry over the record and the local stores.
#include <algorithm>
#include <cstdint>

#include "app/lobby/LobbyChainFeatures.h"
#include "app/platform/PlatformModule.h"
#include "app/startup/PlatformCount.h"
#include "app/startup/StartupModule.h"
#include "app/startup/StartupValidation.h"
#include "content/Rooms.h"
#include "framework/assets/Assets.h"
#include "framework/dev/BuildFlags.h"
#include "framework/dev/Dev.h"
#include "framework/time/TimeStamp.h"
#include "platform/Platform.h"
#include "service/Guest.h"
#include "service/GuestWeb.h"
#include "service/TransWatch.h"

namespace bingo {

namespace {

// Answers the lobby chain from the start-up's owners, looked up again at each call, so it can be
// made before the login, the record or the activation exists. A missing owner gives a neutral
// answer (false, 0 or nullopt) or turns the call into nothing. Version and ban questions are
// judged by StartupValidation, the first-run stamp and the platform count write to the record and
// save it, and the room libraries go through the files manager and report back through a callback.
class LateStepsStartUp final : public LobbyChainStartUp {
public:
    LateStepsStartUp(StartupModule& startup, PlatformModule& platform, std::string platformKey)
        : m_startup(startup), m_platform(platform), m_platformKey(std::move(platformKey)) {}

    // A page without a "v" parameter is passed on as nullopt, not as an empty text, so the
    // validation can tell the two apart. Without a login no mismatch is reported.
    bool pageVersionMismatch() override {
        const svc::FBManager* login = m_startup.login.get();
        if (!login) return false;
        const auto& params = login->parameters();
        const auto v = params.find("v");
        return StartupValidation::pageVersionMismatch(
            {.web = !Platform::isMobile(),
             .standaloneSite = login->isStandaloneWeb(),
             .devBuild = fw::BuildFlags::current().isDev,
             .qaBuild = fw::BuildFlags::current().isQA,
             .clientVersion = login->version(),
             .pageVersion = v == params.end() ? std::nullopt : std::optional<std::string>(v->second)});
    }
    std::optional<std::string> outdatedNotice() override {
        const svc::FBManager* login = m_startup.login.get();
        if (!login || !StartupValidation::isOutdated(Platform::getVersionNumber(), login->switches().versionMin))
            return std::nullopt;
        return login->switches().versionMessage;
    }
    bool banned() override { return m_startup.save && StartupValidation::isBanned(m_startup.save->commonProperties()); }
    // "tester" is one of the record's attributes only the service writes.
    bool confirmedTester() override {
        // The checks run left to right: saveLoaded() proves that the record exists before it is
        // read, and a record without the key reads as false, so only a stored true counts.
        return m_startup.login && m_startup.login->fbConneted() && saveLoaded() &&
               m_startup.save->commonProperties().value("tester", false) == true;
    }
    void appActivated() override {
        if (m_startup.activation) m_startup.activation->activateHandler();
    }
    void appDeactivated() override {
        if (m_startup.activation) m_startup.activation->deactivateHandler();
    }
    void stageDeactivated() override {
        if (m_startup.activation) m_startup.activation->onStageDeactive();
    }
    // Writes over an earlier stamp without looking at it, so the caller decides that this is the
    // first run.
    void stampFirstRun() override {
        if (!m_startup.save) return;
        m_startup.save->setAttribute("startTime", static_cast<std::int64_t>(fw::TimeStamp::utcTime()));
        m_startup.save->save();
    }
    bool saveLoaded() override { return m_startup.save && m_startup.save->loadedData(); }
    double serverTime() override { return m_startup.login ? m_startup.login->lastTimeStamp() : 0; }
    bool newSharingCheck() override { return m_startup.login && m_startup.login->switches().newSharingCheck; }
    void savePlatformDetails() override {
        svc::SavePlayerIO* save = m_startup.save.get();
        if (!save) return;
        // The count is made on a copy wrapped in an object of its own, so the result reaches the
        // record only through setAttribute; without that call the save would store the old counts.
        nlohmann::json platforms = save->getAttribute("platforms", nlohmann::json::object());
        nlohmann::json holder = {{"platforms", platforms}};
        const std::int64_t count = countPlatformStart(holder, m_platformKey);
        save->setAttribute("platforms", holder["platforms"]);
        save->save();
        fw::Dev::log("Platform id: " + m_platformKey + " Sessions: " + std::to_string(count));
    }
    void clearNotificationBadge() override { Platform::clearNotification(); }
    // On the web this is the counterpart of the web guest's fresh visit: on a first visit to the
    // stand-alone site, a web guest can get the reset steps, while a player who is not one is held
    // here.
    bool holdAfterSwitch() override {
        if (Platform::isMobile()) return svc::Guest::upSell();
        const svc::FBManager* login = m_startup.login.get();
        return login && login->isStandaloneWeb() && svc::GuestWeb::firstTime() && !login->isGuestWeb();
    }
    void loadStandAloneRooms(const content::Rooms* rooms, std::function<void()> done) override {
        content::FilesManager* files = m_startup.filesManager.get();
        std::vector<rt::LoadRequest> items;
        if (rooms && files)
            for (const auto& room : rooms->allRooms()) {
                if (room.attribute("isStandAlone") != "true") continue;
                const std::string name = "room_" + room.attribute("id");
                // Room 12 is looked up as "room_12"; a library already among the loads is left
                // out, so a repeated call requests only what is still absent.
                if (fw::Assets::loads().contains(name)) continue;
                rt::LoadRequest item = files->getLibraryLoader("content/rooms", name, {}, 250000);
                item.name = name;
                items.push_back(std::move(item));
            }
        // Also reached without rooms or a files manager: `done` then runs before this call
        // returns, so the caller must be ready for it when it calls.
        if (items.empty()) return done();
        // A library that fails is retried by the content loader until it loads.
        files->makeLoader({.name = "standAloneRooms", .maxConnections = 6, .skipFailed = false},
                          {.onComplete = std::move(done),
                           .onProgress = {},
                           .onError = [](const rt::LoadItem& item) {
                               fw::Dev::log("standAloneRooms: " + item.name() + " failed, retried: " + item.error());
                           }},
                          std::move(items));
    }
    // Stores and record are passed as bare pointers that their modules go on owning, and either
    // may be null. The player's status and the date are passed as functions, so they can be asked
    // at the time of use.
    void reconcileTransactions(std::function<std::string()> playerStatus) override {
        svc::TransWatchContext c;
        c.stores = m_platform.platform ? &m_platform.platform->localStores() : nullptr;
        c.userId = m_startup.login ? m_startup.login->playerKey() : std::string();
        c.save = m_startup.save.get();
        c.playerStatus = std::move(playerStatus);
        c.now = [] { return svc::TransWatch::localDate(); };
        svc::TransWatch::init(std::move(c));
    }

private:
    StartupModule& m_startup;
    PlatformModule& m_platform;
    const std::string m_platformKey;
};

} // namespace

// Both modules are held by reference, and the shared pointer does not keep them alive: they must
// outlive its last use.
std::shared_ptr<LobbyChainStartUp> lobbyChainStartUp(StartupModule& startup, PlatformModule& platform,
                                                     std::string platformKey) {
    return std::make_shared<LateStepsStartUp>(startup, platform, std::move(platformKey));
}

} // namespace bingo
