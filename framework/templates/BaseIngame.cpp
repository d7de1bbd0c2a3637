/*
 * Wires the pause button, which looks up the game at each click and keeps no pointer to it.
 */
#include "framework/templates/BaseIngame.h"

#include "framework/templates/TemplateFlow.h"
#include "framework/templates/TemplateGame.h"

namespace fw {

void BaseIngame::init() {
    BaseUIScreen::init();
    m_pause = addButton("pauseBtn", [](rt::Event&) {
        TemplateGame* game = TemplateGame::current();
        // Without a world there is nothing to pause, but the screen still switches.
        if (PlayWorld* world = game ? game->gameWorld() : nullptr) world->setPaused(true);
        templateflow::switchToRole(&UIManager::defaultPause, "defaultPause");
    });
}

void BaseIngame::destroy() {
    m_pause.reset();
    BaseUIScreen::destroy();
}

} // namespace fw
