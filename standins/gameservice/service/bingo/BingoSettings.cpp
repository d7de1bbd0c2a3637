/*
 * Checks the bingo settings before the BingoRooms constructor goes on to use them. The first value
 * out of range throws std::invalid_argument with the reason; nothing is clamped or corrected.
 */
#include "standins/gameservice/service/bingo/BingoSettings.h"

#include <set>
#include <stdexcept>

namespace gs {

void validateBingoSettings(const BingoSettings& s) {
    auto refuse = [](const std::string& why) { throw std::invalid_argument("bingo settings: " + why); };
    if (s.capacity < 1) refuse("capacity must be at least 1");
    if (s.countdownMs < 100) refuse("countdownMs must be at least 100");
    if (s.ballIntervalMs < 50 || s.ballIntervalMs >= 9000)
        refuse("ballIntervalMs must be from 50 to below 9000: the client gives up on a silent room after 10 s");
    if (s.finalPauseMs < 0) refuse("finalPauseMs must not be negative");
    if (s.botsPerInstance < 0 || s.botsPerInstance > 200) refuse("botsPerInstance must be from 0 to 200");
    if (s.chancesToEnterInGame < 0) refuse("chancesToEnterInGame must not be negative");
    if (s.bingosByCards.empty()) refuse("bingosByCards needs a row");
    for (const auto& [cards, bingos] : s.bingosByCards)
        if (cards < 0 || bingos < 1) refuse("bingosByCards rows need cards >= 0 and bingos >= 1");
    if (s.chatMaxBytes < 1 || s.nameMaxChars < 1) refuse("chat and name caps must be at least 1");
    // Equal bounds pass, so a minimum and maximum of 500 are accepted.
    if (s.botDaubMinMs < 0 || s.botDaubMaxMs < s.botDaubMinMs || s.botClaimMinMs < 0 ||
        s.botClaimMaxMs < s.botClaimMinMs)
        refuse("bot delays need 0 <= min <= max");
    // The negated test also refuses NaN, which fails both comparisons. The default chances are
    // limited together: rare 60 with uncommon 50 makes 110 and is refused.
    if (!(s.achievementOnCardProbability >= 0 && s.achievementOnCardProbability <= 1) || s.collectiblesAvailable < 0 ||
        s.collectiblesAvailable > 4 || s.collectibleRareDefault < 0 || s.collectibleUncommonDefault < 0 ||
        s.collectibleRareDefault + s.collectibleUncommonDefault > 100)
        refuse("collectible drops need a chance from 0 to 1, 0 to 4 a round and default chances adding up to 100 at most");
    std::set<int> seen;
    // The range is tested first, then insert reports a repeat: 7, 12, 7 fails at the second 7. An
    // empty list passes.
    for (int ball : s.scriptedBalls)
        if (ball < 1 || ball > 75 || !seen.insert(ball).second) refuse("scriptedBalls must be distinct numbers 1-75");
    // A weight of 0 passes, and so does an empty table.
    for (const auto& [id, weight] : s.powerUpChances)
        if (weight < 0 || weight > kMaxPowerUpChance)
            refuse("power-up chance of " + id + " must be from 0 to " + std::to_string(kMaxPowerUpChance));
}

} // namespace gs
