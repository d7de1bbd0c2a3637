#pragma once
// The round summary's gift boxes: what each box opens into, drawn from the
// game data's weighted "giftBox" table with the room's rules. The game
// service draws every box a gift box power-up's cells give and tells the
// player its kind and amount; the summary's popup opens into what it was
// told. Both link this one copy, so the odds and rules are the same.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "runtime/data/XmlNode.h"

namespace bonus {

struct GiftPrize {
    std::string kind;  // "tickets", "coins", "smiley" or "powerup"
    int amount = 0;
    std::string key;  // the smiley's or the power-up's key
    bool operator==(const GiftPrize&) const = default;
};

struct GiftRules {
    int giftPowerUp = 0;          // the most power-ups one round's boxes give
    std::string roomType;
    int lastRowTickets = 0, lastRowCoins = 0;  // the room's last prize row
    bool ownsSmiley = true;       // a smiley prize needs one the player owns
};

// The boxes drawn so far, with what they add up to.
struct GiftDraw {
    std::vector<GiftPrize> prizes;
    int coins = 0, tickets = 0, powerUps = 0, smileys = 0;
};

// The kinds a gift box may open into.
inline constexpr const char* kGiftKinds[] = {"tickets", "coins", "smiley", "powerup"};
bool isGiftKind(const std::string& kind);

// The pool: each id of the table repeated by its chances ("chances", a
// whole number; anything else counts none), in file order.
std::vector<std::string> giftPool(const rt::XmlNode& giftBox);
// Shuffles the pool in place, every order as likely; `pick(n)` gives an
// index below n.
void shuffleGiftPool(std::vector<std::string>& pool, const std::function<std::size_t(std::size_t)>& pick);
// Draws the next box of `sofar` from the shuffled pool and adds it there.
// The box at position i starts from the pool's entry i (round the pool); a
// kind that is no longer allowed (a second smiley, a smiley with none owned,
// a power-up past the limit, tickets where the room's lowest row gives none)
// is replaced by a uniform pick among the pool's allowed entries, tickets
// when none is left (coins where tickets would give nothing).
const GiftPrize& drawGift(GiftDraw& sofar, const std::vector<std::string>& pool, const GiftRules& rules,
                          const std::function<std::size_t(std::size_t)>& pick,
                          const std::function<std::string()>& randomSmiley,
                          const std::function<std::string()>& randomPowerUp);
// The smiley a smiley box gives: one of the player's own smileys, each as
// likely (`pick(n)` gives an index below n); "" when it owns none. The
// service draws it from the stored record's smileys, the client's popup
// from its own when it was told none.
std::string giftSmiley(const std::vector<std::string>& owned, const std::function<std::size_t(std::size_t)>& pick);
// Draws n boxes in a row.
GiftDraw drawGifts(int n, const std::vector<std::string>& pool, const GiftRules& rules,
                   const std::function<std::size_t(std::size_t)>& pick,
                   const std::function<std::string()>& randomSmiley, const std::function<std::string()>& randomPowerUp);

} // namespace bonus
