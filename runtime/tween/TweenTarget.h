#pragma once
// The identity of what a tween moves, held weakly: once the object is gone
// its tweens stop without touching it. Made from the object's shared or weak
// pointer, or from a Lifetime token for owners that are not shared.
#include <memory>

#include "runtime/core/Lifetime.h"

namespace rt {

class TweenTarget {
public:
    TweenTarget() = default; // no target: the tween or call is owned by nobody
    template <class T>
    TweenTarget(const std::shared_ptr<T>& object) : m_ref(object), m_bound(true) {}
    template <class T>
    TweenTarget(const std::weak_ptr<T>& object) : m_ref(object), m_bound(true) {}
    TweenTarget(const Lifetime& owner) : m_ref(owner.token()), m_bound(true) {}

    bool bound() const { return m_bound; }
    // Unbound targets never die; bound ones die with their object.
    bool alive() const { return !m_bound || !m_ref.expired(); }
    bool sameAs(const TweenTarget& other) const {
        return m_bound && other.m_bound && !m_ref.owner_before(other.m_ref) && !other.m_ref.owner_before(m_ref);
    }

private:
    std::weak_ptr<const void> m_ref;
    bool m_bound = false;
};

} // namespace rt
