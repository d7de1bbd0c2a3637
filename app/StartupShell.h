#pragma once
// The game as the program runs it: the platform of the host profile, the
// game service (embedded, or a standalone one over loopback), the login, the
// content delivery with the room lists, the preloader, and, once its gate
// passes, the root sprite with the main game object.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/startup/Activation.h"
#include "app/platform/HostInput.h"
#include "app/lobby/UpsellCheck.h"
#include "app/platform/LocalPlatform.h"
#include "app/Main.h"
#include "app/Options.h"
#include "app/ShellOptions.h"
#include "app/lobby/LobbyChain.h"
#include "app/lobby/LobbyChainNeighbours.h"
#include "app/room/RoomContent.h"
#include "app/lobby/LobbyScreenHooks.h"
#include "app/economy/RefundCheck.h"
#include "app/startup/PostLoader.h"
#include "framework/console/CoolConsole.h"
#include "app/room/RoomLink.h"
#include "app/social/EconomySmileySource.h"
#include "app/lobby/LobbyStart.h"
#include "app/campaigns/ShellAds.h"
#include "app/bonus/ShellBonus.h"
#include "app/bonus/ShellDailyGifts.h"
#include "app/campaigns/ShellCampaigns.h"
#include "app/social/ShellSocial.h"
#include "app/economy/ShellEconomy.h"
#include "app/summary/ShellSummary.h"
#include "app/profile/ShellProfile.h"
#include "app/specialrooms/ShellDisco.h"
#include "app/specialrooms/ShellMystery.h"
#include "app/specialrooms/ShellMegaCard.h"
#include "app/specialrooms/ShellSurprise.h"
#include "app/store/ShellStore.h"
#include "app/store/ShellOffers.h"
#include "app/store/PaymentDesk.h"
#include "app/campaigns/IncentiveAdPeer.h"
#include "app/specialrooms/TournamentWiring.h"
#include "app/startup/Preloader.h"
#include "content/BatchRunner.h"
#include "content/FilesManager.h"
#include "content/MusicManager.h"
#include "content/RoomDLC.h"
#include "content/RoomRoles.h"
#include "lobby/EntryChain.h"
#include "lobby/HelpScreen.h"
#include "lobby/WhatsNew.h"
#include "lobby/NotificationGiftPopup.h"
#include "lobby/LobbyServices.h"
#include "platform/DisplayScreenObject.h"
#include "framework/context/AppContext.h"
#include "runtime/store/LocalStores.h"
#include "runtime/core/Lifetime.h"
#include "runtime/core/Loop.h"
#include "runtime/core/Wiring.h"
#include "runtime/display/Stage.h"
#include "runtime/http/HttpClient.h"
#include "runtime/loader/LoadedItems.h"
#include "standins/gameservice/service/bingo/BingoSettings.h"
#include "runtime/loader/LoadTransport.h"
#include "runtime/sound/AudioBackend.h"
#include "runtime/tween/Tweener.h"
#include "service/FBManager.h"
#include "service/GuestClientRecords.h"
#include "service/GuestMerge.h"
#include "service/GuestPopups.h"
#include "tracking/Analytics.h"
#include "tracking/EventLog.h"
#include "tracking/SessionTrack.h"
#include "tutorial/BasicTutorial.h"
#include "tutorial/CollectionsTutorial.h"
#include "tutorial/Hints.h"
#include "tutorial/RoomTutorials.h"
#include "tutorial/TutorialState.h"
#include "service/SavePlayerIO.h"
#include "standins/gameservice/client/GameClient.h"

namespace lobby {
class LobbyTeamBoard;
class NetworkError;
class ServerRestart;
class WaitingServer;
} // namespace lobby

namespace gs {
class Service;
class TokenVerifier;
} // namespace gs

namespace bonus {
struct WeeklyServices;
}
namespace social {
struct PickerHooks;
struct TeamBoardHooks;
} // namespace social

namespace bingo {

struct ConsoleTarget;
struct EntryWindowWait;

class ServiceLoginPopup;

class StartupShell {
public:
    // The pause before a refused load of the player record is asked again.
    static constexpr int kSaveLoadRetryMs = 3000;
    static std::unique_ptr<StartupShell> start(rt::Loop& loop, ShellOptions options, std::string* error);
    // The teardown's first phase, run first by the destructor: the room
    // link lets go of the disco room, and every module owner lets go of its
    // neighbours and listeners, newest first; then the owners are destroyed
    // in reverse order as before. Once is enough; a second call finds none.
    void releaseModules();
    ~StartupShell();
    StartupShell(const StartupShell&) = delete;
    StartupShell& operator=(const StartupShell&) = delete;

    rt::Stage& stage() { return *m_stage; }
    LocalPlatform& platform() { return *m_platform; }
    HostInput& hostInput() { return *m_hostInput; }
    Preloader& preloader() { return *m_preloader; }
    Main* main() const { return m_main.get(); }
    svc::FBManager& login() { return *m_login; }
    content::RoomDLC& rooms() { return *m_roomDLC; }
    RoomContent& roomContent() { return *m_roomContent; }
    content::FilesManager& files() { return *m_filesManager; }
    PostLoader& postLoader() { return *m_postLoader; }
    const std::vector<std::string>& tracked() const { return m_tracked; }
    // The values of each tracked event, in the order of tracked().
    const std::vector<nlohmann::json>& trackedValues() const { return m_trackedFields; }
    // The values of the last event tracked under this name (null when none).
    nlohmann::json trackedFields(const std::string& event) const;
    // The lobby switch has happened and the loading screen is gone.
    bool inLobby() const;
    // Room entry from the lobby (and the console); null before the main object.
    RoomLink* roomLink() const { return m_roomLink.get(); }
    content::MusicManager* music() const { return m_music.get(); }
    const content::RoomRoles& roomRoles() const { return m_roles; }
    // The embedded game service; null against a standalone one.
    gs::Service* embeddedService() const { return m_service.get(); }
    // The player's service-backed save (null before the lobby chain) and the chain.
    svc::SavePlayerIO* save() const { return m_save.get(); }
    LobbyChain* lobbyChain() const { return m_lobbyChain.get(); }
    // The lobby's entry popups; made with the economy, null before.
    lobby::EntryChain* entryChain() const { return m_entryChain.get(); }
    Activation* activation() const { return m_activation.get(); }
    // The player's economy: made when the save has loaded, null before.
    ShellEconomy* economy() const { return m_economy.get(); }
    // The round summary over the economy: made with it, null before.
    ShellSummary* summary() const { return m_summary.get(); }
    // The store and its purchases: made with the economy, null before.
    ShellStore* store() const { return m_store.get(); }
    ShellOffers* offers() const { return m_offers.get(); }
    // The embedded service's payment page provider; null on a device or
    // against a standalone service.
    PaymentDesk* paymentDesk() const { return m_paymentDesk.get(); }
    // The operator's incentive-ad network beside the embedded service; null
    // where the payment desk is.
    IncentiveAdPeer* adNetwork() const { return m_adNetwork.get(); }
    // The bonuses over the economy: made with it, null before.
    ShellBonus* bonus() const { return m_bonus.get(); }
    // The basic tutorial and its flags; made with the main game object.
    tutorial::BasicTutorial* tutorial() const { return m_tutorial.get(); }
    tutorial::TutorialState* tutorialState() const { return m_tutorialState.get(); }
    // The special rooms' scripted first rounds (app/room/ShellRoomTutorials.cpp).
    tutorial::RoomTutorials* roomTutorials() const { return m_roomTutorials.get(); }
    // The first-visit hints of the mega card, the tournament and the slot machine.
    tutorial::FeatureHints* featureHints() const { return m_featureHints.get(); }
    tutorial::CollectionsTutorial* collectionsTutorial() const { return m_collectionsTutorial.get(); }
    // The tracking facades and their local event log.
    tracking::Analytics* analytics() const { return m_analytics.get(); }
    tracking::EventLog* eventLog() const { return m_eventLog.get(); }
    // The load times of the session room and of the friends.
    tracking::SessionTrack* sessionTrack() const { return m_sessionTrack.get(); }
    // The social features; null before the save has loaded.
    ShellSocial* social() const { return m_social.get(); }
    ShellProfile* profile() const { return m_profile.get(); }
    // The daily gifts' owner; null before the save has loaded.
    ShellDailyGifts* dailyGifts() const { return m_dailyGifts.get(); }
    // The daily tournament; null before the player save has loaded.
    TournamentWiring* tournament() const { return m_tournament.get(); }
    // The campaigns: the campaign service, its client and glue, the popups.
    ShellCampaigns* campaigns() const { return m_campaigns.get(); }
    ShellAds* ads() const { return m_ads.get(); }
    // The mega card's screen (room 300).
    ShellMegaCard* megaCardRoom() const { return m_megaCardRoom.get(); }
    // The disco room's mode and welcome; made with the main game object.
    ShellDisco* disco() const { return m_disco.get(); }
    ShellMystery* mystery() const { return m_mystery.get(); }
    rooms::pets::PKCache* petsCache() const { return m_petsCache.get(); }
    // The surprise room's quest; null before the player save has loaded.
    ShellSurprise* surprise() const { return m_surprise.get(); }
    // The run's top bar; null until the lobby first shows it.
    lobby::TopBar* topBar() const { return m_lobby.topBar ? m_lobby.topBar() : nullptr; }
    // The lobby's room catalogue; null until the lobby is first installed.
    const content::Rooms* catalogue() const { return m_lobby.rooms ? m_lobby.rooms() : nullptr; }
    // The developer console: made in a developer build or for a tester the
    // service confirmed; null otherwise.
    fw::CoolConsole* console() const { return m_console.get(); }
    // Before the program ends: the save is written at once, so quitting
    // loses no change. True while a write is still on its way.
    bool flushSave();
    // On quit: flushes the save and runs the loop until the service has it
    // (at most maxFrames). True when nothing is left unsaved.
    bool saveBeforeQuit(int maxFrames = 600);
    // The lobby refreshes its doors, or rebuilds its carousel with the
    // special rooms ("special") or the regular ones; false (nothing done)
    // while another screen is shown.
    bool updateDoors();
    bool updateMainRooms(const std::string& to);
    // The last refund check at a record load, and the notice it kept.
    std::optional<RefundOutcome> refundOutcome() const { return m_refundOutcome; }
    const std::string& refundNotice() const { return m_refundNotice; }
    // Every button that enters a room comes here; a room locked for the
    // player's level is refused with a notice that says why.
    void enterRoom(int roomId) {
        if (roomOpenToPlayer(roomId)) enterRoomAtAnyLevel(roomId);
    }
    // The developer console's way in, which a tester uses to reach any room.
    void enterRoomAtAnyLevel(int roomId) {
        // A room's play screen, once built, tells the player's friends (where the room has a story).
        if (m_roomLink) m_roomLink->enterRoom(roomId, [this, roomId] {
            if (m_social) m_social->gameAction().playRoom(roomId);
        });
    }
    // False, after telling the player, when the room is locked for their
    // level (the door's own rule); rooms the catalogue lacks are the entry's to refuse.
    bool roomOpenToPlayer(int roomId);
    std::string windowTitle() const;

private:
    explicit StartupShell(rt::Loop& loop, ShellOptions options);
    // The start-up's steps, in build()'s order (app/platform/StartupShellPlatform.cpp,
    // app/startup/StartupShellStart.cpp); BuildInputs is what they hand on.
    struct BuildInputs;
    bool build(std::string* error);
    bool resolveFolders(std::string* error);
    bool readBuildInputs(BuildInputs& in, std::string* error);
    void createPlatform(BuildInputs& in);
    void connectService(BuildInputs& in);
    void createPaymentAndAds(const BuildInputs& in);
    bool createStage(BuildInputs& in, std::string* error);
    void createContent(BuildInputs& in);
    void createLogin(const BuildInputs& in);
    void createPostLoader();
    void createPreloader();
    void startPlatform(const BuildInputs& in);
    void wireFrameworkHooks();
    void unwireFrameworkHooks();
    // Names the hook sets whose empty slots the wiring report lists.
    void watchWiring();
    void createMain();
    // Its steps: the main game object, the host's Back key, the lobby's install.
    std::unique_ptr<Bingo> createGame();
    void watchBackKey();
    void createLobby();
    RoomLinkHooks roomLinkHooks(Bingo& game);
    void wireRoundEnd();
    RoomContentHooks roomContentHooks();
    // The top bar's way out of a room back to the lobby.
    lobby::RoomExit roomExit();
    void startLobby();
    // Until the lobby is first drawn, the local stores' writes of one frame
    // go to disk together, before that frame is drawn.
    void groupStartUpWrites();
    // The lobby's team board (app/lobby/ShellTeamBoard.cpp).
    void wireTeamBoard();
    social::TeamBoardHooks teamBoardHooks();
    // The board with its weekly team-bingo bar (app/social/ShellWeekly.cpp).
    std::unique_ptr<lobby::LobbyTeamBoard> makeBoardWithWeekly(rt::DisplayObjectContainer& layer);
    bonus::WeeklyServices weeklyServices();
    // The message centre and the send-gifts popup (app/social/ShellSocialScreens.cpp).
    void openInbox();
    void openSendGifts();
    // The invite dialog; `clicked` when a player's press opened it.
    void openInviteDialog(bool clicked);
    // The popup of a social tab ("tabMessagingCenter", "tabSendGifts", "tabInviteFriends").
    void openSocialTab(const std::string& tab);
    // The one-kind friend picker: a gift or a help request of `kind`.
    void openSelectFriend(const std::string& kind, bool request, std::function<void()> update);
    social::PickerHooks pickerHooks();
    // Loads the player record; a load the service refused is asked again
    // after kSaveLoadRetryMs, without limit, while the loading screen stays.
    void loadSave();
    void onSaveLoaded();
    void validateRecord();
    // The save's login: its connection's vault refresh has answered. The
    // first one lets the session room open (once the economy is there).
    void onLogin();
    // The economy over the loaded save; then its session room and the error
    // screen's reconnect, once the owners it tells are made.
    void createEconomy();
    void openEconomySession();
    // The room link's card purchases and smileys (app/room/StartupShellRoomLink.cpp).
    void wireRoomWallet();
    // The chat's smileys (app/social), and their shop in the store (app/store).
    void createSmileySource();
    void connectSmileyShop();
    // The guests' records the merges read (app/startup/StartupShellGuestMerge.cpp).
    void createGuestRecords();
    // The music manager over the content store and the sound manager
    // (app/lobby/StartupShellMusic.cpp).
    void createMusic();
    // The player's sound and music switches, once the record has loaded.
    void applySoundSettings();
    // The round summary after the surprise quest, hooked into the room link.
    void createSummary();
    void createProfile();
    // The surprise room's quest over the loaded save (app/specialrooms/StartupShellSurprise.cpp).
    void createSurprise();
    // The wallet's refusal of cards in the surprise room at the day's limit.
    std::function<bool()> surpriseCardRefusal();
    // The disco room's mode, which the room link asks, and the mega card's
    // screen, both made with the main object (app/specialrooms/StartupShellDisco.cpp,
    // app/specialrooms/StartupShellMegaCard.cpp).
    void createDisco();
    void createMegaCard();
    // The mystery rooms' stories, next to the disco room (StartupShellMystery.cpp).
    void createMystery();
    rooms::pets::PKCacheServices petsCacheServices();
    // The store over the economy, its prices asked and its device queue reported.
    void createStore();
    // The bonuses next to the economy: the spin count, the bonus stores,
    // the prize wheel and the slot machine.
    void createBonus();
    void createSocial();
    // The shares' start: the social features' own, else the chain's neighbour.
    void startSharing(LobbyChainNeighbours& n);
    // The daily gift popups' services, once the bonus, the economy and the store exist.
    void installGifts();
    // The daily tournament over the loaded save: its day, rankings and screen.
    void createTournament();
    // Sound and music off, as a device guest's switch to the social network does.
    void switchSoundsOff();
    // The device guest's switch to the social-network player in the running
    // game, after its social login (app/startup/ShellGuestSwitch.cpp).
    void fillGuestSwitch(svc::GuestGate& gate);
    void switchGuestInPlace();
    void settleGuestCoinsThenMove();
    void moveSaveToSocialPlayer();
    void loadSocialPlayerSave(std::shared_ptr<svc::SavePlayerIO::Holding> guest, int triesLeft);
    void mergeSwitchedGuest();
    void finishGuestSwitch();
    void guestSwitchFailed(const std::shared_ptr<svc::SavePlayerIO::Holding>& guest, const std::string& why);
    // While a guest plays on with its switch pending, the coins the merge
    // will grant follow the guest's own.
    void keepGuestCoinsForTheMerge();
    std::unique_ptr<svc::UpSell> makeDeviceMerge();
    // The top bar's sound and music switches: stored, saved, the sound
    // manager (and the room music) told; switching off is tracked.
    void setSoundOn(bool on);
    void setMusicOn(bool on);
    // The campaigns over the login and the HTTP client (app/campaigns/StartupShellCampaigns.cpp).
    void createCampaigns();
    void fillCrossPromotionPopups(crm::CrossPromotionPopupServices& s,
                                  std::function<crm::CometCrossPromoPopUp::Services()>& comet);
    // The other game's attribution link from the game data's settings ("" none).
    static std::string cometAttributionLink(const rt::XmlNode& settings);
    // The offers over the loaded save, before the store that sells them
    // (app/store/StartupShellOffers.cpp), and their hooks in the entry chain and
    // the campaign glue.
    void createOffers();
    void fillOfferHooks(lobby::EntryChainHooks& hooks);
    void fillCampaignOfferHooks(crm::CRMGlueHooks& hooks);
    void openStorePromotion(const std::string& text, int coins);
    // Out of the room and back to the lobby, once the current call has unwound.
    void leaveRoomToLobby();
    // The lobby after a shop closed by its button or a purchase.
    void refreshLobbyAfterShop();
    void refreshTopBar(const std::string& kind, bool roomBox = true);  // roomBox: the room's profile box too
    void repairCounters();
    void startDeviceMerge();
    void startWebMerge();
    svc::GuestMergeContext guestMergeContext();
    // A merged record whose basic tutorial is not done: its welcome step,
    // once no popup is up.
    void mergeWelcome();
    LobbyChainSteps lobbyChainSteps();
    // The lobby's entry popups over the loaded save (app/lobby/ShellEntryChain.cpp).
    void createEntryChain();
    // A lobby popup closed: the lobby on show goes on with its entry popups.
    void continueLobbyPopups();
    // The rescue room's story, its pages loaded first when needed; as an
    // entry popup (turn) it waits until no other window is on show.
    void openStory(std::int32_t roomId, int startPage, bool pageButtons, const EntryWindowWait* turn = nullptr);
    // What a notification gift popup redeems and credits through.
    std::shared_ptr<const lobby::GiftServices> giftServices();
    // The help screen: its library at the first opening (app/lobby/ShellHelp.cpp).
    void openHelp();
    // The puppies room's how-to-play page (its buy panel's button).
    void openPuppiesHelp();
    std::shared_ptr<const lobby::HelpServices> helpServices();
    // Made once, at the first help either page needs.
    const std::shared_ptr<const lobby::HelpServices>& sharedHelpServices();
    // The web's news and the operators' announcement (app/lobby/ShellNews.cpp).
    void startNews();
    void fillNewsHooks(lobby::EntryChainHooks& h);
    bool openWhatsNew();
    void openAnnouncement();
    // The top bar's services beyond its counters (app/lobby/ShellTopBar.cpp).
    void fillTopBarServices(lobby::TopBarServices& services);
    void fillTopBarRooms(lobby::TopBarRooms& rooms);
    void fillTopBarAd(lobby::TopBarAd& ad);
    // Asks the hosting page for a rewarded ad (the top bar, the wheel's popups).
    void showIncentiveAd();
    // The purchase panel's ad button, and the page announcing or withdrawing
    // an ad (the top bar's and the panel's buttons follow).
    void fillPanelAd(RoomLinkHooks& hooks);
    void adAvailabilityChanged();
    void addLateChainSteps(LobbyChainSteps& steps);
    void addWebGuestSteps(LobbyChainSteps& steps);
    void verifyRefundNow();
    // The lobby chain's managers, in their order, and its build label.
    void startManagers();
    void showBuildLabel();
    // The session room's screens, friends, gift records and page handshake.
    void fillSessionHooks(svc::SessionHooks& hooks);
    // The server's notice on the overlay layer (its art's own text when
    // empty), replacing one still shown.
    void showServerNotice(const std::string& text);
    // The round on screen gives its bought cards back to the tickets.
    void refundRoundCards();
    // The device's social-network session is gone: out of the round with its
    // cards given back, and the notice that says so.
    void socialSessionExpired();
    void savePlatformDetails();
    void loadStandAloneRooms(std::function<void()> done);
    ActivationSteps activationSteps();
    UpsellSteps upsellSteps();
    void addCheats();
    void addConsoleCheats();
#ifdef BINGO_DEV_BUILD
    void addBonusCheats(ConsoleTarget& t);
#endif
    void showUpdatePopup();
    void track(const std::string& event, const nlohmann::json& fields);
    // The tracking facades (app/tracking/StartupShellTracking.cpp) and the tutorial
    // (app/tutorial/StartupShellTutorial.cpp).
    void createTracking();
    void createTutorial();
    tutorial::TutorialHooks tutorialHooks();
    tutorial::CollectionsHooks collectionsTutorialHooks();
    void checkTutorialStart();
    void releaseTutorial();
    void wireRoomTutorials(round::SpecialRoomHooks& special);
    // The full-screen ads (app/campaigns/StartupShellAds.cpp).
    void createAds();
    void wireAdNeighbours();
    eco::summary::TutorialState summaryTutorial() const;
    void dailyUserReport();

    rt::Loop& m_loop;
    ShellOptions m_options;
    std::unique_ptr<fw::AppContext> m_context;
    // The embedded service asks the platform's social network who a token
    // belongs to; it outlives the service that holds it.
    std::unique_ptr<gs::TokenVerifier> m_tokenVerifier;
    std::unique_ptr<gs::Service> m_service;
    std::unique_ptr<gs::ServiceConnector> m_connector;
    // The platform's token connection, made once the connector exists.
    decltype(PlatformServices::connectWithToken) m_tokenConnection;
    std::unique_ptr<LocalPlatform> m_platform;
    std::shared_ptr<rt::AudioBackend> m_audio;
    std::unique_ptr<rt::HttpClient> m_http;
    rt::LoadedItems m_loaded;
    std::unique_ptr<rt::LoadTransport> m_files;
    std::unique_ptr<rt::LoadTransport> m_transport;
    std::unique_ptr<content::BatchRunner> m_batches;
    std::unique_ptr<content::FilesManager> m_filesManager;
    content::RoomRoles m_roles;
    std::unique_ptr<content::RoomDLC> m_roomDLC;
    // The downloads and caches of room content; before the login, whose
    // switches it reads only when used.
    std::unique_ptr<RoomContent> m_roomContent;
    std::unique_ptr<svc::FBManager> m_login;
    std::shared_ptr<rt::Stage> m_stage;
    std::unique_ptr<ServiceLoginPopup> m_loginPopup;
    std::unique_ptr<lobby::NetworkError> m_retryDialog;
    std::unique_ptr<rt::Tweener> m_tweener;
    std::shared_ptr<rt::Sprite> m_preloaderRoot;
    std::shared_ptr<rt::Sprite> m_overlayLayer;
    std::unique_ptr<DisplayScreenObject> m_screen;
    std::unique_ptr<HostInput> m_hostInput;
    std::unique_ptr<PostLoader> m_postLoader;
    std::unique_ptr<Preloader> m_preloader;
    // Before the room link, which reads the tutorial until it goes.
    std::unique_ptr<tracking::EventLog> m_eventLog;
    std::unique_ptr<tracking::Analytics> m_analytics;
    std::unique_ptr<tracking::SessionTrack> m_sessionTrack;
    std::unique_ptr<tutorial::TutorialState> m_tutorialState;
    std::unique_ptr<tutorial::BasicTutorial> m_tutorial;
    std::unique_ptr<tutorial::RoomTutorials> m_roomTutorials;
    std::unique_ptr<tutorial::FeatureHints> m_featureHints;
    std::unique_ptr<tutorial::CollectionsTutorial> m_collectionsTutorial;
    std::unique_ptr<ShellAds> m_ads;
    rt::TimerId m_tutorialWatch = 0;
    bool m_tutorialConfigured = false;
    // The disco room's mode, which the room link asks (it outlives the link).
    std::unique_ptr<ShellDisco> m_disco;
    std::unique_ptr<ShellMystery> m_mystery;
    std::unique_ptr<ShellSpecialRooms> m_specialRooms;
    std::unique_ptr<rooms::pets::PKCache> m_petsCache;
    std::unique_ptr<RoomLink> m_roomLink;
    // The lobby's and the rooms' music.
    std::unique_ptr<content::MusicManager> m_music;
    // The lobby's play buttons reach the room entry through this.
    class ShellRoomEntry final : public lobby::RoomEntry {
    public:
        explicit ShellRoomEntry(StartupShell& shell) : m_shell(shell) {}
        void playRoom(std::int32_t roomId) override { m_shell.enterRoom(roomId); }

    private:
        StartupShell& m_shell;
    };
    std::unique_ptr<ShellRoomEntry> m_lobbyEntry;
    // Makes the lobby the main menu; it holds the catalogue and the top bar.
    LobbyInstall m_lobby;
    std::unique_ptr<svc::SavePlayerIO> m_save;
    std::unique_ptr<ShellEconomy> m_economy;
    std::unique_ptr<EconomySmileySource> m_smileySource;
    std::unique_ptr<ShellSummary> m_summary;
    std::unique_ptr<ShellOffers> m_offers;
    std::unique_ptr<ShellStore> m_store;
    std::unique_ptr<PaymentDesk> m_paymentDesk;
    std::unique_ptr<IncentiveAdPeer> m_adNetwork;
    std::unique_ptr<ShellBonus> m_bonus;
    std::unique_ptr<ShellDailyGifts> m_dailyGifts;
    std::unique_ptr<ShellSocial> m_social;
    std::unique_ptr<ShellProfile> m_profile;
    std::unique_ptr<TournamentWiring> m_tournament;
    std::unique_ptr<ShellCampaigns> m_campaigns;
    std::unique_ptr<ShellMegaCard> m_megaCardRoom;
    std::unique_ptr<ShellSurprise> m_surprise;
    // The save's first login has come.
    bool m_loggedIn = false;
    // A guest's own record, read for a merge over its own connection.
    std::unique_ptr<svc::GuestClientRecords> m_guestRecords;
    std::unique_ptr<svc::UpSell> m_deviceMerge;
    // The device merge closed a guest's first merge in this run.
    bool m_firstMergeClosed = false;
    // A device guest's switch to the social player runs (after its login).
    bool m_guestSwitching = false;
    // A switch could not finish: the guest plays on until the merge runs.
    bool m_guestPlaysOnPending = false;
    std::unique_ptr<svc::GuestWebMerge> m_webMerge;
    std::shared_ptr<LobbyChainNeighbours> m_chainNeighbours;
    std::weak_ptr<lobby::ServerRestart> m_serverRestart;
    std::optional<RefundOutcome> m_refundOutcome;
    std::string m_refundNotice;
    std::unique_ptr<LobbyChain> m_lobbyChain;
    std::unique_ptr<lobby::EntryChain> m_entryChain;
    std::shared_ptr<const lobby::HelpServices> m_helpServices;
    std::unique_ptr<lobby::WhatsNew> m_news;
    // The announcement is not on the popup list: the shell keeps it while it shows.
    std::shared_ptr<void> m_announcement, m_announcementPicture;
    // The daily event's picture while it loads.
    std::shared_ptr<void> m_dailyEventPicture;
    std::unique_ptr<Activation> m_activation;
    std::unique_ptr<UpsellCheck> m_upsell;
    // What this run last handed the private record as "userInfo".
    nlohmann::json m_privateUserInfo = nlohmann::json::object();
    std::shared_ptr<fw::CoolConsole> m_console;
    std::unique_ptr<Main> m_main;
    std::optional<rt::LocalStores::FlushHold> m_startUpHold;
    std::unique_ptr<Bingo> m_updateHost;
    std::vector<std::string> m_tracked;
    std::vector<nlohmann::json> m_trackedFields;
    // The checks of the hook sets the shell fills in objects it does not
    // own (the login, the screen hooks, the lobby's neighbours).
    std::vector<rt::Wiring::Holder> m_wiring;
    // Last, so it goes first: no login answer reaches a half-destroyed shell.
    rt::Lifetime m_lifetime;
};

} // namespace bingo
