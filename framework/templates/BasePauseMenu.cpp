/*
 * Builds the pause menu from library art and gives its buttons their actions: retry goes to the
 * shared level restart, while back clears the world's pause flag before the switch to the in-game
 * role.
 */
#include "framework/templates/BasePauseMenu.h"

#include "framework/display/LibraryContent.h"
#include "framework/templates/TemplateFlow.h"
#include "framework/templates/TemplateGame.h"
#include "runtime/core/DebugOut.h"

namespace fw {

PropertySet BasePauseMenu::contentProps() {
    try {
        return fromLibrary("ui", "TaviPauseMenu");
    } catch (const std::exception& e) {
        // No art: the screen exists without content and does nothing.
        rt::debugOut(std::string("BasePauseMenu: ") + e.what());
        return {};
    }
}

void BasePauseMenu::init() {
    BaseUIScreen::init();
    m_retryBtn = addButton("retryBtn", [](rt::Event&) { templateflow::retryLevel(); });
    checkButtons({"m_backBtn", "helpBtn", "m_soundEnableBtn", "m_soundDisableBtn", "m_musicEnableBtn",
                  "m_musicDisableBtn"});
}

void BasePauseMenu::onBackClick() {
    TemplateGame* game = TemplateGame::current();
    // Outside a level there is no world to unpause; the role switch below still takes place.
    if (PlayWorld* world = game ? game->gameWorld() : nullptr) world->setPaused(false);
    templateflow::switchToRole(&UIManager::defaultIngame, "defaultIngame");
}

void BasePauseMenu::destroy() {
    m_retryBtn.reset();
    BaseUIScreen::destroy();
}

} // namespace fw
