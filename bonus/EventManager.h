#pragma once
// The application's event bus: one dispatcher for the whole run. Its one
// event is the spin-count change; whoever adds spins outside the wheel
// dispatches it and the counters on screen refresh themselves from it.
// A listener is tied to its owner's lifetime and is not called once the
// owner is gone; the same owner registered twice for a type is called once.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/Lifetime.h"

namespace bonus {

struct EventIds {
    static constexpr const char* CHANGE_IN_SPIN_COUNT = "ChangeInSpinCount";
};

class EventManager {
public:
    using Listener = std::function<void(const std::string& type)>;

    void addEventListener(const std::string& type, const rt::Lifetime& owner, Listener listener);
    void removeEventListener(const std::string& type, const rt::Lifetime& owner);
    // Delivers the event to the type's listeners in the order they were
    // added; a type nobody listens to writes one developer-log line.
    void dispatchEvent(const std::string& type);
    void dispatchChangeInSpinCount() { dispatchEvent(EventIds::CHANGE_IN_SPIN_COUNT); }

private:
    struct Entry {
        std::weak_ptr<bool> owner;
        Listener fn;
    };
    std::map<std::string, std::vector<Entry>> m_listeners;
};

} // namespace bonus
