#pragma once
// A line of an ad stand-in's card: white, bold, centred in the card's width,
// taking no pointer, so the card shows what it stands for and no click stops
// on its words.
#include <memory>
#include <string>

#include "runtime/display/TextField.h"

namespace bingo {

std::shared_ptr<rt::TextField> adCardLine(const std::string& text, double size, double width, double height, double y);

// What a placement's card says to the player: the moment of the game it
// comes at ("Round over" for "post_round"), never the placement's own
// name, which is the game's key for the ad network.
std::string adCardTitle(const std::string& placement);

} // namespace bingo
