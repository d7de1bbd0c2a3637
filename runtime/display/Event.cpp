/*
 * Builds the events and resets the state that a dispatch leaves in them.
 */
#include "runtime/display/Event.h"

#include <utility>

namespace rt {

Event::Event(std::string type, bool bubbles, bool cancelable)
    : m_type(std::move(type)), m_bubbles(bubbles), m_cancelable(cancelable) {}

// Clears the stop and default-prevented flags too, so an event object that was stopped once can be
// dispatched again.
void Event::beginDispatch(EventDispatcher* target) {
    m_target = target;
    m_currentTarget = nullptr;
    m_phase = EventPhase::None;
    m_stopPropagation = m_stopImmediate = false;
    m_defaultPrevented = false;
}

namespace {
bool bubblesByDefault(const std::string& type) {
    return type != MouseEvent::ROLL_OVER && type != MouseEvent::ROLL_OUT;
}
} // namespace

// type is copied rather than moved, because bubblesByDefault reads it in the same argument list.
MouseEvent::MouseEvent(std::string type) : MouseEvent(type, bubblesByDefault(type)) {}

// Mouse events are not cancelable, so preventDefault() does nothing on them.
MouseEvent::MouseEvent(std::string type, bool bubbles) : Event(std::move(type), bubbles, false) {}

KeyboardEvent::KeyboardEvent(std::string type, unsigned code, unsigned chr, KeyModifiers mods, bool cancelable)
    : Event(std::move(type), true, cancelable), keyCode(code), charCode(chr), ctrlKey(mods.ctrl), shiftKey(mods.shift),
      altKey(mods.alt) {}

FocusEvent::FocusEvent(std::string type, InteractiveObject* related)
    : Event(std::move(type), true, false), relatedObject(related) {}

} // namespace rt
