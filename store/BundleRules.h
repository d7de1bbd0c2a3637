#pragma once
// The rules the bundle shops (coins, tickets, spins) share: which packs of a
// list are offered, the labels of their prices in the player's setting, and
// the VIP bonus a purchase grants.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "store/Catalogue.h"

namespace store {

// A tile shows at most this many packs.
inline constexpr std::size_t kBundleTiles = 5;
// The spin shop never offers the first spin pack.
inline constexpr std::size_t START_SPIN_PACK_NUMBER = 1;

// The first kBundleTiles packs from start on that are not VIP-only, in
// list order. A shorter list gives fewer: the extra tiles are hidden.
std::vector<PackRow> listablePacks(const std::vector<PackRow>& list, std::size_t start = 0);

// 1100 gives "1,100".
std::string groupedNumber(std::int64_t value);
// The shortest decimal form: 1.9, 19, 1.99.
std::string shortestDecimal(double value);

// The device and standalone-page label: credits / 10 with a "9" after it
// (19 gives 1.99, 199 gives 19.99).
std::string storeLabel(double priceFbc);
// The canvas page's label: the credits, grouped.
std::string creditsLabel(double priceFbc);
// The credits the canvas page shows for a price set in dollars (the premium
// power-up pack's "4.99"): the count whose device label reads that price (49).
double creditsForDollars(const std::string& dollars);

// Where the game runs and what the player's connection tells of prices.
enum class Host { Mobile, StandalonePage, CanvasPage };

struct PriceLabel {
    std::string price;       // the tile's "text_price"
    std::string moneyType;   // the tile's "money_type", where it has one
    bool priceIcon = true;   // the tile's "img_coin" (local prices: "img_spin" on the spin shop)
};

// The label before (or without) the player's own currency. currency is the
// shop's currency code for the page ("USD" until known); hasMoneyType: the
// tile has "money_type" (coin and spin shops only).
PriceLabel buildLabel(const PackRow& pack, Host host, bool socialConnected, const std::string& currency,
                      bool hasMoneyType);

// The player's own currency, as the social network's "/me?fields=currency"
// answers it; none when the answer holds no currency object.
struct LocalCurrency {
    std::string code;        // user_currency
    double rate = 1;         // usd_exchange_inverse: units of the currency per US dollar
    double offset = 1;       // currency_offset: 100 for currencies shown with cents
};
PriceLabel localLabel(const PackRow& pack, const std::optional<LocalCurrency>& currency, bool hasMoneyType);
// The price handed to the standalone page in local prices: the cost rounded to the cent.
std::string localPagePrice(const PackRow& pack, const std::optional<LocalCurrency>& currency);

// The price handed to the standalone page: credits / 10 for a player without
// a site-account name, else cents / 100.
std::string pagePrice(const PackRow& pack, bool hasSiteAccountName);

// What a purchase grants at VIP level: the amount plus its level's bonus
// percentage, cut towards zero. A level without an entry (or level 0)
// grants the bare amount. wholePercent: the coin shop reads the percentage
// as a whole number.
std::int64_t vipTotal(const PackRow& pack, int vipLevel, bool wholePercent);

} // namespace store
