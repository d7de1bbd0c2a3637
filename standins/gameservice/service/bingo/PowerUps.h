#pragma once
// Power-ups on the service side: which one a player is granted, and the
// result list of an activation, which also records on each card what the
// client may then cover, renumber or claim.
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "standins/gameservice/service/bingo/BingoCard.h"

namespace gs {

bool isPowerUpId(const std::string& id);
// The nine power-up ids, in the client's order.
const std::vector<std::string>& allPowerUpIds();

// The kinds a gift box's power-up prize is drawn among, each as likely:
// every power-up but the randomizer, in the client's order.
const std::vector<std::string>& giftPowerUpIds();

// An id the stock holds (count above 0), not in `unavailable`, drawn by the
// weights; "" when none qualifies.
std::string grantPowerUp(const std::map<std::string, int>& stock, const std::map<std::string, int>& chances,
                         const std::set<std::string>& unavailable, std::mt19937_64& rng);

// The result list: one entry per card in card order, joined by ",".
// `column` is the extra-colour column 0-4 (another value picks one).
std::string applyPowerUp(const std::string& id, int column, std::vector<BingoCard>& cards, std::mt19937_64& rng);

} // namespace gs
