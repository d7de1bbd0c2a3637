#pragma once
// The special rooms as the root owns them: the disco room's mode, which the
// room link asks (it outlives the link), the mystery rooms with the special
// rooms' entry and the pets' cache, the mega card's screen, and, over the
// loaded record, the surprise quest and the daily tournament.
#include <memory>

#include "app/specialrooms/ShellDisco.h"
#include "app/specialrooms/ShellMegaCard.h"
#include "app/specialrooms/ShellMystery.h"
#include "app/specialrooms/ShellSurprise.h"
#include "app/specialrooms/TournamentWiring.h"
#include "rooms/pets/PKCache.h"

namespace bingo {

struct SpecialRoomsModule {
    std::unique_ptr<ShellDisco> disco;
    std::unique_ptr<ShellMystery> mystery;
    std::unique_ptr<ShellSpecialRooms> specialRooms;
    std::unique_ptr<rooms::pets::PKCache> petsCache;
    std::unique_ptr<ShellMegaCard> megaCardRoom;
    std::unique_ptr<TournamentWiring> tournament;
    std::unique_ptr<ShellSurprise> surprise;
};

} // namespace bingo
