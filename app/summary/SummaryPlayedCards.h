#pragma once
// The round summary shows the cards the player played in the round just over,
// not always four.
namespace rt {
class DisplayObject;
}
namespace bingo::round {
class BingoWorld;
}

namespace bingo {

// The cards the player played in the round just over (0 when the world
// cannot tell); the summary opens while they still stand.
int playedCards(round::BingoWorld& world);

// The clips of the cards not played are hidden and the played ones move to
// the middle of the row (the four stand at one step, in the middle of the panel).
void showPlayedCardsOnly(rt::DisplayObject& content, int played);

} // namespace bingo
