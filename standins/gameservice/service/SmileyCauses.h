#pragma once
// The smileys a player's record may gain ("data.smilies", a count by smiley
// key), each by a cause the service recorded: a premium smiley's vault unit
// consumed pays one of its key, a coin smiley's charge ("buy_smileys" of a
// coin smiley's price) one smiley of that price, and a gift box's smiley one
// of the key the room drew. A save whose smileys rise beyond their causes is
// refused; each accepted rise uses up what paid it.
#include <cstdint>
#include <string>

#include "standins/gameservice/service/Ledger.h"

namespace gs {

// One more of the smiley `key` that a save may write.
void recordSmiley(Ledger& ledger, const std::string& userId, const std::string& cause, const std::string& key);

// A "buy_smileys" charge of `price` coins: one coin smiley of that price a
// save may write; a price no coin smiley of the game data has pays none.
void recordCoinSmileyCharge(Ledger& ledger, const GrantRules& rules, const std::string& userId, std::int64_t price);

// Checks a save's smileys ("data" before and after) inside its transaction
// and uses up what paid their rises; a rise beyond throws ServiceError
// StaleVersion (the client loads the record again) and uses up nothing.
void accountForSmileys(Ledger& ledger, const GrantRules& rules, const std::string& userId, const DbObject* before,
                       const DbObject* after);

} // namespace gs
