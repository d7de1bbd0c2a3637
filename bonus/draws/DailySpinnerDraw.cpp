/*
 * Reads the wheel's prizes from the game data and picks the position where a spin stops. Positions
 * are indexes into the vector readDailyPrizes returns, so its order must stay as read. Randomness
 * comes from the caller's `between`, whose bounds are both inclusive.
 */
#include "bonus/draws/DailySpinnerDraw.h"

#include "runtime/data/WholeAttribute.h"

namespace bonus {

namespace {

std::int32_t dailyPrizeAttribute(const rt::XmlNode& node, const char* name, std::vector<std::string>* notes) {
    if (const auto value = rt::wholeAttribute(node, name)) return *value;
    if (notes)
        notes->push_back(std::string("game data: dailySpinner prize's ") + name + " \"" + node.attribute(name) +
                         "\" is not a whole number; taken as 0");
    return 0;
}

} // namespace

std::vector<DailyPrize> readDailyPrizes(const rt::XmlNode& dailySpinner, std::vector<std::string>* notes) {
    std::vector<DailyPrize> prizes;
    if (!dailySpinner) return prizes;
    // Only a "firstTimeSpin" of exactly 1 marks a prize; a bad attribute becomes 0 and the prize
    // keeps its place on the wheel.
    for (const rt::XmlNode& prize : dailySpinner.children("prize"))
        prizes.push_back({dailyPrizeAttribute(prize, "amount", notes), dailyPrizeAttribute(prize, "firstTimeSpin", notes) == 1});
    return prizes;
}

std::optional<std::size_t> firstSpinPrize(const std::vector<DailyPrize>& prizes) {
    std::optional<std::size_t> marked;
    for (std::size_t n = 0; n < prizes.size(); ++n)
        if (prizes[n].firstTimeSpin) marked = n;
    return marked;
}

std::optional<std::size_t> drawDailyPrize(const std::vector<DailyPrize>& prizes, bool firstSpin,
                                          const WholeDraw& between) {
    if (prizes.empty() || !between) return std::nullopt;
    // With no marked prize, a first spin falls through to the ordinary draw.
    if (firstSpin)
        if (const auto marked = firstSpinPrize(prizes)) return marked;
    // The empty check above keeps this from becoming -1.
    const std::int64_t last = static_cast<std::int64_t>(prizes.size()) - 1;
    const std::int64_t drawn = between(0, last);
    // A source that strays outside the range lands on nothing rather than
    // past the wheel.
    if (drawn < 0 || drawn > last) return std::nullopt;
    return static_cast<std::size_t>(drawn);
}

} // namespace bonus
