#include "runtime/display/Sprite.h"

#include "runtime/display/Stage.h"

namespace rt {

Sprite::~Sprite() = default;

void Sprite::startDrag(bool lockCenter, std::optional<Rect> bounds) {
    if (Stage* s = stage()) s->beginDrag(*this, lockCenter, std::move(bounds));
}

void Sprite::stopDrag() {
    if (Stage* s = stage()) s->endDrag(*this);
}

std::optional<Rect> Sprite::contentBounds(bool includeStrokes) const { return m_graphics.bounds(includeStrokes); }

bool Sprite::hitTestContent(const Point& local) const { return m_graphics.hitTest(local.x, local.y); }

} // namespace rt
