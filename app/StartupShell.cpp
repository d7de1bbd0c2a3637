#include "app/StartupShell.h"

#include "service/TransWatch.h"

#include "app/platform/InstalledLibraryTransport.h"
#include "app/campaigns/LoopbackAdRewardEndpoint.h"
#include "app/platform/ServiceAddress.h"
#include "app/startup/ServiceLoginPopup.h"

#include "app/lobby/LobbyStart.h"
#include "lobby/MainMenu.h"
#include "lobby/NetworkError.h"
#include "lobby/Notices.h"
#include "app/startup/GameData.h"
#include "app/startup/GuestGateWiring.h"
#include "app/startup/LibraryStartup.h"
#include "app/startup/StartupBatches.h"
#include "app/startup/UpdatePopup.h"
#include "app/console/ConsoleCommands.h"
#include "framework/sound/SfxMgr.h"
#include "app/startup/StartupValidation.h"
#include "app/campaigns/OfferWallKeys.h"
#include "app/store/StandInPurchases.h"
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
#include "platform/UrlOpener.h"
#include "runtime/core/DebugOut.h"
#include "runtime/core/EpochClock.h"
#include "runtime/http/CurlHttpClient.h"
#include "runtime/loader/SourceTransport.h"
#include "runtime/sound/SoundMixer.h"
#include "service/Guest.h"
#include "service/PlatformConnection.h"
#include "service/SocialGraphBridge.h"
#include "social/FriendCacheFiles.h"
#include "standins/gameservice/client/TcpConnector.h"
#include "standins/gameservice/service/EmbeddedConnector.h"
#include "standins/gameservice/service/Service.h"
#include "standins/iapstore/Receipt.h"
#include "standins/social/SocialTokenVerifier.h"

namespace bingo {

namespace {

// The social-network app id this build logs in under, by the login's own
// rule: the build kind's id, unless the hosting page names another. Only
// tokens issued to it admit a player to the embedded service.
std::string socialAppIdOfBuild(const svc::LoginSettings& s, const std::map<std::string, std::string>& page) {
    const auto& flags = fw::BuildFlags::current();
    std::string appId = flags.isQA ? s.qa.appId : flags.isDev ? s.dev.appId : s.production.appId;
    if (auto it = page.find("fb_application_id"); it != page.end() && !it->second.empty()) appId = it->second;
    return appId;
}

} // namespace


StartupShell::StartupShell(rt::Loop& loop, ShellOptions options)
    : m_loop(loop),
      m_options(std::move(options)),
      m_chainNeighbours(m_options.chainNeighbours ? m_options.chainNeighbours
                                                  : std::make_shared<LobbyChainNeighbours>()) {}

// Every folder the run reads or writes, made absolute against the working
// folder once, at the start: content is addressed by file URL, in which a
// relative folder would read as a host name.
bool StartupShell::resolveFolders(std::string* error) {
    auto resolve = [error](std::filesystem::path& folder, const char* what) {
        if (folder.empty() || folder.is_absolute()) return true;
        std::error_code failed;
        std::filesystem::path absolute = std::filesystem::absolute(folder, failed);
        if (failed) {
            if (error) *error = std::string("cannot resolve the ") + what + " " + folder.string() + ": " + failed.message();
            return false;
        }
        folder = absolute.lexically_normal();
        return true;
    };
    if (!resolve(m_options.dataFolder, "data folder") || !resolve(m_options.dataHome, "data home")) return false;
    if (m_options.contentFolder && !resolve(*m_options.contentFolder, "content folder")) return false;
    if (m_options.campaignFile && !resolve(*m_options.campaignFile, "campaign file")) return false;
    return true;
}

std::unique_ptr<StartupShell> StartupShell::start(rt::Loop& loop, ShellOptions options, std::string* error) {
    std::unique_ptr<StartupShell> shell(new StartupShell(loop, std::move(options)));
    if (!shell->build(error)) return nullptr;
    return shell;
}

bool StartupShell::build(std::string* error) {
    if (!resolveFolders(error)) return false;
    const auto& o = m_options;
    // The shared parts for the game's code, and the one place its errors end
    // up: the log and the crash overlay, while the frames go on.
    m_context = std::make_unique<fw::AppContext>(m_loop);
    rt::Wiring::forget();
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
    // The store stand-in and the embedded service share its receipt key;
    // the game itself never holds it.
    const std::string receiptKey = standInReceiptKey(o.dataHome);
    // So do the operator's ad network and the embedded service its reward key.
    const std::string adNetworkKey = standInAdNetworkKey(o.dataHome);
    configureOfferWallKeys(o.dataHome);
    platformOptions.receiptKey = receiptKey;
    platformOptions.products = storeProductsOf(contentFolder / "content" / "game.xml");
    PlatformServices hooks;
    hooks.connectWithToken = [this](const std::string& gameId, const std::string& accessToken,
                                    const std::string& partnerId, std::function<void(gs::ClientPtr)> success,
                                    std::function<void(std::string)> failure) {
        m_tokenConnection(gameId, accessToken, partnerId, std::move(success), std::move(failure));
    };
    // The web build logs in to the social network through the service's
    // popup on the root's stage.
    hooks.webLoginPopup = [this](const std::string& gameId, const std::string&, const std::vector<std::string>& perms,
                                 const std::string& partnerId, ConnectSuccess success,
                                 std::function<void(std::string)> failure) {
        m_loginPopup->open(gameId, perms, partnerId, std::move(success), std::move(failure));
    };
    // The device's image cache lives with the room content's caches.
    hooks.initImageCache = [this] {
        if (m_roomContent) m_roomContent->initImageCache();
    };
    hooks.imageByUrl = [this](const std::string& url) { return m_roomContent ? m_roomContent->imageByUrl(url) : url; };
    // A device's content requests show on its ads SDK, once the ads exist.
    hooks.showContent = [this](const std::string& placement) {
        if (m_ads) m_ads->showContent(placement);
    };
    m_platform = std::make_unique<LocalPlatform>(std::move(platformOptions), std::move(hooks));
    // A frame sent to the standalone service can leave before the frame's
    // work ends: only the embedded service, which takes every frame sent as
    // a task of a later frame, lets the start's writes wait for the frame's end.
    if (!address) groupStartUpWrites();

    if (address) {
        auto tcp = std::make_unique<gs::TcpConnector>(address->host, address->port, m_loop);
        tcp->setContentBase(address->httpPort ? "http://" + address->host + ":" + std::to_string(address->httpPort)
                                              : "file://" + contentFolder.string());
        m_connector = std::move(tcp);
    } else if (o.runningService) {
        m_connector = std::make_unique<gs::EmbeddedConnector>(*o.runningService, m_loop);
    } else {
        gs::ServiceSettings settings;
        settings.databasePath = (o.dataHome / "gameservice.sqlite").string();
        settings.contentBase = "file://" + contentFolder.string();
        // The rooms switched on, as the standalone service reads them.
        settings.roomsDocumentPath = (contentFolder / "content" / "rooms.xml").string();
        settings.nowMs = rt::EpochClock::source();
        if (o.embeddedBingo) settings.bingo = *o.embeddedBingo;
        // A seeded run draws the same slot machine reels on the service as well.
        if (o.bonusSeed) settings.bonusDrawSeed = *o.bonusSeed;
        settings.siteLoginSecret = o.siteLoginSecret;
        settings.purchaseReceiptKey = receiptKey;
        settings.halvexSecret = adNetworkKey;
        settings.portalSiteId = o.portalSiteId;
#ifdef BINGO_DEV_BUILD
        // The developer console's coin credits are applied by the game's own service.
        settings.developerCheats = true;
#endif
        m_tokenVerifier = std::make_unique<standin::SocialTokenVerifier>(
            m_platform->socialNetwork(), socialAppIdOfBuild(loginSettings, o.pageParameters));
        m_service = std::make_unique<gs::Service>(m_loop, settings, m_tokenVerifier.get());
        m_connector = std::make_unique<gs::EmbeddedConnector>(*m_service, m_loop);
    }
    m_tokenConnection = svc::tokenConnection(*m_connector);
    for (const auto& [name, value] : o.pageParameters) m_platform->page().setParameter(name, value);
    if (m_service) {
        // The payment provider of this machine: the page's payment script and
        // pay dialog on the web, the social extension's pay dialog on a device.
        m_paymentDesk = std::make_unique<PaymentDesk>(m_loop, m_platform->page(), *m_service);
        m_platform->socialExtension().setPaymentProvider([desk = m_paymentDesk.get()](const auto& order) {
            const nlohmann::json answer = desk->payDialog(nlohmann::json(order));
            return standin::PayDialogResult{answer.value("status", std::string()),
                                            answer.value("payment_id", std::string())};
        });
    }
    if (m_service && m_platform->page().available())
    {
        m_adNetwork = std::make_unique<IncentiveAdPeer>(m_loop, m_platform->page(), *m_service, adNetworkKey,
                                                        o.incentiveAdsOffered);
    } else if (address && address->httpPort && isLoopbackHost(address->host) && m_platform->page().available()) {
        // A standalone service takes the network's rewards on its HTTP port.
        m_adNetwork = std::make_unique<IncentiveAdPeer>(
            m_loop, m_platform->page(), std::make_unique<LoopbackAdRewardEndpoint>(address->httpPort), adNetworkKey,
            o.incentiveAdsOffered);
    }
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
    m_loginPopup = std::make_unique<ServiceLoginPopup>(
        *m_stage, m_platform->socialNetwork(), socialAppIdOfBuild(loginSettings, o.pageParameters),
        [this](const std::string& gameId, const std::string& token, const std::string& partnerId,
               std::function<void(gs::ClientPtr)> success, std::function<void(std::string)> failure) {
            m_tokenConnection(gameId, token, partnerId, std::move(success), std::move(failure));
        });
    // A device's social login leaves the game for the network's own login
    // page and comes back with the player's choice, as a device does.
    m_platform->socialExtension().setLoginChooser([this](auto chosen) {
        m_platform->host().deactivate();
        m_loginPopup->pick([this, chosen = std::move(chosen)](std::optional<std::string> userId) {
            m_platform->host().activate();
            chosen(std::move(userId));
        });
    });
    m_context->setTweener(*m_tweener);
    m_preloaderRoot = rt::make<rt::Sprite>();
    m_overlayLayer = rt::make<rt::Sprite>();
    m_stage->addChild(m_preloaderRoot);
    m_stage->addChild(m_overlayLayer);
    m_screen = std::make_unique<DisplayScreenObject>(m_preloaderRoot);
    m_hostInput = std::make_unique<HostInput>(m_platform->host(), m_screen.get(), *m_stage);

    m_http = std::make_unique<rt::CurlHttpClient>(m_loop);
    auto sources = std::make_unique<rt::SourceTransport>(m_loop, contentFolder, m_http.get());
    // The caches' copies are loaded as file addresses in the storage folder.
    const std::filesystem::path storageRoot = o.dataHome / "storage";
    sources->allowFolder(storageRoot);
    // The social network's pictures of its people, given as file addresses.
    const std::filesystem::path pictures = std::filesystem::absolute(contentFolder / "content" / "social" / "pictures");
    m_platform->socialNetwork().setPictureFolder(pictures);
    sources->allowFolder(pictures);
    m_files = std::move(sources);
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
    // The page, as the login reads it: the game's own web page (a guest or
    // a site account) reads its configuration from its own folder.
    build.isStandaloneWeb = !build.isMobile && svc::readPageKind(o.pageParameters).isStandaloneWeb;
    build.pageUrl = loginSettings.clientUrl;
    build.pageHttps = loginSettings.clientUrl.rfind("https", 0) == 0;
    // The content layer keeps this for the run: it reads the login the
    // shell owns, once there is one.
    build.filesVersion = [this] { return m_login ? m_login->switches().filesVersion : std::string("0"); };
    m_filesManager = std::make_unique<content::FilesManager>(build, contentSettings, *m_batches);
    if (build.isMobile)
        m_filesManager->setGameFS(std::make_shared<content::ConnectorGameFS>(*m_connector, m_filesManager->gameId()));

    m_roomDLC = std::make_unique<content::RoomDLC>(
        m_platform->localStores(), m_roles,
        content::RoomDLC::Hooks{.serverSeconds = [] { return static_cast<std::int64_t>(rt::EpochClock::nowSeconds()); },
                                .isDev = build.isDev,
                                .clearGuestDownloading = [] { svc::Guest::setIsDownloading(false); },
                                .removeAssetCallback = [this] { m_roomContent->assets().removeCallback(); },
                                .rebuildLobbyIfCurrent = [this] { updateDoors(); }});
    m_roomContent = std::make_unique<RoomContent>(m_loop, *m_http, m_platform->localStores(), m_loaded,
                                                  *m_filesManager, *m_roomDLC, storageRoot, build.isMobile,
                                                  roomContentHooks());

    createTracking();
    createAds();
    svc::LoginContext context{m_loop, *m_connector, *m_http, m_platform->localStores(), m_platform->secureStore(),
                              loginSettings, {}, {}, {}, {}, "", nullptr};
    context.graph = svc::socialGraphBridge(m_platform->socialNetwork(), [this] {
        return m_login ? m_login->accessToken() : std::string();
    });
    context.track = [this](const std::string& event, const nlohmann::json& fields) { track(event, fields); };
    context.showLoading = [](const std::string& text) { Preloader::updateProgressText(-1, text); };
    if (build.isMobile) context.friendCaches = social::friendCacheFiles(m_roomContent->storage());
    m_login = std::make_unique<svc::FBManager>(std::move(context));
    // The device's retry dialog of a connection that does not answer; a
    // late answer takes it down.
    m_login->openNetworkError = [this](std::function<void()> retry) {
        m_retryDialog = std::make_unique<lobby::NetworkError>(m_loop, *m_stage, std::move(retry));
    };
    m_login->hideNetworkError = [this] {
        if (m_retryDialog) m_retryDialog->hide();
    };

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

    createCampaigns();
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
        .gateTimeoutMs = o.gateTimeoutMs,
        .connected = [this] {
            if (m_campaigns) m_campaigns->connected();
        }});

    wireFrameworkHooks();
    watchWiring();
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
    // In a window the desktop's opener takes a web address (no shell runs);
    // without one (headless, or an address it refused) the player is shown it
    // in a notice that stays until they close it: one that went by itself
    // could vanish under the player's tap and let it through to the lobby.
    hooks.openUrl = [headless = m_options.headless](const std::string& url, const std::string& target) {
        rt::debugOut("open " + url + " in " + target);
        if (!headless && UrlOpener::open(url)) return;
        lobby::showAddress(url);
    };
    fw::UIConfig::moreGamesUrl = m_options.moreGamesUrl;
    fw::Assets::installSoundResolver();
    fw::LoadingImage::setTransport(m_transport.get());
    fw::Panel::androidQuery() = [] { return Platform::isAndroid(); };
    fw::SfxSound::setFirstPlayHook([] { Platform::initializeSound(); });
    // Made now, so the first click that tracks finds it.
    fw::EventTracking::create();
}

void StartupShell::watchWiring() {
    m_wiring.push_back(rt::Wiring::addHolder([this] {
        const svc::FBManager& l = *m_login;
        return rt::unsetSlots("login", {RT_SLOT(l, openWaitingServer), RT_SLOT(l, closeWaitingServer),
                                        RT_SLOT(l, openErrorPopup),
                                        RT_SLOT(l, openNetworkError), RT_SLOT(l, hideNetworkError)});
    }));
    m_wiring.push_back(rt::Wiring::addHolder([this] {
        const fw::ScreenHooks& h = m_context->hooks();
        return rt::unsetSlots("screen hooks", {RT_SLOT(h, showLoading), RT_SLOT(h, hideLoading),
                                               RT_SLOT(h, onMenuRendered), RT_SLOT(h, destroyGame),
                                               RT_SLOT(h, openUrl)});
    }));
    m_wiring.push_back(rt::Wiring::addHolder([this] {
        if (!m_lobby.topBar) return std::vector<std::string>{};
        return lobby::MainMenu::setup().neighbours.missingSlots();
    }));
}

void StartupShell::unwireFrameworkHooks() {
    if (m_context) m_context->hooks() = {};
    fw::BingoButton::setClickTracker({});
    fw::LoadingImage::setTransport(nullptr);
    fw::Panel::androidQuery() = nullptr;
    fw::SfxSound::setFirstPlayHook(nullptr);
}

StartupShell::~StartupShell() {
    m_loop.setFrameScopeUnowned({});
    // The payment provider goes before the platform whose pay dialog uses it.
    if (m_platform) m_platform->socialExtension().setPaymentProvider({});
    m_startUpHold.reset();
    // The registry's context reads this run's save and economy.
    svc::TransWatch::reset();
    unwireFrameworkHooks();
    releaseTutorial();
    clearGuestGate();
    m_retryDialog.reset();
    m_main.reset();
    m_lobbyChain.reset();
    m_lobby = {};
    lobby::ErrorScreen::setReconnect({});
    m_deviceMerge.reset();
    m_webMerge.reset();
    m_guestRecords.reset();
    m_lobbyEntry.reset();
    m_activation.reset();
    m_upsell.reset();
    m_entryChain.reset();
    m_news.reset();
    m_announcement.reset();
    m_announcementPicture.reset();
    if (m_console && m_console->parent()) m_console->parent()->removeChild(*m_console);
    m_console.reset();
    // Each owner goes before the ones it was made over.
    m_profile.reset();
    m_summary.reset();
    m_surprise.reset();
    m_tournament.reset();
    m_store.reset();
    m_offers.reset();
    m_campaigns.reset();
    m_paymentDesk.reset();
    m_adNetwork.reset();
    m_roomLink.reset();
    m_megaCardRoom.reset();
    m_specialRooms.reset();
    m_mystery.reset();
    m_petsCache.reset();
    m_disco.reset();
    m_music.reset();
    m_ads.reset();
    m_roomTutorials.reset();
    m_featureHints.reset();
    m_collectionsTutorial.reset();
    m_tutorial.reset();
    m_smileySource.reset();
    m_social.reset();
    m_bonus.reset();
    m_economy.reset();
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
    if (m_analytics) m_analytics->track(event, fields);
    // The steps of the session room and of the friends' reading are timed.
    if (event == "SessionTrack" && m_sessionTrack && fields.is_object() && fields.contains("step") &&
        fields["step"].is_string())
        m_sessionTrack->onSessionStep(fields["step"].get<std::string>());
}

nlohmann::json StartupShell::trackedFields(const std::string& event) const {
    for (std::size_t i = m_tracked.size(); i-- > 0;)
        if (m_tracked[i] == event) return m_trackedFields[i];
    return nullptr;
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

std::string StartupShell::windowTitle() const {
    const auto& p = m_options.profile;
    return "Bingo - " + p.name + " (" + p.hostKind + " host)";
}

} // namespace bingo
