/*
 * Checks that a rise in a player's saved smiley counts is covered by ledger entries, and uses
 * those entries up. recordSmiley books a smiley under its own key, recordCoinSmileyCharge books a
 * coin purchase under its price, and accountForSmileys later spends both kinds against the
 * difference between the old and the new record.
 */
#include "standins/gameservice/service/SmileyCauses.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "standins/gameservice/service/ServiceError.h"

namespace gs {

namespace {

// Bounds a count so that the difference of two, at most 2e15, fits the integer; a count that is
// not finite is read as this bound.
constexpr double kMostCounted = 1e15;

std::string keyAttribute(const std::string& key) { return "smiley/" + key; }
std::string priceAttribute(std::int64_t price) { return "smileyPrice/" + std::to_string(price); }

const DbObject* countsOf(const DbObject* data) {
    const Value* holder = data ? data->find("smilies") : nullptr;
    return holder ? holder->object() : nullptr;
}

std::int64_t countIn(const DbObject* counts, const std::string& key) {
    const Value* v = counts ? counts->find(key) : nullptr;
    const auto n = v ? v->asNumber() : std::nullopt;
    if (!n) return 0;
    if (!std::isfinite(*n)) return static_cast<std::int64_t>(kMostCounted);
    return static_cast<std::int64_t>(std::clamp(std::floor(*n), -kMostCounted, kMostCounted));
}

} // namespace

void recordSmiley(Ledger& ledger, const std::string& userId, const std::string& cause, const std::string& key) {
    if (!key.empty()) ledger.record(userId, cause, keyAttribute(key), 1);
}

void recordCoinSmileyCharge(Ledger& ledger, const GrantRules& rules, const std::string& userId, std::int64_t price) {
    // Returns at the first match, so one charge books one smiley even when several share the
    // price.
    for (const auto& [key, coins] : rules.coinSmileyPrices)
        if (coins == price) return ledger.record(userId, "buy_smileys", priceAttribute(price), 1);
}

void accountForSmileys(Ledger& ledger, const GrantRules& rules, const std::string& userId, const DbObject* before,
                       const DbObject* after) {
    const DbObject* newCounts = countsOf(after);
    if (!newCounts) return;
    const DbObject* oldCounts = countsOf(before);
    // A key's own causes pay first, then a coin smiley's price.
    std::map<std::string, std::int64_t> fromKey, fromPrice;
    for (const auto& [key, value] : newCounts->props()) {
        // A count that falls or stays needs no cover. With a rise of 3 and 2 booked under the key,
        // 2 come from the key and 1 must come from its price.
        const std::int64_t up = countIn(newCounts, key) - countIn(oldCounts, key);
        if (up <= 0) continue;
        const std::int64_t own = std::min(up, std::max<std::int64_t>(0, ledger.allowance(userId, keyAttribute(key))));
        if (own > 0) fromKey[keyAttribute(key)] = own;
        if (up == own) continue;
        const auto price = rules.coinSmileyPrices.find(key);
        if (price == rules.coinSmileyPrices.end())
            throw ServiceError(ErrorCode::StaleVersion, "The record's smiley '" + key + "' rose by " + std::to_string(up) +
                                                            ", more than the service paid for (" + std::to_string(own) +
                                                            "); load it again");
        // Smileys of the same price draw on the same entries, so their needs are added up before
        // the check: two that each rise by 1 at 50 coins need 2 charges of 50.
        fromPrice[priceAttribute(price->second)] += up - own;
    }
    for (const auto& [attribute, need] : fromPrice)
        if (const std::int64_t held = ledger.allowance(userId, attribute); need > held)
            throw ServiceError(ErrorCode::StaleVersion, "The record's smileys of '" + attribute + "' rose by " +
                                                            std::to_string(need) + ", more than the charges paid for (" +
                                                            std::to_string(std::max<std::int64_t>(0, held)) +
                                                            "); load it again");
    // Spent after the last check, so a refused save leaves the entries for the next try.
    for (const auto& [attribute, used] : fromKey) ledger.spend(userId, attribute, used);
    for (const auto& [attribute, used] : fromPrice) ledger.spend(userId, attribute, used);
}

} // namespace gs
