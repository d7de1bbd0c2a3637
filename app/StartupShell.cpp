#include "app/StartupShell.h"

#include "app/LobbyStart.h"
#include "lobby/MainMenu.h"
#include "app/GameData.h"
#include "app/GuestGateWiring.h"
#include "app/LibraryStartup.h"
#include "app/StartupBatches.h"
#include "app/UpdatePopup.h"
#include "app/ConsoleCommands.h"
#include "framework/sound/SfxMgr.h"
#include "app/StartupValidation.h"
#include "round/world/GameUIDummy.h"
#include "content/ConnectorGameFS.h"
#include "framework/assets/Assets.h"
#include "framework/assets/DeviceProfile.h"
#include "framework/dev/BuildFlags.h"
#include "framework/controls/LoadingImage.h"
#include "framework/controls/Panel.h"
#include "framework/dev/Dev.h"
#include "framework/dev/EventTracking.h"
#include "framework/context/AppContext.h"
#include "framework/context/ScreenHooks.h"
#include "framework/screens/CrashReporter.h"
#include "framework/screens/UIConfig.h"
#include "framework/sound/SfxSound.h"
#include "framework/ui/BingoButton.h"
#include "framework/locale/Locale.h"
#include "framework/screens/UIManager.h"
#include "platform/Platform.h"
#include "runtime/core/DebugOut.h"
#include "runtime/core/EpochClock.h"
#include "runtime/http/CurlHttpClient.h"
#include "runtime/loader/SourceTransport.h"
#include "runtime/sound/SoundMixer.h"
#include "service/Guest.h"
#include "service/PlatformConnection.h"
#include "service/SocialGraphBridge.h"
#include "standins/gameservice/client/TcpConnector.h"
#include "standins/gameservice/service/EmbeddedConnector.h"
#include "standins/gameservice/service/Service.h"
#include "standins/iapstore/Receipt.h"
#include "standins/social/SocialTokenVerifier.h"

namespace bingo {

namespace {

// Device builds name an installed library by its name alone ("swf/world_Ipad/
// library.xml"); the data folder keeps every library once, where the content
// store serves it, so the installed name is read from there.
class InstalledLibraryTransport final : public rt::LoadTransport {
public:
    InstalledLibraryTransport(rt::LoadTransport& inner, std::filesystem::path dataRoot)
        : m_inner(inner), m_dataRoot(std::move(dataRoot)) {}
    rt::TransferId fetch(const std::string& source, rt::TransferHandlers handlers) override {
        return m_inner.fetch(map(source), std::move(handlers));
    }
    void cancel(rt::TransferId id) override { m_inner.cancel(id); }

private:
    std::string map(const std::string& source) const {
        for (const char* prefix : {"swf/", "swf_ipa/"}) {
            const std::string p = prefix;
            if (source.compare(0, p.size(), p) != 0) continue;
            const auto slash = source.find('/', p.size());
            if (slash == std::string::npos) return source;
            const std::string library = source.substr(p.size(), slash - p.size());
            std::string folder = installedLibraryFolder(library);
            // The placeholder art comes in one size: a device variant that
            // is not installed reads the plain library.
            if (!std::filesystem::exists(m_dataRoot / folder))
                for (const char* suffix : {"_Ipad_Sd", "_Ipad", "_Iphone5"}) {
                    const std::string sfx = suffix;
                    if (library.size() > sfx.size() && library.compare(library.size() - sfx.size(), sfx.size(), sfx) == 0) {
                        folder = installedLibraryFolder(library.substr(0, library.size() - sfx.size()));
                        break;
                    }
                }
            return folder + source.substr(slash);
        }
        return source;
    }
    rt::LoadTransport& m_inner;
    std::filesystem::path m_dataRoot;
};

struct ServiceAddress {
    std::string host;
    std::uint16_t port = 0;
    std::uint16_t httpPort = 0; // 0: the content comes from the local data folder
};

std::optional<std::uint16_t> portNumber(const std::string& text) {
    try {
        std::size_t used = 0;
        const int port = std::stoi(text, &used);
        if (used != text.size() || port <= 0 || port > 65535) return std::nullopt;
        return static_cast<std::uint16_t>(port);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// "HOST:PORT" or "HOST:PORT:HTTP_PORT", as the standalone service prints them.
// The social-network app id this build logs in under, by the login's own
// rule: the build kind's id, unless the hosting page names another. Only
// tokens issued to it admit a player to the embedded service.
std::string socialAppIdOfBuild(const svc::LoginSettings& s, const std::map<std::string, std::string>& page) {
    const auto& flags = fw::BuildFlags::current();
    std::string appId = flags.isQA ? s.qa.appId : flags.isDev ? s.dev.appId : s.production.appId;
    if (auto it = page.find("fb_application_id"); it != page.end() && !it->second.empty()) appId = it->second;
    return appId;
}

std::optional<ServiceAddress> serviceAddress(const std::string& text) {
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    while (true) {
        const auto colon = text.find(':', start);
        parts.push_back(text.substr(start, colon == std::string::npos ? std::string::npos : colon - start));
        if (colon == std::string::npos) break;
        start = colon + 1;
    }
    if (parts.size() < 2 || parts.size() > 3 || parts[0].empty()) return std::nullopt;
    ServiceAddress address{parts[0]};
    auto port = portNumber(parts[1]);
    if (!port) return std::nullopt;
    address.port = *port;
    if (parts.size() == 3) {
        auto http = portNumber(parts[2]);
        if (!http) return std::nullopt;
        address.httpPort = *http;
    }
    return address;
}

} // namespace

StartupShell::StartupShell(rt::Loop& loop, ShellOptions options) : m_loop(loop), m_options(std::move(options)) {}

std::unique_ptr<StartupShell> StartupShell::start(rt::Loop& loop, ShellOptions options, std::string* error) {
    std::unique_ptr<StartupShell> shell(new StartupShell(loop, std::move(options)));
    if (!shell->build(error)) return nullptr;
    return shell;
}

bool StartupShell::build(std::string* error) {
    const auto& o = m_options;
    // The shared parts for the game's code, and the one place its errors end
    // up: the log and the crash overlay, while the frames go on.
    m_context = std::make_unique<fw::AppContext>(m_loop);
    fw::CrashReporter::install(*m_context);
    const std::filesystem::path contentFolder = o.contentFolder.value_or(o.dataFolder);
    svc::LoginSettings loginSettings;

    std::optional<ServiceAddress> address;
    if (o.service) {
        address = serviceAddress(*o.service);
        if (!address) {
            if (error) *error = "--service wants HOST:PORT or HOST:PORT:HTTP_PORT, not \"" + *o.service + "\"";
            return false;
        }
    } else {
        std::filesystem::create_directories(o.dataHome);
    }

    // The platform comes first: the embedded service checks tokens against
    // its social network. The token connection it is handed reaches the
    // connector made below.
    LocalPlatformOptions platformOptions;
    platformOptions.profile = o.profile;
    platformOptions.profile.versionNumber = o.installedVersion;
    platformOptions.dataFolder = o.dataHome;
    platformOptions.receiptKey = standin::receiptKeyFromEnvironment();
    PlatformServices hooks;
    hooks.connectWithToken = [this](const std::string& gameId, const std::string& accessToken,
                                    const std::string& partnerId, std::function<void(gs::ClientPtr)> success,
                                    std::function<void(std::string)> failure) {
        m_tokenConnection(gameId, accessToken, partnerId, std::move(success), std::move(failure));
    };
    m_platform = std::make_unique<LocalPlatform>(std::move(platformOptions), std::move(hooks));

    if (address) {
        auto tcp = std::make_unique<gs::TcpConnector>(address->host, address->port, m_loop);
        tcp->setContentBase(address->httpPort ? "http://" + address->host + ":" + std::to_string(address->httpPort)
                                              : "file://" + contentFolder.string());
        m_connector = std::move(tcp);
    } else {
        gs::ServiceSettings settings;
        settings.databasePath = (o.dataHome / "gameservice.sqlite").string();
        settings.contentBase = "file://" + contentFolder.string();
        // The rooms switched on, as the standalone service reads them.
        settings.roomsDocumentPath = (contentFolder / "content" / "rooms.xml").string();
        settings.nowMs = rt::EpochClock::source();
        m_tokenVerifier = std::make_unique<standin::SocialTokenVerifier>(
            m_platform->socialNetwork(), socialAppIdOfBuild(loginSettings, o.pageParameters));
        m_service = std::make_unique<gs::Service>(m_loop, settings, m_tokenVerifier.get());
        m_connector = std::make_unique<gs::EmbeddedConnector>(*m_service, m_loop);
    }
    m_tokenConnection = svc::tokenConnection(*m_connector);
    for (const auto& [name, value] : o.pageParameters) m_platform->page().setParameter(name, value);
    m_audio = rt::makeAudioBackend(m_loop, {.forceSilent = o.headless});
    rt::SoundMixer::setBackend(m_audio);

    fw::Assets::setLoads(&m_loaded);
    // The loading screen's layouts come with the application: read first.
    if (!loadStartupLibrary(m_loop, m_loaded, o.dataFolder, Preloader::kLayoutLibrary,
                            "content/preloader/library.xml", error))
        return false;
    if (!BingoAssets::registerTable(o.dataFolder / "content" / "locale.xml", error)) return false;
    fw::Assets::setAssetsClassPath(BingoAssets::kQualifiedName);

    const auto [designWidth, designHeight] = Platform::designSize();
    const int width = o.width.value_or(static_cast<int>(designWidth));
    const int height = o.height.value_or(static_cast<int>(designHeight));
    m_stage = rt::make<rt::Stage>(m_loop, width, height);
    m_tweener = std::make_unique<rt::Tweener>(m_loop);
    m_context->setStage(*m_stage);
    m_context->setTweener(*m_tweener);
    m_preloaderRoot = rt::make<rt::Sprite>();
    m_overlayLayer = rt::make<rt::Sprite>();
    m_stage->addChild(m_preloaderRoot);
    m_stage->addChild(m_overlayLayer);
    m_screen = std::make_unique<DisplayScreenObject>(m_preloaderRoot);
    m_hostInput = std::make_unique<HostInput>(m_platform->host(), m_screen.get());

    m_http = std::make_unique<rt::CurlHttpClient>(m_loop);
    m_files = std::make_unique<rt::SourceTransport>(m_loop, contentFolder, m_http.get());
    m_transport = std::make_unique<InstalledLibraryTransport>(*m_files, contentFolder);
    m_batches = std::make_unique<content::BatchRunner>(m_loop, *m_transport, m_loaded);

    content::ContentBuild build;
    build.isMobile = Platform::isMobile();
    build.isIOS = Platform::isIOS();
    build.isAndroid = Platform::isAndroid();
    build.isAmazon = Platform::isAmazon();
    build.isIpad = Platform::isIpad();
    build.forceRetina = Platform::forceRetina();
    build.isIphone5 = Platform::isIphone5();
    build.isDev = fw::BuildFlags::current().isDev;
    build.isQA = fw::BuildFlags::current().isQA;
    content::ContentSettings contentSettings;
    contentSettings.gameIdProduction = loginSettings.production.gameId;
    contentSettings.gameIdDev = loginSettings.dev.gameId;
    contentSettings.gameIdQA = loginSettings.qa.gameId;
    svc::FBManager* loginPtr = nullptr;
    build.filesVersion = [&loginPtr] { return loginPtr ? loginPtr->switches().filesVersion : std::string("0"); };
    m_filesManager = std::make_unique<content::FilesManager>(build, contentSettings, *m_batches);
    if (build.isMobile)
        m_filesManager->setGameFS(std::make_shared<content::ConnectorGameFS>(*m_connector, m_filesManager->gameId()));

    m_roomDLC = std::make_unique<content::RoomDLC>(
        m_platform->localStores(), m_roles,
        content::RoomDLC::Hooks{.serverSeconds = [] { return static_cast<std::int64_t>(rt::EpochClock::nowSeconds()); },
                                .isDev = build.isDev});

    svc::LoginContext context{m_loop, *m_connector, *m_http, m_platform->localStores(), m_platform->secureStore(),
                              loginSettings, {}, {}, {}, {}, "", nullptr};
    context.graph = svc::socialGraphBridge(m_platform->socialNetwork(), [this] {
        return m_login ? m_login->accessToken() : std::string();
    });
    context.track = [this](const std::string& event, const nlohmann::json& fields) { track(event, fields); };
    context.showLoading = [](const std::string& text) { Preloader::updateProgressText(-1, text); };
    m_login = std::make_unique<svc::FBManager>(std::move(context));

    m_postLoader = std::make_unique<PostLoader>(
        m_loop,
        [this] {
            return Platform::isMobile() ? std::vector<rt::LoadRequest>{} : deferredBatch(*m_filesManager);
        },
        [this](std::vector<rt::LoadRequest> items, PostLoader::Callback done, PostLoader::Callback progress,
               std::function<void(const std::string&)> failed) {
            m_filesManager->makeLoader({.name = "postloader", .maxConnections = 6, .skipFailed = false},
                                       {.onComplete = done,
                                        .onProgress = [progress](double) { progress(); },
                                        .onError = [failed](const rt::LoadItem& item) { failed(item.error()); }},
                                       std::move(items));
        });

    m_preloader = std::make_unique<Preloader>(PreloaderContext{
        .loop = m_loop,
        .root = m_preloaderRoot,
        .login = *m_login,
        .files = *m_filesManager,
        .rooms = *m_roomDLC,
        .http = *m_http,
        .stores = m_platform->localStores(),
        .createMain = [this] { createMain(); },
        .showUpdatePopup = [this] { showUpdatePopup(); },
        .track = [this](const std::string& event, const nlohmann::json& fields) { track(event, fields); },
        .gateTimeoutMs = o.gateTimeoutMs});

    wireFrameworkHooks();
    fw::DeviceProfile::set({.mobile = Platform::isMobile(),
                            .ipad = Platform::isIpad(),
                            .retina = Platform::isIpad() && Platform::forceRetina(),
                            .iphone5 = Platform::isIphone5()});
    Platform::initialize(m_screen.get(), static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height));
    m_preloader->initStep();
    return true;
}

void StartupShell::wireFrameworkHooks() {
    auto& hooks = m_context->hooks();
    hooks.showLoading = [](const std::string& message, bool special) {
        if (Bingo* game = Main::game()) game->showLoading(message, special);
    };
    hooks.hideLoading = [](bool special) {
        if (Bingo* game = Main::game()) game->hideLoading(special);
    };
    hooks.onMenuRendered = [](std::function<void()> callback) { lobby::MainMenu::onMenuRendered(std::move(callback)); };
    hooks.destroyGame = [this] {
        if (m_roomLink) m_roomLink->destroyGame();
        else if (Bingo* game = Main::game()) game->destroyGame();
    };
    fw::BingoButton::setClickTracker({.send = [this](const std::string& code, const std::map<std::string, std::string>&) {
                                          track(code, nlohmann::json::object());
                                      },
                                      .userId = [this] { return m_login ? m_login->userId() : std::string(); },
                                      .currentPage = [] {
                                          Bingo* game = Main::game();
                                          return game ? game->currentPage : std::string();
                                      }});
    // No browser is reachable from here: the address is written out.
    hooks.openUrl = [](const std::string& url, const std::string& target) {
        rt::debugOut("open " + url + " in " + target);
    };
    fw::UIConfig::moreGamesUrl = m_options.moreGamesUrl;
    fw::Assets::installSoundResolver();
    fw::LoadingImage::setTransport(m_transport.get());
    fw::Panel::androidQuery() = [] { return Platform::isAndroid(); };
    fw::SfxSound::setFirstPlayHook([] { Platform::initializeSound(); });
    // Made now, so the first click that tracks finds it.
    fw::EventTracking::create();
}

void StartupShell::unwireFrameworkHooks() {
    if (m_context) m_context->hooks() = {};
    fw::BingoButton::setClickTracker({});
    fw::LoadingImage::setTransport(nullptr);
    fw::Panel::androidQuery() = nullptr;
    fw::SfxSound::setFirstPlayHook(nullptr);
}

StartupShell::~StartupShell() {
    unwireFrameworkHooks();
    clearGuestGate();
    m_main.reset();
    m_lobbyChain.reset();
    m_installLobby = nullptr;
    m_lobbyEntry.reset();
    m_activation.reset();
    m_upsell.reset();
    if (m_console && m_console->parent()) m_console->parent()->removeChild(*m_console);
    m_console.reset();
    m_roomLink.reset();
    m_save.reset();
    m_updateHost.reset();
    m_preloader.reset();
    m_postLoader.reset();
    // The context goes with its screens, string tables and sounds; the
    // loop's errors reach nobody after it.
    if (m_context) m_context->loop().setErrorHandler({});
    m_context.reset();
    m_tweener.reset();
    GameData::reset();
    m_login.reset();
    svc::Guest::close();
    BingoAssets::unregisterTable();
    fw::Assets::setLoads(nullptr);
    rt::SoundMixer::setBackend(nullptr);
}

void StartupShell::track(const std::string& event, const nlohmann::json& fields) {
    m_tracked.push_back(event);
    m_trackedFields.push_back(fields);
    fw::Dev::log("track " + event + " " + fields.dump());
}

nlohmann::json StartupShell::trackedFields(const std::string& event) const {
    for (std::size_t i = m_tracked.size(); i-- > 0;)
        if (m_tracked[i] == event) return m_trackedFields[i];
    return nullptr;
}

void StartupShell::createMain() {
    BingoNeighbours neighbours;
    neighbours.guestChoice = guestGateChoice(m_loop, *m_login, m_lifetime);
    neighbours.lobbyChain = [this] { m_tweener->delayedCallFrames(1, [this] { startLobby(); }, m_lifetime); };
    neighbours.stores = &m_platform->localStores();
    neighbours.overlayRules.roomEntryUnderWay = [this] { return m_roomLink && m_roomLink->entry().loadingGame(); };
    auto game = std::make_unique<Bingo>(m_loop, *m_login, m_overlayLayer, std::move(neighbours), m_filesManager.get());
    m_roomLink = std::make_unique<RoomLink>(m_loop, *m_login, *m_filesManager, Platform::isMobile(), roomLinkHooks(*game));
    m_lobbyEntry = std::make_unique<ShellRoomEntry>(*this);
    m_installLobby = lobbyInstaller(m_loop, *m_roomDLC, m_roles, m_lobbyEntry.get());
    m_main = std::make_unique<Main>(m_preloaderRoot, std::move(game));
}

void StartupShell::startLobby() {
    Bingo* game = Main::game();
    if (!game) return;
    // The screens that play the framework's roles in this game: the lobby
    // (main menu and level selection) and the invisible in-game screen.
    auto* manager = fw::UIManager::i();
    m_installLobby();
    manager->defaultLevelSelection = manager->defaultMainMenu;
    manager->defaultIngame = round::GameUIDummy::kind();
    // The service-backed save of the connected player; the chain begins once
    // it has loaded and its record has been checked.
    game->printNextPercentage();
    svc::SaveContext context;
    context.mobile = Platform::isMobile();
    m_save = std::make_unique<svc::SavePlayerIO>(m_loop, context, svc::SaveParams{}, m_login->client());
    m_save->load(m_lifetime.guard([this](const svc::SaveResult& result) {
        if (result.error != svc::SaveResult::Error_Success)
            fw::Dev::log("the save did not load (" + result.error + "); the lobby goes on with an empty record");
        onSaveLoaded();
    }));
}

void StartupShell::onSaveLoaded() {
    if (m_lobbyChain) return;
    if (Bingo* game = Main::game()) game->printNextPercentage();
    const auto& switches = m_login->switches();
    std::optional<svc::MaxValues> limits;
    if (switches.maxValuesBlock.valid()) limits = switches.maxValues;
    StartupValidation(m_save->commonProperties(), [this] { m_save->save(); }).validateData(limits);
    m_activation = std::make_unique<Activation>(m_loop, activationSteps());
    m_activation->createTimerUpdateMessages();
    m_upsell = std::make_unique<UpsellCheck>(m_loop, upsellSteps());
    m_lobbyChain = std::make_unique<LobbyChain>(*m_tweener, lobbyChainSteps());
    // The loading screen shows the loaded save for a frame before the chain.
    m_tweener->delayedCallFrames(
        1, [this] { m_lobbyChain->tryToCompleteLobbyLoading(m_save->loadedData()); }, m_lifetime);
}

LobbyChainSteps StartupShell::lobbyChainSteps() {
    LobbyChainSteps s;
    s.mobile = Platform::isMobile();
    s.printNextPercentage = [] {
        if (Bingo* game = Main::game()) game->printNextPercentage();
    };
    s.pageVersionMismatch = [this] {
        const auto& params = m_login->parameters();
        const auto v = params.find("v");
        return StartupValidation::pageVersionMismatch(
            {.web = !Platform::isMobile(),
             .standaloneSite = m_login->isStandaloneWeb(),
             .devBuild = fw::BuildFlags::current().isDev,
             .qaBuild = fw::BuildFlags::current().isQA,
             .clientVersion = m_login->version(),
             .pageVersion = v == params.end() ? std::nullopt : std::optional<std::string>(v->second)});
    };
    s.checkMinimumVersion = [this] {
        if (StartupValidation::isOutdated(Platform::getVersionNumber(), m_login->switches().versionMin))
            if (Bingo* game = Main::game()) game->openErrorPopup(m_login->switches().versionMessage);
    };
    // Read from the record as the service keeps it: the client cannot set it.
    s.banned = [this] { return StartupValidation::isBanned(m_save->commonProperties()); };
    s.showStopNotice = [](const std::string& textId) {
        Preloader::updateProgressText(-1, fw::Locale::i()->getString(textId).value_or(textId));
    };
    s.switchToLobby = [] {
        Bingo* game = Main::game();
        if (!game) return;
        game->currentPage = "main_menu";
        fw::UIManager::i()->switchScreen(fw::UIManager::i()->defaultMainMenu);
    };
    s.friendsAndTesters = [this] {
        // "tester" is one of the record's attributes only the service writes.
        if (m_save->commonProperties().value("tester", false) == true) addCheats();
        addConsoleCheats();
    };
    s.addActivateHandlers = [this] {
        Platform::addActivateHandlers(m_lifetime, [this] { m_activation->activateHandler(); },
                                      [this] { m_activation->deactivateHandler(); });
    };
    s.listenDeactivate = [this] {
        m_stage->addEventListener(rt::Event::DEACTIVATE, m_lifetime,
                                  [this](rt::Event&) { m_activation->onStageDeactive(); });
    };
    s.registerConsole = [this] { addConsoleCheats(); };
    s.checkInfoUpsell = [this] { m_upsell->checkInfoUpsell(); };
    s.hideLoading = [] {
        if (Bingo* game = Main::game()) game->hideLoading();
    };
    return s;
}

UpsellSteps StartupShell::upsellSteps() {
    UpsellSteps s;
    s.web = !Platform::isMobile();
    s.upsellDone = [this] { return m_platform->localStores().store("launch").get("upsellDone", false) == true; };
    s.setUpsellDone = [this] { m_platform->localStores().store("launch").set("upsellDone", true); };
    s.profileReady = [this] { return m_login->fbConneted() && m_login->name() != svc::LOADING_NAME; };
    s.profile = [this] {
        return nlohmann::json{{"name", m_login->name()},          {"email", m_login->email()},
                              {"location_name", m_login->locationName()}, {"location_id", m_login->locationId()},
                              {"gender", m_login->gender()},      {"birthday", m_login->birthday()}};
    };
    // The private record compares field by field and writes only a change.
    s.writePrivateUserInfo = [this](const nlohmann::json& info) {
        svc::Profile profile;
        profile.name = info.value("name", std::string());
        profile.email = info.value("email", std::string());
        profile.locationName = info.value("location_name", std::string());
        profile.locationId = info.value("location_id", std::string());
        profile.gender = info.value("gender", std::string());
        profile.birthday = info.value("birthday", std::string());
        profile.firstName = m_login->firstName();
        m_login->privateData().start(m_login->client(), m_login->userId(), profile);
    };
    s.fbConnected = [this] { return m_login->fbConneted(); };
    s.hideLoading = [] {
        if (Bingo* game = Main::game()) game->hideLoading();
    };
    return s;
}

ActivationSteps StartupShell::activationSteps() {
    ActivationSteps s;
    s.attachRoomHandlers = [this] {
        if (m_roomLink) m_roomLink->room().onAddMessageHandler();
    };
    s.detachRoomHandlers = [this] {
        if (m_roomLink) m_roomLink->room().onRemoveMessageHandler();
    };
    s.applyMusicSwitch = [this] {
        if (auto* sfx = fw::SfxMgr::i(); sfx && m_save && !m_save->musicEnabled()) sfx->stopMusics();
    };
    s.stopMusics = [] {
        if (auto* sfx = fw::SfxMgr::i()) sfx->stopMusics();
    };
    s.stopSounds = [] {
        if (auto* sfx = fw::SfxMgr::i()) sfx->stopSounds();
    };
    // Closing the window or leaving the app never loses a change.
    s.forceSave = [this] {
        if (m_save && m_save->loadedData()) m_save->forceSave();
    };
    return s;
}

void StartupShell::addCheats() {
    if (m_console || !fw::CoolConsole::available(fw::BuildFlags::current(),
                                                 m_save && m_save->commonProperties().value("tester", false) == true))
        return;
    m_console = rt::make<fw::CoolConsole>(m_platform->localStores().store("history"), std::vector<unsigned>{90});
    m_stage->addChild(m_console);
}

void StartupShell::addConsoleCheats() {
    if (fw::BuildFlags::current().isDev) addCheats();
    if (!m_console) return;
    ConsoleTarget t;
    auto cards = [this]() -> round::FourCards* {
        auto* world = m_roomLink ? m_roomLink->world() : nullptr;
        return world ? world->fourCards() : nullptr;
    };
    auto cell = [cards](int card, int index) -> round::CardNumber* {
        auto* holder = cards();
        if (!holder || card < 0 || card >= static_cast<int>(holder->cards().size())) return nullptr;
        const auto& cells = holder->cards()[static_cast<std::size_t>(card)]->cells();
        return index >= 0 && index < static_cast<int>(cells.size()) ? cells[static_cast<std::size_t>(index)].get()
                                                                     : nullptr;
    };
    t.cardCount = [cards] {
        auto* holder = cards();
        return holder ? static_cast<int>(holder->cards().size()) : 0;
    };
    t.covered = [cell](int card, int index) {
        auto* c = cell(card, index);
        return c && c->selected();
    };
    t.daub = [cell](int card, int index) {
        if (auto* c = cell(card, index)) c->cover(true);
    };
    t.tap = [cell](int card, int index) {
        if (auto* c = cell(card, index)) c->fakeOnClick();
    };
    t.coinFlip = [] { return std::rand() % 2 == 0; };
    t.checkBingo = [this](int card) {
        if (auto* world = m_roomLink ? m_roomLink->world() : nullptr) world->checkBingo(card);
    };
    t.checkBingoBlackout = [this](int card) {
        if (auto* world = m_roomLink ? m_roomLink->world() : nullptr) world->checkBingoBlackout(card);
    };
    t.blackoutRoom = [this] { return m_roomLink && m_roomLink->room().type == round::Room::TYPE_BLACKOUT; };
    t.playRoom = [this](int room) { enterRoom(room); };
    t.resetTutorial = [this](const std::string& id) {
        if (!m_save) return;
        auto& record = m_save->getAttribute("tutorial", nlohmann::json::object());
        if (id == "all" || !record.is_object()) record = nlohmann::json::object();
        if (id != "all") record[id] = false;
        m_save->save();
    };
    ConsoleCommands::registerAll(m_console->core(), std::move(t));
}

bool StartupShell::flushSave() {
    if (!m_save || !m_save->loadedData()) return false;
    m_save->forceSave();
    return m_save->unsaved();
}

bool StartupShell::saveBeforeQuit(int maxFrames) {
    if (!flushSave()) return true;
    return m_loop.runUntil([this] { return !m_save->unsaved(); }, maxFrames);
}

RoomLinkHooks StartupShell::roomLinkHooks(Bingo& game) {
    RoomLinkHooks h;
    h.showLoading = [&game](const std::string& msg) { game.showLoading(msg); };
    h.setMsgLoading = [&game](const std::string& msg) { game.setMsgLoading(msg); };
    h.hideLoading = [&game] { game.hideLoading(); };
    // Until the tutorial exists every player counts as past it.
    h.saveLoaded = [this] { return m_save && m_save->loadedData(); };
    h.basicTutorialDone = [] { return true; };
    h.closeAfterLoadQueue = [this] {
        m_postLoader->removeDoneCallbacks();
        m_postLoader->setCanAddCallbacks(false);
    };
    h.track = [this](const std::string& event, const std::map<std::string, std::string>& fields) {
        track(event, nlohmann::json(fields));
    };
    h.switchToMainMenu = [] { fw::UIManager::i()->switchScreen(fw::UIManager::i()->defaultMainMenu); };
    h.switchToInGame = [] { fw::UIManager::i()->switchScreen(fw::UIManager::i()->defaultIngame); };
    h.worldLayer = game.gameContainer();
    h.leaveToLobby = [this] {
        // Not from inside the button's own click: the world is torn down next turn.
        m_loop.setTimeout(0, m_lifetime.guard([this] {
            if (m_roomLink) m_roomLink->destroyGame();
            fw::UIManager::i()->switchScreen(fw::UIManager::i()->defaultMainMenu);
        }));
    };
    return h;
}

void StartupShell::showUpdatePopup() {
    UpdatePopup::init(m_login->switches().updatePopup);
    m_updateHost = std::make_unique<Bingo>(m_loop, *m_login, m_overlayLayer, BingoNeighbours{}, m_filesManager.get());
    m_preloaderRoot->addChild(m_updateHost->root());
    if (Platform::isMobile()) {
        const auto [w, h] = Platform::designSize();
        m_updateHost->applyLetterbox(m_stage->stageWidth(), m_stage->stageHeight(), w, h,
                                     Platform::isIpad() && Platform::forceRetina());
    }
    fw::UIManager::create(*m_updateHost->uiContainer());
    try {
        fw::Locale::create({.defaultLang = "en", .forceLang = "en"}, fw::Assets::getXml("LocaleData"));
    } catch (const std::exception& e) {
        fw::Dev::log(std::string("locale: ") + e.what());
    }
    UpdatePopup::show();
}

bool StartupShell::inLobby() const {
    if (!m_main || Preloader::s_instance || !m_context || !m_context->hasUi()) return false;
    auto* manager = fw::UIManager::i();
    return manager->screen() &&
           std::string(manager->screen()->className()) == "MainMenu";
}

std::string StartupShell::windowTitle() const {
    const auto& p = m_options.profile;
    return "Bingo - " + p.name + " (" + p.hostKind + " host)";
}

} // namespace bingo
