#include "bonus/draws/GiftBoxDraw.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace bonus {

bool isGiftKind(const std::string& kind) {
    return std::find(std::begin(kGiftKinds), std::end(kGiftKinds), kind) != std::end(kGiftKinds);
}

std::vector<std::string> giftPool(const rt::XmlNode& giftBox) {
    std::vector<std::string> pool;
    for (const rt::XmlNode& reward : giftBox.children("reward")) {
        const std::string id = reward.attribute("id");
        const std::int64_t chances = reward.attributeInt("chances", 0);
        if (id.empty() || chances <= 0) continue;
        for (std::int64_t i = 0; i < chances && pool.size() < 10000; ++i) pool.push_back(id);
    }
    return pool;
}

void shuffleGiftPool(std::vector<std::string>& pool, const std::function<std::size_t(std::size_t)>& pick) {
    for (std::size_t left = pool.size(); left > 1; --left) std::swap(pool[left - 1], pool[pick(left)]);
}

const GiftPrize& drawGift(GiftDraw& out, const std::vector<std::string>& pool, const GiftRules& rules,
                          const std::function<std::size_t(std::size_t)>& pick,
                          const std::function<std::string()>& randomSmiley,
                          const std::function<std::string()>& randomPowerUp) {
    const bool blackout = rules.roomType == "blackout" || rules.roomType == "blackoutSpecial";
    const int ticketsAmount = blackout ? 5 : rules.roomType == "tournament" ? 2 : rules.lastRowTickets;
    // A room whose lowest row gives no tickets has no tickets box: a box
    // never opens on "0 tickets". Coins are always worth at least 150, so they
    // stand in when tickets would be the fallback.
    const bool ticketsGive = ticketsAmount > 0;
    const std::string fallback = ticketsGive ? "tickets" : "coins";
    const auto smileyAllowed = [&] { return rules.ownsSmiley && out.smileys == 0; };
    const auto powerUpAllowed = [&] { return out.powerUps < rules.giftPowerUp; };
    // A fresh pick among the entries that `refused` lets through (the whole
    // pool may refuse: the fallback then stands in rather than drawing for good).
    const auto redraw = [&](const std::function<bool(const std::string&)>& refused) {
        std::vector<std::size_t> open;
        for (std::size_t k = 0; k < pool.size(); ++k)
            if (!refused(pool[k])) open.push_back(k);
        return open.empty() ? fallback : pool[open[pick(open.size())]];
    };
    const std::size_t i = out.prizes.size();
    std::string kind = pool.empty() ? fallback : pool[i % pool.size()];
    // The smiley rule first, then the power-up rule, which is not checked
    // again by the smiley rule: a power-up replaced by a smiley gives a
    // second smiley (of one the player owns).
    if (kind == "smiley" && !smileyAllowed()) kind = redraw([](const std::string& k) { return k == "smiley"; });
    if (kind == "powerup" && !powerUpAllowed())
        kind = redraw([&](const std::string& k) { return k == "powerup" || (k == "smiley" && !rules.ownsSmiley); });
    if (kind == "tickets" && !ticketsGive)
        kind = redraw([&](const std::string& k) {
            return k == "tickets" || (k == "smiley" && !smileyAllowed()) || (k == "powerup" && !powerUpAllowed());
        });
    GiftPrize prize{kind, 1, ""};
    if (kind == "tickets") {
        prize.amount = ticketsAmount;
        out.tickets += prize.amount;
    } else if (kind == "coins") {
        prize.amount = std::max(150, blackout ? 250 : rules.lastRowCoins);
        out.coins += prize.amount;
    } else if (kind == "smiley") {
        prize.key = randomSmiley ? randomSmiley() : "";
        ++out.smileys;
    } else {
        prize.kind = "powerup";
        prize.key = randomPowerUp ? randomPowerUp() : "single_cover";
        ++out.powerUps;
    }
    out.prizes.push_back(std::move(prize));
    return out.prizes.back();
}

std::string giftSmiley(const std::vector<std::string>& owned, const std::function<std::size_t(std::size_t)>& pick) {
    if (owned.empty()) return "";
    return owned[pick(owned.size()) % owned.size()];
}

GiftDraw drawGifts(int n, const std::vector<std::string>& pool, const GiftRules& rules,
                   const std::function<std::size_t(std::size_t)>& pick,
                   const std::function<std::string()>& randomSmiley, const std::function<std::string()>& randomPowerUp) {
    GiftDraw out;
    for (int i = 0; i < n; ++i) drawGift(out, pool, rules, pick, randomSmiley, randomPowerUp);
    return out;
}

} // namespace bonus
