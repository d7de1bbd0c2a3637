// A device guest's coin changes still unanswered when it connects to the
// social network belong to the guest's vault: they were sent (or were to be
// sent) on the guest's session room, and the coins the merge later hands
// over are what that vault holds. Sent again on the social player's session
// room they would count twice (or, when the guest's vault never took them,
// make the hand-over's credit larger than what the guest held). So they are
// settled on the guest's own connection before the coins move.
#include "app/economy/ShellEconomy.h"

#include "framework/dev/Dev.h"

namespace bingo {

namespace {

// How often, and how many times, the settlement looks for the answers.
constexpr double kSettleCheckMs = 100;
constexpr int kSettleChecks = 100;

} // namespace

void ShellEconomy::settleGuestCoins(gs::ClientPtr guest, std::function<void(bool settled)> done) {
    if (m_coins->inFlight() == 0) return done(true);
    // The guest's own session room (as long as the coins are the guest's):
    // it sends the unanswered changes again, with their stamps, once joined.
    m_guestConnection = std::move(guest);
    if (!restartSession({})) return done(false);
    waitForCoinAnswers(kSettleChecks, std::move(done));
}

void ShellEconomy::waitForCoinAnswers(int checksLeft, std::function<void(bool settled)> done) {
    if (m_coins->inFlight() == 0) {
        // The guest's session room has done its work; the mirror takes the
        // guest's vault as it now stands (refused changes corrected).
        if (m_session) m_session->disconnect();
        m_coins->update([done] { done(true); }, [done] { done(false); });
        return;
    }
    if (checksLeft <= 0) {
        fw::Dev::log("guest switch: " + std::to_string(m_coins->inFlight()) + " coin changes of the guest are unanswered");
        return done(false);
    }
    m_n.loop->setTimeout(kSettleCheckMs,
                           m_life.guard([this, checksLeft, done] { waitForCoinAnswers(checksLeft - 1, done); }));
}

} // namespace bingo
