#pragma once
// What follows a change of the player's collections made outside the
// collection screens themselves (a shop, the message centre, a reward).
namespace eco {
class Collections;
}

namespace bingo {

// The lobby's room entry shows the changed counts; nothing when another
// screen is current.
void showLobbyEntry();
// Opens the collection-complete popup when more collections are complete
// than the player was last shown; nothing without collections.
void openCollectionCompleteIfDue(eco::Collections* collections);

} // namespace bingo
