#pragma once
// The shell's side of a room: the one live room with its host, the play
// world built in the join's callback, and the entry that leads there from
// the lobby. The lobby reaches it through `enterRoom`.
#include "runtime/core/Wiring.h"
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/room/RoomEntry.h"
#include "app/room/RoomEntryAssets.h"
#include "app/room/PlayerSaveAttributes.h"
#include "content/LevelSegregation.h"
#include "framework/controls/LoadingImage.h"
#include "round/controls/AutoModePowerUpper.h"
#include "round/engine/Room.h"
#include "round/world/BingoWorld.h"
#include "round/world/LostConnection.h"
#include "round/world/LostConnectionPopup.h"
#include "round/world/RoundFlowHooks.h"
#include "runtime/core/Lifetime.h"
#include "runtime/core/Loop.h"
#include "runtime/display/Sprite.h"
#include "app/bonus/BonusNeighbours.h"
#include "app/bonus/DailyGiftNeighbours.h"
#include "app/economy/EconomyNeighbours.h"
#include "app/lobby/LobbyFeatureNeighbours.h"
#include "app/profile/ProfileNeighbours.h"
#include "app/specialrooms/MysteryNeighbours.h"
#include "app/specialrooms/SurpriseNeighbours.h"
#include "app/store/StoreNeighbours.h"
#include "app/summary/SummaryNeighbours.h"

namespace lobby {
class NetworkError;
}
namespace content {
class FilesManager;
struct RoomRoles;
}
namespace svc {
class FBManager;
}
namespace tutorial {
class BasicTutorial;
class RoomTutorials;
}

namespace bingo {

class ShellEconomy;

// What the link asks of the game around it, filled over its typed
// neighbours, one per feature (app/room/RoomLinkNeighbours.h,
// `roomLinkHooksOf`); the wallet, the summary and the round's counters are
// set later through the link's setters, once their owners exist.
struct RoomLinkHooks {
    std::function<void(const std::string&)> showLoading;
    std::function<void(const std::string&)> setMsgLoading;
    std::function<void()> hideLoading;
    std::function<bool()> saveLoaded;
    std::function<bool()> basicTutorialDone;
    std::function<void()> closeAfterLoadQueue;
    // The slot machine over the room (the purchase panel's hostess button),
    // and whether this player is offered it (the panel with that button).
    std::function<void()> openSlotMachine;
    std::function<bool()> slotsOffered;
    // The help screen (the settings box's help button).
    std::function<void()> openHelp;
    // The puppies room's how-to-play page (the purchase panel's hostess button).
    std::function<void()> openPuppiesHelp;
    // The page's rewarded ad on the purchase panel: whether the page has one,
    // and asking it for one (none: the panel offers no ad).
    std::function<bool()> adAvailable;
    std::function<void()> showIncentiveAd;
    std::function<void(const std::string&, const std::map<std::string, std::string>&)> track;
    std::function<int()> playerLevel;
    std::function<void()> switchToMainMenu;
    std::function<void()> switchToInGame;
    // Where the play world's content goes.
    std::shared_ptr<rt::Sprite> worldLayer;
    // The ticket wallet and pending refund behind the purchase panel; the
    // world fills in the room's side.
    round::BuyCardHooks wallet;
    // The round summary, opened by the play world when a round with cards
    // ends; it runs the world's `reset` when its chain ends. None: the world
    // goes straight back to its purchase panel.
    std::function<void(round::BingoWorld&, const std::vector<std::string>& collections)> openSummary;
    // A card's collection item won with its confirmed bingo, for the
    // player's collections (the service records it on its side).
    std::function<void(const std::string& key)> collectibleWon;
    // The content path of a collection item's picture ("" for an unknown key).
    std::function<std::string(const std::string& key)> itemPicturePath;
    // Where the claims are counted in the player's achievements (none: not counted).
    round::ClaimAchievements claims;
    // Where the round's own per-room counters are kept (the cards shown, the
    // round's end, every counted bingo); none: not kept.
    round::AchievementStore achievementStore;
    // The chat's smiley manager (none: the chat has no smiley panel).
    round::SmileySource* smileySource = nullptr;
    double timeoutMs = 90000;
    // Out of the room and back to the lobby (the in-room lobby button).
    std::function<void()> leaveToLobby;
    // The out-of-currency popup: coins (or else tickets) are missing for
    // what; `closed` once the popup has gone. The cards, the extra balls
    // and the power-up pack all go through it.
    std::function<void(bool coins, const std::string& what, std::function<void()> closed)> noMoney;
    std::function<void()> openPowerUpStore;  // the hostess's store button
    // The phone profile box's "+" buttons: the coin store and the ticket store.
    std::function<void()> openCoinStore, openTicketStore;
    // A vault item bought with coins and consumed at once (the power-up
    // pack); `failed` when the vault refuses it.
    std::function<void(const std::string& item, std::function<void()> bought, std::function<void()> failed)>
        buyCoinItem;
    // The power-up ids the service drew for the pack just bought (in the
    // round's manner): what the panel adds, and no more.
    std::function<std::vector<std::string>()> packPowerUps;
    // The lobby's top bar makes room for the room, when its assets start
    // loading and again when the room is joined. Phones: the bar leaves the
    // display (the room has its own header and profile box). Web: the bar
    // stays with its counters and settings; its button bar and room-type
    // buttons go. The next lobby build brings them back.
    std::function<void()> hideTopBar;
    // The catalogue's special rooms (puppies, blackout, pattern rooms…),
    // copied into the room at each entry; none: no room is special.
    const content::RoomRoles* roles = nullptr;
    // Whether a room's content comes from downloaded files (none: never).
    std::function<bool(int roomId)> roomDownloaded;
    // Where a room picture is loaded from: the content resolver, which on a
    // device serves the asset cache's copy (none: the content address).
    std::function<std::string(const std::string& path)> resolveAsset;
    // The lost-connection popup's close after a disconnect: the shell ends
    // its session and starts a new one, then calls `joined` (or `failed`).
    std::function<void(std::function<void()> joined, std::function<void(const std::string&)> failed)> restartSession;
    // The room's music, started while its content loads (none: silence).
    std::function<void(int musicId)> playRoomMusic;
    // The settings box's music switch reaches the music manager (menu music
    // outside a room, the room's track in one); and the room's streamed
    // track resumes (true) or pauses (false) with the switch.
    std::function<void(bool on)> musicSwitch;
    std::function<void(bool play)> roomTrack;
    // The application is in the foreground (none: always).
    std::function<bool()> appActive;
    // A round's cards are shown (the weekly bonus's last round started).
    std::function<void()> cardsShown;
    // A round started with the player's cards: the starter pack's count of
    // rounds played.
    std::function<void()> roundPlayed;
    // The ads layer's round-over interstitial: at a round's end and on the
    // way out through the room's settings box.
    std::function<void()> roundOverInterstitial;
    // A room joined short of a card's price: whether the out-of-tickets
    // campaign popup is held back for this room, and that popup.
    std::function<bool(int roomId)> outOfTicketsLimited;
    std::function<void()> showOutOfTicketsOffer;
    // The special rooms' cards (the panda room's) for a new play world of
    // the room; `world` is the link's current one (none: plain cards only).
    std::function<void(round::SpecialRoomHooks& special, round::Room& room, std::function<round::BingoWorld*()> world)>
        specialRooms;

    // The hooks still unset, as "room link: <name>" (the wiring report).
    std::vector<std::string> missingSlots() const;
};

// One in-room sound: its id and its class in the library "inGameSounds".
struct InRoomSound {
    std::string id;
    std::string className;
    bool multiplay = false;
};

class RoomLink final : public LobbyProRooms,
                       public StoreRoomReads,
                       public ProfileRoomReads,
                       public SummaryRoomReads,
                       public BonusRoomReads,
                       public MysteryRoomReads,
                       public DailyGiftRoomReads,
                       public SurpriseRoomReads,
                       public EconomyRoomReads {
public:
    // The 30 named sounds, then the ball calls "Vo_1" to "Vo_75", in
    // registration order.
    static const std::vector<InRoomSound>& inRoomSounds();
    // Registers them in the sound manager (an id already there keeps its
    // first registration). False, with the reason logged, when the library
    // or one of its classes is missing: the entry then fails.
    static bool registerInRoomSounds();
    // Lets go of the decoded samples of every in-room sound (a left room's
    // sounds are not heard until the next one decodes them again); how many
    // were decoded. Sounds still playing end as they would.
    static int releaseInRoomSounds();
    // Writes the player's save to the service at once when it is the
    // service-backed one; any other save is asked to save as usual.
    static void saveAtOnce();

    RoomLink(rt::Loop& loop, svc::FBManager& login, content::FilesManager& files, bool mobile, RoomLinkHooks hooks);
    ~RoomLink() override;
    RoomLink(const RoomLink&) = delete;
    RoomLink& operator=(const RoomLink&) = delete;

    void enterRoom(int roomId, std::function<void()> entered = {}) { m_entry->playRoom(roomId, std::move(entered)); }
    // The tutorial's offline entry: the room's settings without a join,
    // then its content and play world; the offline substitute answers.
    void playFakeRoom(int roomId, std::function<void()> entered);
    // The basic tutorial the rooms consult (its flags, the tutorial room's
    // script and the way out of its first round); none: every player counts
    // as past it.
    void setTutorial(tutorial::BasicTutorial* tutorial) { m_tutorial = tutorial; }
    // The special rooms' scripted rounds the room entry opens.
    void setRoomTutorials(tutorial::RoomTutorials* rooms) { m_roomTutorials = rooms; }
    // `shown` once the lobby is the current screen and drawn (polled).
    void whenLobbyShown(std::function<void()> shown);
    // The way back to the lobby out of a tutorial's room: the deferred steps
    // the entry held back (the first free spin, the entry chain) run again,
    // the lobby is switched to and `shown` runs once it is drawn.
    void backToLobby(std::function<void()> shown);
    static constexpr double kLobbyPollMs = 50;
    // Removes the play world from its layer and tears it down; the object
    // stays for the next entry. ToNull forgets it as well.
    void destroyGame();
    void destroyGameToNull();
    // The reduced-wait room after a long round: the loading overlay shows,
    // the connection closes without the lost-connection popup and the same
    // room is joined again (the join hides the overlay). Out of a room it
    // does nothing.
    void rejoinRoom() override;

    RoomEntry& entry() { return *m_entry; }
    round::Room& room() override { return m_room; }
    round::BingoWorld* world() const override { return m_world.get(); }
    // The wallet of the next play world made.
    void setWallet(round::BuyCardHooks wallet) { m_hooks.wallet = std::move(wallet); }
    // The round summary of the next play world made.
    // The platform's swipe gesture over a clip, until the returned stop runs.
    static std::function<void()> listenSwipe(const std::shared_ptr<rt::DisplayObject>& target,
                                             std::function<void(int, int)> swiped);
    void setSummary(decltype(RoomLinkHooks::openSummary) open) { m_hooks.openSummary = std::move(open); }
    void setCollectibleWon(decltype(RoomLinkHooks::collectibleWon) won) { m_hooks.collectibleWon = std::move(won); }
    void setItemPicturePath(decltype(RoomLinkHooks::itemPicturePath) path) { m_hooks.itemPicturePath = std::move(path); }
    // The claims' achievement counters, for the world on show and the next.
    void setClaimAchievements(round::ClaimAchievements claims) { m_hooks.claims = std::move(claims); }
    // The store of the round's per-room counters, for the world on show and the next.
    void setAchievementStore(round::AchievementStore store) { m_hooks.achievementStore = std::move(store); }
    // The counters every play world of this link moves.
    round::AchievementCounters& achievementCounters() { return m_achievementCounters; }
    // The bootstrap's newbie rooms and the offset of their pro copies.
    const content::LevelSegregation& segregation() const { return readSegregation(); }
    // The pro copies of the newbie rooms, by the segregation.
    bool isProRoom(std::int32_t roomId) const override { return segregation().isProRoom(roomId); }
    // The surprise quest's room: a pro copy counts as its newbie room.
    int newbieRoomOf(int roomId) const override {
        const int prefix = segregation().proRoomIdPrefix();
        return prefix > 0 && segregation().isProRoom(roomId) ? roomId - prefix : roomId;
    }
    // The room on show (0 in the lobby): its tracked id, and its own.
    std::int32_t trackedRoomId() override { return m_world ? m_room.roomIdTrack : 0; }
    std::int32_t roomOnShowId() override { return m_world ? m_room.roomId : 0; }
    // The special rooms' and the tutorials' side of an entry; none: the
    // stand-in that adds nothing and counts every tutorial done.
    void setSpecialRooms(SpecialRoomEntry* special) { m_special = special ? special : &m_noSpecialRooms; }
    // The entry is connected: the room entered and whether it is a mystery
    // room; what follows (the story, the new-pattern step) is the hook's.
    void setRoomConnected(std::function<void(int roomId, bool mysteryRoom)> connected) { m_roomConnected = std::move(connected); }
    bool isMysteryRoom() const override { return m_entry && m_entry->isMysteryRoom(); }
    const SpecialRoomEntry& specialRooms() const { return *m_special; }
    // The lost-connection popup on show, none when it is closed.
    round::LostConnection* lostConnection() const { return m_lost.get(); }
    // The chat's smileys of the next play world made.
    void setSmileySource(round::SmileySource* source) { m_hooks.smileySource = source; }
    // The "TELEPORTER FAILURE!" notice after the service broke a round;
    // none before (or without its art).
    lobby::NetworkError* teleporterFailure() const;
    // Its drawing on the popup layer; none without its art.
    round::LostConnectionPopup* lostConnectionPopup() const { return m_lostPopup.get(); }
    // The player's economy behind the room's features: power-up stock and
    // packs, coins, level and the phone's power-up refund store. None (before
    // the save has loaded): the features answer as an empty wallet.
    void setEconomy(ShellEconomy* economy) { m_economy = economy; }
    // Auto mode's power-upper reaches the current world's power-up panel
    // through this.
    round::AutoModePowerUps& autoModePowerUps();
    // The player's balances changed: the room's profile box shows them
    // ("Money", "Tickets", "XP"; other kinds are not on it).
    void refreshView(const std::string& kind);

private:
    class Host;
    // The header, settings, profile box and hostess: the save, the sound
    // manager, the login and the wallet.
    void wireRoomWidgets(round::RoomWidgetServices& widgets, const round::BuyCardHooks& wallet);
    // A device's ads placement the room asks for, held while the basic
    // tutorial shows.
    void askPlacement(const std::string& placement) const;
    class PanelFiring;
    // The power-up panel, extra balls, auto mode and the Back key, from the
    // economy, the save, the start-up switches and the catalogue.
    void wireFeatures(round::WorldServices& services);
    void wirePowerUpPanel(round::PowerUpPanelHooks& hooks);
    void wireAutoMode(round::WorldServices& services);
    // The tutorial's side of the play world and of the room (app/room/RoomTutorial.cpp).
    void wireTutorial(round::WorldServices& services);
    round::TutorialFlags tutorialFlags() const;
    // A room refused before the basic tutorial was done: the tutorial starts.
    void startBasicTutorial();
    // The store's out-of-currency popup through the noMoney hook.
    void askForMoney(bool coins, const std::string& what, std::function<void()> closed);
    void createGameWorld();
    std::string assetSource(const std::string& path) const;
    void loadBatch(int roomId, std::function<void()> done, std::function<void(double)> progress);
    // `restartsSession` false: its close only closes it.
    void showLostConnection(const std::string& textId, bool restartsSession = true);
    // The application going to the background: a phone round that ends
    // there takes the player out of the room (app/room/RoomAway.cpp).
    void wireAway(round::WorldServices& services);

    rt::Loop& m_loop;
    svc::FBManager& m_login;
    content::FilesManager& m_files;
    bool m_mobile;
    RoomLinkHooks m_hooks;
    // The hooks' empty slots and, once the record's owners are made, the
    // ones their setters fill (the economy's wallet, the social features'
    // smileys, the summary's round end and counters): "room link: <name>".
    std::vector<std::string> missingSlots() const;
    rt::Wiring::Holder m_wiring = rt::Wiring::addHolder([this] { return missingSlots(); });
    // Outlives every play world; it reaches the store through m_hooks, so a
    // store set later serves the world already on show.
    round::AchievementCounters m_achievementCounters;
    // Newbie rooms keep only newbies: the rooms played are in the player save.
    // Its settings are taken from the bootstrap once it has been read.
    content::LevelSegregation& readSegregation() const;
    mutable PlayerSaveAttributes m_saveAttributes;
    mutable content::LevelSegregation m_segregation;
    mutable bool m_segregationRead = false;
    ShellEconomy* m_economy = nullptr;
    tutorial::BasicTutorial* m_tutorial = nullptr;
    tutorial::RoomTutorials* m_roomTutorials = nullptr;
    SpecialRoomEntry m_noSpecialRooms;
    SpecialRoomEntry* m_special = &m_noSpecialRooms;
    std::function<void(int roomId, bool mysteryRoom)> m_roomConnected;
    std::unique_ptr<PanelFiring> m_firing;
    // The daily tournament's rounds in the save (app/specialrooms/SavedTournamentRounds.h).
    std::unique_ptr<round::TournamentRounds> m_tournamentRounds;
    std::unique_ptr<Host> m_host;
    round::Room m_room;
    std::unique_ptr<round::BingoWorld> m_world;
    std::unique_ptr<RoomEntry> m_entry;
    // The winners board's picture loads still in flight (the newest few).
    std::vector<std::unique_ptr<fw::LoadingImage>> m_winnerPictures;
    std::shared_ptr<fw::LoadingImage> m_daubPicture; // the daub picture of a downloaded room
    std::array<std::shared_ptr<fw::LoadingImage>, 4> m_itemPictures; // the pictures of the cards' items
    std::unique_ptr<round::LostConnection> m_lost;
    std::shared_ptr<round::LostConnectionPopup> m_lostPopup; // its drawing
    rt::Lifetime m_life;
};

} // namespace bingo
