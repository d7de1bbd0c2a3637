/*
 * Holds the three display layers and carries a level from creation to its win or lose screen.
 * createGameWorld() listens to the world's events, and those handlers pause it, record the result
 * in m_save when there is one, and switch to a default screen of the UIManager. The letterbox
 * stored by applyLetterbox() scales the game and UI layers and is used again for device
 * backgrounds.
 */
#include "app/Game.h"

#include <algorithm>
#include <cmath>

#include "framework/screens/UIManager.h"
#include "framework/templates/BaseHelp.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Event.h"

namespace bingo {

// The smaller ratio wins, so the whole design area stays visible and the rest becomes equal
// borders, cut to whole numbers. A 1136 x 640 stage with a 960 x 640 design gives ratios 1.18 and
// 1, so scale 1 and an x offset of 88. A retina iPad instead stretches each axis by its own ratio,
// without borders.
Letterbox letterbox(double stageWidth, double stageHeight, double designWidth, double designHeight, bool retinaIpad) {
    Letterbox box;
    const double sx = stageWidth / designWidth;
    const double sy = stageHeight / designHeight;
    const double s = std::min(sx, sy);
    if (retinaIpad) {
        box.scaleX = sx;
        box.scaleY = sy;
        return box;
    }
    box.scaleX = box.scaleY = s;
    box.xOffset = std::trunc((stageWidth - s * designWidth) / 2);
    box.yOffset = std::trunc((stageHeight - s * designHeight) / 2);
    return box;
}

// Children added later are drawn on top: background, then game, then UI.
Game::Game() {
    m_root->addChild(m_bgContainer);
    m_root->addChild(m_gameContainer);
    m_root->addChild(m_uiContainer);
}

void Game::applyLetterbox(double stageWidth, double stageHeight, double designWidth, double designHeight,
                          bool retinaIpad) {
    m_scale = letterbox(std::trunc(stageWidth), std::trunc(stageHeight), designWidth, designHeight, retinaIpad);
    m_designWidth = designWidth;
    m_designHeight = designHeight;
    // The background layer is left out because changeBackGround() puts the scale on the picture
    // itself. A picture already on show is not refitted, so the letterbox has to be applied first.
    for (const auto& layer : {m_gameContainer, m_uiContainer}) {
        layer->setScaleX(m_scale.scaleX);
        layer->setScaleY(m_scale.scaleY);
        layer->setX(m_scale.xOffset);
        layer->setY(m_scale.yOffset);
    }
}

void Game::changeBackGround(std::shared_ptr<rt::BitmapData> bitmap, bool device) {
    removeBackGround();
    if (!bitmap) return;
    auto picture = rt::make<rt::Bitmap>(std::move(bitmap));
    if (device) {
        // Device pictures are drawn at a fraction of the design size (480 x
        // 320 for a 960 x 640 design): each is stretched over the whole
        // design area before the layers' letterbox scale.
        const double w = picture->width(), h = picture->height();
        // A 480 wide picture for a 960 design gets a factor of 2 on top of the letterbox scale.
        // Without a design size or picture width the factor is 1.
        const double fitX = m_designWidth > 0 && w > 0 ? m_designWidth / w : 1;
        const double fitY = m_designHeight > 0 && h > 0 ? m_designHeight / h : 1;
        picture->setScaleX(m_scale.scaleX * fitX);
        picture->setScaleY(m_scale.scaleY * fitY);
        picture->setX(m_scale.xOffset);
        picture->setY(m_scale.yOffset);
    } else {
        // Centred across only, at its own size: a 1200 wide picture in a 960 wide game starts at
        // -120.
        picture->setX(gameWidth / 2.0 - picture->width() / 2);
    }
    m_bgContainer->addChild(picture);
}

void Game::removeBackGround() { m_bgContainer->removeChildren(); }

Game::~Game() {
    // Another game may have become current meanwhile, and that one must stay registered.
    if (fw::TemplateGame::current() == this) fw::TemplateGame::setCurrent(nullptr);
}

namespace {

// Takes a pointer to the member, so the default screen is read at the moment of the switch. The
// UIManager must already exist.
void switchTo(const fw::ScreenKind fw::UIManager::*kind, fw::UIManager::Callback done = {}) {
    fw::UIManager* manager = fw::UIManager::i();
    manager->switchScreen(manager->*kind, nullptr, std::move(done));
}

} // namespace

// Call destroyGame() before building a second world, since assigning m_gameWorld does not take the
// old view off the game layer.
void Game::createGameWorld(int level) {
    if (!gameWorldClass) return;
    m_gameWorld = gameWorldClass(level);
    if (!m_gameWorld) return;
    m_loseListener = m_gameWorld->addEventListener(GameWorld::LEVEL_LOSE, [this](rt::Event&) { onLevelLose(); });
    m_winListener = m_gameWorld->addEventListener(GameWorld::LEVEL_WIN, [this](rt::Event&) { onLevelWin(); });
    if (auto view = m_gameWorld->view()) m_gameContainer->addChild(view);
    // The count of help pages already shown is also the index of the next one. With helpPagesArray
    // {1, 4} and a count of 1, help opens before level 4 and no other.
    const int shown = m_save ? m_save->helpPageShown() : 0;
    if (shown >= 0 && shown < static_cast<int>(helpPagesArray.size()) &&
        helpPagesArray[static_cast<std::size_t>(shown)] == m_gameWorld->level()) {
        m_gameWorld->setPaused(true);
        switchTo(&fw::UIManager::defaultHelp, [this] { onHelpComplete(); });
        return;
    }
    switchTo(&fw::UIManager::defaultIngame);
}

void Game::destroyGame() {
    if (!m_gameWorld) return;
    // The listeners capture `this`, so they come off before the world is destroyed and released.
    m_gameWorld->removeEventListener(m_loseListener);
    m_gameWorld->removeEventListener(m_winListener);
    if (auto view = m_gameWorld->view(); view && view->parent()) view->parent()->removeChild(*view);
    m_gameWorld->destroy();
    m_gameWorld.reset();
}

void Game::startGame() { switchTo(&fw::UIManager::defaultLevelSelection); }

void Game::onLevelLose() {
    if (m_gameWorld) m_gameWorld->setPaused(true);
    if (m_save) m_save->save();
    switchTo(&fw::UIManager::defaultLevelLose);
}

void Game::onLevelWin() {
    if (m_gameWorld) {
        m_gameWorld->setPaused(true);
        const int level = m_gameWorld->level();
        if (m_save) {
            // Progress only rises: winning level 2 again after level 5 keeps 5.
            if (level > m_save->levelCompleted()) m_save->setLevelCompleted(level);
            const int prize = m_gameWorld->calculatePrize();
            const int stored = m_save->levelPrize(level);
            // A lower prize is the better one, and -1 means none is stored yet. With 3 stored, a 2
            // replaces it and a 4 does not.
            if (stored == -1 || prize < stored) m_save->setLevelPrize(level, prize);
        }
        if (level == m_gameWorld->getLevelCount()) {
            // The end story; this path does not save.
            switchTo(&fw::UIManager::defaultEndStory);
            return;
        }
    }
    if (m_save) m_save->save();
    switchTo(&fw::UIManager::defaultLevelWin);
}

void Game::onHelpComplete() {
    fw::UIManager* manager = fw::UIManager::i();
    auto* help = manager ? dynamic_cast<fw::BaseHelp*>(manager->screen().get()) : nullptr;
    if (!m_save) return;
    // The count goes up first, so the page jumped to is the new count: 0 becomes 1 and page 1 is
    // opened.
    m_save->setHelpPageShown(m_save->helpPageShown() + 1);
    if (help) help->jumpToPage(m_save->helpPageShown());
}

void Game::moneyCheat(int money) {
    if (m_save) m_save->addMoney(money);
}

} // namespace bingo
