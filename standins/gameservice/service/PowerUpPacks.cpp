#include "standins/gameservice/service/PowerUpPacks.h"

#include <algorithm>
#include <map>

#include "bonus/draws/PowerUpPackDraw.h"
#include "runtime/core/DebugOut.h"

namespace gs {

namespace {

// More than any pack of the game data holds; a stray row draws no more.
constexpr std::int64_t kMostPackPowerUps = 10000;

} // namespace

std::vector<std::string> payPowerUpPack(Ledger& ledger, const GrantRules& rules, std::mt19937_64& random,
                                        const std::string& userId, const std::string& cause, std::int64_t amount,
                                        bool inRound) {
    if (amount <= 0) return {};
    if (rules.powerUpChances.empty()) {
        rt::debugOut("game service: the game data names no power-up kind; a pack of " + std::to_string(amount) +
                     " pays none");
        return {};
    }
    const int most = static_cast<int>(std::min(amount, kMostPackPowerUps));
    const std::vector<std::string> drawn =
        bonus::drawPowerUpPack(rules.powerUpChances, most, inRound, [&random](std::uint64_t n) {
            return std::uniform_int_distribution<std::uint64_t>(0, n - 1)(random);
        });
    std::map<std::string, std::int64_t> counts;
    for (const std::string& id : drawn) ++counts[id];
    for (const auto& [id, n] : counts) ledger.record(userId, cause, Ledger::powerUp(id), n);
    return drawn;
}

} // namespace gs
