#pragma once
// The mega card the service keeps for each player: the current card's number
// (from 1) and its 75 marks, which the daubs the service accepts in classic
// rooms set once the player's level reaches the mega card room's (room 300).
// The daub that marks the 75th number completes the card: in the daub's own
// transaction the service records the card's reward, the card's place among
// room 300's items of the collections document (card n gives the n-th), as
// an item cause ("mega card <n>"), and the next card begins empty. The
// client hears the card and its marks when it joins a classic room and the
// completed card's reward when it is recorded; what its own save says of
// the mega card wins nothing.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "standins/gameservice/service/Database.h"

namespace gs {

// What the mega card needs of the documents: the level of room 300 that
// unlocks it and room 300's items in the collections document's order.
struct MegaCardRules {
    std::int64_t level = 0;
    std::vector<std::string> rewards;
    // False when the documents have no room 300 or it has no items: then
    // nothing is marked.
    bool usable() const { return !rewards.empty(); }
};

struct MegaCardState {
    std::int64_t card = 1;
    // Numbers 1-32, 33-64 and 65-75: number n is bit n - 1, n - 33, n - 65.
    std::uint32_t part1 = 0, part2 = 0, part3 = 0;
    bool full() const { return part1 == 0xFFFFFFFFu && part2 == 0xFFFFFFFFu && part3 == 0x7FFu; }
};

// The reward a completed card gave: its number and the item recorded.
struct MegaCardReward {
    std::int64_t card = 0;
    std::string item;
};

// The player's mega card as the service keeps it (card 1, unmarked, for a
// player who never marked one).
MegaCardState megaCardOf(Database& db, const std::string& userId);

// Sets the player's card and marks as they are, recording nothing: the
// operator's repair of a card, and the start of a case.
void setMegaCard(Database& db, const std::string& userId, const MegaCardState& state);

// Marks `number` (1-75) on the player's current card. When that completes a
// card of the sequence, records its reward and begins the next card (the
// last card of the sequence stays full, as the client shows it) and returns
// the reward. A number outside 1-75, or a card past the sequence, changes
// nothing. Call inside the transaction of the daub that marks it.
std::optional<MegaCardReward> markMegaCard(Database& db, const MegaCardRules& rules, const std::string& userId,
                                           int number, std::int64_t nowMs);

// The guest hand-over: an account that has no mega card of its own yet
// takes the guest's (its number and marks), and the guest keeps none; an
// account that has one keeps it and the guest's stays the guest's. Call
// inside the hand-over's transaction. True when the card moved.
bool handOverMegaCard(Database& db, const std::string& guestId, const std::string& accountId);

} // namespace gs
