// The slot machine's prizes by bet: a player's level chooses a band of the
// pay table (its prize amounts) and of the pay lines (the bet), so a bet's
// amount tells which bands it was placed in and what it may win.
#include <algorithm>
#include <string>

#include <pugixml.hpp>

#include "standins/gameservice/service/GrantRules.h"

namespace gs {

namespace {

constexpr int kBands = 5;
constexpr long long kMostAmount = 100'000'000;

long long amountOf(const pugi::xml_node& node, const std::string& name) {
    return std::clamp(node.attribute(name.c_str()).as_llong(0), 0LL, kMostAmount);
}

} // namespace

void addSlotBetRules(GrantRules& rules, const std::string& payTableXml, const std::string& payLinesXml) {
    pugi::xml_document table, lines;
    if (payTableXml.empty() || payLinesXml.empty() || !table.load_string(payTableXml.c_str()) ||
        !lines.load_string(payLinesXml.c_str()))
        return;
    // The bet is the first pay line's price of the player's band.
    const pugi::xml_node first = lines.document_element().child("line");
    if (!first) return;
    for (int band = 1; band <= kBands; ++band) {
        const std::string suffix = std::to_string(band);
        const std::int64_t bet = amountOf(first, "price" + suffix);
        if (bet <= 0) continue;
        SlotBetPrizes& prizes = rules.slotPrizesByBet[bet];
        for (pugi::xml_node icon : table.document_element().children("icon")) {
            const std::string_view type = icon.attribute("type").as_string();
            const std::int64_t amount = amountOf(icon, "amount" + suffix);
            if (type == "coins") prizes.coins = std::max(prizes.coins, amount);
            if (type == "tickets") prizes.tickets = std::max(prizes.tickets, amount);
        }
    }
    // A player beyond the last band bets the client's fixed price and wins
    // no amount.
    if (!rules.slotPrizesByBet.empty()) rules.slotPrizesByBet.try_emplace(SlotBetPrizes::kBeyondBandsBet);
}

} // namespace gs
