#pragma once
// The amounts of a client's paying coin changes, matched to what the service
// recorded: each paying cause takes its credit from a pool of the ledger
// that only the service's own records fill (a round it ran, a level the
// experience it owns reaches, a gift box it accepted, a notification gift it
// redeemed, a guest's vault it handed over, a paid spin or a store pack it
// consumed) or the game data's most per player where the service cannot see
// the grant itself; the first-time, level-up and weekly coins are each
// exactly one amount the game data pays, once. A credit beyond its pool is
// refused whole and takes nothing.
#include <cstdint>
#include <string>

#include "standins/gameservice/service/ServiceContext.h"

namespace gs {

// Throws ServiceError InvalidRequest ("Refused: …") when the credit is not
// paid for; otherwise uses up what it took. A charge (amount <= 0) is not
// matched here. Runs inside the coin change's transaction; `stampMs` is the
// change's stamp (the week of a "weekly" credit, see matchWeeklyCoins).
void matchCoinCredit(ServiceContext& context, const std::string& userId, const std::string& reason,
                     std::int64_t amount, std::int64_t stampMs = 0);

// Checks a charge: the tutorial's never takes the coins below its own. A
// charge pays for nothing: a power-up package's power-ups are drawn when
// its unit is consumed, and the slot machine's bets are charged, drawn and
// paid by the service itself (see SlotMachineSpins).
void accountForCoinCharge(ServiceContext& context, const std::string& userId, const std::string& reason,
                          std::int64_t amount);

} // namespace gs
