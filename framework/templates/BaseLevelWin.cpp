/*
 * Wires the screens shown after a level is won or lost. Both share the same retry, but they treat
 * the world differently on the way to level selection: winning leaves it in place, losing ends it
 * first. The buttons look up the game when clicked, while the prize is read once, as the win
 * screen is built.
 */
#include "framework/templates/BaseLevelWin.h"

#include "framework/display/GPUTools.h"
#include "framework/templates/TemplateFlow.h"
#include "framework/templates/TemplateGame.h"

namespace fw {

void BaseLevelWin::init() {
    BaseUIScreen::init();
    if (!m_content) return;
    m_retry = addButton("retryBtn", [](rt::Event&) { templateflow::retryLevel(); });
    m_levelSelection = addButton("levelSelectionBtn", [](rt::Event&) {
        templateflow::switchToRole(&UIManager::defaultLevelSelection, "defaultLevelSelection");
    });
    // What follows the last step is the game's to decide; the world ends here.
    m_nextBtn = addButton("nextBtn", [](rt::Event&) {
        TemplateGame* game = TemplateGame::current();
        // Does nothing when no world is left, so a second click is harmless.
        if (game && game->gameWorld()) game->destroyGame();
    });
    if (auto prize = m_content->getChildByNameAs<rt::MovieClip>("prizeMC")) {
        TemplateGame* game = TemplateGame::current();
        PlayWorld* world = game ? game->gameWorld() : nullptr;
        // -1 stands for no prize to show, whether there is no world or the world itself returns
        // it; the clip is then hidden.
        const int value = world ? world->calculatePrize() : -1;
        if (value == -1) prize->setVisible(false);
        else GPUTools::stopAtFrame(*prize, value);
    }
}

void BaseLevelWin::destroy() {
    m_retry.reset();
    m_levelSelection.reset();
    m_nextBtn.reset();
    BaseUIScreen::destroy();
}

void BaseLevelLose::init() {
    BaseUIScreen::init();
    m_retry = addButton("retryBtn", [](rt::Event&) { templateflow::retryLevel(); });
    m_levelSelection = addButton("levelSelectionBtn", [](rt::Event&) {
        // The world is ended before the switch, so it is already gone when level selection opens.
        if (TemplateGame* game = TemplateGame::current()) game->destroyGame();
        templateflow::switchToRole(&UIManager::defaultLevelSelection, "defaultLevelSelection");
    });
}

void BaseLevelLose::destroy() {
    m_retry.reset();
    m_levelSelection.reset();
    BaseUIScreen::destroy();
}

} // namespace fw
