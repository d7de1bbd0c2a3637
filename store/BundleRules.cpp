/*
 * Turns pack rows into what the shops show and grant, without keeping any state between calls.
 * Host labels are worked out from priceFbc and local prices from centsGp, and both end in the same
 * number formatting helpers. The VIP bonus is read from the comma-separated text that the pack
 * itself carries.
 */
#include "store/BundleRules.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace store {

std::vector<PackRow> listablePacks(const std::vector<PackRow>& list, std::size_t start) {
    std::vector<PackRow> out;
    // VIP-only packs are passed over without using up a place, and a start beyond the end gives an
    // empty list.
    for (std::size_t i = start; i < list.size() && out.size() < kBundleTiles; ++i)
        if (!list[i].vip) out.push_back(list[i]);
    return out;
}

std::string groupedNumber(std::int64_t value) {
    const bool negative = value < 0;
    std::string digits = std::to_string(negative ? -value : value);
    // Working from the right keeps the remaining positions valid: 1234567 becomes 1234,567 and
    // then 1,234,567. Stopping at 0 spares 100 a leading comma.
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<std::size_t>(i), ",");
    return negative ? "-" + digits : digits;
}

std::string shortestDecimal(double value) {
    // Enough digits for prices; trailing zeros and a bare point go.
    char text[64];
    // The fixed six decimals guarantee a point, which stops the zero trimming: 100.000000 becomes
    // 100 and not 1.
    std::snprintf(text, sizeof text, "%.6f", value);
    std::string s = text;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

std::string storeLabel(double priceFbc) { return shortestDecimal(priceFbc / 10) + "9"; }

double creditsForDollars(const std::string& dollars) {
    // "4.99" gives 49.9 and so 49. The small addition keeps a product that falls a hair below a
    // whole number from losing a credit.
    return std::floor(std::strtod(dollars.c_str(), nullptr) * 10 + 1e-6);
}

std::string creditsLabel(double priceFbc) { return groupedNumber(static_cast<std::int64_t>(std::llround(priceFbc))); }

PriceLabel buildLabel(const PackRow& pack, Host host, bool socialConnected, const std::string& currency,
                      bool hasMoneyType) {
    PriceLabel label;
    // The canvas page prices in the social network's credits, shown with the
    // credits' own mark; a money code beside a count of credits would read
    // as that many dollars, so none goes with it.
    const bool credits = host == Host::CanvasPage;
    label.priceIcon = credits;
    if (hasMoneyType && !credits) label.moneyType = currency;
    label.price = credits ? creditsLabel(pack.priceFbc) : storeLabel(pack.priceFbc);
    // Standalone labels without a money field carry the code themselves, as in "1.99 USD" for 19
    // credits.
    if (host == Host::StandalonePage) label.price += hasMoneyType ? " " : " " + currency;
    // A tile that names its currency already says it once.
    if (!socialConnected && host == Host::Mobile && !hasMoneyType) label.price += " USD";
    return label;
}

PriceLabel localLabel(const PackRow& pack, const std::optional<LocalCurrency>& currency, bool hasMoneyType) {
    // Without a currency the cost stays in dollars, and the offset of 1 selects the whole-number
    // form.
    const LocalCurrency c = currency.value_or(LocalCurrency{"", 1, 1});
    const double cost = static_cast<double>(pack.centsGp) / 100 * c.rate;
    PriceLabel label;
    label.priceIcon = !currency;
    // For 499 cents at a rate of 20 the cost is 99.8, shown as "99.80" with offset 100 and as
    // "100" otherwise.
    if (c.offset == 100) {
        char text[64];
        std::snprintf(text, sizeof text, "%.2f", cost);
        label.price = text;
    } else {
        label.price = groupedNumber(static_cast<std::int64_t>(std::llround(cost)));
    }
    if (hasMoneyType) {
        label.moneyType = c.code;
        label.price += " ";
    } else {
        label.price += " " + c.code;
    }
    return label;
}

std::string localPagePrice(const PackRow& pack, const std::optional<LocalCurrency>& currency) {
    const double rate = currency ? currency->rate : 1;
    const double cost = static_cast<double>(pack.centsGp) / 100 * rate;
    return shortestDecimal(std::round(cost * 100) / 100);
}

std::string pagePrice(const PackRow& pack, bool hasSiteAccountName) {
    // A pack of 199 cents and 19 credits gives "1.99" with the account name and "1.9" without.
    return hasSiteAccountName ? shortestDecimal(static_cast<double>(pack.centsGp) / 100) : shortestDecimal(pack.priceFbc / 10);
}

std::int64_t vipTotal(const PackRow& pack, int vipLevel, bool wholePercent) {
    if (vipLevel <= 0) return pack.amount;
    std::stringstream list(pack.vips);
    std::string entry;
    // Levels count from 1, so the first entry belongs to level 1. With "5,10", level 2 turns 225
    // into 247.5, granted as 247.
    for (int level = 1; std::getline(list, entry, ','); ++level) {
        if (level != vipLevel) continue;
        double percent = 0;
        try {
            // An entry of "12.5" counts as 12 when read whole and as 12.5 otherwise.
            percent = wholePercent ? static_cast<double>(std::stoll(entry)) : std::stod(entry);
        } catch (const std::exception&) {
            return pack.amount;  // an unreadable entry adds nothing
        }
        return static_cast<std::int64_t>(static_cast<double>(pack.amount) + static_cast<double>(pack.amount) * percent / 100);
    }
    return pack.amount;
}

} // namespace store
