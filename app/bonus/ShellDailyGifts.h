#pragma once
// The daily gifts in the running game: the services of the daily spinner,
// its results and the daily tickets popup, filled from the bonuses' stores,
// the economy, the store, the login and the platform once all of them
// exist, and the openers the lobby and its top bar call.
#include <functional>
#include <memory>

#include "app/bonus/DailyGiftNeighbours.h"
#include "runtime/core/Wiring.h"

namespace bonus {
class DailyResume;
}

namespace bingo {

// The daily gifts' owner: made once the bonuses, the economy and the store
// exist, it installs the popups' services over its neighbours (they stay
// until the bonuses go, which take them down) and keeps the set's check in
// the wiring report while it lives.
class ShellDailyGifts {
public:
    explicit ShellDailyGifts(DailyGiftNeighbours neighbours);
    ShellDailyGifts(const ShellDailyGifts&) = delete;
    ShellDailyGifts& operator=(const ShellDailyGifts&) = delete;
    // The teardown's first phase: the owner lets go of its neighbours; the
    // popups' services keep their own holders until the bonuses take them down.
    void release();
    const DailyGiftNeighbours& neighbours() const { return m_n; }

private:
    DailyGiftNeighbours m_n;
    rt::Wiring::Holder m_wiring = rt::Wiring::addHolder([this] { return m_n.missingSlots(); });
};

// The daily spinner popup, ready to spin or counting down.
void openDailySpinner(bool readyToSpin);
// The daily tickets popup; closed runs once it has gone.
void openDailyTickets(std::function<void()> closed = {});
// The same, with the popup it opened (none before the player save loads).
std::shared_ptr<bonus::DailyResume> openDailyTicketsPopup(std::function<void()> closed = {});
// The top bar's daily-bonus control: the lobby's team board opens the daily
// tickets (nothing while its new tutorial runs, nothing outside the lobby).
void openDailyTicketsThroughBoard();

} // namespace bingo
