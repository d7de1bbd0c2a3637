#pragma once
// Lifetime tokens: an owner holds a Lifetime; callbacks registered on its
// behalf are wrapped with guard() so they become no-ops once the owner is
// gone. This replaces the garbage-collected closures the game logic assumes.
#include <functional>
#include <memory>
#include <utility>

namespace rt {

class Lifetime {
public:
    Lifetime() : m_alive(std::make_shared<bool>(true)) {}
    ~Lifetime() { *m_alive = false; }
    Lifetime(const Lifetime&) : Lifetime() {}              // a copy is a new owner
    Lifetime& operator=(const Lifetime&) { return *this; } // keeps its own token
    Lifetime(Lifetime&&) = delete;
    Lifetime& operator=(Lifetime&&) = delete;

    // Ends the lifetime early (e.g. on destroy()) and starts a fresh one, so
    // nothing registered before this call can run any more.
    void reset() {
        *m_alive = false;
        m_alive = std::make_shared<bool>(true);
    }

    std::weak_ptr<bool> token() const { return m_alive; }

    template <class F>
    auto guard(F fn) const {
        return [w = std::weak_ptr<bool>(m_alive), fn = std::move(fn)](auto&&... args) mutable {
            if (auto p = w.lock(); p && *p) fn(std::forward<decltype(args)>(args)...);
        };
    }

private:
    std::shared_ptr<bool> m_alive;
};

// The callback, tied to owner: it does nothing once the owner is gone. An
// empty callback stays empty, so "no callback" keeps its meaning. For the
// APIs that store a caller's callback and hand it on as a std::function.
template <class... Args>
std::function<void(Args...)> owned(const Lifetime& owner, std::function<void(Args...)> fn) {
    if (!fn) return {};
    return owner.guard(std::move(fn));
}

// True while the token's owner is alive.
inline bool alive(const std::weak_ptr<bool>& token) {
    auto p = token.lock();
    return p && *p;
}

} // namespace rt
