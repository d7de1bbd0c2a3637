#pragma once
// The texts of the top bar: numbers with thousands separators, the XP
// progress, and the daily bonus, free-spin and offer countdowns.
#include <cstdint>
#include <string>
#include <vector>

namespace lobby {

// "1,234,567".
std::string counterText(std::int64_t value);

struct XpView {
    std::string text;  // "1,250/3,000 XP" or "MAX"
    int frame = 1;     // the 100-frame bar: the percentage (at least 1)
};
// levelStarts[i] is the XP at which level i + 1 begins.
XpView xpView(std::int32_t level, std::int64_t xp, const std::vector<std::int64_t>& levelStarts);

// H:MM:SS with the hours modulo 24 ("7:05:09"); negative counts as 0.
std::string clockText(double seconds);
// "more in 7:05:09".
std::string dailyBonusText(double secondsLeft);
// "OFFER ENDS\n5:05:09", or "OFFER ENDS\n1:05" under an hour: minutes and
// seconds take two digits after hours.
std::string offerText(double secondsLeft);
// "Claim your Daily \nFREE Spin" once due, else "Daily FREE spin \n in 7:05:09".
std::string freeSpinText(double secondsLeft);

} // namespace lobby
