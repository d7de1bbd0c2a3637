#pragma once
// The welcome packs a player is given once: the after-tutorial pack
// ("powerUps"@"afterTutorial" power-ups) and the like reward's pack. Their
// kinds are the service's draw, kept with the player and told again when a
// pack is claimed again, so a client adds the ids it is told and no others.
// The after-tutorial pack comes with the tutorial room's item (the first
// item of room 200 in the collections document beside the game document),
// recorded to the player with it once and told with each claim.
#include <string>
#include <vector>

#include "standins/gameservice/service/ServiceContext.h"

namespace gs {

struct WelcomePowerUps {
    // The ids drawn for the pack (the same at every claim of it).
    std::vector<std::string> ids;
    // The tutorial room's item of an after-tutorial claim; "" for none.
    std::string item;
    // Why the claim pays nothing; empty when it was paid (now or before).
    std::string refusal;
};

// A claim of the welcome pack `kind` ("afterTutorial" or "like"): drawn
// and recorded in the ledger, each id for itself, at its first claim by a
// player whose record the service has loaded (the like pack: a player
// signed in through the social network); told again after that.
WelcomePowerUps claimWelcomePowerUps(ServiceContext& context, const std::string& userId, const std::string& kind);

} // namespace gs
