/*
 * Reads the tournament element once into rounds, thresholds and prize rows, then answers prize
 * lookups from those values alone. A bad number is logged and left out, so the default stands and
 * reading goes on. Reward texts are kept unparsed until a lookup has picked a row by position and
 * a text by band, so a malformed reward gives an empty prize and no log line.
 */
#include "rooms/tournament/TournamentRules.h"

#include <charconv>

#include "framework/dev/Dev.h"
#include "runtime/data/TextSplit.h"

namespace rooms {

namespace {

// True only when the complete text is one decimal integer that fits 64 bits; empty text, spaces or
// a leading plus fail. "12a" still writes 12 to out before returning false, so test the result
// before using out.
bool wholeNumber(const std::string& text, std::int64_t& out) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    const auto [end, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && end == last;
}

} // namespace

TournamentRules TournamentRules::fromGameData(const rt::XmlNode& tournament) {
    TournamentRules rules;
    if (!tournament) {
        fw::Dev::log("tournament: the game data has no tournament element; no rounds are offered");
        return rules;
    }
    std::int64_t total = 0;
    const std::string totalText = tournament.attribute("totalRounds");
    // The upper bound also keeps the cast to int from losing digits.
    if (wholeNumber(totalText, total) && total >= 0 && total <= 1000)
        rules.totalRounds = static_cast<int>(total);
    else
        fw::Dev::log("tournament: totalRounds \"" + totalText + "\" is no round count; no rounds are offered");
    const std::string range = tournament.attribute("rangePlayers");
    if (!range.empty())
        for (const auto& part : rt::splitText(range, ",")) {
            std::int64_t threshold = 0;
            if (wholeNumber(part, threshold))
                rules.rangePlayers.push_back(threshold);
            else
                fw::Dev::log("tournament: rangePlayers entry \"" + part + "\" is no number; skipped");
        }
    for (const auto& row : tournament.children("rankRewards")) {
        PrizeRow prize;
        if (!wholeNumber(row.attribute("pos"), prize.pos)) {
            fw::Dev::log("tournament: a prize row without a numeric pos; skipped");
            continue;
        }
        // Each band reads its own attribute: a row may lack one band's prize
        // and still pay in the others.
        for (std::size_t band = 0; band <= rules.rangePlayers.size(); ++band)
            prize.rewards.push_back(row.attribute("reward" + std::to_string(band)));
        rules.prizeRows.push_back(std::move(prize));
    }
    if (const rt::XmlNode extra = tournament.child("extraround")) {
        if (!extra.attribute("id").empty()) rules.extraRoundItem = extra.attribute("id");
        rules.extraRoundProduct = extra.attribute("ios_id");
    }
    return rules;
}

// Thresholds are tried in stored order with a strict comparison: with 1000,100 a count of 5000
// gives 1, 500 gives 2 and 100 gives 0.
int TournamentRules::band(std::int64_t participants) const {
    for (std::size_t i = 0; i < rangePlayers.size(); ++i)
        if (participants > rangePlayers[i]) return static_cast<int>(i) + 1;
    return 0;
}

TournamentPrize TournamentRules::prize(std::int64_t position, std::int64_t participants) const {
    const PrizeRow* candidate = nullptr;
    // With rows at 1, 4 and 11, position 10 skips 11 and keeps 4, while position 0 finds no row.
    for (const auto& row : prizeRows) {
        if (row.pos > position) continue;
        if (candidate && candidate->pos > row.pos) break;
        candidate = &row;
    }
    TournamentPrize prize;
    const auto b = static_cast<std::size_t>(band(participants));
    if (!candidate || b >= candidate->rewards.size()) return prize;
    const auto parts = rt::splitText(candidate->rewards[b], ",");
    std::int64_t amount = 0;
    if (parts.size() != 2 || !wholeNumber(parts[1], amount) || amount < 0) return prize;
    // A reward such as "Nothing,0" parses but matches neither currency, so the prize stays zero.
    if (parts[0] == "Coins") prize.coins = amount;
    else if (parts[0] == "Tickets") prize.tickets = amount;
    return prize;
}

} // namespace rooms
