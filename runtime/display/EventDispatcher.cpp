/*
 * Keeps an object's listeners in one vector ordered by priority and runs those that match an
 * event's type and phase. Both forms of adding end in insert, and both dispatch calls end in
 * invokeListeners, which walks its own copy of the matching pointers. Since list and copy share
 * the entries, removal sets a flag on the entry as well as erasing it, and a dispatch under way
 * sees that flag. A second shared flag, m_alive, tells such a dispatch that the object itself is
 * gone.
 */
#include "runtime/display/EventDispatcher.h"

#include <algorithm>

#include "runtime/core/Loop.h"

namespace rt {

namespace {
// One counter serves all dispatchers, so an id handed out by one matches no entry in another.
ListenerId g_nextListener = 1;
}

EventDispatcher::~EventDispatcher() { *m_alive = false; }

ListenerId EventDispatcher::insert(const std::string& type, Listener fn, bool useCapture, int priority,
                                   std::weak_ptr<bool> owner, bool hasOwner) {
    auto entry = std::make_shared<Entry>(
        Entry{g_nextListener++, type, std::move(fn), useCapture, priority, std::move(owner), hasOwner});
    // After every entry of the same or higher priority: equal ones keep their order.
    auto at = std::find_if(m_entries.begin(), m_entries.end(),
                           [&](const std::shared_ptr<Entry>& e) { return e->priority < priority; });
    // With priorities 5, 0, 0 in the list, a new 3 lands before the first 0 and a new 0 goes to
    // the end.
    m_entries.insert(at, entry);
    // Called once the entry is in the list, so an override already finds it there.
    listenerAdded(type);
    return entry->id;
}

ListenerId EventDispatcher::addEventListener(const std::string& type, Listener fn, bool useCapture, int priority) {
    // hasOwner is false here because an empty weak_ptr alone looks the same as one whose owner has
    // died.
    return insert(type, std::move(fn), useCapture, priority, {}, false);
}

ListenerId EventDispatcher::addEventListener(const std::string& type, const Lifetime& owner, Listener fn,
                                             bool useCapture, int priority) {
    return insert(type, std::move(fn), useCapture, priority, owner.token(), true);
}

void EventDispatcher::removeEventListener(ListenerId id) {
    auto it = std::find_if(m_entries.begin(), m_entries.end(),
                           [&](const std::shared_ptr<Entry>& e) { return e->id == id; });
    // An unknown id is ignored, so removing a listener twice does no harm.
    if (it == m_entries.end()) return;
    (*it)->removed = true;
    m_entries.erase(it);
}

void EventDispatcher::removeEventListeners(const std::string& type) {
    std::erase_if(m_entries, [&](const std::shared_ptr<Entry>& e) {
        if (e->type != type) return false;
        // Erasing alone would not reach a dispatch that still holds the entry in its snapshot.
        e->removed = true;
        return true;
    });
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const std::shared_ptr<Entry>& e) {
        // Entries of dead owners stay in the list until a dispatch meets them, so they are
        // filtered out here.
        return e->type == type && (!e->hasOwner || alive(e->owner));
    });
}

bool EventDispatcher::dispatchEvent(Event& event) {
    event.beginDispatch(this);
    // Only the target phase runs here, so useCapture listeners are passed over.
    event.m_phase = EventPhase::AtTarget;
    invokeListeners(event);
    return !event.isDefaultPrevented();
}

bool EventDispatcher::dispatchEvent(const std::string& type, bool bubbles) {
    Event event(type, bubbles);
    return dispatchEvent(event);
}

void EventDispatcher::invokeListeners(Event& event) {
    bool capture = event.eventPhase() == EventPhase::Capturing;
    std::vector<std::shared_ptr<Entry>> snapshot;
    for (const auto& e : m_entries)
        if (e->type == event.type() && e->useCapture == capture) snapshot.push_back(e);
    if (snapshot.empty()) return;
    event.m_currentTarget = this;
    // Held locally because a listener may destroy this object, after which no member may be read.
    std::weak_ptr<bool> self = m_alive;
    for (const auto& e : snapshot) {
        if (!alive(self)) return; // the dispatcher died in a listener
        if (e->removed) continue;
        if (e->hasOwner && !alive(e->owner)) {
            removeEventListener(e->id);
            continue;
        }
        Listener fn = e->fn; // the entry may be removed while it runs
        try {
            fn(event);
        } catch (...) {
            // Inside a frame one failing listener must not stop the others
            // or the frame; outside one the caller sees the error.
            Loop* loop = Loop::running();
            // Rethrowing ends the dispatch, and the remaining listeners do not run.
            if (!loop || !loop->hasErrorHandler()) throw;
            loop->reportError(std::current_exception(), "listener for \"" + event.type() + "\"");
        }
        // Also reached after a reported error, so a listener that stopped the event and then threw
        // still stops it.
        if (event.m_stopImmediate) return;
    }
}

} // namespace rt
