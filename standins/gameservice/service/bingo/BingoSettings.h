#pragma once
// How the service runs its bingo rooms: round timing, capacity, bots, chat
// limits, power-up odds and the deterministic mode of tests.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace gs {

struct BingoSettings {
    // The game's data folder: pattern descriptions are read from
    // content/patterns/ inside it, the files the client loads.
    std::string dataDir = BINGO_DATA_DIR;
    int capacity = 175;                // players per instance
    double countdownMs = 30000;        // waiting time before a round
    double ballIntervalMs = 3000;      // below 9 s: the client's watchdog waits 10 s
    double finalPauseMs = 5000;        // from "gameOver" to "serverWaiting"
    int botsPerInstance = 3;
    int chancesToEnterInGame = 4;      // replaced by the rooms document's value when it has one
    // Bingos of a round by the cards in play: the last row whose first value
    // is at most the card count gives the bingos.
    std::vector<std::pair<int, int>> bingosByCards = {{0, 1}, {20, 2}, {60, 3}, {120, 4}};
    std::size_t chatMaxBytes = 200;
    double chatIntervalMs = 1000;      // one line per player in this time
    std::size_t nameMaxChars = 20;
    bool developerMode = false;        // accepts "activePowerUpCheat"
    // Weights of the power-ups a grant draws from (ids missing here are
    // never granted) and, per room id as text or "blackout", the ids a room
    // does not offer.
    std::map<std::string, int> powerUpChances = {
        {"single_cover", 10}, {"double_cover", 8}, {"extra_color", 6}, {"randomizer", 4}, {"instant_win", 1},
        {"gift_box", 5},      {"double_payout", 3}, {"coins_reward", 5}, {"double_xp", 3}};
    std::map<std::string, std::vector<std::string>> powerUpsNotAvailable;
    // Bots: the delay from a ball to their daub, and from a completed
    // pattern to their claim, drawn evenly from these ranges.
    double botDaubMinMs = 700, botDaubMaxMs = 2500;
    double botClaimMinMs = 900, botClaimMaxMs = 3500;
    // The collection items the cards hide, as the game's start-up switches
    // of the same names give them (the shipped values): the chance per
    // card, the most one round gives, and whether a room whose
    // achievementsRarity is not 0 drops them (else only where it is 1),
    // with the default chances in percent where the room names none.
    double achievementOnCardProbability = 0.15;
    int collectiblesAvailable = 3;
    bool allRoomsHaveCollectibles = true;
    int collectibleRareDefault = 10, collectibleUncommonDefault = 30;
    // Deterministic mode: a non-zero seed makes every shuffle, deal and bot
    // choice repeat; scripted balls are called first, in order, in every round.
    std::uint64_t seed = 0;
    std::vector<int> scriptedBalls;
    // Uniform draws in [0, 1) for the panda room's special panda, in place of the room's own.
    std::function<double()> specialPandaDraws;  // optional: the round's own generator draws it

};

// The highest weight of one power-up: the weights of all nine ids must add
// up without overflow.
inline constexpr int kMaxPowerUpChance = 1'000'000;

// Throws std::invalid_argument naming the first unusable value.
void validateBingoSettings(const BingoSettings& settings);

} // namespace gs
