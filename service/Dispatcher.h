#pragma once
// Announces named events to the listeners registered for them. A listener
// is tied to its owner's lifetime and stops hearing once the owner is gone.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "runtime/core/Lifetime.h"

namespace svc {

class Dispatcher {
public:
    void addListener(const std::string& event, const rt::Lifetime& owner, std::function<void()> listener) {
        m_listeners[event].push_back({owner.token(), std::move(listener)});
    }
    void dispatch(const std::string& event) {
        auto it = m_listeners.find(event);
        if (it == m_listeners.end()) return;
        auto& list = it->second;
        std::erase_if(list, [](const Entry& e) { return !rt::alive(e.owner); });
        const auto snapshot = list; // a listener may add or drop listeners
        for (const auto& e : snapshot)
            if (rt::alive(e.owner)) e.fn();
    }

private:
    struct Entry {
        std::weak_ptr<bool> owner;
        std::function<void()> fn;
    };
    std::map<std::string, std::vector<Entry>> m_listeners;
};

} // namespace svc
