#pragma once
// What the room's world needs of the rest of the client, filled by the
// shell before the world is made, and the small records it keeps per round.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "round/cards/DownloadedDaubArt.h"
#include "round/cards/FourCards.h"
#include "round/chat/Chat.h"
#include "round/controls/AchievementCounters.h"
#include "round/controls/AutoModeDauber.h"
#include "round/controls/BuyCard.h"
#include "round/controls/BuyCardPanel.h"
#include "round/controls/Compensation.h"
#include "round/controls/NextRound.h"
#include "round/controls/PowerUpPanel.h"
#include "round/controls/Winners.h"
#include "round/engine/Room.h"
#include "round/world/RoomTutorialHooks.h"
#include "round/world/RoomWidgets.h"
#include "round/world/RoundFlowHooks.h"
#include "round/world/SpecialRoomHooks.h"
#include "runtime/display/DisplayObjectContainer.h"

namespace bingo::round {

class BingoWorld;

// What the world needs of the rest of the client.
struct WorldServices {
    CardDevice device = CardDevice::Web;
    bool mobile = false;
    // The height of the shell's bar over the room (the web's top bar): the
    // web's world begins below it.
    double topInset = 0;
    bool ipad = false;
    bool webGuest = false;
    // The player's ids in winner entries.
    std::function<bool(const std::string& id)> isPlayer;
    // Wallet and pending refund (the purchase panel's hooks; the world fills
    // in the room's side).
    BuyCardHooks wallet;
    CompensationRules rewards;
    int chancesToEnterInGame = BuyCard::DEFAULT_ENTRY_WINDOW;
    // The room's pattern description text, read at every local check.
    std::function<std::string()> patternDescription;
    std::function<void(const std::string& sound)> playSound;
    std::function<void(const std::string& line)> log;
    // The round summary: opened with the round's collectibles; it runs the
    // world's `reset` when its chain of reward popups ends.
    std::function<void(BingoWorld& world, const std::vector<std::string>& collections)> openSummary;
    // The in-game screen is current (the player has not left).
    std::function<bool()> inGameScreen;
    // The tutorial is showing (its rounds play no ready-go); the tutorial room counts as well.
    std::function<bool()> tutorialShowing;
    std::function<void()> addBingo; // the player's bingo count
    // A card's collection item won with its bingo: the player's collections gain it.
    std::function<void(const std::string& key)> collectibleWon;
    // Loads the picture of the item the service dealt with a card (0 to 3);
    // `loaded` runs once, on the loop, with the picture when it has loaded
    // and not at all when it cannot be had. None: the card shows its gift
    // box only.
    std::function<void(int card, const std::string& key,
                       std::function<void(std::shared_ptr<rt::DisplayObject> picture)> loaded)>
        collectiblePicture;
    // Marks an accepted daub of a classic room on the mega card; true when
    // that daub found the card complete for the first time (the alert shows).
    std::function<bool(int number)> megaCardDaub;

    // ---- the ball displays and overlays ----
    // Whether a sound started through the sound manager still plays (a
    // ball's voice waits for the previous one).
    std::function<bool(const std::string& sound)> soundPlaying;
    // A popup covers the room (the balls then say nothing) ...
    std::function<bool()> popupOpen;
    // ... unless one of the tutorials that talk over popups runs.
    std::function<bool()> talkingTutorial;
    // The new tutorial runs: the round ends with no overlay.
    std::function<bool()> newTutorial;
    // The tutorial room's special tiles, (cell index column * 5 + row, kind),
    // in place of the random ones; none: that room's cards have none.
    std::function<std::vector<std::pair<int, std::string>>()> tutorialThunders;
    // The asset-failure popup: text and how long it stays, in ms.
    std::function<void(const std::string& text, int closeMs)> assetFail;
    // The disco room's background: today is a show day, and the loader.
    std::function<bool()> discoShowToday;
    std::function<bool(const std::string& name)> libraryLoaded;
    std::function<void(const std::string& name, const std::string& path, std::function<void(const std::string& error)> done)>
        loadLibrary;

    // The special rooms' cards, tutorials and pattern animation (claims).
    SpecialRoomHooks special;
    // The application is in the foreground.
    std::function<bool()> appActive;
    // The round's first purchase: phones other than Amazon ask for the
    // "cards_selected" content placement.
    std::function<void()> cardsSelected;
    // The reminder that the round starts soon, over the slot machine or the
    // power-up store.
    std::function<bool()> slotsOrStoreOpen;
    std::function<void()> closeAllPopups;
    std::function<void(NextRound& reminder)> openReminder;
    // A phone round ended by the room while the application was in the
    // background, with tickets paid: the shell takes the player out of the
    // room (hides the loading overlay, drops the world, opens the
    // lost-connection popup with "IDS_TAVI_ROOM_DISCONNECT").
    std::function<void()> leaveInBackground;
    // Loads a winner's picture (a content path or a social id) into a row of
    // the winners board; none leaves the rows without pictures.
    std::function<void(const WinnerPicture& picture, const std::shared_ptr<rt::DisplayObjectContainer>& holder, int size)>
        loadWinnerPicture;
    // A wide phone screen: the world sits 88 points to the right.
    bool widePhone = false;
    // Power-up animations finish at once on this device (a low-memory model).
    bool lowMemoryDevice = false;
    // The per-room achievement counters, moved when the cards show, when a
    // round with cards ends and at every counted bingo; none keeps no counts.
    AchievementCounters* achievements = nullptr;
    // The game's count of rounds won and lost since the room was entered,
    // raised at the end of each round with cards (pattern rooms excepted).
    std::function<void(bool playerWon)> countRound;
    // What a claim's patterns and a daubed instant win count (none: nothing).
    ClaimAchievements claims;
    BingoCounters claimCounters(int roomId) const { return claims.counters ? claims.counters(roomId) : BingoCounters{}; }
    // The running game: the world draws its purchase panel and its card
    // holder itself (with the room's daub art and colour); tests that draw
    // their own leave it off.
    bool drawsPanels = false;
    // Loads the daub picture of a room whose content is downloaded; none:
    // such rooms draw the built-in cover.
    PictureLoad daubPicture;
    // Whether the slot machine is offered to this player (the panel's art).
    bool slotsOffered = false;
    // The top bar's leave action, when the panel or card art cannot be drawn.
    std::function<void()> leaveRoom;

    // The chat box of the web builds: locale texts, smileys and their
    // pictures (the world fills in the room's side).
    ChatHost chat;

    // Phones: swipes over the card holder reach `swiped` as horizontal and
    // vertical offsets until the returned call stops them. None: the pairs
    // change by their tabs and buttons only.
    std::function<std::function<void()>(const std::shared_ptr<rt::DisplayObject>& target,
                                        std::function<void(int dx, int dy)> swiped)>
        listenSwipe;

    // Phones: the swipe tutorial's intro and the device's Back key.
    SwipeTutorialHooks swipeTutorial;
    BackKeyHooks backKey;
    // The power-up panel: the wallet, stock, tutorial and tracking side
    // (the world fills in the room's side: release counter, messages).
    PowerUpPanelHooks powerUps;
    // Auto mode is on: intros play, and card effects run in auto mode.
    std::function<bool()> autoModeOn;
    // Screen classes of the reward animations' placement.
    bool forceRetina = false;
    bool hd = false;
    // The header, the phone settings and profile boxes, the hostess.
    RoomWidgetServices widgets;

    // ---- the extra-balls offer and auto mode ----
    // How many extra balls the offer draws: the start-up switch "lottery".
    std::function<std::string()> extraBallsSwitch;
    // The popup for missing tickets with the thing to buy; `closed` runs
    // when it closes, whether tickets were bought or not. None shows the
    // wallet's popup and gives the offer back at once.
    std::function<void(const std::string& what, std::function<void()> closed)> noTickets;
    std::function<void(const std::string& event, const std::vector<std::pair<std::string, std::string>>& fields)> track;
    int playerLevel = 1;
    // The size the offer is centred in.
    double stageWidth = 1024, stageHeight = 768;
    // Auto mode's checkbox is checked (the feature's; none: never).
    std::function<bool()> autoModeChecked;
    // Auto mode's dauber takes every called ball first; none leaves the
    // cards to the player.
    AutoModeDauber* autoDauber = nullptr;
    // Auto mode's checkbox on the world's own purchase panel, and the
    // player's stored choice ("isAutoModeChecked") restored before each round.
    AutoModeFeature* autoMode = nullptr;
    std::function<bool()> autoModeStored;

    // The round's start and end beyond the room: tournament, starter pack,
    // newbie-room tracker, interstitial and the new tutorial's way out.
    RoundFlowHooks roundFlow;
};

// This round's uses of each power-up, counted when the room accepts them.
struct PowerUpUses {
    int singleCover = 0, doubleCover = 0, extraColor = 0, randomizer = 0, instantWin = 0, giftBox = 0,
        coinsReward = 0, doublePayout = 0, doubleXP = 0;
    int total() const {
        return singleCover + doubleCover + extraColor + randomizer + instantWin + giftBox + coinsReward +
               doublePayout + doubleXP;
    }
    int different() const;
};

// Where and how large a cell's reward animation plays.
struct FallPlacement {
    double x = 0, y = 0;
    bool scale = false;
    double ratio = 1;
};

} // namespace bingo::round
