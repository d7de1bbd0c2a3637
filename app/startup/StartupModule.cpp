// The start-up's module: its owners made in the root's start-up steps over
// the platform and the modules each step is handed; the player's record as
// the login's user id and the record's attributes, read at each use by
// features made before either; and its parts' teardown.
#include "app/startup/StartupModule.h"

#include "app/LateNeighbour.h"
#include "app/campaigns/CampaignsModule.h"
#include "app/platform/PlatformModule.h"
#include "app/room/RoomModule.h"
#include "app/lobby/LobbyScreenHooks.h"
#include "app/startup/Activation.h"
#include "app/startup/BuildInputs.h"
#include "app/startup/GuestSwitch.h"
#include "app/startup/ServiceLoginPopup.h"
#include "app/startup/SessionScreens.h"
#include "app/startup/StartupBatches.h"
#include "app/tracking/TrackingModule.h"
#include "content/ConnectorGameFS.h"
#include "lobby/MainMenu.h"
#include "lobby/NetworkError.h"
#include "platform/Platform.h"
#include "runtime/core/EpochClock.h"
#include "runtime/core/Loop.h"
#include "runtime/display/Stage.h"
#include "service/Guest.h"
#include "service/GuestPopups.h"
#include "service/SocialGraphBridge.h"
#include "social/FriendCacheFiles.h"

namespace bingo {

// Makes the start-up's owners step by step and wires them to one another, so the order of calls
// matters: the content and the login come before the preloader, which copies pointers to them, and
// the login comes before the record and the guests' records, which are made from it. Many
// callbacks handed out here capture the module and read its owners when they run, so they can be
// set before those owners exist. Teardown has two phases: release() makes the parts let go of
// their neighbours, then destroyOwners() destroys them, users before what they use.
StartupModule::StartupModule(rt::Loop& loop, PlatformModule& platform, StartupModuleNeighbours neighbours)
    : m_loop(loop), m_platform(platform), m_neighbours(std::move(neighbours)),
      m_neighboursWiring(rt::Wiring::addHolder([this] { return m_neighbours.missingSlots(); })) {}

// Defaulted here and not in the header, where SessionScreens and GuestSwitch are only declared:
// destroying their unique_ptr members needs the complete types.
StartupModule::~StartupModule() = default;

std::string StartupModule::userId() const { return login ? login->userId() : std::string(); }

// Returns the address of the record's own value, not a copy, so a write through it changes the
// record and saveRecord() then stores it. Null until the record has loaded, so callers must test
// it and ask again at each use.
nlohmann::json* StartupModule::attribute(const std::string& key, const nlohmann::json& fallback) {
    if (!save || !save->loadedData()) return nullptr;
    return &save->getAttribute(key, fallback);
}

void StartupModule::saveRecord() {
    if (save && save->loadedData()) save->save();
}

void StartupModule::groupStartUpWrites(const BuildInputs& in) {
    if (in.address) return;
    m_loop.setFrameScopeUnowned([this, alive = m_lifetime.token()]() -> std::shared_ptr<void> {
        if (m_neighbours.lobby.shown() && lobby::MainMenu::hasBeenRendered()) {
            // From the lobby on, frames write as they go (the loop holds its
            // own copy of this scope while it runs it).
            m_loop.setFrameScopeUnowned({});
            return nullptr;
        }
        startUpHold.emplace(m_platform.platform->localStores());
        // The pointer is null on purpose: a shared_ptr runs its deleter even then, so dropping the
        // frame's scope ends the hold. The loop may drop the scope after this module is gone; the
        // token keeps the deleter from touching a destroyed slot.
        return std::shared_ptr<void>(static_cast<void*>(nullptr), [this, alive](void*) {
            if (rt::alive(alive)) startUpHold.reset();
        });
    });
}

void StartupModule::createLoginPopup(rt::Stage& stage, std::string socialAppId) {
    loginPopup = std::make_unique<ServiceLoginPopup>(
        stage, m_platform.platform->socialNetwork(), std::move(socialAppId),
        [this](const std::string& gameId, const std::string& token, const std::string& partnerId,
               std::function<void(gs::ClientPtr)> success, std::function<void(std::string)> failure) {
            m_platform.tokenConnection(gameId, token, partnerId, std::move(success), std::move(failure));
        });
    // A device's social login leaves the game for the network's own login
    // page and comes back with the player's choice, as a device does.
    m_platform.platform->socialExtension().setLoginChooser([this](auto chosen) {
        // The host stays deactivated while the popup waits for a choice and is activated before
        // the choice is passed on, an empty one included. Without the second call the game would
        // stay deactivated after the login.
        m_platform.platform->host().deactivate();
        loginPopup->pick([this, chosen = std::move(chosen)](std::optional<std::string> userId) {
            m_platform.platform->host().activate();
            chosen(std::move(userId));
        });
    });
}

void StartupModule::createContent(content::ContentBuild build, const content::ContentSettings& settings,
                                  RoomModule& room) {
    batches = std::make_unique<content::BatchRunner>(m_loop, *m_platform.transport, m_platform.loaded);
    // The content layer keeps this for the run: it reads the login this
    // module owns, once there is one.
    build.filesVersion = [this] { return login ? login->switches().filesVersion : std::string("0"); };
    // Copied before `build` is moved into the files manager, after which its fields can no longer
    // be relied on.
    const bool mobile = build.isMobile;
    const bool dev = build.isDev;
    filesManager = std::make_unique<content::FilesManager>(std::move(build), settings, *batches);
    // Must follow the files manager's construction, because the game files are opened under the
    // game id it reports.
    if (mobile)
        filesManager->setGameFS(std::make_shared<content::ConnectorGameFS>(*m_platform.connector, filesManager->gameId()));

    roomDLC = std::make_unique<content::RoomDLC>(
        m_platform.platform->localStores(), roles,
        content::RoomDLC::Hooks{.serverSeconds = [] { return static_cast<std::int64_t>(rt::EpochClock::nowSeconds()); },
                                .isDev = dev,
                                .clearGuestDownloading = [] { svc::Guest::setIsDownloading(false); },
                                .removeAssetCallback = [&room] { room.roomContent->assets().removeCallback(); },
                                .rebuildLobbyIfCurrent = [] { bingo::updateDoors(bingo::runningScreens()); }});
}

void StartupModule::createLogin(svc::LoginSettings settings, bool mobile, RoomModule& room, TrackingModule& tracking,
                                const std::shared_ptr<rt::Stage>& stage) {
    // Filled by position, so the order must match LoginContext's; the empty entries hold the
    // places of the fields that are set by name below or left empty.
    svc::LoginContext context{m_loop,
                              *m_platform.connector,
                              *m_platform.http,
                              m_platform.platform->localStores(),
                              m_platform.platform->secureStore(),
                              std::move(settings),
                              {},
                              {},
                              {},
                              {},
                              "",
                              nullptr};
    // The token is fetched through a function because `login` is assigned only further down; asked
    // earlier, it gives an empty text.
    context.graph = svc::socialGraphBridge(m_platform.platform->socialNetwork(),
                                           [this] { return login ? login->accessToken() : std::string(); });
    context.track = [&tracking](const std::string& event, const nlohmann::json& fields) {
        tracking.track(event, fields);
    };
    context.showLoading = [](const std::string& text) { Preloader::updateProgressText(-1, text); };
    if (mobile) context.friendCaches = social::friendCacheFiles(room.roomContent->storage());
    login = std::make_unique<svc::FBManager>(std::move(context));
    // The device's retry dialog of a connection that does not answer; a
    // late answer takes it down.
    login->openNetworkError = [this, &stage](std::function<void()> retry) {
        // A further failure replaces the earlier dialog. The stage is captured as the caller's own
        // shared_ptr slot, by reference, so that slot must stay in place as long as the login can
        // call this.
        retryDialog = std::make_unique<lobby::NetworkError>(m_loop, *stage, std::move(retry));
    };
    // Hides the dialog without destroying it: the object stays until the next failure replaces it
    // or the teardown resets it.
    login->hideNetworkError = [this] {
        if (retryDialog) retryDialog->hide();
    };
}

void StartupModule::createPostLoader() {
    // The batch is built when the post loader asks for it, not here, so the files manager must
    // exist by then. A device gets an empty list.
    postLoader = std::make_unique<PostLoader>(
        m_loop, [this] { return Platform::isMobile() ? std::vector<rt::LoadRequest>{} : deferredBatch(*filesManager); },
        [this](std::vector<rt::LoadRequest> items, PostLoader::Callback done, PostLoader::Callback progress,
               std::function<void(const std::string&)> failed) {
            filesManager->makeLoader({.name = "postloader", .maxConnections = 6, .skipFailed = false},
                                     {.onComplete = done,
                                      .onProgress = [progress](double) { progress(); },
                                      .onError = [failed](const rt::LoadItem& item) { failed(item.error()); }},
                                     std::move(items));
        });
}

void StartupModule::createPreloader(double gateTimeoutMs, std::shared_ptr<rt::DisplayObjectContainer> container,
                                    CampaignsModule& campaigns, std::shared_ptr<PreloaderRootServices> root) {
    // Login, files and room downloads are copied as plain pointers: one made after this call would
    // stay null for the preloader. Only the campaigns are looked up late.
    PreloaderNeighbours n;
    n.gateTimeoutMs = gateTimeoutMs;
    n.loop = &m_loop;
    n.container = std::move(container);
    n.login = login.get();
    n.files = filesManager.get();
    n.rooms = roomDLC.get();
    n.http = m_platform.http.get();
    n.stores = &m_platform.platform->localStores();
    // Made before the preloader and destroyed before it: read at each use.
    n.campaigns = LateNeighbour<PreloaderCampaigns>::of(campaigns.campaigns);
    n.root = std::move(root);
    preloader = std::make_unique<Preloader>(std::move(n));
}

void StartupModule::createPreloader(double gateTimeoutMs, std::shared_ptr<rt::DisplayObjectContainer> container,
                                    CampaignsModule& campaigns, TrackingModule& tracking,
                                    std::function<void()> createMain, std::function<void()> showUpdatePopup) {
    // Adapts the two functions and the tracking module to the interface the preloader calls.
    // Tracking is held by reference and must outlive the preloader.
    class HandOver final : public PreloaderRootServices {
    public:
        HandOver(TrackingModule& tracking, std::function<void()> createMain, std::function<void()> showUpdatePopup)
            : m_tracking(tracking), m_createMain(std::move(createMain)), m_showUpdatePopup(std::move(showUpdatePopup)) {}
        void createMain() override { m_createMain(); }
        void showUpdatePopup() override { m_showUpdatePopup(); }
        void track(const std::string& event, const nlohmann::json& fields) override { m_tracking.track(event, fields); }

    private:
        TrackingModule& m_tracking;
        std::function<void()> m_createMain;
        std::function<void()> m_showUpdatePopup;
    };
    createPreloader(gateTimeoutMs, std::move(container), campaigns,
                    std::make_shared<HandOver>(tracking, std::move(createMain), std::move(showUpdatePopup)));
}

// The record is given the client the login has at this moment, so the login must already be
// connected. The guests' records differ: they ask the login for its client at each use.
void StartupModule::createSave(std::function<void()> loggedIn) {
    svc::SaveContext context;
    context.mobile = Platform::isMobile();
    // The web keeps a few values in the browser's store, shown while the
    // first load runs.
    if (!context.mobile) context.localData = &m_platform.platform->localStores().store("localdata");
    svc::SaveParams params;
    params.loginCallBack = std::move(loggedIn);
    save = std::make_unique<svc::SavePlayerIO>(m_loop, context, std::move(params), login->client());
}

void StartupModule::createGuestRecords() {
    // Merge contexts carry a bare pointer to this object, so a second call must not replace it.
    if (guestRecords) return;
    guestRecords = std::make_unique<svc::GuestClientRecords>(*m_platform.connector, login->gameId(),
                                                             m_platform.platform->secureStore(),
                                                             [this] { return login->client(); });
}

void StartupContent::destroyOwners() {
    retryDialog.reset();
    roomDLC.reset();
    filesManager.reset();
    batches.reset();
}

// The login was made after the popup and goes before it. `serverRestart` is a weak pointer that
// owns nothing, so it needs no reset.
void StartupLogin::destroyOwners() {
    login.reset();
    loginPopup.reset();
}

void StartupModule::createSessionScreens(SessionScreenFeatures features) {
    if (sessionScreens) return;
    sessionScreens = std::make_unique<SessionScreens>(m_loop, *this, m_platform, std::move(features));
}

void StartupModule::wireGuestSwitch(GuestSwitchFeatures features) {
    // A second call drops its features and leaves the guest gate as the first one filled it.
    if (guestSwitch) return;
    guestSwitch = std::make_unique<GuestSwitch>(m_loop, *this, std::move(features));
    guestSwitch->fillGate(svc::guestGate());
}

void StartupModule::keepGuestCoinsForTheMerge() {
    if (guestSwitch) guestSwitch->keepGuestCoinsForTheMerge();
}

// Nothing the parts own is destroyed here except the stores' hold. If a frame's scope is still
// open, its deleter later finds the hold's slot empty and does nothing. A merge asked after this
// gets a new, empty set of neighbours.
void StartupModule::release() {
    if (sessionScreens) sessionScreens->release();
    if (guestSwitch) guestSwitch->release();
    // The merges made and the lobby chain's steps keep their own hold of the set.
    m_merges.reset();
    StartupLoading::release();
    startUpHold.reset();
}

void StartupModule::destroyOwners() {
    // The retry dialog stands over every screen of the start: it goes first.
    retryDialog.reset();
    // The switch runs the device merge: it goes first.
    guestSwitch.reset();
    // Each part has a function of this same name, so the qualifier is needed: a bare
    // destroyOwners() would call this one again without end. The order follows who uses whom: the
    // guests' records read the login with no null test, and the preloader holds pointers to the
    // login, the files and the room downloads, so these users go before the login and the content.
    GuestMerges::destroyOwners();
    sessionScreens.reset();
    StartupRecord::destroyOwners();
    StartupLoading::destroyOwners();
    StartupLogin::destroyOwners();
    StartupContent::destroyOwners();
}

} // namespace bingo
