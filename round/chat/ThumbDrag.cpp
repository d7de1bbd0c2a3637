/*
 * Ties a thumb's drag to two stage listeners, one reporting its offset and one ending the drag.
 * Stage and thumb are held weakly, so a drag keeps neither alive.
 */
#include "round/chat/ThumbDrag.h"

#include "runtime/display/Event.h"
#include "runtime/display/Stage.h"

namespace bingo::round {

void ThumbDrag::press(const std::shared_ptr<rt::Sprite>& thumb, double top, double range,
                      std::function<void(double)> moved) {
    rt::Stage* stage = thumb ? thumb->stage() : nullptr;
    if (!stage) return;
    // Drops the listeners of an earlier drag before their ids are overwritten. A press off stage
    // has already returned, leaving that drag running.
    release();
    // The zero width pins x, so the thumb moves only vertically.
    thumb->startDrag(false, rt::Rect{thumb->x(), top, 0, range});
    m_stage = stage->shared_from_this();
    m_thumb = thumb;
    m_moveListener = stage->addEventListener(rt::MouseEvent::MOUSE_MOVE, m_life,
                                             [this, top, moved = std::move(moved)](rt::Event&) {
                                                 if (auto held = m_thumb.lock()) moved(held->y() - top);
                                             });
    m_upListener = stage->addEventListener(rt::MouseEvent::MOUSE_UP, m_life, [this](rt::Event&) { release(); });
}

void ThumbDrag::release() {
    if (auto stage = m_stage.lock()) {
        stage->removeEventListener(m_moveListener);
        stage->removeEventListener(m_upListener);
        if (auto thumb = m_thumb.lock()) thumb->stopDrag();
    }
    m_stage.reset();
    m_thumb.reset();
    m_moveListener = m_upListener = 0;
}

} // namespace bingo::round
