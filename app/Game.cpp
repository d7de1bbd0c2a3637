#include "app/Game.h"

#include <algorithm>
#include <cmath>

#include "runtime/display/Bitmap.h"

namespace bingo {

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

Game::Game() {
    m_root->addChild(m_bgContainer);
    m_root->addChild(m_gameContainer);
    m_root->addChild(m_uiContainer);
}

void Game::applyLetterbox(double stageWidth, double stageHeight, double designWidth, double designHeight,
                          bool retinaIpad) {
    m_scale = letterbox(std::trunc(stageWidth), std::trunc(stageHeight), designWidth, designHeight, retinaIpad);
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
        picture->setScaleX(m_scale.scaleX);
        picture->setScaleY(m_scale.scaleY);
        picture->setX(m_scale.xOffset);
        picture->setY(m_scale.yOffset);
    } else {
        picture->setX(gameWidth / 2.0 - picture->width() / 2);
    }
    m_bgContainer->addChild(picture);
}

void Game::removeBackGround() { m_bgContainer->removeChildren(); }

} // namespace bingo
