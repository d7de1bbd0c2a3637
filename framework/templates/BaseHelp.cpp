/*
 * Pages through a clip by stopping it on frames, with the buttons shown or hidden to match the
 * page. Leaving depends on the game: close() and onBackClick() look up the current world when
 * called. The paging methods do nothing if the content is not a movie clip.
 */
#include "framework/templates/BaseHelp.h"

#include "framework/display/GPUTools.h"
#include "framework/locale/Locale.h"
#include "framework/templates/TemplateFlow.h"
#include "framework/templates/TemplateGame.h"

namespace fw {

void BaseHelp::init() {
    BaseUIScreen::init();
    m_nextBtn = addButton("nextBtn", [this](rt::Event&) { nextPage(); });
    m_prevBtn = addButton("prevBtn", [this](rt::Event&) { prevPage(); });
    m_closeBtn = addButton("closeBtn", [this](rt::Event&) { close(); });
    // Paging starts without a previous button. Close stays hidden until jumpToPage() shows it.
    if (m_prevBtn) m_prevBtn->setVisible(false);
    if (m_closeBtn) m_closeBtn->setVisible(false);
}

// Called after each page change, since a frame can bring in text that was not there before.
void BaseHelp::localize() {
    if (m_content && Locale::i()) Locale::i()->localizeScreen(*m_content);
}

void BaseHelp::nextPage() {
    rt::MovieClip* clip = pages();
    if (!clip) return;
    // Held at the last frame: with 3 pages, going on from 2 gives min(3, 3) = 3 and hides the next
    // button.
    GPUTools::stopAtFrame(*clip, std::min(clip->currentFrame() + 1, clip->totalFrames()));
    if (clip->currentFrame() == clip->totalFrames() && m_nextBtn) m_nextBtn->setVisible(false);
    if (m_prevBtn && !m_prevBtn->visible()) m_prevBtn->setVisible(true);
    localize();
}

void BaseHelp::prevPage() {
    rt::MovieClip* clip = pages();
    if (!clip) return;
    // Frames count from 1, so going back from page 2 gives 1 and hides the previous button.
    GPUTools::stopAtFrame(*clip, std::max(clip->currentFrame() - 1, 1));
    if (clip->currentFrame() == 1 && m_prevBtn) m_prevBtn->setVisible(false);
    if (m_nextBtn && !m_nextBtn->visible()) m_nextBtn->setVisible(true);
    localize();
}

void BaseHelp::close() {
    TemplateGame* game = TemplateGame::current();
    PlayWorld* world = game ? game->gameWorld() : nullptr;
    if (world && world->paused()) {
        world->setPaused(false);
        templateflow::switchToRole(&UIManager::defaultIngame, "defaultIngame");
    } else {
        UIManager::i()->clearScreen();
    }
}

void BaseHelp::onBackClick() {
    TemplateGame* game = TemplateGame::current();
    // A world is enough here, paused or not, whereas close() asks for a paused one.
    if (game && game->gameWorld()) templateflow::switchToRole(&UIManager::defaultPause, "defaultPause");
    else templateflow::switchToRole(&UIManager::defaultMainMenu, "defaultMainMenu");
}

void BaseHelp::jumpToPage(int page) {
    for (auto* b : {&m_backBtn, &m_prevBtn, &m_nextBtn})
        if (*b) (*b)->setVisible(false);
    if (m_closeBtn) m_closeBtn->setVisible(true);
    // The page is a frame number counted from 1 and is not clamped here, unlike in the paging
    // methods.
    if (rt::MovieClip* clip = pages()) GPUTools::stopAtFrame(*clip, page);
    localize();
}

void BaseHelp::destroy() {
    m_prevBtn.reset();
    m_nextBtn.reset();
    m_closeBtn.reset();
    BaseUIScreen::destroy();
}

} // namespace fw
