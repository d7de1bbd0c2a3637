#pragma once
// What the daily gift popups (the daily spinner, its results and the daily
// tickets popup) need from the rest of the game, handed in once by the shell,
// and the figures they work out: the wheel's prizes from the game data, the
// spin's geometry and timing, the countdown and price texts.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bonus/DailySpinAnswer.h"
#include "bonus/draws/DailySpinnerDraw.h"
#include "runtime/core/Lifetime.h"
#include "runtime/data/XmlNode.h"

namespace bonus {

class DailyBonus;

// The "prize" children (DailyPrize, shared with the service's draw); an
// attribute that is absent or not a whole number counts as 0 (logged).
std::vector<DailyPrize> readDailyPrizes(const rt::XmlNode& dailySpinner);

// How the wheel turns to a prize (counted from 0).
struct SpinPlan {
    double halfTurn = 0;   // 180 for the prizes 2, 3, 7 and 8
    double targetAngle = 0; // degrees; the wheel turns counter-clockwise
    double duration = 0;    // seconds
    // Where the wheel rests, in [0, 360).
    double restingAngle() const;
};

inline constexpr double kDefaultWheelRotation = -72;
inline constexpr int kSpins = 3;
// A free spin is due this long after the last one (23 hours).
inline constexpr double kFreeSpinWait = 82800;

SpinPlan spinPlan(int prizeIndex);

// The whole number with "," between groups of three digits ("12,500").
std::string groupedDigits(std::int64_t n);
// H:MM:SS of the seconds left (hours modulo 24), 0 below 0.
std::string countdownClock(double secondsLeft);
// The spin-again control's price: "<price> coins" on a device, the price in
// credits (10 cents each) shown in dollars and cents ("2.50 USD") on the web.
std::string spinAgainLabel(bool mobile, std::int64_t price);

struct DailyGiftServices {
    DailyBonus* store = nullptr;
    // The bonus clock: the connection time plus the run's seconds.
    std::function<double()> now;
    std::vector<DailyPrize> prizes;
    // Asks the service for a spin, which it draws and pays: told runs once
    // with its answer (none when the answer could not be read), only while
    // `owner` lasts, and says whether the wheel showed it; false when it
    // cannot be asked (no connection). A spin whose answer was not shown is
    // asked again under the same request id, so the service replays it
    // instead of spending another.
    std::function<bool(const rt::Lifetime& owner, std::function<bool(std::optional<DailySpinAnswer>)> told)> askSpin;
    // The vault's balance a spin's answer carries, taken as the shown
    // balance (nothing is sent: the vault holds the coins already), with
    // the answer's settledMark.
    std::function<void(std::int64_t balance, std::uint64_t settledMark)> serviceBalance;
    bool mobile = false;
    bool amazon = false;
    std::function<bool()> premium;
    std::function<bool()> standaloneWeb;
    std::function<bool()> socialConnected;
    std::function<bool()> tutorialShowing;
    // The bootstrap switch "dailySpinSafety".
    std::function<bool()> dailySpinSafety;

    // Coins: the balance.
    std::function<std::int64_t()> coins;
    // The price of a vault item ("spin_again_Mb", "spin_again").
    std::function<std::int64_t(const std::string& item)> price;
    // A vault item bought with coins and consumed; exactly one of the two runs.
    std::function<void(const std::string& item, std::function<void()> bought, std::function<void()> failed)>
        buyWithCoins;
    // A vault item bought for real money on the page: the service prices
    // the order and holds the paid unit; done(true, order) once the unit is
    // granted, done(false, "") when it failed or was cancelled.
    std::function<void(const std::string& item, std::function<void(bool bought, const std::string& orderId)> done)>
        buyOnPage;
    // The first real-money purchase of the player marked; a purchase
    // recorded (item, dollars, order, source).
    std::function<void()> firstPurchase;
    std::function<void(const std::string& item, double dollars, const std::string& orderId, const std::string& source)>
        trackTransaction;
    std::function<std::string()> userId;
    // The not-enough-coins popup with its title; gone runs when it goes away.
    std::function<void(const std::string& title, std::function<void()> gone)> noMoney;
    // The vault asked again, the coins and the top bar redrawn.
    std::function<void()> refreshVault;
    // The lobby is the screen, and its entry popup sequence goes on.
    std::function<bool()> inMainMenu;
    std::function<void()> continueMainMenu;
    // The platform's content placement; done runs when it returns.
    std::function<void(const std::string& placement, std::function<void()> done)> contentPlacement;
    std::function<void(const std::string& event, const nlohmann::json& fields)> track;
    // What the tracked events carry: the ticket balance, the player's level
    // and the room being played (0 in the lobby).
    std::function<std::int64_t()> tickets;
    std::function<int()> level;
    std::function<int()> roomId;
    std::function<void(const std::string& sound, double minRepeatSeconds)> playSound;
    // The missing-art notice, shown for a time in ms.
    std::function<void(const std::string& text, double ms)> assetFail;

    // The daily tickets: the base of this build, the completed collections'
    // daily tickets, their count and the rooms' count.
    std::int32_t baseTickets = 0;
    std::function<std::int64_t()> collectionTickets;
    std::function<std::int64_t()> completedCollections;
    std::function<std::int64_t()> roomCount;
    // Collects the day's tickets once (the popup's total is what the player
    // was shown); saved runs after the balance is stored, with what was
    // added: the service's answer decides it, 0 when nothing was paid.
    std::function<void(std::int64_t tickets, std::function<void(std::int64_t added)> saved)> addTickets;
    std::function<void()> refreshTickets;
    // The activity post of a collection; an explicit share is registered for friends.
    std::function<void(std::int64_t tickets, bool explicitShare)> postDailyTickets;
    std::function<void()> inviteFriends;
    // A device notification: fire time (ms since 1970), text, type.
    std::function<void(double fireMs, const std::string& text, const std::string& type)> notify;
    // The device clock, ms since 1970.
    std::function<double()> deviceNowMs;
};

// The coin ("regular_curr_balance") and ticket ("premiun_curr_balance")
// balances of a tracked event, with its other fields.
nlohmann::json trackedBalances(nlohmann::json fields);

// An economy event in this build's form: the device's platform event
// `name` with its fields, or on the web the "evt" message named `name`
// with the player's id and the web fields.
void trackEconomy(const std::string& name, const nlohmann::json& deviceFields, nlohmann::json webFields);

class DailyGifts {
public:
    static void install(DailyGiftServices services);
    static void reset();
    // Throws when none was installed.
    static const DailyGiftServices& i();
    static bool installed();
};

} // namespace bonus

namespace bonus {

// The paid spin's vault item on this build.
const char* spinAgainItem(bool mobile);
// Seconds until the next free spin (0 when it is due).
double freeSpinSecondsLeft();

// Buys one more spin as this build does: with coins on a device (the
// not-enough-coins popup when they fall short), on the page on the web
// (a spin paid earlier but never spun is taken first). `bought` runs after
// the purchase with the page's order (empty when nothing was paid on the
// page now); `giveBack` when the player may try again; `close` when the
// asking popup should go. Each runs only while `life` lasts.
struct SpinPurchase {
    std::function<void(const std::string& orderId)> bought;
    std::function<void()> giveBack;
    std::function<void()> close;
};
void buySpinAgain(const rt::Lifetime& life, SpinPurchase outcome);
// The page purchase of a spin recorded, with the popup's source text.
void trackSpinPurchase(const std::string& source, const std::string& orderId);
// The recovery of a paid spin whose popup went: one more spin owed.
void grantPaidSpin(DailyBonus& store);

} // namespace bonus
