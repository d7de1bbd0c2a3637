#pragma once
// A neighbour whose owner is made after the feature that needs it: most of
// the features are made once the player's record has loaded, after the
// lobby and the main object. The feature is handed this holder when it is
// made, bound to the module's member that will own the neighbour, and asks it
// at each use, so an owner made, replaced or destroyed later is followed
// without a second call. Null until the owner is made; a holder left unbound
// is a wiring fault that the feature's wiring check lists.
#include <memory>

namespace bingo {

template <class Neighbour>
class LateNeighbour {
public:
    LateNeighbour() = default;

    // Reads `owner` at each use; the owner's slot must outlive the holder.
    template <class Owner>
    static LateNeighbour of(const std::unique_ptr<Owner>& owner) {
        LateNeighbour late;
        late.m_owner = &owner;
        late.m_read = [](const void* slot) -> Neighbour* {
            return static_cast<const std::unique_ptr<Owner>*>(slot)->get();
        };
        return late;
    }

    bool bound() const { return m_read != nullptr; }
    // The neighbour, or null while its owner is not made (or when unbound).
    Neighbour* get() const { return m_read ? m_read(m_owner) : nullptr; }

private:
    const void* m_owner = nullptr;
    Neighbour* (*m_read)(const void*) = nullptr;
};

} // namespace bingo
