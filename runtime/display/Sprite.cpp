/*
 * Connects a sprite to its drawing, its hit area and the stage's single drag.
 */
#include "runtime/display/Sprite.h"

#include "runtime/display/Stage.h"

namespace rt {

void Sprite::setHitArea(const std::shared_ptr<Sprite>& area) {
    // A sprite given itself, or null, ends up with no hit area and uses its own content.
    m_hitArea = area.get() == this ? std::weak_ptr<Sprite>() : std::weak_ptr<Sprite>(area);
    if (area && area.get() != this) area->setMouseEnabled(false);
}

bool Sprite::hitAreaCovers(const Point& local) const {
    auto area = m_hitArea.lock();
    if (!area) return false;
    // Through the stage (root) space, so the hit area may sit anywhere.
    const Point inArea = area->globalToLocal(localToGlobal(local));
    return area->hitTestSubtree(inArea, true);
}

Sprite::~Sprite() = default;

void Sprite::startDrag(bool lockCenter, std::optional<Rect> bounds) {
    // Does nothing off the stage, which holds the drag state.
    if (Stage* s = stage()) s->beginDrag(*this, lockCenter, std::move(bounds));
}

void Sprite::stopDrag() {
    // The stage ends the drag only if this sprite is the one being dragged.
    if (Stage* s = stage()) s->endDrag(*this);
}

std::optional<Rect> Sprite::contentBounds(bool includeStrokes) const { return m_graphics.bounds(includeStrokes); }

bool Sprite::hitTestContent(const Point& local) const { return m_graphics.hitTest(local.x, local.y); }

} // namespace rt
