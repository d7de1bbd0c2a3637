/*
 * Steps a story clip one page per click on next and, from the last page, hands over to the game's
 * level flow or to the level-won role.
 */
#include "framework/templates/BaseStory.h"

#include "framework/display/GPUTools.h"
#include "framework/templates/TemplateFlow.h"
#include "framework/templates/TemplateGame.h"

namespace fw {

void BaseStory::init() {
    BaseUIScreen::init();
    if (!m_content) return;
    m_nextBtn = addButton("nextBtn", [this](rt::Event&) { onNext(); });
    m_pages = m_content->getChildByNameAs<rt::MovieClip>("m_pages");
    if (m_pages) GPUTools::stopAtFrame(*m_pages, 1);
}

void BaseStory::turnPage() {
    // The min holds the clip at its end: on page 3 of 3, min(4, 3) stays at 3.
    if (m_pages) GPUTools::stopAtFrame(*m_pages, std::min(m_pages->currentFrame() + 1, m_pages->totalFrames()));
}

void BaseStory::destroy() {
    m_nextBtn.reset();
    m_pages.reset();
    BaseUIScreen::destroy();
}

void BaseStartStory::onNext() {
    if (!onLastPage()) {
        turnPage();
        return;
    }
    if (TemplateGame* game = TemplateGame::current()) game->startGame();
}

void BaseEndStory::onNext() {
    if (!onLastPage()) {
        turnPage();
        return;
    }
    templateflow::switchToRole(&UIManager::defaultLevelWin, "defaultLevelWin");
}

} // namespace fw
