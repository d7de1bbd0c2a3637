#pragma once
// The main game object's developer console commands: currencies, items and
// collections, the card cheats of a running round, the mega card, room
// entry, a faked lost connection, tutorial and bonus resets, test users.
// They act through the same operations as real play. The console itself
// exists only in a developer build or for a tester the service confirmed,
// so release players never reach these.
//
// Every operation is a slot of ConsoleTarget. A slot left empty means its
// owner is not part of this build: the command then logs one line saying so
// and changes nothing.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/console/ConsoleCore.h"

namespace bingo {

struct ConsoleTarget {
    // Where the commands' own lines go (the developer log when empty).
    std::function<void(const std::string& line)> log;

    // ---- the running round ----
    // The running round's cards (0 without a play world).
    std::function<int()> cardCount;
    std::function<bool(int card, int cell)> covered;
    std::function<void(int card, int cell)> daub;     // covered and reported as a normal cover
    std::function<void(int card, int cell)> tap;      // hover and click, as the player would
    std::function<bool()> coinFlip;                   // even chance
    std::function<void(int card)> checkBingo;         // counted from 0
    std::function<void(int card)> checkBingoBlackout; // counted from 0
    std::function<bool()> blackoutRoom;
    // The framework's level-lost handling: pause, save, the level-lost screen.
    std::function<void()> lose;
    // The in-game screen is current; the build is a developer build.
    std::function<bool()> inGame;
    std::function<bool()> developerBuild;
    // The live room activates a power-up without spending it.
    std::function<void(const std::string& id)> activatePowerUp;

    // ---- currencies ----
    std::function<long long()> coinBalance;
    std::function<void(long long amount, const std::string& reason)> addCoins;
    std::function<void(long long amount)> addTickets;
    // The hosting page's payment answer: "completed", "initiated" or "cancelled".
    std::function<void(const std::string& answer)> payAnswer;
    std::function<void(const std::string& reason, long long amount)> ticketLog;
    std::function<void(long long xp)> addXP;
    std::function<void(const std::string& id, unsigned amount)> addPowerUp;
    // Redraws one kind of the top bar ("Tickets", "XP", "PowerUps").
    std::function<void(const std::string& kind)> refreshTopBar;

    // ---- collections ----
    // The keys of a room's collection items, in catalogue order.
    std::function<std::vector<std::string>(int room)> collectionItems;
    std::function<long long(const std::string& key)> ownedCount;
    std::function<void(const std::string& key)> addCollection;
    // The lobby's team board collections and room entry, when the lobby shows them.
    std::function<void()> refreshLobbyBoard;  // optional: developer command; the lobby shows the change when it is built again
    // Below 0 when the catalogue has no such room.
    std::function<int()> patternRoomId;
    std::function<int()> puppyRoomId;
    std::function<std::string()> lastRoomCompleted;
    std::function<void(const std::string& text)> saveLastRoomCompleted;

    // ---- the mega card ----
    std::function<void(int number)> megaCardDaub;
    std::function<void(int card)> setMegaCard;
    std::function<void()> completeMegaCardItems;
    std::function<void()> refreshMegaCardScreen;

    // ---- player state ----
    // Replaces the player object's attributes with an empty record and saves.
    std::function<void()> clearPlayerObject;
    std::function<void()> clearTutorialStore;
    std::function<void()> openRestartNotice;
    // "all" empties the stored tutorial record; a word sets that key false.
    std::function<void(const std::string& id)> resetTutorial;
    // Adds or removes the frame-rate and memory overlay, flips the tuning panel.
    std::function<void()> toggleFrameStats;
    // A fresh lobby screen.
    std::function<void()> backToLobby;
    std::function<bool()> lobbyCurrent;

    // ---- bonuses, special rooms, inbox ----
    std::function<void()> forgetDailyBonus;
    std::function<void()> earnWeeklyBonus;
    std::function<void()> forgetDailySpin;
    std::function<void()> clearTournament;
    std::function<void()> lastTournament;
    std::function<void()> extraRound;
    std::function<void()> discoDay;
    std::function<void(int icon, int payline)> slotWin;
    std::function<void(int amount)> addMessages;  // optional: developer command; it logs that the inbox is not there

    // ---- rooms, connection, test users ----
    std::function<void(int roomId)> playRoom;
    std::function<void()> hideLoading;
    std::function<void()> doReconnect;
    std::function<void(int amount)> makeTestUsers;
    std::function<void()> listTestUsers;
    std::function<void()> deleteTestUsers;
};

class ConsoleCommands {
public:
    using Target = std::shared_ptr<const ConsoleTarget>;

    static constexpr int kCells = 25;
    // A pattern item is topped up to this many.
    static constexpr long long kPatternOwned = 5;
    static constexpr int kPuppyGroup = 4;
    // The mega card "completeAllMegaCard" lands on.
    static constexpr int kLastMegaCard = 18;

    static const std::vector<std::string>& powerUps();
    // The lines put into the history after registration, in order.
    static const std::vector<std::string>& historySeed();

    // Enters the commands (a second call replaces each with itself) and
    // seeds the history.
    static void registerAll(fw::ConsoleCore& console, ConsoleTarget target);

    static void daubCells(const ConsoleTarget& t, const std::vector<int>& cells);

    // Runs the slot, or logs that its owner is not part of this build.
    static void run(const ConsoleTarget& t, const std::function<void()>& slot, const std::string& command,
                    const std::string& owner);
    static void log(const ConsoleTarget& t, const std::string& line);

private:
    static void addRoundCommands(fw::ConsoleCore& console, const Target& t);
    static void addCurrencyCommands(fw::ConsoleCore& console, const Target& t);
    static void addCollectionCommands(fw::ConsoleCore& console, const Target& t);
    static void addPlayerStateCommands(fw::ConsoleCore& console, const Target& t);
};

} // namespace bingo
