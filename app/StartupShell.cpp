// The order the game comes up in and goes down in: the features' modules,
// made with the root, each after the modules it reads; the start-up's steps
// (build), the main object's (createMain) and the player's record's
// (onSaveLoaded), one line each; and the two phases down, module by module.
#include "app/StartupShell.h"
#include "app/startup/BuildInputs.h"
#include "app/LoadingOverlayNeighbour.h"
#include "app/Main.h"
#include "app/bonus/BonusModule.h"
#include "app/campaigns/CampaignsModule.h"
#include "app/console/ConsoleModule.h"
#include "app/economy/EconomyModule.h"
#include "app/lobby/LobbyModule.h"
#include "app/platform/PlatformModule.h"
#include "app/profile/ProfileModule.h"
#include "app/room/RoomModule.h"
#include "app/social/SocialModule.h"
#include "app/specialrooms/SpecialRoomsModule.h"
#include "app/startup/StartupModule.h"
#include "app/store/StoreModule.h"
#include "app/summary/SummaryModule.h"
#include "app/tracking/TrackingModule.h"
#include "app/tutorial/TutorialModule.h"
#include "app/startup/GameData.h"
#include "app/startup/GuestGateWiring.h"
#include "app/startup/ServiceLoginPopup.h"
#include "framework/assets/Assets.h"
#include "framework/console/CoolConsole.h"
#include "framework/context/AppContext.h"
#include "lobby/Notices.h"
#include "lobby/MainMenu.h"
#include "platform/Platform.h"
#include "runtime/core/Loop.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/loader/LibraryCacheFolder.h"
#include "runtime/sound/SoundMixer.h"
#include "runtime/tween/Tweener.h"
#include "service/Guest.h"
#include "service/TransWatch.h"
#include "standins/gameservice/service/Service.h"
#include "standins/social/SocialTokenVerifier.h"

namespace bingo {

// Every module is made with the root, in the order of what each reads of
// the others, and handed the modules it reads when it is made; so a
// neighbour bound to one of their slots (app/LateNeighbour.h) reads it from
// the start, and each module makes its owners in the step its inputs exist in.
StartupShell::StartupShell(rt::Loop& loop, ShellOptions options)
    : m_loop(loop),
      m_options(std::move(options)),
      m_platformModule(std::make_unique<PlatformModule>()),
      m_startupModule(std::make_unique<StartupModule>(
          loop, *m_platformModule, StartupModuleNeighbours{.lobby = LateLobby::of(m_lobbyModule), .overlay = mainLoadingOverlay()})),
      m_trackingModule(std::make_unique<TrackingModule>(loop, *m_platformModule, *m_startupModule)),
      m_campaignsModule(std::make_unique<CampaignsModule>(
          loop, *m_platformModule, *m_startupModule,
          CampaignsModuleNeighbours{.lobby = LateLobby::of(m_lobbyModule), .overlay = mainLoadingOverlay()})),
      m_tutorialModule(std::make_unique<TutorialModule>(
          loop, *m_platformModule, *m_startupModule, *m_trackingModule,
          TutorialModuleNeighbours{.lobby = LateLobby::of(m_lobbyModule), .overlay = mainLoadingOverlay()})),
      m_roomModule(std::make_unique<RoomModule>(loop, *m_platformModule, *m_startupModule, *m_campaignsModule,
                                                *m_tutorialModule, RoomModuleNeighbours{mainLoadingOverlay()})),
      m_summaryModule(std::make_unique<SummaryModule>(loop, *m_startupModule, *m_trackingModule, *m_campaignsModule,
                                                      *m_tutorialModule, *m_roomModule,
                                                      SummaryModuleNeighbours{LateLobby::of(m_lobbyModule)})),
      m_profileModule(std::make_unique<ProfileModule>(*m_startupModule, *m_trackingModule, *m_tutorialModule,
                                                      *m_roomModule, *m_summaryModule)),
      m_economyModule(std::make_unique<EconomyModule>(
          loop, m_options.incentiveAdRewardUrl, *m_platformModule, *m_startupModule, *m_trackingModule, *m_roomModule,
          m_stage, m_summaryModule->summary, LateLobby::of(m_lobbyModule), mainLoadingOverlay())),
      m_socialModule(std::make_unique<SocialModule>(*m_platformModule, *m_startupModule, *m_trackingModule,
                                                    *m_roomModule, *m_economyModule, m_summaryModule->summary,
                                                    LateLobby::of(m_lobbyModule), mainLoadingOverlay())),
      m_storeModule(std::make_unique<StoreModule>(
          loop, StoreModule::Names{m_options.profile.applicationId + ".", m_options.portalSiteId}, *m_platformModule,
          *m_startupModule, *m_trackingModule, *m_campaignsModule, *m_tutorialModule, *m_roomModule, *m_economyModule,
          *m_socialModule, m_stage, m_summaryModule->summary, m_profileModule->profile, LateLobby::of(m_lobbyModule),
          mainLoadingOverlay())),
      m_specialRoomsModule(std::make_unique<SpecialRoomsModule>(
          loop, *m_platformModule, *m_startupModule, *m_trackingModule, *m_tutorialModule, *m_roomModule,
          *m_economyModule, *m_socialModule, *m_storeModule, m_summaryModule->summary, m_profileModule->profile,
          SpecialRoomsModuleNeighbours{.lobby = LateLobby::of(m_lobbyModule), .overlay = mainLoadingOverlay()})),
      m_bonusModule(std::make_unique<BonusModule>(
          loop, m_options.bonusSeed, *m_platformModule, *m_startupModule, *m_trackingModule, *m_campaignsModule,
          *m_economyModule, *m_roomModule, *m_tutorialModule, *m_storeModule, *m_socialModule, m_summaryModule->summary,
          LateLobby::of(m_lobbyModule))),
      m_lobbyModule(std::make_unique<LobbyModule>(loop, m_options.chainNeighbours, *m_platformModule, *m_startupModule,
                                                  *m_campaignsModule, *m_roomModule, *m_economyModule, *m_tutorialModule,
                                                  *m_socialModule, *m_storeModule, *m_specialRoomsModule, *m_bonusModule,
                                                  *m_trackingModule, m_profileModule->profile, m_summaryModule->summary,
                                                  LobbyModuleNeighbours{mainLoadingOverlay()})),
      m_consoleModule(std::make_unique<ConsoleModule>(
          m_stage, *m_platformModule, *m_startupModule, *m_tutorialModule, *m_roomModule, *m_economyModule,
          *m_socialModule, *m_storeModule, *m_specialRoomsModule, *m_bonusModule, *m_lobbyModule, m_summaryModule->summary,
          ConsoleModuleNeighbours{.overlay = mainLoadingOverlay()})) {}

std::unique_ptr<StartupShell> StartupShell::start(rt::Loop& loop, ShellOptions options, std::string* error) {
    std::unique_ptr<StartupShell> shell(new StartupShell(loop, std::move(options)));
    if (!shell->build(error)) return nullptr;
    return shell;
}

// The start-up, in the order the game comes up. Each step makes one part
// over the ones made before it; the rest of the game is made once the
// preloader's gate passes (createMain) and the player's record has loaded
// (onSaveLoaded).
bool StartupShell::build(std::string* error) {
    if (!resolveFolders(error)) return false;
    BuildInputs in;
    if (!readBuildInputs(in, error)) return false;
    // The host's platform, its stores and stand-ins; the start's grouped writes.
    m_platformModule->createPlatform(m_options, in, *m_startupModule, *m_roomModule, *m_campaignsModule);
    m_startupModule->groupStartUpWrites(in);
    m_platformModule->connectService(m_loop, m_options, in); // the game service: standalone, shared or embedded
    // The payment desk, the ad network, the sound.
    m_storeModule->createPaymentDesk();
    m_campaignsModule->createAdNetwork(m_options, in);
    m_platformModule->createSound(m_loop, m_options);
    // The loading screen's layouts, the stage and the login popup; the host's input over the stage.
    if (!m_startupModule->createStage(m_options, in, *m_context, m_stage, m_tweener, m_preloaderRoot, m_overlayLayer, error))
        return false;
    m_platformModule->createHostInput(m_preloaderRoot, *m_stage);
    // The content transports, the batches and the start-up's content, the room content.
    m_platformModule->createTransports(m_loop, m_options.dataHome, in);
    m_startupModule->createContent(m_options, in, *m_roomModule);
    m_roomModule->createContent(in.storageRoot, in.build.isMobile, *m_storeModule);
    m_trackingModule->create(); // the event log, the analytics, the load times
    m_campaignsModule->createAds();
    m_startupModule->createLogin(in.loginSettings, in.build.isMobile, *m_roomModule, *m_trackingModule, m_stage);
    m_startupModule->createPostLoader();
    m_campaignsModule->createCampaigns(m_options, *m_stage, *m_trackingModule, *m_tutorialModule, *m_economyModule,
                                       *m_storeModule);
    m_startupModule->createPreloader(m_options.gateTimeoutMs, m_preloaderRoot, *m_campaignsModule, *m_trackingModule,
                                     [this] { createMain(); }, [this] { showUpdatePopup(); });
    wireFrameworkHooks();
    watchWiring();
    m_platformModule->startPlatform(in);
    m_startupModule->preloader->initStep();
    return true;
}

// When the preloader's gate passes: the main game object and what is made
// with it, in this order, the lobby's install last.
void StartupShell::createMain() {
    std::unique_ptr<Bingo> game = createGame(); // the main object: the popups' and the overlay's rules
    m_roomModule->createLink(*game, *m_trackingModule, *m_economyModule, *m_storeModule, *m_bonusModule,
                             *m_specialRoomsModule, *m_socialModule, m_summaryModule->summary,
                             *m_lobbyModule); // the way between the lobby and a room
    m_specialRoomsModule->createDisco(); // the disco room, which the room link asks
    m_specialRoomsModule->createMystery(); // the mystery rooms' stories, with the pets' cache
    m_tutorialModule->create(*m_tweener, *m_roomModule, *m_socialModule, *m_economyModule, *m_bonusModule, m_summaryModule->summary,
                             m_profileModule->profile); // the tutorials and the watch that starts the basic one
    m_lobbyModule->createMusic(); // the lobby's and the rooms' music
    m_lobbyModule->createRoomEntry(); // the play buttons' way in, over the rooms' locks
    m_platformModule->watchBackKey(*m_roomModule); // Back while a room loads gives the entry up
    m_specialRoomsModule->createMegaCard(); // the mega card's screen
    m_lobbyModule->createLobby(); // the lobby's install over its neighbours
    m_main = std::make_unique<Main>(m_preloaderRoot, std::move(game));
}

// When the player's record has loaded: its check, then the features made
// over it, in this order, the lobby chain last.
void StartupShell::onSaveLoaded() {
    if (m_lobbyModule->lobbyChain) return;
    if (Bingo* game = Main::game()) game->printNextPercentage();
    m_startupModule->validateRecord();
    // The session room's screens, for the economy's session.
    m_startupModule->createSessionScreens(*m_campaignsModule, *m_roomModule, *m_trackingModule);
    m_economyModule->createEconomy(); // the coins, tickets and power-ups over the record
    m_bonusModule->createBonus(); // the spin count, the bonus stores, the wheel and the slots
    m_socialModule->createSocial(*m_tweener); // friends, gifts and the message centre
    m_socialModule->createSmileySource(); // the chat's smileys, bought through the economy, in the room's chat
    m_economyModule->connectRoomWallet(); // the room link's card purchases
    m_economyModule->openSession(); // the error screen's resend, the session room once logged in
    m_storeModule->createOffers(); // before the store that sells them
    m_storeModule->createStore();  // its prices asked, its side over the lobby's screens
    m_storeModule->connectSmileyShop(); // the chat's smiley shop and no-coins popup in the store
    m_bonusModule->installGifts(); // the daily gift popups over the bonus, the economy and the store
    m_startupModule->createGuestRecords(); // the guests' records the merges read
    // The merges' neighbours.
    m_startupModule->wireGuestMerges(*m_economyModule, *m_bonusModule, *m_tutorialModule, *m_trackingModule,
                                     *m_lobbyModule, m_summaryModule->summary);
    // A campaign reward collected in an earlier run whose answer never came.
    if (m_economyModule->economy) m_economyModule->economy->claimOwedCampaignRewards();
    m_specialRoomsModule->createTournament(m_options.dataHome / "rankings.json", m_options.profile.applicationId);
    m_specialRoomsModule->createSurprise(); // before the summary, which counts its first places
    // With the room link's round end, which opens it, and the gift boxes an
    // earlier run's summary never opened.
    m_summaryModule->createSummary(*m_economyModule, *m_specialRoomsModule, *m_storeModule, *m_socialModule,
                                   m_profileModule->profile);
    m_profileModule->createProfile(*m_economyModule, *m_bonusModule, *m_storeModule, *m_socialModule,
                                   *m_lobbyModule); // over the economy, the bonuses, the summary and the store
    // The guest gate's sign-in and switch to the social player.
    m_startupModule->wireGuestSwitch(*m_economyModule, *m_roomModule, *m_specialRoomsModule, *m_lobbyModule);
    m_lobbyModule->applySoundSettings(); // the player's switches: the sound manager and the lobby's music
    m_startupModule->createActivation(*m_trackingModule, *m_lobbyModule, *m_roomModule, *m_socialModule,
                                      m_lobbyModule->chainNeighbours);
    m_lobbyModule->createUpsell(m_stage, m_options.likePageId);
    m_lobbyModule->createEntryChain(*m_tweener);
    m_lobbyModule->createLobbyChain(*m_tweener, m_stage, *m_consoleModule, m_options.profile);
    // The loading screen shows the loaded save for a frame before the chain.
    m_tweener->delayedCallFrames(
        1, [this] { m_lobbyModule->lobbyChain->tryToCompleteLobbyLoading(m_startupModule->save->loadedData()); }, m_lifetime);
}

// Module by module, in the reverse of the order they are made in, the
// record's single owners first: their modules come early for their slots'
// sake, but their owners are made last.
void StartupShell::releaseModules() {
    m_profileModule->release();
    m_summaryModule->release();
    m_lobbyModule->release();
    m_bonusModule->release();
    m_specialRoomsModule->release();
    m_storeModule->release();
    m_socialModule->release();
    m_economyModule->release();
    m_roomModule->release();
    m_tutorialModule->release();
    m_campaignsModule->release();
    m_trackingModule->release();
    m_startupModule->release();
    m_platformModule->release(); // the payment provider before the platform whose pay dialog uses it
}

// Two phases, module by module. First every module lets go of its
// neighbours and listeners (releaseModules), and so does what reaches
// across the features from outside the modules; then each module's owners
// are destroyed, in the reverse of the order the modules are made in.
StartupShell::~StartupShell() {
    releaseModules();
    if (rt::libraryCacheFolder() == m_options.dataHome / "library-cache") rt::setLibraryCacheFolder({});
    m_loop.setFrameScopeUnowned({});
    // The registry's context reads this run's save and economy.
    svc::TransWatch::reset();
    unwireFrameworkHooks();
    clearGuestGate();
    lobby::ErrorScreen::setReconnect({});

    // The main object and the console first: their screens reach every feature.
    m_main.reset();
    m_consoleModule->destroyOwners();
    m_profileModule->destroyOwners();
    m_summaryModule->destroyOwners();
    m_lobbyModule->destroyOwners();
    m_bonusModule->destroyOwners();
    m_specialRoomsModule->destroyOwners();
    m_storeModule->destroyOwners();
    m_socialModule->destroyOwners();
    m_economyModule->destroyOwners();
    m_roomModule->destroyOwners();
    m_tutorialModule->destroyOwners();
    m_campaignsModule->destroyOwners();
    // The lobby's class-level state (the first-time daily spin checked, the
    // once-a-run popups, the door places) lasts for this run only: the next
    // run made in the same process starts from nothing, as a new one does.
    lobby::MainMenu::resetRun();
    // The context goes with its screens, string tables and sounds; the
    // loop's errors reach nobody after it.
    if (m_context) m_context->loop().setErrorHandler({});
    m_context.reset();
    m_tweener.reset();
    GameData::reset();
    m_trackingModule->destroyOwners();
    m_startupModule->destroyOwners();
    svc::Guest::close();
    BingoAssets::unregisterTable();
    fw::Assets::setLoads(nullptr);
    rt::SoundMixer::setBackend(nullptr);
    // No answer owed to the root runs from here on.
    m_lifetime.reset();
    m_wiring.clear();
    m_overlayLayer.reset();
    m_preloaderRoot.reset();
    m_stage.reset();
    // The host's input, the loading screen's object, the transports, the
    // loaded items, the HTTP client, the sound, the platform, the connector
    // and the service, in reverse order.
    m_platformModule.reset();
}

} // namespace bingo
