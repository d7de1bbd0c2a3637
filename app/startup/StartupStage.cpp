// The start-up's steps from the stage to the content: the loading screen's
// layouts and string table, the stage with the login popup over it, and the
// start-up's content for the host profile's kind of build.
#include "app/startup/StartupModule.h"

#include "app/ShellOptions.h"
#include "app/platform/PlatformModule.h"
#include "app/startup/BuildInputs.h"
#include "app/startup/GameData.h"
#include "app/startup/LibraryStartup.h"
#include "app/startup/Preloader.h"
#include "app/startup/SocialAppId.h"
#include "framework/assets/Assets.h"
#include "framework/context/AppContext.h"
#include "framework/dev/BuildFlags.h"
#include "platform/Platform.h"
#include "runtime/core/Loop.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/tween/Tweener.h"
#include "service/Guest.h"

namespace bingo {

bool StartupModule::createStage(const ShellOptions& o, BuildInputs& in, fw::AppContext& context,
                                std::shared_ptr<rt::Stage>& stage, std::unique_ptr<rt::Tweener>& tweener,
                                std::shared_ptr<rt::Sprite>& preloaderRoot, std::shared_ptr<rt::Sprite>& overlayLayer,
                                std::string* error) {
    fw::Assets::setLoads(&m_platform.loaded);
    // The loading screen's layouts come with the application: read first.
    if (!loadStartupLibrary(m_loop, m_platform.loaded, o.dataFolder, Preloader::kLayoutLibrary,
                            "content/preloader/library.xml", error))
        return false;
    if (!BingoAssets::registerTable(o.dataFolder / "content" / "locale.xml", error)) return false;
    fw::Assets::setAssetsClassPath(BingoAssets::kQualifiedName);

    const auto [designWidth, designHeight] = Platform::designSize();
    in.width = o.width.value_or(static_cast<int>(designWidth));
    in.height = o.height.value_or(static_cast<int>(designHeight));
    stage = rt::make<rt::Stage>(m_loop, in.width, in.height);
    tweener = std::make_unique<rt::Tweener>(m_loop);
    context.setStage(*stage);
    createLoginPopup(*stage, socialAppIdOfBuild(in.loginSettings, o.pageParameters));
    context.setTweener(*tweener);
    preloaderRoot = rt::make<rt::Sprite>();
    overlayLayer = rt::make<rt::Sprite>();
    stage->addChild(preloaderRoot);
    stage->addChild(overlayLayer);
    return true;
}

void StartupModule::createContent(const ShellOptions& o, BuildInputs& in, RoomModule& room) {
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
    createContent(build, contentSettings, room);
}

} // namespace bingo
