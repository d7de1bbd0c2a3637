#include "platform/DisplayScreenObject.h"

#include "runtime/display/Event.h"

namespace bingo {

void DisplayScreenObject::whenAddedToStage(std::function<void()> fn) {
    if (!m_object) return;
    if (m_object->stage()) {
        fn();
        return;
    }
    // One call only: the listener removes itself before calling back.
    auto id = std::make_shared<rt::ListenerId>(0);
    std::weak_ptr<rt::DisplayObject> weak = m_object;
    *id = m_object->addEventListener(rt::Event::ADDED_TO_STAGE, m_life, [weak, id, fn = std::move(fn)](rt::Event&) {
        if (auto o = weak.lock()) o->removeEventListener(*id);
        fn();
    });
}

} // namespace bingo
