#pragma once
// What the developer console's commands need of the features around them,
// one small interface per feature, handed in when the commands are entered.
// Each is filled by the feature that owns it (a small class in that
// feature's folder, reading its owner at each use, as the console is made
// before the owners made over the player's record). A command whose
// neighbour is left out logs one line saying its owner is not part of this
// build and changes nothing; one whose owner is not made yet does nothing.
// The set's check lists every neighbour left out that this build should
// have ("console neighbours: <name>") for as long as the commands live.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace bingo {

// The running round (the room link's): its cards, their cells and its bingo checks.
class ConsoleRound {
public:
    virtual ~ConsoleRound() = default;
    // The running round's cards (0 without a play world).
    virtual int cardCount() = 0;
    virtual bool covered(int card, int cell) = 0;
    virtual void daub(int card, int cell) = 0; // covered and reported as a normal cover
    virtual void tap(int card, int cell) = 0;  // hover and click, as the player would
    virtual void checkBingo(int card) = 0;     // counted from 0
    virtual void checkBingoBlackout(int card) = 0;
    virtual bool blackoutRoom() = 0;
    // The in-game screen is current over a play world.
    virtual bool inGame() = 0;
};

// A developer build's power-up cheat: the live room activates one without spending it.
class ConsolePowerUps {
public:
    virtual ~ConsolePowerUps() = default;
    virtual void activatePowerUp(const std::string& id) = 0;
};

// The economy: the currencies, as real play changes them, and its session
// room's lost-connection notice.
class ConsoleEconomy {
public:
    virtual ~ConsoleEconomy() = default;
    virtual long long coinBalance() = 0;
    virtual void addCoins(long long amount, const std::string& reason) = 0;
    virtual void addTickets(long long amount) = 0;
    virtual void ticketLog(const std::string& reason, long long amount) = 0;
    virtual void addXP(long long xp) = 0;
    virtual void addPowerUp(const std::string& id, unsigned amount) = 0;
    // As if the room connection had dropped.
    virtual void doReconnect() = 0;
};

// The store's payment desk: the hosting page's payment answer,
// "completed", "initiated" or "cancelled".
class ConsolePayments {
public:
    virtual ~ConsolePayments() = default;
    virtual void payAnswer(const std::string& answer) = 0;
};

// The collections (the round summary's) and the rooms whose items they hold.
class ConsoleCollections {
public:
    virtual ~ConsoleCollections() = default;
    // The keys of a room's collection items, in catalogue order.
    virtual std::vector<std::string> collectionItems(int room) = 0;
    virtual long long ownedCount(const std::string& key) = 0;
    virtual void addCollection(const std::string& key) = 0;
    // Below 0 when the catalogue has no such room.
    virtual int patternRoomId() = 0;
    virtual int puppyRoomId() = 0;
    virtual std::string lastRoomCompleted() = 0;
    virtual void saveLastRoomCompleted(const std::string& text) = 0;
};

// A developer build's mega card progress (the round summary's).
class ConsoleMegaCard {
public:
    virtual ~ConsoleMegaCard() = default;
    virtual void megaCardDaub(int number) = 0;
    virtual void setMegaCard(int card) = 0;
    virtual void completeMegaCardItems() = 0;
};

// The special rooms: the disco day and the mega card's screen, which reads
// the progress once, so a change opens it again.
class ConsoleSpecialRooms {
public:
    virtual ~ConsoleSpecialRooms() = default;
    virtual void discoDay() = 0;
    virtual void refreshMegaCardScreen() = 0;
};

// A developer run's tournament state; none of them files a score.
class ConsoleTournament {
public:
    virtual ~ConsoleTournament() = default;
    virtual void clearTournament() = 0;
    virtual void lastTournament() = 0;
    virtual void extraRound() = 0;
};

// A developer build's bonus cheats: the daily gifts due at once, the weekly
// rewards earned again, the slot machine's next spins forced.
class ConsoleBonus {
public:
    virtual ~ConsoleBonus() = default;
    virtual void forgetDailyBonus() = 0;
    virtual void earnWeeklyBonus() = 0;
    virtual void forgetDailySpin() = 0;
    virtual void slotWin(int icon, int payline) = 0;
};

// The player's stored record (the start-up's).
class ConsolePlayerRecord {
public:
    virtual ~ConsolePlayerRecord() = default;
    // Replaces the player object's attributes with an empty record and saves.
    virtual void clearPlayerObject() = 0;
    // "all" empties the stored tutorial record; a word sets that key false.
    virtual void resetTutorial(const std::string& id) = 0;
};

// The basic tutorial's own store.
class ConsoleTutorial {
public:
    virtual ~ConsoleTutorial() = default;
    virtual void clearTutorialStore() = 0;
};

// The inbox's test messages (the social features'): from the player's
// friends in turn, none for a player without friends.
class ConsoleInbox {
public:
    virtual ~ConsoleInbox() = default;
    virtual void addMessages(int amount) = 0;
};

// The console module's own side (app/console/ConsoleModuleSide.cpp): the
// level flow, the build, the top
// bar and the lobby's screens, the room entry at any level, the tools.
class ConsoleRootServices {
public:
    virtual ~ConsoleRootServices() = default;
    virtual bool coinFlip() = 0; // even chance
    // The framework's level-lost handling: pause, save, the level-lost screen.
    virtual void lose() = 0;
    virtual bool developerBuild() = 0;
    // Redraws one kind of the top bar ("Tickets", "XP", "PowerUps").
    virtual void refreshTopBar(const std::string& kind) = 0;
    // The lobby's team board collections and room entry, where the lobby
    // shows them at once.
    virtual void refreshLobbyBoard() = 0;
    virtual void openRestartNotice() = 0;
    // Adds or removes the frame-rate and memory overlay, flips the tuning panel.
    virtual void toggleFrameStats() = 0;
    // A fresh lobby screen.
    virtual void backToLobby() = 0;
    virtual bool lobbyCurrent() = 0;
    virtual void playRoom(int roomId) = 0;
    virtual void hideLoading() = 0;
    virtual void makeTestUsers(int amount) = 0;
    virtual void listTestUsers() = 0;
    virtual void deleteTestUsers() = 0;
};

struct ConsoleNeighbours {
    // Where the commands' own lines go.
    std::function<void(const std::string& line)> log;  // optional: the developer log takes them

    std::shared_ptr<ConsoleRound> round;
    std::shared_ptr<ConsoleEconomy> economy;
    std::shared_ptr<ConsolePayments> payments;
    std::shared_ptr<ConsoleCollections> collections;
    std::shared_ptr<ConsoleSpecialRooms> specialRooms;
    std::shared_ptr<ConsolePlayerRecord> record;
    std::shared_ptr<ConsoleTutorial> tutorial;
    std::shared_ptr<ConsoleRootServices> root;
    // A developer build's cheats (`developerCheats`).
    std::shared_ptr<ConsolePowerUps> powerUps;
    std::shared_ptr<ConsoleMegaCard> megaCard;
    std::shared_ptr<ConsoleBonus> bonus;
    // A developer run's (`developerRun`).
    std::shared_ptr<ConsoleTournament> tournament;
    std::shared_ptr<ConsoleInbox> inbox;

    // Whether this build compiles the developer cheats in, and whether this
    // run is a developer's: what each leaves out is not a wiring fault.
    bool developerCheats = false;
    bool developerRun = false;

    // The neighbours missing, as "console neighbours: <name>".
    std::vector<std::string> missingSlots() const {
        std::vector<std::string> missing;
        const auto need = [&](const char* name, bool set) {
            if (!set) missing.push_back(std::string("console neighbours: ") + name);
        };
        need("round", round != nullptr);
        need("economy", economy != nullptr);
        need("payments", payments != nullptr);
        need("collections", collections != nullptr);
        need("specialRooms", specialRooms != nullptr);
        need("record", record != nullptr);
        need("tutorial", tutorial != nullptr);
        need("inbox", inbox != nullptr);
        need("root", root != nullptr);
        if (developerCheats) {
            need("powerUps", powerUps != nullptr);
            need("megaCard", megaCard != nullptr);
            need("bonus", bonus != nullptr);
        }
        if (developerRun) need("tournament", tournament != nullptr);
        return missing;
    }
};

} // namespace bingo
