// What the social popups hand their screens alike: the lobby's animations
// once one closed over it, and the asset notice.
#include "app/social/SocialPopupHooks.h"

#include <memory>

#include "app/AssetFailNotice.h"
#include "framework/screens/UIManager.h"
#include "lobby/MainMenu.h"

namespace bingo {

void socialPopupLobbyAnimations() {
    auto* manager = fw::UIManager::i();
    if (!manager || !std::dynamic_pointer_cast<lobby::MainMenu>(manager->screen())) return;
    if (const auto& more = lobby::MainMenu::setup().neighbours.doAnimations) more();
}

void socialPopupAssetFail(const std::string& text, double ms) { showAssetFail(text, static_cast<int>(ms)); }

} // namespace bingo
