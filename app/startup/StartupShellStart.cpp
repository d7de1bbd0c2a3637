// The start-up's steps from the stage to the preloader: the loading
// screen's layouts, the content transports and the room content, the login,
// the post loader and the preloader.
#include "app/startup/BuildInputs.h"
#include "app/campaigns/CampaignsModule.h"
#include "app/platform/PlatformModule.h"
#include "app/room/RoomModule.h"
#include "app/startup/StartupModule.h"
#include "framework/context/AppContext.h"
#include "runtime/core/Loop.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/tween/Tweener.h"

#include "app/platform/InstalledLibraryTransport.h"
#include "app/startup/GameData.h"
#include "app/startup/LibraryStartup.h"
#include "app/startup/ServiceLoginPopup.h"
#include "app/startup/SocialAppId.h"
#include "app/startup/StartupBatches.h"
#include "content/ConnectorGameFS.h"
#include "framework/assets/Assets.h"
#include "framework/assets/DeviceProfile.h"
#include "framework/dev/BuildFlags.h"
#include "lobby/NetworkError.h"
#include "platform/Platform.h"
#include "runtime/core/EpochClock.h"
#include "runtime/http/CurlHttpClient.h"
#include "runtime/loader/SourceTransport.h"
#include "service/Guest.h"
#include "service/SocialGraphBridge.h"
#include "social/FriendCacheFiles.h"

namespace bingo {

bool StartupShell::createStage(BuildInputs& in, std::string* error) {
    const auto& o = m_options;
    fw::Assets::setLoads(&m_platformModule->loaded);
    // The loading screen's layouts come with the application: read first.
    if (!loadStartupLibrary(m_loop, m_platformModule->loaded, o.dataFolder, Preloader::kLayoutLibrary,
                            "content/preloader/library.xml", error))
        return false;
    if (!BingoAssets::registerTable(o.dataFolder / "content" / "locale.xml", error)) return false;
    fw::Assets::setAssetsClassPath(BingoAssets::kQualifiedName);

    const auto [designWidth, designHeight] = Platform::designSize();
    in.width = o.width.value_or(static_cast<int>(designWidth));
    in.height = o.height.value_or(static_cast<int>(designHeight));
    m_stage = rt::make<rt::Stage>(m_loop, in.width, in.height);
    m_tweener = std::make_unique<rt::Tweener>(m_loop);
    m_context->setStage(*m_stage);
    m_startupModule->loginPopup = std::make_unique<ServiceLoginPopup>(
        *m_stage, m_platformModule->platform->socialNetwork(), socialAppIdOfBuild(in.loginSettings, o.pageParameters),
        [this](const std::string& gameId, const std::string& token, const std::string& partnerId,
               std::function<void(gs::ClientPtr)> success, std::function<void(std::string)> failure) {
            m_platformModule->tokenConnection(gameId, token, partnerId, std::move(success), std::move(failure));
        });
    // A device's social login leaves the game for the network's own login
    // page and comes back with the player's choice, as a device does.
    m_platformModule->platform->socialExtension().setLoginChooser([this](auto chosen) {
        m_platformModule->platform->host().deactivate();
        m_startupModule->loginPopup->pick([this, chosen = std::move(chosen)](std::optional<std::string> userId) {
            m_platformModule->platform->host().activate();
            chosen(std::move(userId));
        });
    });
    m_context->setTweener(*m_tweener);
    m_preloaderRoot = rt::make<rt::Sprite>();
    m_overlayLayer = rt::make<rt::Sprite>();
    m_stage->addChild(m_preloaderRoot);
    m_stage->addChild(m_overlayLayer);
    m_platformModule->screen = std::make_unique<DisplayScreenObject>(m_preloaderRoot);
    m_platformModule->hostInput = std::make_unique<HostInput>(m_platformModule->platform->host(), m_platformModule->screen.get(), *m_stage);

    return true;
}

void StartupShell::createContent(BuildInputs& in) {
    const auto& o = m_options;
    m_platformModule->http = std::make_unique<rt::CurlHttpClient>(m_loop);
    auto sources = std::make_unique<rt::SourceTransport>(m_loop, in.contentFolder, m_platformModule->http.get());
    // The caches' copies are loaded as file addresses in the storage folder.
    in.storageRoot = o.dataHome / "storage";
    sources->allowFolder(in.storageRoot);
    // The social network's pictures of its people, given as file addresses.
    const std::filesystem::path pictures = std::filesystem::absolute(in.contentFolder / "content" / "social" / "pictures");
    m_platformModule->platform->socialNetwork().setPictureFolder(pictures);
    sources->allowFolder(pictures);
    m_platformModule->files = std::move(sources);
    m_platformModule->transport = std::make_unique<InstalledLibraryTransport>(*m_platformModule->files, in.contentFolder);
    m_startupModule->batches = std::make_unique<content::BatchRunner>(m_loop, *m_platformModule->transport, m_platformModule->loaded);

    content::ContentBuild& build = in.build;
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
    contentSettings.gameIdProduction = in.loginSettings.production.gameId;
    contentSettings.gameIdDev = in.loginSettings.dev.gameId;
    contentSettings.gameIdQA = in.loginSettings.qa.gameId;
    // The page, as the login reads it: the game's own web page (a guest or
    // a site account) reads its configuration from its own folder.
    build.isStandaloneWeb = !build.isMobile && svc::readPageKind(o.pageParameters).isStandaloneWeb;
    build.pageUrl = in.loginSettings.clientUrl;
    build.pageHttps = in.loginSettings.clientUrl.rfind("https", 0) == 0;
    // The content layer keeps this for the run: it reads the login the
    // shell owns, once there is one.
    build.filesVersion = [this] { return m_startupModule->login ? m_startupModule->login->switches().filesVersion : std::string("0"); };
    m_startupModule->filesManager = std::make_unique<content::FilesManager>(build, contentSettings, *m_startupModule->batches);
    if (build.isMobile)
        m_startupModule->filesManager->setGameFS(std::make_shared<content::ConnectorGameFS>(*m_platformModule->connector, m_startupModule->filesManager->gameId()));

    m_startupModule->roomDLC = std::make_unique<content::RoomDLC>(
        m_platformModule->platform->localStores(), m_startupModule->roles,
        content::RoomDLC::Hooks{.serverSeconds = [] { return static_cast<std::int64_t>(rt::EpochClock::nowSeconds()); },
                                .isDev = build.isDev,
                                .clearGuestDownloading = [] { svc::Guest::setIsDownloading(false); },
                                .removeAssetCallback = [this] { m_roomModule->roomContent->assets().removeCallback(); },
                                .rebuildLobbyIfCurrent = [this] { updateDoors(); }});
    m_roomModule->createContent(in.storageRoot, build.isMobile, roomContentRootServices(), *m_storeModule);

}

void StartupShell::createLogin(const BuildInputs& in) {
    svc::LoginContext context{m_loop, *m_platformModule->connector, *m_platformModule->http, m_platformModule->platform->localStores(), m_platformModule->platform->secureStore(),
                              in.loginSettings, {}, {}, {}, {}, "", nullptr};
    context.graph = svc::socialGraphBridge(m_platformModule->platform->socialNetwork(), [this] {
        return m_startupModule->login ? m_startupModule->login->accessToken() : std::string();
    });
    context.track = [this](const std::string& event, const nlohmann::json& fields) { track(event, fields); };
    context.showLoading = [](const std::string& text) { Preloader::updateProgressText(-1, text); };
    if (in.build.isMobile) context.friendCaches = social::friendCacheFiles(m_roomModule->roomContent->storage());
    m_startupModule->login = std::make_unique<svc::FBManager>(std::move(context));
    // The device's retry dialog of a connection that does not answer; a
    // late answer takes it down.
    m_startupModule->login->openNetworkError = [this](std::function<void()> retry) {
        m_startupModule->retryDialog = std::make_unique<lobby::NetworkError>(m_loop, *m_stage, std::move(retry));
    };
    m_startupModule->login->hideNetworkError = [this] {
        if (m_startupModule->retryDialog) m_startupModule->retryDialog->hide();
    };

}

void StartupShell::createPostLoader() {
    m_startupModule->postLoader = std::make_unique<PostLoader>(
        m_loop,
        [this] {
            return Platform::isMobile() ? std::vector<rt::LoadRequest>{} : deferredBatch(*m_startupModule->filesManager);
        },
        [this](std::vector<rt::LoadRequest> items, PostLoader::Callback done, PostLoader::Callback progress,
               std::function<void(const std::string&)> failed) {
            m_startupModule->filesManager->makeLoader({.name = "postloader", .maxConnections = 6, .skipFailed = false},
                                       {.onComplete = done,
                                        .onProgress = [progress](double) { progress(); },
                                        .onError = [failed](const rt::LoadItem& item) { failed(item.error()); }},
                                       std::move(items));
        });

}

void StartupShell::createPreloader() {
    // What the root still provides the preloader itself: the hand-over to
    // the main object, the update popup and tracking. A local class reaches
    // the shell's steps as the shell does.
    class RootServices final : public PreloaderRootServices {
    public:
        explicit RootServices(StartupShell& shell) : m_shell(shell) {}
        void createMain() override { m_shell.createMain(); }
        void showUpdatePopup() override { m_shell.showUpdatePopup(); }
        void track(const std::string& event, const nlohmann::json& fields) override { m_shell.track(event, fields); }

    private:
        StartupShell& m_shell;
    };
    PreloaderNeighbours n;
    n.gateTimeoutMs = m_options.gateTimeoutMs;
    n.loop = &m_loop;
    n.container = m_preloaderRoot;
    n.login = m_startupModule->login.get();
    n.files = m_startupModule->filesManager.get();
    n.rooms = m_startupModule->roomDLC.get();
    n.http = m_platformModule->http.get();
    n.stores = &m_platformModule->platform->localStores();
    // Made before the preloader and destroyed before it: read at each use.
    n.campaigns = LateNeighbour<PreloaderCampaigns>::of(m_campaignsModule->campaigns);
    n.root = std::make_shared<RootServices>(*this);
    m_startupModule->preloader = std::make_unique<Preloader>(std::move(n));
}

void StartupShell::startPlatform(const BuildInputs& in) {
    fw::DeviceProfile::set({.mobile = Platform::isMobile(),
                            .ipad = Platform::isIpad(),
                            .retina = Platform::isIpad() && Platform::forceRetina(),
                            .iphone5 = Platform::isIphone5()});
    Platform::initialize(m_platformModule->screen.get(), static_cast<std::uint32_t>(in.width), static_cast<std::uint32_t>(in.height));
}

} // namespace bingo
