#include "app/profile/CollectionChanges.h"

#include "economy/collections/Collections.h"
#include "economy/popups/CollectionComplete.h"
#include "framework/screens/UIManager.h"
#include "lobby/MainMenu.h"

namespace bingo {

void showLobbyEntry() {
    auto* manager = fw::UIManager::i();
    // The team board shows no collection figures: the room entry is all there is to refresh.
    if (auto menu = std::dynamic_pointer_cast<lobby::MainMenu>(manager->screen())) menu->showEntry();
}

void openCollectionCompleteIfDue(eco::Collections* collections) {
    if (collections && collections->CheckForCompletedCollections()) eco::openPopup<eco::CollectionComplete>();
}

} // namespace bingo
