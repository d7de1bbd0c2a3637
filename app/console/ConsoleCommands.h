#pragma once
// The main game object's developer console commands: currencies, items and
// collections, the card cheats of a running round, the mega card, room
// entry, a faked lost connection, tutorial and bonus resets, test users.
// They act through the same operations as real play. The console itself
// exists only in a developer build or for a tester the service confirmed,
// so release players never reach these.
//
// What each command reaches is one neighbour per feature
// (app/console/ConsoleNeighbours.h). A neighbour left out means its owner is
// not part of this build: the command then logs one line saying so and
// changes nothing.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/WiredNeighbours.h"
#include "app/console/ConsoleNeighbours.h"
#include "framework/console/ConsoleCore.h"

namespace bingo {

// The neighbours the commands share, with their wiring check, for as long
// as a command holds them.
using ConsoleTarget = WiredNeighbours<ConsoleNeighbours>;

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
    static void registerAll(fw::ConsoleCore& console, ConsoleNeighbours neighbours);

    static void daubCells(const ConsoleTarget& t, const std::vector<int>& cells);

    // Runs `act` on the neighbour, or logs that its owner is not part of this build.
    template <class Neighbour, class Act>
    static void run(const ConsoleTarget& t, const std::shared_ptr<Neighbour>& neighbour, Act&& act,
                    const std::string& command, const std::string& owner) {
        if (neighbour) act(*neighbour);
        else notInBuild(t, command, owner);
    }
    static void notInBuild(const ConsoleTarget& t, const std::string& command, const std::string& owner);
    static void log(const ConsoleTarget& t, const std::string& line);

private:
    static void addRoundCommands(fw::ConsoleCore& console, const Target& t);
    static void addCurrencyCommands(fw::ConsoleCore& console, const Target& t);
    static void addCollectionCommands(fw::ConsoleCore& console, const Target& t);
    static void addPlayerStateCommands(fw::ConsoleCore& console, const Target& t);
};

} // namespace bingo
