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

inline constexpr std::array<const char*, 6> kStorePopupClasses = {"AddCoins", "CoinsConvert", "AddSpins",
                                                                   "PowerUpShop", "SmileyShop", "CollectionShop"};

inline bool isStorePopup(const fw::BaseUIScreen& popup) {
    const std::string name = popup.className();
    return std::any_of(kStorePopupClasses.begin(), kStorePopupClasses.end(), [&](const char* c) { return name == c; });
}

// Takes every open store popup off the popup list, newest first.
inline void removeStorePopups(fw::UIManager& screens) {
    if (!screens.popupScreens()) return;
    const std::vector<std::shared_ptr<fw::BaseUIScreen>> open = *screens.popupScreens();
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        if (*it && isStorePopup(**it)) screens.removePopupScreen(*it);
}

} // namespace bingo
