#pragma once
// The level-up coins ("levelup"), paid exactly: a credit is the coins of one
// level the player may have reached (its stored experience and what the
// ledger still lets it rise by) that has not paid yet, and that level is then
// paid. An amount no such level pays is refused whole, whatever is left of
// the levels' coins.
#include <cstdint>
#include <string>

#include "standins/gameservice/service/ServiceContext.h"

namespace gs {

// Throws ServiceError (InvalidRequest) when no unpaid level within reach
// pays exactly `amount`.
void matchLevelUpCredit(ServiceContext& context, const std::string& userId, std::int64_t amount);

} // namespace gs
