/*
 * Runs the extra-balls offer as a chain of timed steps, from the open panel through purchase,
 * roll, daubing and re-check to the hand-over. A single timer drives it: each step stores the
 * timer of the next one, and the view's return values say how long to wait. The balls come either
 * from the room, through an asking phase that ends in an answer or a time-out, or from a local
 * draw; both paths join in the same play step. Phase and the accepted flag keep late clicks and
 * answers from acting.
 */
#include "round/controls/Lottery.h"

#include <algorithm>

namespace bingo::round {

std::string Lottery::frameFor(int number) {
    static const char* const kFrames[] = {"b", "i", "n", "g", "o"};
    if (number < 1 || number > 75) return "";
    // Fifteen numbers per letter: 15 gives 14 / 15 = 0, "b"; 16 gives 1, "i"; 75 gives 4, "o".
    return kFrames[(number - 1) / 15];
}

std::vector<int> Lottery::draw(int count, const std::vector<int>& called, std::mt19937_64& random) {
    // Drawn without replacement from what is left, so the drawing ends even
    // when fewer numbers are left than asked for.
    std::vector<int> left;
    for (int n = 1; n <= 75; ++n)
        if (std::find(called.begin(), called.end(), n) == called.end()) left.push_back(n);
    std::vector<int> drawn;
    while (static_cast<int>(drawn.size()) < count && !left.empty()) {
        std::uniform_int_distribution<std::size_t> pick(0, left.size() - 1);
        const std::size_t i = pick(random);
        drawn.push_back(left[i]);
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return drawn;
}

// The offer starts at once: the view is opened and its needle runs before the constructor returns.
// Loop, view and random generator are held by reference and must outlive the running offer.
Lottery::Lottery(rt::Loop& loop, Setup setup, LotteryHooks hooks, LotteryView& view, std::mt19937_64& random)
    : m_loop(loop), m_setup(std::move(setup)), m_hooks(std::move(hooks)), m_view(view), m_random(random) {
    // Any count other than 5 becomes 3, and a negative cost becomes 0, so buying can never add
    // tickets.
    if (m_setup.balls != 5) m_setup.balls = 3;
    m_setup.cost = std::max(0, m_setup.cost);
    m_view.open(m_setup.balls, m_setup.cost);
    startNeedle();
}

Lottery::~Lottery() { destroy(); }

// The timer id is cleared before the step runs, because the step may store the id of the next
// timer in the same field.
rt::TimerId Lottery::later(double ms, void (Lottery::*step)()) {
    return m_loop.setTimeout(ms, m_life.guard([this, step] {
        m_timer = 0;
        (this->*step)();
    }));
}

void Lottery::startNeedle() {
    stopNeedle();
    m_view.needle(true);
    // The needle's end is the offer's time-out, the same step as the close button.
    m_timer = later(m_view.needleMs(), &Lottery::close);
}

void Lottery::stopNeedle() {
    if (m_timer) m_loop.cancelTimer(m_timer);
    m_timer = 0;
    m_view.needle(false);
}

void Lottery::close() {
    // The needle's end and the close button both land here; whichever comes second, or comes after
    // a purchase, finds the offer taken and does nothing.
    if (m_phase != Phase::Open || m_accepted) return;
    m_accepted = true;
    stopNeedle();
    handOver();
}

void Lottery::buy() {
    if (m_phase != Phase::Open || m_accepted) return;
    m_accepted = true;
    stopNeedle();
    const int balance = m_hooks.balance ? m_hooks.balance() : 0;
    // A balance equal to the cost is enough: 5 tickets buy a 5-ticket offer.
    if (balance - m_setup.cost < 0) {
        // The decision goes back to the player: the offer stays open.
        m_accepted = false;
        // The needle stands still while the popup is up, then starts again from its full time. The
        // check is needed because the offer may have been closed or bought before the popup
        // reports back.
        auto restart = m_life.guard([this] {
            if (m_phase == Phase::Open && !m_accepted) startNeedle();
        });
        if (m_hooks.noMoney) m_hooks.noMoney(m_setup.noMoneyText, restart);
        else restart();
        return;
    }
    const std::vector<int> called = m_hooks.world.calledBalls ? m_hooks.world.calledBalls() : std::vector<int>{};
    if (m_hooks.askBalls && m_hooks.askBalls(m_setup.balls)) {
        m_phase = Phase::Asking;
        // Bought: the panel goes and the balls roll in at once, as when they
        // are drawn here; their numbers come with the answer.
        m_view.hidePanel();
        m_rollMs = m_view.playBalls();
        m_rollStartMs = m_loop.nowMs();
        m_rolling = true;
        // An answer that never comes hands over as a refusal does.
        m_timer = later(ANSWER_WAIT_MS, &Lottery::handOver);
        return;
    }
    // Reached when there is no room to ask or nothing was sent; the numbers are then drawn here.
    play(draw(m_setup.balls, called, m_random));
}

// Only the first answer during the asking phase counts. One that arrives after the time-out finds
// the phase over and is dropped, so it cannot charge tickets or daub.
void Lottery::told(bool accepted, const std::vector<int>& numbers) {
    if (m_phase != Phase::Asking) return;
    if (m_timer) m_loop.cancelTimer(m_timer);
    m_timer = 0;
    if (!accepted) return handOver();
    // Only numbers the round did not call, each once, as many as were bought.
    const std::vector<int> called = m_hooks.world.calledBalls ? m_hooks.world.calledBalls() : std::vector<int>{};
    // With 3 balls bought and none of these called, an answer of 12, 12, 80, 40 leaves 12 and 40:
    // the repeat and the number out of range are dropped and not replaced.
    std::vector<int> balls;
    for (int n : numbers)
        if (n >= 1 && n <= 75 && std::find(called.begin(), called.end(), n) == called.end() &&
            std::find(balls.begin(), balls.end(), n) == balls.end() && static_cast<int>(balls.size()) < m_setup.balls)
            balls.push_back(n);
    play(std::move(balls));
}

// Tickets leave the local wallet only here, so a refused or unanswered request leaves it
// unchanged.
void Lottery::play(std::vector<int> numbers) {
    m_phase = Phase::Playing;
    if (m_setup.cost > 0 && m_hooks.addTickets) m_hooks.addTickets(-m_setup.cost);
    if (m_hooks.ticketsChanged) m_hooks.ticketsChanged();
    trackPurchase();

    double rollMs = 0;
    if (m_rolling) {
        // Only the rest of the roll is waited for: a 2000 ms roll answered after 500 ms leaves
        // 1500, and one answered after 2600 ms leaves 0, so daubing follows without a delay.
        rollMs = std::max(0.0, m_rollMs - (m_loop.nowMs() - m_rollStartMs));
    } else {
        m_view.hidePanel();
        rollMs = m_view.playBalls();
    }
    m_drawn = std::move(numbers);
    for (std::size_t k = 0; k < m_drawn.size(); ++k)
        m_view.showBall(static_cast<int>(k) + 1, frameFor(m_drawn[k]), m_drawn[k]);
    if (m_hooks.playSound) m_hooks.playSound(SOUND);
    m_timer = later(rollMs, &Lottery::daub);
}

void Lottery::trackPurchase() {
    if (!m_hooks.track) return;
    const std::string room = std::to_string(m_setup.roomId);
    const std::string cost = std::to_string(m_setup.cost);
    // A free offer sends no debit event, while the item purchase further down is still reported
    // with amount 0 outside the tutorial.
    if (m_setup.cost > 0)
        m_hooks.track("ticket_debit", {{"category", "economy"},
                                       {"subject", "extra_balls"},
                                       {"amount", cost},
                                       {"room", room},
                                       {"xp", "{\"level\":" + std::to_string(m_setup.level) + "}"}});
    if (m_setup.web)
        m_hooks.track("game_start", {{"subject", "buy_ball"}, {"price", std::to_string(m_setup.cardsPrice)}, {"room", room}});
    if (!m_setup.tutorial)
        m_hooks.track("GAME_ITEMBUY", {{"currency_cd", "TK"},
                                       {"amount", cost},
                                       {"item_id", "buy_balls_" + std::to_string(m_setup.balls)},
                                       {"level_cd", std::to_string(m_setup.level)},
                                       {"room_id", room},
                                       {"room_inst_id", m_setup.roomInstanceId},
                                       {"round_id", m_setup.roundId},
                                       {"flow", "sink"}});
}

// Cards whose bingo was already pressed get no balls, and the round is marked as using extra balls
// only when at least one open card is reached.
void Lottery::daub() {
    const LotteryWorld& w = m_hooks.world;
    const int cards = w.boughtCards ? w.boughtCards() : 0;
    for (int card = cards - 1; card >= 0; --card) {
        if (w.hasCard && !w.hasCard(card)) continue;
        if (w.bingoPressed && w.bingoPressed(card)) continue;
        if (w.usedExtraBalls) w.usedExtraBalls(true);
        for (int number : m_drawn)
            if (w.select) w.select(card, number);
    }
    m_timer = later(m_view.playDaubing(), &Lottery::recheck);
}

void Lottery::recheck() {
    const LotteryWorld& w = m_hooks.world;
    const bool autoMode = m_hooks.autoModeChecked && m_hooks.autoModeChecked();
    const int cards = w.boughtCards ? w.boughtCards() : 0;
    for (int card = cards - 1; card >= 0; --card) {
        if (w.hasCard && !w.hasCard(card)) continue;
        // In auto mode cards with a pressed bingo are checked again too, although the daubing
        // passed them over.
        if (!autoMode && w.bingoPressed && w.bingoPressed(card)) continue;
        if (w.recheck && w.recheck(card)) {
            // Cards are walked from the last to the first, so the winners are listed by falling
            // index.
            m_winners.push_back(card);
            if (w.addCollectible) w.addCollectible(card);
        }
    }
    m_view.hidePanel();
    if (m_winners.empty()) m_timer = later(m_view.playNoBingos(), &Lottery::handOver);
    else m_timer = later(WIN_HAND_OVER_MS, &Lottery::handOver);
}

// The phase is set first, so a buy, close or answer triggered from inside these hooks does
// nothing. Options are reset before the summary is shown, and the removal comes last because it
// may end this object's life.
void Lottery::handOver() {
    m_phase = Phase::Over;
    const LotteryWorld& w = m_hooks.world;
    if (w.resetOptions) w.resetOptions();
    if (w.showSummary) w.showSummary();
    // The play world drops this offer from here: nothing of it runs after.
    if (m_hooks.removed) m_hooks.removed();
}

// Can be called more than once. It runs no hooks, so destroying an unfinished offer shows no
// summary.
void Lottery::destroy() {
    if (m_timer) m_loop.cancelTimer(m_timer);
    m_timer = 0;
    m_phase = Phase::Over;
}

} // namespace bingo::round
