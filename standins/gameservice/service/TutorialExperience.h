#pragma once
// The experience the tutorial pays. The client's summary of a round in the
// tutorial room raises a player below level 2 to exactly the start of
// level 2 (rules.tutorialXp()); that rise is a cause the tutorial room the
// service runs records, once per player, when the player's round there
// pays. The tutorial's offline round (played against the client's own
// substitute of the room) ends without a summary and pays no experience, so
// nothing else records one.
#include <string>

#include "standins/gameservice/service/ServiceContext.h"

namespace gs {

// Records what lifts the player's stored experience, with what the ledger
// already lets it rise by, to the start of level 2; nothing for a player who
// reaches it already, and nothing after the first call for a player.
void recordTutorialExperience(ServiceContext& context, const std::string& userId);

} // namespace gs
