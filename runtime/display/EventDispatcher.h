#pragma once
// Listener registry and dispatch. Listeners with a higher priority run
// first, equal priorities in the order they were added. A dispatch works on
// a snapshot: listeners added meanwhile wait for the next dispatch, removed
// ones no longer run. Display objects add the capture and bubble phases on
// top of this (DisplayObject::dispatchEvent).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/Lifetime.h"
#include "runtime/display/Event.h"

namespace rt {

using ListenerId = std::uint64_t;
using Listener = std::function<void(Event&)>;

class EventDispatcher {
public:
    EventDispatcher() = default;
    virtual ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // The id removes the listener again. useCapture listeners run only in
    // the capture phase; the others at the target and while bubbling.
    ListenerId addEventListener(const std::string& type, Listener fn, bool useCapture = false, int priority = 0);
    // The listener is dropped (and never runs again) once owner is gone.
    ListenerId addEventListener(const std::string& type, const Lifetime& owner, Listener fn,
                                bool useCapture = false, int priority = 0);
    void removeEventListener(ListenerId id);
    void removeEventListeners(const std::string& type);
    bool hasEventListener(const std::string& type) const;
    // Any listener at all (some may belong to owners already gone).
    bool hasListeners() const { return !m_entries.empty(); }

    // Runs the listeners; false when the default action was prevented.
    virtual bool dispatchEvent(Event& event);
    // Convenience: dispatches a plain Event of that type.
    bool dispatchEvent(const std::string& type, bool bubbles = false);

protected:
    // Runs this object's listeners for the event's current phase.
    void invokeListeners(Event& event);
    // Told after each listener is added (display objects join the frame
    // list here).
    virtual void listenerAdded(const std::string& type) { (void)type; }

private:
    struct Entry {
        ListenerId id;
        std::string type;
        Listener fn;
        bool useCapture;
        int priority;
        std::weak_ptr<bool> owner; // empty when not tied to a lifetime
        bool hasOwner;
        bool removed = false;
    };
    ListenerId insert(const std::string& type, Listener fn, bool useCapture, int priority,
                      std::weak_ptr<bool> owner, bool hasOwner);

    std::vector<std::shared_ptr<Entry>> m_entries; // sorted by priority, stable
    // Cleared on destruction so a dispatch in progress stops running them.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace rt
