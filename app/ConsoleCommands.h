#pragma once
// The main game object's developer console commands: currencies, the card
// cheats of a running round, room entry, a faked lost connection, tutorial
// resets. They act through the same operations as real play. The console
// itself exists only in a developer build or for a tester the service
// confirmed, so release players never reach these.
#include <functional>
#include <string>
#include <vector>

#include "framework/console/ConsoleCore.h"

namespace bingo {

struct ConsoleTarget {
    // The running round's cards (0 without a play world).
    std::function<int()> cardCount;
    std::function<bool(int card, int cell)> covered;
    std::function<void(int card, int cell)> daub;     // covered and reported as a normal cover
    std::function<void(int card, int cell)> tap;      // hover and click, as the player would
    std::function<bool()> coinFlip;                   // even chance
    std::function<void(int card)> checkBingo;         // counted from 0
    std::function<void(int card)> checkBingoBlackout; // counted from 0
    std::function<bool()> blackoutRoom;
    std::function<void(long long amount, const std::string& reason)> addCoins;
    std::function<void(long long amount)> addTickets;
    std::function<void(long long xp)> addXP;
    std::function<void(const std::string& id, unsigned amount)> addPowerUp;
    std::function<void(int roomId)> playRoom;
    std::function<void()> doReconnect;
    // "all" empties the stored tutorial record; a word sets that key false.
    std::function<void(const std::string& id)> resetTutorial;
};

class ConsoleCommands {
public:
    static const std::vector<std::string>& powerUps();
    // The lines put into the history after registration, in order.
    static const std::vector<std::string>& historySeed();

    // Enters the commands (a second call replaces each with itself) and
    // seeds the history.
    static void registerAll(fw::ConsoleCore& console, ConsoleTarget target);

    static void daubCells(const ConsoleTarget& t, const std::vector<int>& cells);
};

} // namespace bingo
