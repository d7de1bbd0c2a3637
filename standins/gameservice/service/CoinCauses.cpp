#include "standins/gameservice/service/CoinCauses.h"

#include <array>
#include <utility>

namespace gs {

namespace {

using Cause = std::pair<std::string_view, CoinWay>;

// The client's causes, by the names it sends.
constexpr std::array kCauses = {
    // Grants and prizes.
    Cause{"first_time", CoinWay::In},
    // The tutorial pays its coins once; its summary skip may also bring a
    // higher balance down to them.
    Cause{"Initial tutorial", CoinWay::Both},
    Cause{"gift", CoinWay::In},
    Cause{"levelup", CoinWay::In},
    Cause{"weekly", CoinWay::In},
    Cause{"win_bingo", CoinWay::In},
    Cause{"push_notification", CoinWay::In},
    Cause{"Upsell", CoinWay::In},
    // Paid by the service itself: a tournament's prize from its results, an
    // inbox gift's coins when it is claimed, the store promotion's coins, the
    // slot machine's prizes of the spins it draws, the prize wheel's coins
    // when it draws a turn, the daily spinner's coins with the spin it draws.
    Cause{"SlotMachine", CoinWay::Never},
    Cause{"dailybonus", CoinWay::Never},
    Cause{"tournament", CoinWay::Never},
    Cause{"incentive_ad_reward", CoinWay::Never},
    Cause{"inbox", CoinWay::Never},
    Cause{"amazon_promotion", CoinWay::Never},
    // Named by the client, but no flow of the game pays them.
    Cause{"special_points", CoinWay::Never},
    Cause{"premium_reward", CoinWay::Never},
    Cause{"share", CoinWay::Never},
    Cause{"tapjoy", CoinWay::Never},
    // A refund after a lost connection, or a correction to the vault's count.
    Cause{"server_error", CoinWay::Both},
    // Purchases made with coins.
    Cause{"buy_collections", CoinWay::Out},
    Cause{"buy_smileys", CoinWay::Out},
    Cause{"buy_powerups", CoinWay::Out},
    Cause{"reshuffle_pattern", CoinWay::Out},
    Cause{"Slot Machine Bet Amount", CoinWay::Out},
    Cause{"revoked_coins", CoinWay::Out},
    // The player's data cleared: the wallet emptied.
    Cause{"clear_data", CoinWay::Out},
    Cause{"", CoinWay::Out},
};

// Causes named with a pack after them ("Starter Pack: <pack>").
constexpr std::array kPrefixCauses = {
    Cause{"Starter Pack: ", CoinWay::In},
    // No flow of the game pays a promotion's coins this way.
    Cause{"Promotion: ", CoinWay::Never},
};

constexpr std::array<std::string_view, 2> kCheats = {"cheat", "test"};

} // namespace

std::optional<CoinWay> coinCauseWay(std::string_view reason, bool cheats) {
    for (const auto& [name, way] : kCauses)
        if (reason == name) return way;
    for (const auto& [prefix, way] : kPrefixCauses)
        if (reason.size() > prefix.size() && reason.starts_with(prefix)) return way;
    for (std::string_view cheat : kCheats)
        if (reason == cheat) return cheats ? CoinWay::Both : CoinWay::Out;
    return std::nullopt;
}

std::optional<std::string> refuseCoinCause(std::string_view reason, std::int64_t amount, bool cheats) {
    const std::optional<CoinWay> way = coinCauseWay(reason, cheats);
    const std::string quoted = "'" + std::string(reason) + "'";
    if (!way) return "the service knows no coin change for " + quoted;
    if (*way == CoinWay::Never) return quoted + " coins are never credited by a client";
    if (amount > 0 && *way == CoinWay::Out) return quoted + " only charges coins, it never pays them";
    if (amount < 0 && *way == CoinWay::In) return quoted + " only pays coins, it never charges them";
    return std::nullopt;
}

} // namespace gs
