/*
 * Turns one press into a run of stage-wide move callbacks that ends at the next mouse up. Both
 * listeners are tied to one lifetime, so a single reset drops them together.
 */
#include "runtime/debugui/PointerDrag.h"

#include "runtime/display/Stage.h"

namespace rt {

void PointerDrag::begin(const DisplayObject& target, MoveFn onMove, EndFn onEnd) {
    Stage* stage = target.stage();
    if (!stage) return;
    // A new drag replaces a running one, whose onEnd is not called.
    cancel();
    m_active = true;
    auto move = std::make_shared<MoveFn>(std::move(onMove));
    stage->addEventListener(MouseEvent::MOUSE_MOVE, m_listeners, [move](Event& e) {
        if (auto* m = dynamic_cast<MouseEvent*>(&e)) (*move)({m->stageX, m->stageY});
    });
    stage->addEventListener(MouseEvent::MOUSE_UP, m_listeners, [this, onEnd = std::move(onEnd)](Event&) {
        // Reset first: onEnd may start another drag or destroy the owner.
        m_listeners.reset();
        m_active = false;
        if (onEnd) onEnd();
    });
}

} // namespace rt
