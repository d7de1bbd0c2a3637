#pragma once
// A pack of power-ups drawn from the game data's chances ("powerUps"'s
// "powerUp" children: "id", "chances", "amountPerGame"). The game service
// draws the packs that pay (a pack bought with coins) and tells the client
// the ids; the client adds exactly those.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "runtime/data/XmlNode.h"

namespace bonus {

struct PowerUpChance {
    std::string id;
    int chances = 0;
    int amountPerGame = 0;
};

// The kinds in document order; one without an id is skipped and chances
// beyond a sane bound are clamped (a line in `notes` says which).
std::vector<PowerUpChance> readPowerUpChances(const rt::XmlNode& powerUps, std::vector<std::string>* notes);

// `amount` ids, each kind weighing its chances (ten times over for a pack of
// 30 or more) and each draw taking one unit of weight: the odds of shuffling
// a pool holding every kind that many times and reading it from the front.
// In a round (`inRound`) a kind usable once per game (amountPerGame other
// than 0 and 2) comes at most once. Fewer ids when the pool runs out.
// `pick(n)` is a uniform whole number in [0, n) for n > 0.
std::vector<std::string> drawPowerUpPack(const std::vector<PowerUpChance>& kinds, int amount, bool inRound,
                                         const std::function<std::uint64_t(std::uint64_t n)>& pick);

} // namespace bonus
