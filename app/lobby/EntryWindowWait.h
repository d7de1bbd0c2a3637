#pragma once
// One window at a time among the lobby's entry popups: a popup of the pass
// that comes while another window is on show, while the first free spin the
// tutorial's end gave is still to open, or while the player is away from the
// lobby (its turn came as a room was being entered), waits for them frame by
// frame and opens once the lobby is on show and clear (for the spin a few
// seconds at most: its window may never come).
#include <functional>
#include <memory>

namespace rt {
class Lifetime;
class Tweener;
} // namespace rt

namespace bingo {

// A window of the popup list is drawn on the stage now.
bool popupListOnShow();

// The entry popups on their way to the screen (their art loading, their
// turn awaited): a pass that ran the list to its end while one of them is
// still coming has not ended the lobby's entry for the player. Copies
// share one count.
class EntryPopupsComing {
public:
    // Held by whatever carries one popup to the screen: it counts until
    // done() or until the last copy of it goes (a way that ends unopened).
    class Mark {
    public:
        explicit Mark(std::shared_ptr<int> count) : m_count(std::move(count)) { ++*m_count; }
        ~Mark() { done(); }
        Mark(const Mark&) = delete;
        Mark& operator=(const Mark&) = delete;
        void done() {
            if (m_count) --*m_count;
            m_count.reset();
        }

    private:
        std::shared_ptr<int> m_count;
    };

    std::shared_ptr<Mark> mark() const { return std::make_shared<Mark>(m_count); }
    bool any() const { return *m_count > 0; }

private:
    std::shared_ptr<int> m_count = std::make_shared<int>(0);
};

struct EntryWindowWait {
    rt::Tweener& tweener;
    const rt::Lifetime& owner;
    // The first free spin is still to open.
    std::function<bool()> spinComing;
    // The lobby is the screen on show.
    std::function<bool()> lobbyShown;
    // Counts each popup from its wait until it opens.
    EntryPopupsComing coming;
};

// Runs open at once when the lobby is clear, or on the first frame it is.
void openWhenAlone(const EntryWindowWait& wait, std::function<void()> open);

} // namespace bingo
