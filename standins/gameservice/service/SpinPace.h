#pragma once
// The pace of a player's spins: a wheel or reels still turn for a while
// after a spin, so no spin comes sooner than the service's
// spinIntervalMs after the player's last one (see ServiceSettings).
#include <string>

#include "standins/gameservice/service/ServiceContext.h"

namespace gs {

// Whether the player's last spin recorded in `spinsTable` (a table of its
// spins with "user" and "time_ms" columns) is less than spinIntervalMs
// ago; never with no interval set.
bool lastSpinStillTurning(ServiceContext& context, const std::string& spinsTable, const std::string& userId);

} // namespace gs
