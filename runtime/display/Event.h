#pragma once
// Events of the display list. Types are plain strings so game code can
// invent its own; the constants below are the built-in ones.
#include <cstdint>
#include <string>

namespace rt {

class EventDispatcher;
class DisplayObject;
class InteractiveObject;

enum class EventPhase { None = 0, Capturing = 1, AtTarget = 2, Bubbling = 3 };

class Event {
public:
    static constexpr const char* ENTER_FRAME = "enterFrame";
    static constexpr const char* ADDED = "added";
    static constexpr const char* REMOVED = "removed";
    static constexpr const char* ADDED_TO_STAGE = "addedToStage";
    static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr const char* ACTIVATE = "activate";
    static constexpr const char* DEACTIVATE = "deactivate";
    static constexpr const char* CHANGE = "change";
    static constexpr const char* RESIZE = "resize";
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* SCROLL = "scroll";

    explicit Event(std::string type, bool bubbles = false, bool cancelable = false);
    virtual ~Event() = default;
    Event(const Event&) = default;
    Event& operator=(const Event&) = default;

    const std::string& type() const { return m_type; }
    bool bubbles() const { return m_bubbles; }
    bool cancelable() const { return m_cancelable; }
    EventDispatcher* target() const { return m_target; }
    EventDispatcher* currentTarget() const { return m_currentTarget; }
    EventPhase eventPhase() const { return m_phase; }

    // Later objects on the propagation path are skipped; the remaining
    // listeners of the current object still run.
    void stopPropagation() { m_stopPropagation = true; }
    // Also skips the remaining listeners of the current object.
    void stopImmediatePropagation() { m_stopPropagation = m_stopImmediate = true; }
    // Only has an effect on cancelable events.
    void preventDefault() { if (m_cancelable) m_defaultPrevented = true; }
    bool isDefaultPrevented() const { return m_defaultPrevented; }

    // Typed views of the target (nullptr when it is not a T).
    template <class T> T* targetAs() const { return dynamic_cast<T*>(m_target); }
    template <class T> T* currentTargetAs() const { return dynamic_cast<T*>(m_currentTarget); }

private:
    friend class EventDispatcher;
    friend class DisplayObject;
    void beginDispatch(EventDispatcher* target);

    std::string m_type;
    bool m_bubbles = false;
    bool m_cancelable = false;
    bool m_defaultPrevented = false;
    bool m_stopPropagation = false;
    bool m_stopImmediate = false;
    EventDispatcher* m_target = nullptr;
    EventDispatcher* m_currentTarget = nullptr;
    EventPhase m_phase = EventPhase::None;
};

struct KeyModifiers {
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
};

class MouseEvent : public Event {
public:
    static constexpr const char* CLICK = "click";
    static constexpr const char* MOUSE_DOWN = "mouseDown";
    static constexpr const char* MOUSE_UP = "mouseUp";
    static constexpr const char* MOUSE_MOVE = "mouseMove";
    static constexpr const char* MOUSE_OVER = "mouseOver";
    static constexpr const char* MOUSE_OUT = "mouseOut";
    static constexpr const char* ROLL_OVER = "rollOver";
    static constexpr const char* ROLL_OUT = "rollOut";
    static constexpr const char* MOUSE_WHEEL = "mouseWheel";

    // Bubbles unless it is a roll event.
    explicit MouseEvent(std::string type);
    MouseEvent(std::string type, bool bubbles);

    double stageX = 0;
    double stageY = 0;
    // In the coordinates of the target.
    double localX = 0;
    double localY = 0;
    bool buttonDown = false;
    bool ctrlKey = false;
    bool shiftKey = false;
    bool altKey = false;
    int delta = 0; // wheel steps, positive away from the user
    // The object left for over events, entered for out events (may be null).
    InteractiveObject* relatedObject = nullptr;
};

class KeyboardEvent : public Event {
public:
    static constexpr const char* KEY_DOWN = "keyDown";
    static constexpr const char* KEY_UP = "keyUp";

    // cancelable: a key whose default action a listener may cancel, as the
    // device's Back key is.
    KeyboardEvent(std::string type, unsigned keyCode, unsigned charCode, KeyModifiers mods, bool cancelable = false);

    unsigned keyCode = 0;  // see KeyCodes.h
    unsigned charCode = 0; // the character's code point, 0 for none
    bool ctrlKey = false;
    bool shiftKey = false;
    bool altKey = false;
};

class FocusEvent : public Event {
public:
    static constexpr const char* FOCUS_IN = "focusIn";
    static constexpr const char* FOCUS_OUT = "focusOut";

    FocusEvent(std::string type, InteractiveObject* related);

    // The object losing focus for focusIn, gaining it for focusOut.
    InteractiveObject* relatedObject = nullptr;
};

} // namespace rt
