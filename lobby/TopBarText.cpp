/*
 * Turns counters, XP and remaining seconds into display strings, keeping no state. The countdown
 * texts pass their seconds through whole, which drops fractions and lifts negatives to 0, before
 * splitting them into padded fields.
 */
#include "lobby/TopBarText.h"

#include <algorithm>
#include <cmath>

#include "framework/util/NumberUtil.h"

namespace lobby {

namespace {

std::string two(std::int64_t v) { return (v < 10 ? "0" : "") + std::to_string(v); }

std::int64_t whole(double seconds) { return static_cast<std::int64_t>(std::floor(std::max(0.0, seconds))); }

} // namespace

std::string counterText(std::int64_t value) { return fw::NumberUtil::format(static_cast<double>(value), 1, ","); }

// levelStarts[0] is where level 1 begins. With starts {0, 100, 300}, level 2 and 150 XP, 50 of 200
// are earned, giving 25 percent; level 3 gives "MAX". The percentage never falls below 1, even
// with no progress.
XpView xpView(std::int32_t level, std::int64_t xp, const std::vector<std::int64_t>& levelStarts) {
    const auto maxLevel = static_cast<std::int32_t>(levelStarts.size());
    if (maxLevel == 0 || level >= maxLevel) return {"MAX", 100};
    const std::int64_t start = levelStarts[static_cast<std::size_t>(std::max(0, level - 1))];
    const std::int64_t need = levelStarts[static_cast<std::size_t>(level)] - start;
    const std::int64_t have = xp - start;
    const int percent = need > 0 ? static_cast<int>(have * 100 / need) : 0;
    return {counterText(have) + "/" + counterText(need) + " XP", std::clamp(percent, 1, 100)};
}

std::string clockText(double seconds) {
    const std::int64_t s = whole(seconds);
    return std::to_string((s / 3600) % 24) + ":" + two((s / 60) % 60) + ":" + two(s % 60);
}

std::string dailyBonusText(double secondsLeft) { return "more in " + clockText(secondsLeft); }

std::string offerText(double secondsLeft) {
    const std::int64_t t = whole(secondsLeft);
    const std::int64_t h = t / 3600, m = (t / 60) % 60, s = t % 60;
    // Hours are not wrapped at a day as in clockText: 90061 seconds give "25:01:01" here.
    if (h > 0) return "OFFER ENDS\n" + std::to_string(h) + ":" + two(m) + ":" + two(s);
    return "OFFER ENDS\n" + std::to_string(m) + ":" + two(s);
}

std::string freeSpinText(double secondsLeft) {
    // Anything under one second left already counts as claimable.
    if (whole(secondsLeft) == 0) return "Claim your Daily \nFREE Spin";
    return "Daily FREE spin \n in " + clockText(secondsLeft);
}

} // namespace lobby
