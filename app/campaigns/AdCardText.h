#pragma once
// The words of an ad stand-in's card (its lines are fw::centredLabel, so no
// click stops on them).
#include <string>

namespace bingo {

// What a placement's card says to the player: the moment of the game it
// comes at ("Round over" for "post_round"), never the placement's own
// name, which is the game's key for the ad network.
std::string adCardTitle(const std::string& placement);

} // namespace bingo
