#pragma once
// Too few tickets for what the player chose. The ticket store's offer is not
// in this build: until it is, the player reads the offer's own text ("You
// don't have enough Tickets for cards") in a notice that closes itself, and
// the log says the store is missing.
#include <functional>
#include <string>

namespace bingo {

// `what`: the text of the thing to buy; `closed` runs at once (nothing waits
// for a store).
void showNotEnoughTickets(const std::string& what, const std::function<void()>& closed = {});

} // namespace bingo
