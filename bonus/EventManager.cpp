/*
 * Keeps listeners in a list per event type and drops those whose owner is gone whenever that type
 * is added to or dispatched, so an owner may simply go away without unregistering.
 */
#include "bonus/EventManager.h"

#include "framework/dev/Dev.h"

namespace bonus {

namespace {
// Compares the control blocks, not the pointed-to values, so it also works for expired pointers.
bool sameOwner(const std::weak_ptr<bool>& a, const std::weak_ptr<bool>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}
} // namespace

void EventManager::addEventListener(const std::string& type, const rt::Lifetime& owner, Listener listener) {
    auto& list = m_listeners[type];
    std::erase_if(list, [](const Entry& e) { return !rt::alive(e.owner); });
    // The first registration wins: a second listener from the same owner is discarded, not swapped
    // in.
    for (const Entry& e : list)
        if (sameOwner(e.owner, owner.token())) return;
    list.push_back({owner.token(), std::move(listener)});
}

void EventManager::removeEventListener(const std::string& type, const rt::Lifetime& owner) {
    auto it = m_listeners.find(type);
    if (it == m_listeners.end()) return;
    std::erase_if(it->second, [&](const Entry& e) { return sameOwner(e.owner, owner.token()); });
}

void EventManager::dispatchEvent(const std::string& type) {
    auto it = m_listeners.find(type);
    if (it != m_listeners.end()) std::erase_if(it->second, [](const Entry& e) { return !rt::alive(e.owner); });
    if (it == m_listeners.end() || it->second.empty()) {
        fw::Dev::log("sendEvent: No eventListener for type: " + type);
        return;
    }
    const auto snapshot = it->second;  // a listener may add or drop listeners
    // Checked again here because an earlier listener in this round may have ended a later one's
    // owner.
    for (const Entry& e : snapshot)
        if (rt::alive(e.owner)) e.fn(type);
}

} // namespace bonus
