/*
 * Runs the wheel popup from a press to the results popup. startSpin() asks the service, answered()
 * takes its answer, and turnTo(), slowDown(), stopped() and landed() then follow one another
 * through tweens and clip callbacks. m_spinning blocks new presses for the whole spin, while
 * m_asking covers just the wait for the answer. The balance from the answer is held in
 * m_balanceToTake until landed() passes it to the results, or takeServiceBalance() hands it over
 * when the wheel goes early. m_extra tells a free spin from an extra one, and m_extraOwed
 * remembers an extra spin that got no answer.
 */
#include "bonus/DailySpinner.h"

#include <stdexcept>
#include <utility>

#include "bonus/BonusTime.h"
#include "bonus/DailyBonus.h"
#include "bonus/DailySpinnerResults.h"
#include "framework/context/AppContext.h"
#include "framework/dev/Dev.h"
#include "framework/display/ClipUtil.h"
#include "runtime/display/Event.h"
#include "runtime/display/MovieClip.h"
#include "runtime/core/Loop.h"
#include "runtime/display/TextField.h"

namespace bonus {

namespace {

const DailyGiftServices& gifts() { return DailyGifts::i(); }
rt::Tweener& tweener() { return fw::AppContext::current().tweener(); }
rt::Ease quad(rt::EaseMode mode) { return rt::ease(rt::EaseFamily::Quad, mode); }
// How long a spin waits for the service's answer before the wheel takes
// presses again.
constexpr double kDailySpinAnswerMs = 10000;

} // namespace

// Amounts count from 0 and the fields from 1: the first amount, say 12500, goes to "text_1" as
// "12,500". A missing wheel or field is skipped.
void writePrizes(rt::DisplayObjectContainer* wheel, const std::vector<std::int32_t>& amounts) {
    if (!wheel) return;
    for (std::size_t n = 0; n < amounts.size(); ++n)
        if (auto field = wheel->getChildByNameAs<rt::TextField>("text_" + std::to_string(n + 1)))
            field->setText(groupedDigits(amounts[n]));
}

DailySpinner::DailySpinner(bool autoSpin, bool readyToSpin)
    : eco::RewardPopup(eco::popupArt("ui_extras", "dailySpinnerNew", nullptr)), m_autoSpin(autoSpin),
      m_readyAtOpen(readyToSpin) {}

double DailySpinner::wheelRotation() const {
    auto wheel = child("wheelMC");
    return wheel ? wheel->rotation() : 0;
}

// Without the art the popup closes at once. The controls are made and set to ready or waiting
// before the countdown starts, because countdownStep() may switch them straight away, and an
// automatic spin comes last, when the prizes are known.
void DailySpinner::init() {
    eco::RewardPopup::init();
    const DailyGiftServices& s = gifts();
    if (!content()) {
        if (s.assetFail) s.assetFail("Error loading Daily Spinner", 5000);
        close();
        return;
    }
    if (s.track)
        s.track("APP_ITEM_CLICKED", trackedBalances({{"item_id", "daily spinner"}, {"ready_to_collect", true}}));
    fw::ClipUtil::stopAllTimelines(content().get());
    if (auto hostess = clip("hostess_spinner")) hostess->gotoAndStop(1);
    if (auto blur = clip("wheel_anim")) {
        blur->setVisible(false);
        blur->stop();
        blur->setMouseEnabled(false);
    }
    if (auto wheel = child("wheelMC")) {
        // The art's own angle is where turnTo() begins the turn.
        m_startRotation = wheel->rotation();
        if (auto w = std::dynamic_pointer_cast<rt::InteractiveObject>(wheel)) w->setMouseEnabled(false);
    }
    m_spin = addButton("spinBtn", [this](rt::Event&) { pressSpin(); });
    m_spinAgain = addButton("spinAgainBtn", [this](rt::Event&) { pressSpinAgain(); });
    if (m_readyAtOpen) showReady();
    else showWaiting();

    const bool firstTime = s.store && s.store->firstTimeSpin();
    for (std::size_t n = 0; n < s.prizes.size(); ++n) {
        m_amounts.push_back(s.prizes[n].amount);
        if (firstTime && s.prizes[n].firstTimeSpin) m_forced = static_cast<int>(n);
    }
    auto wheel = child("wheelMC");
    writePrizes(dynamic_cast<rt::DisplayObjectContainer*>(wheel.get()), m_amounts);
    // The first-time flag is used up by opening, whether or not the player spins.
    if (s.store) s.store->setFirstTimeSpin(false);

    content()->addEventListener(rt::Event::ENTER_FRAME, m_countdown, [this](rt::Event&) { countdownStep(); });
    countdownStep();
    // An automatic spin counts as an extra one, so landing does not restart the free spin's wait.
    if (m_autoSpin) startSpin(true);
}

// The countdown keeps running during an extra spin and may end in the middle of it; the spin
// control then appears but stays disabled until that spin is over.
void DailySpinner::showReady() {
    m_ready = true;
    if (m_spin) {
        m_spin->setVisible(true);
        m_spin->setEnabled(!m_spinning);
    }
    if (m_spinAgain) m_spinAgain->setVisible(false);
    if (auto placebo = child("spinPlaceboBtn")) placebo->setVisible(false);
    if (auto intro = child("intro_txt")) intro->setVisible(false);
}

void DailySpinner::showWaiting() {
    m_ready = false;
    writePrice();
    if (m_spinAgain) m_spinAgain->setEnabled(true);
    if (m_spin) m_spin->setVisible(false);
}

// Without a price function 200 stands in, which reads "200 coins" on a device.
void DailySpinner::writePrice() {
    const DailyGiftServices& s = gifts();
    const std::string item = spinAgainItem(s.mobile);
    if (m_spinAgain) m_spinAgain->setValue(spinAgainLabel(s.mobile, s.price ? s.price(item) : 200));
}

void DailySpinner::countdownStep() {
    const double left = freeSpinSecondsLeft();
    if (left > 0) {
        setText("intro_txt", "Free spin in " + countdownClock(left));
        return;
    }
    stopCountdown();
    if (!m_ready) showReady();
}

void DailySpinner::stopCountdown() { m_countdown.reset(); }

// Switches all three controls alike, whether or not a free spin is due; giveControlsBack()
// corrects the spin control afterwards.
void DailySpinner::setControls(bool on) {
    if (m_backBtn) m_backBtn->setEnabled(on);
    if (m_spinAgain) m_spinAgain->setEnabled(on);
    if (m_spin) m_spin->setEnabled(on);
}

void DailySpinner::pressSpin() {
    if (m_spinning || closed() || !m_ready) return;
    startSpin(false);
}

// Tries the ways to an extra spin in order: one still owed, the premium player's extra, then a
// purchase. The back and spin-again controls go off first, so that a purchase under way is not
// started twice.
void DailySpinner::pressSpinAgain() {
    if (m_spinning || closed()) return;
    const DailyGiftServices& s = gifts();
    if (m_backBtn) m_backBtn->setEnabled(false);
    if (m_spinAgain) m_spinAgain->setEnabled(false);
    writePrice();
    if (m_extraOwed) {
        fw::Dev::log("daily spinner: the extra spin whose answer was lost is asked again, not bought again");
        startSpin(true);
        return;
    }
    // A premium player gets this spin without paying while the store counts none; the count goes
    // up before the spin, so the next press goes on to the purchase.
    if (s.premium && s.premium() && s.store && s.store->extraSpinPremium() == 0) {
        s.store->setExtraSpinPremium(s.store->extraSpinPremium() + 1);
        startSpin(true);
        return;
    }
    SpinPurchase purchase;
    // The spin is counted in the store before it starts. An empty order means that nothing was
    // paid on the page now, so no purchase is tracked.
    purchase.bought = [this](const std::string& orderId) {
        const DailyGiftServices& g = gifts();
        if (g.refreshVault) g.refreshVault();
        if (g.store) g.store->setExtraSpinMb(g.store->extraSpinMb() + 1);
        if (!orderId.empty()) trackSpinPurchase("DAILYSPINNER_SUCCESS", orderId);
        startSpin(true);
    };
    // m_spinning is not touched, since no spin has begun while the purchase is open.
    purchase.giveBack = [this] {
        if (m_backBtn) m_backBtn->setEnabled(true);
        if (m_spinAgain) m_spinAgain->setEnabled(true);
    };
    purchase.close = [this] { close(); };
    buySpinAgain(lifetime(), std::move(purchase));
}

// On a device without the amazon flag the popup closes when the content placement returns; bound
// to the lifetime, that close is dropped if the popup went first.
void DailySpinner::pressBack() {
    if (m_spinning || closed()) return;
    const DailyGiftServices& s = gifts();
    if (s.mobile && !s.amazon && s.contentPlacement) {
        s.contentPlacement("freespin_nocoins", rt::owned(lifetime(), std::function<void()>([this] { close(); })));
        return;
    }
    close();
}

void DailySpinner::startSpin(bool extra) {
    if (m_spinning || closed() || !content()) return;
    const DailyGiftServices& s = gifts();
    // Kept for the whole spin: landed() stores the time for a free spin, and an unanswered extra
    // spin becomes owed.
    m_extra = extra;
    setControls(false);
    if (m_amounts.empty()) {
        // A wheel without prizes cannot land anywhere: nothing is won.
        m_spinning = true;
        if (auto hostess = clip("hostess_spinner")) fw::ClipUtil::playOnce(hostess);
        fw::Dev::log("daily spinner: the game data has no prizes; the spin lands on nothing");
        // An index of -1 stands for no prize, and landed() then shows 0 coins.
        m_index = -1;
        landed();
        return;
    }
    if (!s.askSpin) throw std::logic_error("the daily spinner needs the service to draw its spins");
    // The service decides, spends and pays the spin; the wheel then turns
    // to the prize it drew. The spin is under way from the press on.
    m_spinning = true;
    // Both flags and the number are set before the call, because the answer may arrive inside
    // askSpin.
    m_asking = true;
    const std::int64_t asked = ++m_spinsAsked;
    const bool sent =
        s.askSpin(lifetime(), [this, asked](std::optional<DailySpinAnswer> answer) { return answered(asked, answer); });
    // Nothing was sent, so the flags are undone here; an extra spin is marked owed, and the next
    // press asks for it without a new purchase.
    if (!sent) {
        if (m_extra) m_extraOwed = true;
        m_asking = false;
        m_spinning = false;
        fw::Dev::log("daily spinner: no connection to ask for a spin; the wheel takes presses again");
        giveControlsBack();
        return;
    }
    // The answer already came during the call, so there is nothing to time.
    if (!m_asking) return;
    // The number keeps an old timer off a newer spin. If spin 1 is refused after 2 seconds and
    // spin 2 is asked at 8, the timer of spin 1 fires at 10, finds number 2 and leaves it alone.
    fw::AppContext::current().loop().setTimeout(kDailySpinAnswerMs, lifetime().guard([this, asked] {
        if (!m_asking || asked != m_spinsAsked) return;
        if (m_extra) m_extraOwed = true;
        m_asking = false;
        m_spinning = false;
        fw::Dev::log("daily spinner: the service did not answer the spin; the wheel takes presses again");
        giveControlsBack();
    }));
}

// The result tells the asker whether the wheel took the answer. An answer after the timeout, for
// an older spin or on a closed wheel returns false, and nothing turns.
bool DailySpinner::answered(std::int64_t asked, const std::optional<DailySpinAnswer>& answer) {
    const bool awaited = m_asking && asked == m_spinsAsked;
    if (awaited) m_asking = false;
    if (!awaited || closed() || !content()) {
        // A spin this wheel no longer shows: the balance is the vault's all
        // the same (unless a newer answer's is still to be shown), and the
        // spin is left to be asked again.
        if (answer && !m_balanceToTake && !m_asking && DailyGifts::installed())
            if (const DailyGiftServices& s = gifts(); s.serviceBalance) s.serviceBalance(answer->balance, answer->settledMark);
        return false;
    }
    // Held back instead of shown now, as a new balance would give the prize away while the wheel
    // still turns.
    if (answer) {
        m_balanceToTake = answer->balance;
        m_balanceMark = answer->settledMark;
    }
    // Any awaited answer settles the debt, a refusal or an unreadable one included.
    m_extraOwed = false;
    if (!answer || !answer->paid) {
        takeServiceBalance();
        m_spinning = false;
        fw::Dev::log("daily spinner: the service paid no spin; the wheel takes presses again");
        giveControlsBack();
        return true;
    }
    m_coins = answer->coins;
    // The prize is checked again against the amounts written on this wheel, since it becomes the
    // index for the turn.
    if (!answer->onWheel || answer->prize >= m_amounts.size()) {
        // The service's wheel has a prize this one lacks: it paid it, the
        // wheel shows none, and the balance shown is the vault's.
        fw::Dev::log("daily spinner: the service paid a prize this wheel does not have; the balance is the vault's");
        m_index = -1;
        landed();
        return true;
    }
    turnTo(static_cast<int>(answer->prize));
    return true;
}

void DailySpinner::giveControlsBack() {
    if (closed() || !content()) return;
    setControls(true);
    if (m_spin) m_spin->setEnabled(m_ready);
}

// The held balance is cleared once handed over, so it is passed on a single time; with none held
// this does nothing.
void DailySpinner::takeServiceBalance() {
    if (!m_balanceToTake || !DailyGifts::installed()) return;
    if (const DailyGiftServices& s = gifts(); s.serviceBalance) s.serviceBalance(*m_balanceToTake, m_balanceMark);
    m_balanceToTake.reset();
}

// For a duration of 4 seconds the blur replaces the wheel at 0.2 and slowDown() takes over at 3.6.
// The turn, which starts 0.1 late and would end at 4.1, is cut short there.
void DailySpinner::turnTo(int index) {
    if (auto hostess = clip("hostess_spinner")) fw::ClipUtil::playOnce(hostess);
    m_index = index;
    m_plan = spinPlan(m_index);
    const double d = m_plan.duration;
    const rt::TweenTarget owner(lifetime());
    // The tween moves this number and not the clip, which is hidden for most of the turn;
    // slowDown() copies it to the wheel.
    m_rotation = m_startRotation;
    rt::TweenOptions turn;
    turn.delay = 0.1;
    turn.ease = quad(rt::EaseMode::InOut);
    turn.onUpdate = [this] { click(); };
    m_rotationTween = tweener().fromTo(owner, d, {{[this] { return m_rotation; }, [this](double v) { m_rotation = v; },
                                                   m_startRotation, m_plan.targetAngle}},
                                       turn);
    // The click gap: forward, back and forward again, so clicks thin out at both ends.
    rt::TweenOptions gap;
    gap.ease = quad(rt::EaseMode::Out);
    gap.repeat = 2;
    gap.yoyo = true;
    tweener().fromTo(owner, d / 2, {{[this] { return m_gap; }, [this](double v) { m_gap = v; }, m_gap, 1}}, gap);
    tweener().delayedCall(0.05 * d, [this] {
        if (auto wheel = child("wheelMC")) wheel->setVisible(false);
        if (auto blur = clip("wheel_anim")) {
            blur->setVisible(true);
            blur->play();
        }
    }, owner);
    tweener().delayedCall(0.9 * d, [this] { slowDown(); }, owner);
}

// Called on each tween update; the repeat limit thins the clicks out. At a gap of 0.25 they are at
// least 0.75 seconds apart, at 1 there is no limit.
void DailySpinner::click() {
    const DailyGiftServices& s = gifts();
    if (s.playSound) s.playSound("spinner", 1 - m_gap);
}

void DailySpinner::slowDown() {
    auto wheel = child("wheelMC");
    if (auto blur = clip("wheel_anim")) {
        blur->setVisible(false);
        blur->stop();
    }
    // The turn is stopped before its angle is read, so the wheel reappears where the number stands
    // and covers the rest to the target in 0.1 seconds.
    tweener().kill(m_rotationTween);
    if (!wheel) return stopped();
    wheel->setVisible(true);
    wheel->setRotation(m_rotation);
    rt::TweenOptions settle;
    settle.ease = quad(rt::EaseMode::Out);
    settle.onUpdate = [this] { click(); };
    settle.onComplete = [this] { stopped(); };
    tweener().fromTo(rt::TweenTarget(lifetime()), 0.1,
                     {{[wheel] { return wheel->rotation(); }, [wheel](double v) { wheel->setRotation(v); }, m_rotation,
                       m_plan.targetAngle}},
                     settle);
}

void DailySpinner::stopped() {
    if (auto arrow = clip("arrow_winner")) {
        std::weak_ptr<DailySpinner> self = std::static_pointer_cast<DailySpinner>(shared_from_this());
        // The arrow's callback holds a weak reference, so it does not keep the popup alive;
        // landed() itself checks for a closed one.
        fw::ClipUtil::playOnce(arrow, [self](rt::MovieClip&) {
            if (auto popup = self.lock()) popup->landed();
        });
        return;
    }
    landed();
}

// The common end of a spin, with or without a prize. A prize this wheel lacks shows 0 coins
// although m_coins holds what was paid.
void DailySpinner::landed() {
    if (closed() || destroyed()) return;
    const DailyGiftServices& s = gifts();
    const std::int32_t coins = m_index >= 0 ? m_coins : 0;
    // The service paid the prize with the spin (a run that ends while the
    // results are up has it, and the free spin is not due again); the
    // balance its answer carried shows when the player collects it.
    std::optional<SpinBalance> toShow;
    // The exchange empties the held balance, so destroy() does not show it before the player
    // collects.
    if (m_balanceToTake) toShow = SpinBalance{*std::exchange(m_balanceToTake, std::nullopt), m_balanceMark};
    if (coins > 0) {
        const std::string day = std::to_string(static_cast<std::int64_t>(dayStart(s.now ? s.now() : 0)));
        trackEconomy("spinner", {{"subtype1", day}, {"subtype2", std::to_string(coins)}},
                     {{"st1", day}, {"st2", std::to_string(coins)}});
    }
    // Storing the time starts the wait for the next free spin; an extra spin leaves that wait as
    // it was.
    if (!m_extra && s.store) s.store->saveLastReceivedSpin();
    stopCountdown();
    const double angle = wheelRotation();
    // Holds the popup until close() has finished, even if opening the results lets go of it.
    auto keep = shared_from_this();
    eco::openPopup<DailySpinnerResults>(coins, angle, toShow);
    close();
}

void DailySpinner::close() {
    stopCountdown();
    leave();
}

void DailySpinner::destroy() {
    stopCountdown();
    // A wheel taken away while it turns: the coins the service paid still
    // show in the balance.
    takeServiceBalance();
    eco::RewardPopup::destroy();
}

} // namespace bonus
