#pragma once
// The pattern room's jewels in the running game: the win animation the play
// world plays over its cards and the summary over its own content, and the
// new-pattern popup of the room entry outside mystery rooms.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "round/world/SpecialRoomHooks.h"

namespace bingo {

namespace round {
class Room;
}

// A win animation over `over` for this build (the jewel's picture zooms in
// on devices, the web plays its timeline).
std::unique_ptr<round::PatternAnimation> makePatternsAnim(rt::DisplayObjectContainer& over);

// The play world makes its pattern room's animation when first needed.
void wirePatternAnimation(round::SpecialRoomHooks& special);

// The new-pattern popup of the live room with the pattern's daub codes;
// `closed` runs once when it goes.
void openNewPattern(const round::Room& room, const std::vector<std::string>& daubs, bool newTutorial,
                    std::function<void()> closed);

} // namespace bingo
