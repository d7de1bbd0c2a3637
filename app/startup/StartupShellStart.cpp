// The start-up's steps from the stage to the preloader: the loading
// screen's layouts with the login popup, the content transports with the
// start-up's content and the room content, and the preloader; the start-up
// module makes its own owners in them.
#include "app/startup/BuildInputs.h"
#include "app/campaigns/CampaignsModule.h"
#include "app/lobby/LobbyModule.h"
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
#include "app/startup/SocialAppId.h"
#include "framework/assets/Assets.h"
#include "framework/assets/DeviceProfile.h"
#include "framework/dev/BuildFlags.h"
#include "platform/Platform.h"
#include "runtime/http/CurlHttpClient.h"
#include "runtime/loader/SourceTransport.h"
#include "service/Guest.h"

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
    m_startupModule->createLoginPopup(*m_stage, socialAppIdOfBuild(in.loginSettings, o.pageParameters));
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
    m_startupModule->createContent(build, contentSettings, *m_roomModule, startupRootServices());
    m_roomModule->createContent(in.storageRoot, build.isMobile, roomContentRootServices(), *m_storeModule);

}

// What the root still provides the start-up: the lobby's doors and switch.
std::shared_ptr<StartupRootServices> StartupShell::startupRootServices() {
    class RootServices final : public StartupRootServices {
    public:
        explicit RootServices(StartupShell& shell) : m_shell(shell) {}
        void updateDoors() override { m_shell.updateDoors(); }
        bool inLobby() override { return m_shell.m_lobbyModule && m_shell.m_lobbyModule->inLobby(); }

    private:
        StartupShell& m_shell;
    };
    return std::make_shared<RootServices>(*this);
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
    m_startupModule->createPreloader(m_options.gateTimeoutMs, m_preloaderRoot, *m_campaignsModule,
                                     std::make_shared<RootServices>(*this));
}

void StartupShell::startPlatform(const BuildInputs& in) {
    fw::DeviceProfile::set({.mobile = Platform::isMobile(),
                            .ipad = Platform::isIpad(),
                            .retina = Platform::isIpad() && Platform::forceRetina(),
                            .iphone5 = Platform::isIphone5()});
    Platform::initialize(m_platformModule->screen.get(), static_cast<std::uint32_t>(in.width), static_cast<std::uint32_t>(in.height));
}

} // namespace bingo
