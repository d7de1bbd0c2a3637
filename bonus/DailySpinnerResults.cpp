/*
 * Shows a win that is already paid, then passes the player on to the next popup or back to the
 * game. Continue, spin again and the end of the countdown share one path: each refuses to start
 * while m_busy is set, sets it, and runs collect() with its own follow-up. collect() plays the
 * coin clip if it can, then credit() shows the balance, then the follow-up closes the popup,
 * starts a purchase or opens a wheel. credit() empties m_toShow, so destroy() can call it again as
 * a fallback without showing the balance twice.
 */
#include "bonus/DailySpinnerResults.h"

#include <utility>

#include "bonus/BonusTime.h"
#include "bonus/DailyBonus.h"
#include "bonus/DailySpinner.h"
#include "framework/context/AppContext.h"
#include "framework/display/ClipUtil.h"
#include "runtime/display/Event.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"
#include "runtime/tween/Tweener.h"
#include "service/TransWatch.h"

namespace bonus {

namespace {
const DailyGiftServices& gifts() { return DailyGifts::i(); }
} // namespace

DailySpinnerResults::DailySpinnerResults(std::int32_t reward, double angleToSpin, std::optional<SpinBalance> toShow)
    : eco::RewardPopup(eco::popupArt("ui_extras", "dailyResultsNew", nullptr)), m_reward(reward), m_angle(angleToSpin),
      m_toShow(toShow) {}

void DailySpinnerResults::init() {
    eco::RewardPopup::init();
    const DailyGiftServices& s = gifts();
    // The entry opens before the content check below, so a popup that closes at once for lack of
    // content still has one for destroy() to end.
    m_entry = svc::TransWatch::begin("Daily Spinner Results");
    m_entryOpen = true;
    if (s.track)
        s.track("APP_ITEM_CLICKED", trackedBalances({{"item_id", "daily spinner"}, {"ready_to_collect", m_reward != 0}}));
    if (s.store) {
        s.store->setFirstTimeSpin(false);
        // A new UTC day gives the extra spins back.
        const double today = dayStart(s.now ? s.now() : 0);
        // The stored day is compared for inequality, so a clock set back to an earlier day resets
        // the counts as well.
        if (s.store->todayTime() != today) {
            s.store->setTodayTime(today);
            s.store->setExtraSpinMb(0);
            s.store->setExtraSpinPremium(0);
        }
    }
    if (!content()) {
        // Nothing to show: the popup just goes, and the coins show as it does.
        close(false);
        return;
    }
    m_continue = addButton("continueBtn", [this](rt::Event&) { pressContinue(); });
    m_spinAgain = addButton("spinAgainBtn", [this](rt::Event&) { pressSpinAgain(); });
    writePrice();
    if (m_spinAgain) {
        // The label is written again after every pointer event on the control.
        if (auto* spinClip = m_spinAgain->clip())
            for (const char* type : {rt::MouseEvent::MOUSE_OVER, rt::MouseEvent::MOUSE_OUT, rt::MouseEvent::MOUSE_DOWN, rt::MouseEvent::MOUSE_UP})
                spinClip->addEventListener(type, lifetime(), [this](rt::Event&) { writePrice(); });
        if (s.standaloneWeb && s.standaloneWeb()) m_spinAgain->setVisible(false);
    }
    // The coin clip leaves the stage but m_gettingCoin keeps it alive; collect() puts it back when
    // the coins are taken.
    if ((m_gettingCoin = child("gettingCoin")) && m_gettingCoin->parent()) m_gettingCoin->parent()->removeChild(*m_gettingCoin);
    // The listener hangs on m_countdown, not on the popup's lifetime, so resetting m_countdown
    // stops the ticking while the popup is still up.
    content()->addEventListener(rt::Event::ENTER_FRAME, m_countdown, [this](rt::Event&) { countdownStep(); });

    // The opening: the wheel where it stopped, then the burst, then the win.
    fw::ClipUtil::stopAllTimelines(content().get());
    auto burst = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(child("starBurst"));
    if (burst) {
        if (auto won = burst->getChildByName("wonTxt")) won->setVisible(false);
        if (auto coins = burst->getChildByNameAs<rt::TextField>("coinsTxt")) {
            coins->setText(std::to_string(m_reward));
            coins->setVisible(false);
        }
    }
    std::vector<std::int32_t> amounts;
    for (const DailyPrize& prize : s.prizes) amounts.push_back(prize.amount);
    auto wheel = child("wheelMC");
    writePrizes(dynamic_cast<rt::DisplayObjectContainer*>(wheel.get()), amounts);
    if (wheel) wheel->setRotation(m_angle);
    for (const char* name : {"wheelBg", "arrowGlow", "wheelMC"})
        if (auto c = clip(name)) fw::ClipUtil::playOnce(c);
    // The delayed calls are owned by the popup's lifetime, because the first one uses this and the
    // popup can be closed within the first 0.6 seconds.
    auto& tweener = fw::AppContext::current().tweener();
    const rt::TweenTarget owner(lifetime());
    tweener.delayedCall(0.3, [this] {
        if (auto b = clip("starBurst")) fw::ClipUtil::playOnce(b);
    }, owner);
    tweener.delayedCall(0.6, [burst] {
        if (!burst) return;
        for (const char* name : {"wonTxt", "coinsTxt"})
            if (auto field = burst->getChildByName(name)) field->setVisible(true);
    }, owner);
    // Writes the time at once instead of leaving the field's old text until the next frame. If the
    // free spin is already due, this call starts collecting straight away.
    countdownStep();
}

// Without a price service the label falls back to 200.
void DailySpinnerResults::writePrice() {
    const DailyGiftServices& s = gifts();
    if (m_spinAgain) m_spinAgain->setValue(spinAgainLabel(s.mobile, s.price ? s.price(spinAgainItem(s.mobile)) : 200));
}

void DailySpinnerResults::countdownStep() {
    const double left = freeSpinSecondsLeft();
    if (left > 0) {
        setText("more_in_txt", "Free spin in " + countdownClock(left));
        return;
    }
    // The free spin is due again: once, the coins are collected and a new
    // wheel takes this popup's place.
    m_countdown.reset();
    // A flow the player started first keeps the popup; the countdown has ended and does not open a
    // second wheel over it.
    if (m_busy) return;
    m_busy = true;
    disableControls();
    std::weak_ptr<DailySpinnerResults> self = std::static_pointer_cast<DailySpinnerResults>(shared_from_this());
    collect([self] {
        auto popup = self.lock();
        if (!popup || popup->closed()) return;
        // Passing true keeps the main menu from continuing, since a new wheel opens right after.
        popup->close(true);
        eco::openPopup<DailySpinner>();
    });
}

void DailySpinnerResults::disableControls() {
    for (const auto& b : {m_continue, m_backBtn, m_spinAgain})
        if (b) b->setEnabled(false);
    writePrice();
}

void DailySpinnerResults::giveControlsBack() {
    m_busy = false;
    for (const auto& b : {m_continue, m_backBtn, m_spinAgain})
        if (b) b->setEnabled(true);
}

// The follow-up runs after credit() on both routes. With no reward, no clip or no content it runs
// before collect() returns; otherwise it waits for the clip's end, so callers must not count on
// either timing.
void DailySpinnerResults::collect(std::function<void()> then) {
    // The coin animation plays, then the counter rises.
    auto keep = shared_from_this();
    if (m_reward > 0 && m_gettingCoin && content()) {
        content()->addChild(m_gettingCoin);
        if (auto anim = std::dynamic_pointer_cast<rt::MovieClip>(m_gettingCoin)) {
            auto done = rt::owned(lifetime(), std::function<void()>([this, then = std::move(then)] {
                credit();
                if (then) then();
            }));
            fw::ClipUtil::playOnce(anim, [done](rt::MovieClip&) { done(); });
            return;
        }
    }
    credit();
    then();
}

// For example, with a balance of 1500 held, the first call passes on 1500 with its mark and leaves
// m_toShow empty; a second call stops at the check below.
void DailySpinnerResults::credit() {
    // The service paid the coins with the spin: its balance is what shows,
    // once, and nothing is sent back.
    const std::optional<SpinBalance> shown = std::exchange(m_toShow, std::nullopt);
    if (!shown || !DailyGifts::installed()) return;
    if (const DailyGiftServices& s = gifts(); s.serviceBalance) s.serviceBalance(shown->balance, shown->settledMark);
}

// m_busy is set before the content placement is asked for, so further presses are ignored while it
// is up; the controls themselves go off only when the steps run.
void DailySpinnerResults::pressContinue() {
    if (m_busy || closed()) return;
    m_busy = true;
    const DailyGiftServices& s = gifts();
    auto steps = [this] {
        disableControls();
        collect([this] { close(false); });
    };
    if (s.mobile && !s.amazon && s.contentPlacement) {
        s.contentPlacement("freespin_collect", rt::owned(lifetime(), std::function<void()>(steps)));
        return;
    }
    steps();
}

// A reward of 0 makes this press do nothing, while Continue still works.
void DailySpinnerResults::pressSpinAgain() {
    if (m_busy || closed() || m_reward == 0) return;
    m_busy = true;
    disableControls();
    collect([this] {
        const DailyGiftServices& s = gifts();
        // A subscriber's count goes from 0 to 1 here, so the next press that day goes on to the
        // purchase; init() sets it back to 0 on a new day.
        if (s.premium && s.premium() && s.store && s.store->extraSpinPremium() == 0) {
            s.store->setExtraSpinPremium(s.store->extraSpinPremium() + 1);
            replaceWithSpin();
            return;
        }
        // The purchase ends in a new spin, in the controls coming back, or in closing. The coins
        // are collected by then, so Continue after giveBack has no balance left to show.
        SpinPurchase purchase;
        purchase.bought = [this](const std::string& orderId) {
            if (gifts().refreshVault) gifts().refreshVault();
            if (!orderId.empty()) trackSpinPurchase("DAILYSPINNERRES_SUCCESS", orderId);
            replaceWithSpin();
        };
        purchase.giveBack = [this] { giveControlsBack(); };
        purchase.close = [this] { close(false); };
        buySpinAgain(lifetime(), std::move(purchase));
    });
}

// The true passed to the new wheel makes it spin by itself, unlike the wheel the countdown opens.
void DailySpinnerResults::replaceWithSpin() {
    auto keep = shared_from_this();
    m_countdown.reset();
    leave();
    eco::openPopup<DailySpinner>(true);
}

void DailySpinnerResults::close(bool byCountdown) {
    if (closed()) return;
    auto keep = shared_from_this();
    m_countdown.reset();
    leave();
    const DailyGiftServices& s = gifts();
    if (!byCountdown && s.inMainMenu && s.inMainMenu() && s.continueMainMenu) s.continueMainMenu();
}

// m_entryOpen lets the registry entry end once, even if destroy() runs again.
void DailySpinnerResults::destroy() {
    m_countdown.reset();
    // Taken away before the player collected: the coins are the player's
    // all the same.
    credit();
    // Whatever took the popup away, its registry entry ends with it.
    if (m_entryOpen) {
        m_entryOpen = false;
        svc::TransWatch::end(m_entry, "successful");
    }
    eco::RewardPopup::destroy();
}

} // namespace bonus
