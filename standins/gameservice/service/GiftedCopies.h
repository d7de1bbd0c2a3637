#pragma once
// The copies of a collection item its sender gives away: a gift of an item
// costs the sender one copy a recipient (none for an item given freely, its
// "freeGift" in the collections document beside the game document above 0),
// taken from the sender's stored record ("data.collections") in the
// transaction that records the send, so that one copy reaches one friend.
#include <cstdint>
#include <string>
#include <vector>

#include "standins/gameservice/service/ServiceContext.h"

namespace gs {

// Takes the copies `recipients` gifts of `item` cost. A refusal (the record
// holds fewer copies) changes nothing and says why; empty when taken.
std::string takeGiftedCopies(ServiceContext& context, const std::string& userId, const std::string& item,
                             std::int64_t recipients);

// Records a sender's gift of a kind to its recipients ("fb" + social id):
// an item's gift takes its copies in the same transaction. Empty when
// recorded; otherwise why not, and nothing changed.
std::string recordGiftSend(ServiceContext& context, const std::string& sender, const std::string& request,
                           const std::string& kind, const std::vector<std::string>& recipients);

} // namespace gs
