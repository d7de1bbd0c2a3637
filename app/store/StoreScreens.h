#pragma once
// The store's screens as the popup list holds them: the shops a player opens
// from the bar, the lobby, a room or a campaign.
#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "framework/screens/BaseUIScreen.h"
#include "framework/screens/UIManager.h"

namespace bingo {

// The full-screen "Store" counts as a shop: the lobby's passes wait while it
// is open, as they do for the shops it leads to.
inline constexpr std::array<const char*, 7> kStorePopupClasses = {
    "AddCoins", "CoinsConvert", "AddSpins", "PowerUpShop", "SmileyShop", "CollectionShop", "Store"};

inline bool isStorePopup(const fw::BaseUIScreen& popup) {
    const std::string name = popup.className();
    return std::any_of(kStorePopupClasses.begin(), kStorePopupClasses.end(), [&](const char* c) { return name == c; });
}

// One of the store's screens is on the popup list.
inline bool storePopupOpen() {
    const auto& list = fw::UIManager::i()->popupScreens();
    return list && std::any_of(list->begin(), list->end(), [](const auto& popup) { return popup && isStorePopup(*popup); });
}

// Takes every open store popup off the popup list, newest first.
inline void removeStorePopups(fw::UIManager& screens) {
    if (!screens.popupScreens()) return;
    const std::vector<std::shared_ptr<fw::BaseUIScreen>> open = *screens.popupScreens();
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        if (*it && isStorePopup(**it)) screens.removePopupScreen(*it);
}

} // namespace bingo
