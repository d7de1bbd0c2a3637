/*
 * Holds the arithmetic and wording behind the daily gift popups and the flow that sells another
 * spin. The wheel and text helpers are pure functions; the later functions read optional hooks
 * from one process-wide set of services, which DailyGifts::install() must fill first. A sale
 * charges coins on mobile, while on the web a spin already owed in the DailyBonus store is used
 * before the page is asked for a payment.
 */
#include "bonus/DailyGifts.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "bonus/DailyBonus.h"
#include "framework/dev/Dev.h"
#include "runtime/core/EmptyHook.h"

namespace bonus {

namespace {

std::optional<DailyGiftServices>& installedServices() {
    // A local static is built on first use, so the order in which other globals are initialised
    // does not matter.
    static std::optional<DailyGiftServices> services;
    return services;
}

std::string twoDigits(std::int64_t n) { return (n < 10 ? "0" : "") + std::to_string(n); }

} // namespace

std::vector<DailyPrize> readDailyPrizes(const rt::XmlNode& dailySpinner) {
    std::vector<std::string> notes;
    std::vector<DailyPrize> prizes = readDailyPrizes(dailySpinner, &notes);
    for (const std::string& note : notes) fw::Dev::log(note);
    return prizes;
}

double SpinPlan::restingAngle() const {
    // fmod keeps the sign of its input, so a backward turn needs the correction below: -1404
    // leaves -324, which becomes 36.
    const double a = std::fmod(targetAngle, 360.0);
    return a < 0 ? a + 360 : a;
}

SpinPlan spinPlan(int i) {
    SpinPlan plan;
    // The half turn swaps opposite places on the wheel: 2 rests where 7 would without it, and 3
    // trades with 8 likewise.
    plan.halfTurn = (i == 2 || i == 3 || i == 7 || i == 8) ? 180 : 0;
    plan.targetAngle = -(1440 - 36.0 * i - kDefaultWheelRotation + plan.halfTurn);
    plan.duration = (1.1 * kSpins + 0.06 * i) * 0.7;
    return plan;
}

std::string groupedDigits(std::int64_t n) {
    std::string digits = std::to_string(n < 0 ? -n : n);
    // Works from the right, so an inserted comma never shifts the positions still to come: 1234567
    // becomes 1234,567 and then 1,234,567. The sign stays out of the count.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<std::size_t>(at), ",");
    return (n < 0 ? "-" : "") + digits;
}

std::string countdownClock(double secondsLeft) {
    // Negative, infinite and NaN input shows 0:00:00. 3725 seconds shows 1:02:05; the hours wrap
    // at 24, so a full 86400 also shows 0:00:00.
    const std::int64_t s = std::isfinite(secondsLeft) && secondsLeft > 0 ? static_cast<std::int64_t>(secondsLeft) : 0;
    return std::to_string((s / 3600) % 24) + ":" + twoDigits((s / 60) % 60) + ":" + twoDigits(s % 60);
}

std::string spinAgainLabel(bool mobile, std::int64_t price) {
    if (mobile) return std::to_string(price) + " coins";
    // A credit is worth 10 cents; the sum is shown with its cents, as the
    // web's store shows its prices ("1.99 USD").
    const std::int64_t cents = (price > 0 ? price : 0) * 10;
    return std::to_string(cents / 100) + "." + twoDigits(cents % 100) + " USD";
}

void DailyGifts::install(DailyGiftServices services) { installedServices() = std::move(services); }
void DailyGifts::reset() { installedServices().reset(); }
bool DailyGifts::installed() { return installedServices().has_value(); }
// The reference points into the installed set, so it must not be kept past reset().
const DailyGiftServices& DailyGifts::i() {
    if (!installedServices()) throw std::logic_error("no daily gift services installed, but a daily gift popup needs them");
    return *installedServices();
}

} // namespace bonus

namespace bonus {

nlohmann::json trackedBalances(nlohmann::json fields) {
    const DailyGiftServices& s = DailyGifts::i();
    fields["regular_curr_balance"] = s.coins ? s.coins() : 0;
    fields["premiun_curr_balance"] = s.tickets ? s.tickets() : 0;
    return fields;
}

const char* spinAgainItem(bool mobile) { return mobile ? "spin_again_Mb" : "spin_again"; }

double freeSpinSecondsLeft() {
    const DailyGiftServices& s = DailyGifts::i();
    // Without a store or a clock the spin counts as due.
    if (!s.store || !s.now) return 0;
    return std::max(0.0, s.store->lastReceivedSpin() + kFreeSpinWait - s.now());
}

void trackEconomy(const std::string& name, const nlohmann::json& deviceFields, nlohmann::json webFields) {
    const DailyGiftServices& s = DailyGifts::i();
    if (!s.track) return;
    // On mobile the name is the event itself; on the web the event is "evt", with the name and the
    // user added as fields.
    if (s.mobile) return s.track(name, deviceFields);
    webFields["n"] = name;
    webFields["s"] = s.userId ? s.userId() : std::string();
    s.track("evt", webFields);
}

void buySpinAgain(const rt::Lifetime& life, SpinPurchase outcome) {
    const DailyGiftServices& s = DailyGifts::i();
    auto giveBack = rt::owned(life, std::move(outcome.giveBack));
    auto close = rt::owned(life, std::move(outcome.close));
    const std::string item = spinAgainItem(s.mobile);
    if (s.mobile) {
        auto bought = rt::owned(life, std::move(outcome.bought));
        const std::int64_t price = s.price ? s.price(item) : 200;
        if (s.coins && s.coins() >= price && s.buyWithCoins) {
            s.buyWithCoins(item, [bought] { if (bought) bought(""); }, close);
            return;
        }
        // Also reached when the coin hooks are not set. The player is told, and the purchase is
        // handed back as well.
        if (s.noMoney) s.noMoney("IDS_TAVI_BUY_SPIN_AGAIN_TITLE", close);
        if (giveBack) giveBack();
        return;
    }
    // A paid spin is spun only while the popup that asked lasts; until then
    // it stays owed in the store.
    DailyBonus* store = s.store;
    // The callback captures the store pointer rather than `s`, which refers to services that
    // reset() would clear. The owed count drops, and is saved, before the spin is reported as
    // bought; the check keeps it from going below 0.
    auto spend = rt::owned(life, std::function<void(const std::string&)>(
                                     [store, bought = std::move(outcome.bought)](const std::string& orderId) {
                                         if (store && store->paidSpins() > 0) store->setPaidSpins(store->paidSpins() - 1);
                                         if (bought) bought(orderId);
                                     }));
    // An owed spin is used up without a new payment, and the empty order id marks that there was
    // none.
    if (store && store->paidSpins() > 0) return spend("");
    if (!s.buyOnPage) {
        rt::emptyHook("daily spinner: buyOnPage");
        if (giveBack) giveBack();
        return;
    }
    s.buyOnPage(item, [spend, giveBack](bool ok, const std::string& orderId) {
        if (ok && spend) spend(orderId);
        else if (!ok && giveBack) giveBack();
    });
}

// Adds the owed spin that buySpinAgain() later takes off.
void grantPaidSpin(DailyBonus& store) { store.setPaidSpins(store.paidSpins() + 1); }

void trackSpinPurchase(const std::string& source, const std::string& orderId) {
    const DailyGiftServices& s = DailyGifts::i();
    const std::string item = spinAgainItem(false);
    // The price is in tenths of a dollar; the tracked value in cents.
    const std::int64_t cents = (s.price ? s.price(item) : 200) * 10;
    if (s.firstPurchase) s.firstPurchase();
    if (s.track) {
        const std::string user = s.userId ? s.userId() : std::string();
        s.track("mtu", {{"s", user}, {"v", cents}, {"tu", "direct"}, {"st1", "Retry"}, {"st2", item}});
        s.track("evt", {{"s", user}, {"v", cents}, {"n", "spent_FBC"}, {"l", std::to_string(s.level ? s.level() : 0)}, {"st1", "Retry"},
                        {"st2", item}});
    }
    // The transaction takes whole dollars where the events above take cents: a price of 20 is
    // tracked as 200 and passed here as 2.0.
    if (s.trackTransaction) s.trackTransaction(item, static_cast<double>(cents) / 100, orderId, source);
}

} // namespace bonus
