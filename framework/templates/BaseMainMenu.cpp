/*
 * Sets up the main menu's play button and publisher logo. Play leads to the story or into the
 * game, depending on a flag shared by all instances, so a menu built again does not repeat the
 * story.
 */
#include "framework/templates/BaseMainMenu.h"

#include "framework/assets/Assets.h"
#include "framework/screens/UIManager.h"
#include "framework/templates/BaseStory.h"
#include "framework/templates/TemplateGame.h"
#include "runtime/core/DebugOut.h"

namespace fw {

void BaseMainMenu::init() {
    BaseUIScreen::init();
    if (!m_content) return;
    m_playGamesBtn = addButton("playGamesBtn", [this](rt::Event&) { onPlay(); });
    if (auto holder = m_content->getChildByName("publisherLogoHolder")) {
        holder->setVisible(false);
        m_publisherLogo = Assets::getAsset("PublisherLogo");
        if (m_publisherLogo) {
            // The holder only marks the place. Both are children of m_content, so its x and y can
            // be used unchanged.
            m_publisherLogo->setPosition(holder->x(), holder->y());
            m_content->addChild(m_publisherLogo);
        } else {
            rt::debugOut("BaseMainMenu: no PublisherLogo to show");
        }
    }
    checkButtons({"m_playGamesBtn", "m_creditsBtn", "m_moreGamesBtn", "achievementsBtn"});
}

void BaseMainMenu::onPlay() {
    if (!m_storyShown) {
        // Set before the switch; this press only opens the story, and a later press here starts
        // the game.
        m_storyShown = true;
        UIManager::i()->switchScreen(ScreenKind::of<BaseStartStory>("BaseStartStory"));
        return;
    }
    if (TemplateGame* game = TemplateGame::current()) game->startGame();
}

void BaseMainMenu::destroy() {
    m_playGamesBtn.reset();
    m_publisherLogo.reset();
    BaseUIScreen::destroy();
}

} // namespace fw
