/*
 * Prunes, searches and extends a JSON list of credited gifts, returning new lists and leaving the
 * input as it was; withCreditedGift searches the list it has just pruned, so a gift whose entry
 * has expired is added afresh.
 */
#include "app/lobby/CreditedGifts.h"

namespace bingo {

nlohmann::json keptCreditedGifts(const nlohmann::json& list, double nowSeconds) {
    nlohmann::json kept = nlohmann::json::array();
    if (!list.is_array()) return kept;
    for (const nlohmann::json& entry : list) {
        if (!entry.is_object()) continue;
        const auto gift = entry.find("gift");
        const auto at = entry.find("at");
        if (gift == entry.end() || !gift->is_string() || at == entry.end() || !at->is_number()) continue;
        // A time ahead of now (another device's clock) is kept as if credited now.
        if (nowSeconds - at->get<double>() <= kCreditedGiftKeptSeconds) kept.push_back(entry);
    }
    return kept;
}

bool creditedGiftListed(const nlohmann::json& list, const std::string& giftId) {
    if (!list.is_array()) return false;
    for (const nlohmann::json& entry : list)
        if (entry.is_object() && entry.value("gift", nlohmann::json()) == giftId) return true;
    return false;
}

nlohmann::json withCreditedGift(const nlohmann::json& list, const std::string& giftId, double nowSeconds) {
    nlohmann::json kept = keptCreditedGifts(list, nowSeconds);
    // A gift still listed keeps its first time: credited at 1000 and added again at 5000, it stays
    // at 1000, so a repeat does not prolong its stay.
    if (!creditedGiftListed(kept, giftId)) kept.push_back({{"gift", giftId}, {"at", nowSeconds}});
    return kept;
}

} // namespace bingo
