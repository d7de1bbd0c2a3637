/*
 * Reads weighted power-up kinds and draws packs from them without putting units back. The pool is
 * never built: each kind keeps a count of its remaining units, and a draw walks those counts to
 * find the unit picked. The running total must equal the sum of the counts at every step, or that
 * walk could pass the end of the list.
 */
#include "bonus/draws/PowerUpPackDraw.h"

#include <algorithm>
#include <unordered_map>

namespace bonus {

namespace {

// Real data gives a few dozen at most; the bound keeps a stray value from
// skewing every pack or overflowing the sums.
constexpr std::int64_t kMostChances = 10000;

} // namespace

std::vector<PowerUpChance> readPowerUpChances(const rt::XmlNode& powerUps, std::vector<std::string>* notes) {
    std::vector<PowerUpChance> kinds;
    if (!powerUps) return kinds;
    for (const rt::XmlNode& p : powerUps.children("powerUp")) {
        const std::string id = p.attribute("id");
        if (id.empty()) {
            if (notes) notes->push_back("a power-up of the game data has no id; it is skipped");
            continue;
        }
        const std::int64_t raw = p.attributeInt("chances", 0);
        const std::int64_t chances = std::clamp<std::int64_t>(raw, 0, kMostChances);
        if (chances != raw && notes)
            notes->push_back("power-up " + id + " of the game data has chances " + std::to_string(raw) + "; " +
                             std::to_string(chances) + " is used");
        const auto perGame = std::clamp<std::int64_t>(p.attributeInt("amountPerGame", 0), -1, 1000);
        kinds.push_back(PowerUpChance{id, static_cast<int>(chances), static_cast<int>(perGame)});
    }
    return kinds;
}

std::vector<std::string> drawPowerUpPack(const std::vector<PowerUpChance>& kinds, int amount, bool inRound,
                                         const std::function<std::uint64_t(std::uint64_t n)>& pick) {
    const std::uint64_t multiplier = amount < 30 ? 1 : 10;
    struct Left {
        std::string id;
        std::uint64_t weight = 0;
        bool oncePerGame = false;
    };
    std::vector<Left> left;
    std::unordered_map<std::string, std::size_t> slot;
    std::uint64_t total = 0;
    for (const PowerUpChance& k : kinds) {
        const auto weight = static_cast<std::uint64_t>(std::max(0, k.chances)) * multiplier;
        // Entries sharing an id are merged into one slot and their weights added, but the first
        // entry alone decides whether the kind is once per game.
        auto [it, fresh] = slot.try_emplace(k.id, left.size());
        if (fresh) left.push_back(Left{k.id, 0, k.amountPerGame != 0 && k.amountPerGame != 2});
        left[it->second].weight += weight;
        total += weight;
    }
    std::vector<std::string> taken;
    // Stops early once the weight is used up, so `pick` is never called with 0.
    while (static_cast<int>(taken.size()) < amount && total > 0) {
        // A pick at or beyond the total is pulled back to the last unit, which keeps the walk
        // inside the list. With weights 3 and 5, r = 4 passes the first kind, becomes 1 and lands
        // on the second.
        std::uint64_t r = std::min(pick(total), total - 1);
        std::size_t i = 0;
        while (r >= left[i].weight) r -= left[i++].weight;
        Left& kind = left[i];
        --kind.weight;
        --total;
        // In a round a once-per-game kind comes once: the rest of its weight
        // leaves the draw.
        if (inRound && kind.oncePerGame) {
            // Taken off the total before the weight is zeroed, so the two stay in step.
            total -= kind.weight;
            kind.weight = 0;
        }
        taken.push_back(kind.id);
    }
    return taken;
}

} // namespace bonus
