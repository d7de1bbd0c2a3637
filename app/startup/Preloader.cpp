/*
 * Drives the start-up as two branches that meet: the library batch and the connection each set a
 * flag and call tryToDownloadAkamaiData(), and the later one passes the version check and starts
 * the configuration batch. When that batch completes, a per-frame gate waits for a door room and
 * then has the root create the main object. On devices handleStatus() begins both branches; on the
 * page initStep() connects and the arriving client starts the libraries. Asynchronous answers are
 * bound to m_life, so ending it silences them.
 */
#include "app/startup/Preloader.h"

#include <cctype>
#include <stdexcept>

#include "app/startup/StartupBatches.h"
#include "app/startup/VersionGate.h"
#include "content/FilesManager.h"
#include "content/RoomDLC.h"
#include "framework/assets/Assets.h"
#include "framework/dev/Dev.h"
#include "platform/Platform.h"
#include "platform/QORMobile.h"
#include "runtime/assets/AssetLibrary.h"
#include "runtime/core/DebugOut.h"
#include "runtime/core/EpochClock.h"
#include "runtime/data/XmlDocument.h"
#include "runtime/display/Stage.h"
#include "runtime/http/HttpClient.h"
#include "runtime/loader/LoadItem.h"
#include "runtime/store/LocalStores.h"
#include "service/FBManager.h"
#include "service/Guest.h"

namespace bingo {

Preloader* Preloader::s_instance = nullptr;
bool Preloader::userAlreadyExists = false;

namespace {

// Null when the layout library is not loaded or the class is not a container; the start-up then
// goes on with an empty screen.
std::shared_ptr<rt::DisplayObjectContainer> buildLayout(const char* name) {
    auto item = fw::Assets::getLibraryContent(Preloader::kLayoutLibrary);
    if (!item || !item->library()) return nullptr;
    return std::dynamic_pointer_cast<rt::DisplayObjectContainer>(fw::LibraryClass(item->library(), name).create());
}

} // namespace

Preloader::Preloader(PreloaderNeighbours neighbours) : m_n(std::move(neighbours)) {
    // Campaigns and root are left out of this check because each use tests for them; the others
    // are used without a test.
    if (!m_n.loop || !m_n.container || !m_n.login || !m_n.files || !m_n.rooms || !m_n.http || !m_n.stores)
        throw std::logic_error("the preloader needs the loop, its container, the login, the files, the rooms, "
                               "the HTTP client and the stores");
    m_n.login->setStage(m_n.container.get());
    // Handing over the root reads the page's parameters (user id, country).
    m_n.login->setRoot(m_n.container.get());
}

Preloader::~Preloader() {
    stopGate();
    if (s_instance == this) s_instance = nullptr;
}

void Preloader::release() {
    stopGate();
    // The stored retry captures this object, so it is dropped along with the pending answers.
    m_retry = nullptr;
    m_life.reset();
    m_n.campaigns = {};
    m_n.root.reset();
    // A released set is no wiring fault.
    m_wiring = {};
}

void Preloader::track(const std::string& event, const nlohmann::json& fields) {
    if (m_n.root) m_n.root->track(event, fields);
}

void Preloader::initStep() {
    s_instance = this;
    QORMobile::init();
    svc::Guest::init(*m_n.stores);
    // Taken before a connection is started; sendAnalyticsSessionData() later uses it to tell an
    // update from a first install.
    userAlreadyExists = svc::Guest::name().has_value() || svc::Guest::fbconnet();
    const bool device = Platform::isMobile();
    if (!device) {
        // Set before connect(), so a client that arrives during the call is not missed.
        m_n.login->clientSetCallback = m_life.guard([this] { onClientSet(); });
        m_n.login->connect(m_life, [this] { onConnectSuccess(); },
                            [this](const std::string& type) { onConnectError(type); });
    }
    auto layout = buildLayout(PreloaderScreen::layoutName(Platform::isIphone5(), Platform::isIpad() && Platform::forceRetina()));
    if (!layout) rt::debugOut("preloader: the library \"preloader\" has no layout; the loading screen stays empty");
    if (layout) m_n.container->addChildAt(layout, 0);
    // Devices fit their layout to the screen; the page centres it on its stage.
    if (layout && !device) {
        const auto [designWidth, designHeight] = Platform::designSize();
        const rt::Stage* stage = m_n.container->stage();
        // Without a stage the design size stands in for it, so the layout is still centred.
        PreloaderScreen::centreOnStage(*layout, static_cast<double>(stage ? stage->stageWidth() : static_cast<int>(designWidth)),
                                       static_cast<double>(stage ? stage->stageHeight() : static_cast<int>(designHeight)));
    }
    m_screen = std::make_unique<PreloaderScreen>(*m_n.loop, layout, device);
    m_screen->onRetry = [this] {
        // After a social failure the button asks for the permissions again instead of running the
        // stored retry.
        if (m_screen->socialFailure()) {
            Platform::facebookPermissions(m_life, {"email", "publish_actions"}, [this] { onConnectSuccess(); });
            return;
        }
        // Called through a copy: handleStatus() and the gate's retry both clear m_retry while they
        // run, which would otherwise destroy the function being executed.
        auto retry = m_retry ? m_retry : [this] { handleStatus(); };
        retry();
    };
    handleStatus();
    track("APP_INIT_START", nlohmann::json::object());
    setMsg("Loading Duzaz Orozi");
}

void Preloader::handleStatus() {
    m_retry = nullptr;
    if (m_screen) {
        m_screen->hideErrorPopup();
        m_screen->setInputEnabled(false);
    }
    m_n.loop->setFrameRate(kFrameRate);
    // The page stops here: its connection was started by initStep() and its libraries wait for
    // onClientSet().
    if (!Platform::isMobile()) return;
    // On a retry this does nothing, as the batch is started only once; only the connection below
    // is tried again.
    loadAssets();
    // A stored social link goes before a guest name; a player with neither only fetches the
    // bootstrap document.
    if (svc::Guest::fbconnet())
        connectSocial();
    else if (auto name = svc::Guest::name())
        connectGuest(*name);
    else
        fetchBootstrap();
}

void Preloader::connectSocial() {
    m_n.login->connect(m_life, [this] { onConnectSuccess(); },
                        [this](const std::string& type) { onConnectError(type); }, "",
                        [this] { errorConnection(); });
}

void Preloader::connectGuest(const std::string& name) {
    m_n.login->connect(m_life, [this] { onConnectSuccess(); },
                        [this](const std::string& type) { onConnectError(type); }, name,
                        [this] { errorConnection(); });
}

void Preloader::fetchBootstrap() {
    std::string address;
    try {
        // The current time in the query gives each attempt a different address, so a cached copy
        // of an earlier answer does not match.
        address = m_n.files->getURLVersioned("bootstrap.html", true) + "?v=" + std::to_string(rt::EpochClock::nowMs());
    } catch (const std::exception& e) {
        rt::debugOut(std::string("preloader: no bootstrap address: ") + e.what());
        errorConnection();
        return;
    }
    m_n.http->request(rt::HttpRequest{.url = address}, m_life.guard([this](const rt::HttpResponse& response) {
        // Anything but 200 counts as a failed connection and leads to the popup, whose retry runs
        // handleStatus() again.
        if (response.status != 200) {
            rt::debugOut("preloader: the bootstrap document did not arrive (" + std::to_string(response.status) + " " +
                         response.error + ")");
            errorConnection();
            return;
        }
        onBootstrapComplete(response.text());
    }));
}

void Preloader::onBootstrapComplete(const std::string& text) {
    auto parsed = rt::XmlDocument::parse(text, "bootstrap");
    if (!parsed.ok()) {
        // Not a document: nothing to go on with, but the player can try again.
        fw::Dev::log("Preloader: bootstrap unreadable: " + parsed.error);
        m_screen->showErrorPopup(kSettingsError);
        return;
    }
    const rt::XmlNode root = parsed.document->root();
    m_n.login->bootstrap().readForStartupOnly(root);
    // A player without a link or guest name counts as connected from here, with no
    // login->connect() call on this path.
    onConnectSuccess();
}

// May run more than once, for example after a reconnection. The campaigns and the session event
// follow each time, while the configuration is held to one start by its own flag.
void Preloader::onConnectSuccess() {
    // A press on retry has no effect from here until gateTimedOut() arms the button again.
    if (m_screen && Platform::isMobile()) m_screen->disarmRetry();
    m_isConnected = true;
    if (PreloaderCampaigns* campaigns = m_n.campaigns.get()) campaigns->connected();
    sendAnalyticsSessionData();
    tryToDownloadAkamaiData();
}

void Preloader::sendAnalyticsSessionData() {
    auto& store = m_n.stores->store("analytics");
    const std::string installed = Platform::getVersionNumber();
    // Read before the installed version overwrites it below; the comparison needs the version of
    // the previous session.
    const nlohmann::json stored = store.get("gameVersion", nlohmann::json());
    std::string sessionType;
    // With no stored version, an earlier guest name or social link means "UP" and none means "IN".
    // With 1.2 stored, an installed 1.3 gives "UP" and an installed 1.2 gives "None".
    if (!stored.is_string())
        sessionType = userAlreadyExists ? "UP" : "IN";
    else
        sessionType = stored.get<std::string>() == installed ? "None" : "UP";
    // A device without its extension reports an empty record: both values read as "".
    const Record device = QORMobile::deviceInfo();
    const auto deviceText = [&device](const char* key) {
        const auto it = device.find(key);
        return it != device.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    store.set("qorIDFV", deviceText("identifierForVendor"));
    store.set("gameVersion", installed);
    store.flush();
    const std::string backend =
        m_n.login->fbConneted() ? m_n.login->userId() : Platform::udid();
    track("SESSION_DATA",
          {{"session_type", sessionType}, {"backend_id", backend}, {"token_id", deviceText("deviceToken")}});
}

void Preloader::onConnectError(const std::string& type) {
    fw::Dev::log("Preloader: Unable to connect! " + type);
    // Other error types are only logged. The page connects again at once for both of these; a
    // device chooses by what is stored.
    if (type != "cancel" && type != "failed") return;
    if (!Platform::isMobile()) {
        m_n.login->connect(m_life, [this] { onConnectSuccess(); },
                            [this](const std::string& t) { onConnectError(t); });
        return;
    }
    const bool social = svc::Guest::fbconnet();
    const auto name = svc::Guest::name();
    if (type == "failed" && m_screen) m_screen->showErrorPopup();
    // For a social link, "cancel" connects again and "failed" switches the popup to its social
    // form, where the retry asks for permissions. A guest name connects again after either type,
    // and with neither stored the start goes on as if connected.
    if (social) {
        if (type == "cancel") connectSocial();
        else if (m_screen) m_screen->enterSocialFailure();
    } else if (name) {
        connectGuest(*name);
    } else {
        onConnectSuccess();
    }
}

void Preloader::errorConnection() {
    if (m_screen) m_screen->showErrorPopup();
}

void Preloader::onClientSet() {
    const auto& client = m_n.login->client();
    // A second client changes nothing once a game file system is set.
    if (!client || m_n.files->gameFS()) return;
    // The pointer refers to the client's member but shares ownership of the client, so the client
    // lives as long as the file system is held.
    m_n.files->setGameFS(std::shared_ptr<gs::GameFS>(client, &client->gameFS()));
    loadAssets();
}

void Preloader::loadAssets() {
    // The flag is not cleared again, so retries and repeated calls cannot start a second batch.
    if (m_loadingAssets) return;
    m_loadingAssets = true;
    auto batch = libraryBatch(*m_n.files);
    setMsg("Loading Duzaz Orozi");
    Platform::trackEvent("swf_init", {{"subtype1", "load"}});
    // With skipFailed off, a failed library does not complete the batch; it is tried again until
    // it loads.
    m_n.files->makeLoader({.name = "libraries", .maxConnections = 6, .skipFailed = false},
                           {.onComplete = m_life.guard([this] { onAssetsLoadComplete(); }),
                            .onProgress = m_life.guard([this](double) {
                                // The reported value is ignored; the percentage is worked out from
                                // the current queue's own progress.
                                auto* queue = m_n.files->batches().current();
                                if (m_screen && queue) m_screen->loadProgress(libraryBatchProgress(queue->progress()));
                            }),
                            .onError = m_life.guard([](const rt::LoadItem& item) {
                                fw::Dev::log("Preloader: library " + item.name() + " failed, retried in 16 s: " +
                                             item.error());
                            })},
                           std::move(batch));
}

void Preloader::onAssetsLoadComplete() {
    if (m_screen) m_screen->loadProgress(1.0);
    const auto& country = m_n.login->country();
    std::string countryCode = "Not Available";
    if (country && !country->empty()) {
        countryCode = "en_";
        // A country of "br" gives "en_BR". The cast to unsigned char is needed because toupper is
        // undefined for negative values.
        for (const char c : *country) countryCode += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    track("APP_INIT_END", {{"country_code", countryCode}});
    m_n.loop->setTimeout(100, m_life.guard([] {
        if (Platform::isMobile()) Platform::trackEvent("swf_load", {{"subtype1", "load"}});
    }));
    // Set before the call below, which returns early without it.
    m_assetsLoaded = true;
    tryToDownloadAkamaiData();
}

void Preloader::tryToDownloadAkamaiData() {
    // Reached from both branches, in either order: the first to finish stops here for lack of the
    // other's flag. The last two flags make the configuration start once and a required update
    // final, even if another connection succeeds later.
    if (!m_assetsLoaded || !m_isConnected || m_configurationStarted || m_updateRequired) return;
    if (!VersionGate::validVersion(*m_n.login)) {
        m_updateRequired = true;
        if (m_n.root) m_n.root->showUpdatePopup();
        return;
    }
    m_configurationStarted = true;
    downloadAkamaiData();
}

void Preloader::downloadAkamaiData() {
    ++m_configurationStarts;
    // The room list is asked for beside the batch and is not part of its completion; checkFrame()
    // is what waits for it.
    m_n.rooms->init(*m_n.files);
    m_n.files->makeLoader({.name = "configuration", .maxConnections = 6, .skipFailed = false},
                           {.onComplete = m_life.guard([this] { onLoadComplete(); }),
                            .onError = m_life.guard([](const rt::LoadItem& item) {
                                fw::Dev::log("Preloader: " + item.name() + " failed, retried in 16 s: " + item.error());
                            })},
                           configurationBatch(*m_n.files));
}

void Preloader::onLoadComplete() {
    // The gate's time limit starts only now, so a slow configuration batch does not use it up.
    m_isLoadedAll = true;
    startGate();
}

void Preloader::startGate() {
    // The retry calls this while the old gate is still watching; removing that one first keeps a
    // single handler.
    stopGate();
    m_gateDeadlineMs = m_n.loop->nowMs() + m_n.gateTimeoutMs;
    m_gate = m_n.loop->addPhaseHandler(rt::Phase::EnterFrame, m_life.guard([this] { checkFrame(); }));
}

void Preloader::stopGate() {
    if (m_gate) m_n.loop->removePhaseHandler(m_gate);
    // Zero stands for no gate, so stopping twice does nothing.
    m_gate = 0;
}

void Preloader::checkFrame() {
    // The application's own file is whole from the first frame here, so the
    // root timeline is always on its last frame.
    if (!m_isConnected || m_n.rooms->roomsDoor().empty()) {
        // The timeout is reported once per deadline and the handler stays registered. With the
        // default limit, a gate started at 5000 ms reports on the first frame at or after 65000
        // ms.
        if (!m_gateTimedOut && m_n.loop->nowMs() >= m_gateDeadlineMs) gateTimedOut();
        return;
    }
    // Stopped before the hand-over, so createMain() is not called again on the next frame.
    stopGate();
    // The rooms may arrive while the timeout popup is up; it would otherwise stay over the loading
    // screen.
    if (m_gateTimedOut && m_screen) m_screen->hideErrorPopup();
    m_gateTimedOut = false;
    setMsg("Building Lobby");
    m_mainCreated = true;
    if (m_n.root) m_n.root->createMain();
}

void Preloader::gateTimedOut() {
    // The gate goes on watching: a room list that arrives late still lets
    // the start go on; the retry asks for the list again.
    m_gateTimedOut = true;
    fw::Dev::log("Preloader: no lobby room arrived in time");
    // Replaces the default retry: a press asks for the rooms again and sets a new deadline,
    // leaving the connection and the loaded batches alone.
    m_retry = [this] {
        m_retry = nullptr;
        m_gateTimedOut = false;
        m_n.rooms->init(*m_n.files);
        startGate();
    };
    if (m_screen) {
        // The successful connection disarmed the button on devices, so without this the popup
        // would ignore presses.
        m_screen->armRetry();
        m_screen->showErrorPopup(kRoomsError);
    }
}

void Preloader::setMsg(const std::optional<std::string>& text) {
    if (m_screen) m_screen->setMsg(text);
}

void Preloader::updateProgressText(int value, const std::optional<std::string>& text) {
    if (!s_instance || !s_instance->m_screen) return;
    if (value != -1) s_instance->m_screen->showPercent(value);
    // Empty text is dropped here, whereas setMsg() would clear the message and start the dots.
    if (text && !text->empty()) s_instance->setMsg(text);
}

void Preloader::startup() {
    stopGate();
    // The layout is detached first, because destroying the screen object alone would leave it in
    // the container.
    if (m_screen && m_screen->layout() && m_screen->layout()->parent())
        m_screen->layout()->parent()->removeChild(*m_screen->layout());
    m_screen.reset();
    // m_configurationStarted stays set, so a connection that succeeds after this cannot start the
    // configuration again.
    m_isConnected = false;
    m_isLoadedAll = false;
    if (s_instance == this) s_instance = nullptr;
}

} // namespace bingo
