#pragma once
// The tournament screen's rounds panel: each of today's rounds, the extra
// round when bought, and the day's total. Filled once, at construction; the
// panel keeps no link to it.
#include <memory>

#include "rooms/tournament/Tournament.h"
#include "rooms/tournament/TournamentServices.h"
#include "runtime/display/DisplayObjectContainer.h"

namespace rooms {

class MyRounds {
public:
    MyRounds(const std::shared_ptr<rt::DisplayObjectContainer>& panel, const Tournament& tournament,
             const TournamentServices& services);
};

} // namespace rooms
