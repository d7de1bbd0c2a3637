#pragma once
// The coin balance. The vault of the game service holds it; the client keeps
// a mirror that changes at once, sends each change with a reason and a stamp
// to the session room, and takes the vault's count at each refresh.
//
// Every change is journalled (amount, reason, stamp) until the session room
// echoes its stamp, and its callback waits on that echo. The room applies a
// stamp once, so changes still unanswered are sent again with their own
// stamps, in stamp order, when the session is back (resendPending) and at the
// next start (the journal's replay calls resend). A correction from a reply
// only sets the mirror: it is neither sent nor journalled.
//
// The coin displays (top bar, the room's buy-cards box) follow two rules. A
// change made by the client redraws them at once when it asks to; one that
// does not is shown by its caller (a fly-in or a count-up that redraws the
// displays when it ends: updateView(true)), and a plain updateView() keeps
// to the latest change's wish. What the service says the player holds
// settles the balance: a vault refresh, a reply's correction and a balance
// named by an answer redraw the displays whatever the latest change asked,
// so they never keep showing a balance the player no longer has.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "economy/CounterCallbacks.h"
#include "economy/EconomyKit.h"
#include "standins/gameservice/client/GameClient.h"

namespace eco {

struct CoinServices {
    // The raw stamp: the server time at start in ms plus the ms since start.
    std::function<double()> nowMs;
    // Sends "changeCoins" through the session room (amount, reason, stamp, stamp text).
    std::function<void(std::int32_t amount, const std::string& reason, double stamp, const std::string& stampText)>
        send;
    std::function<bool()> sessionConnected;
    // Refreshes the coin displays (top bar, buy-cards box).
    std::function<void()> refreshViews;
    // Reports a coin credit to analytics (web builds set it; phones send none).
    std::function<void(std::int64_t amount, const std::string& reason)> creditTracked;
};

class Coins {
public:
    static constexpr const char* SERVER_ERROR = "server_error";
    static constexpr const char* FIRST_TIME = "first_time";
    static constexpr const char* CLEAR_DATA = "clear_data";
    static constexpr const char* CHEAT = "cheat";
    static constexpr const char* LOSING = "losing";
    static constexpr const char* GIFT = "gift";
    static constexpr const char* LEVEL_UP = "levelup";
    static constexpr const char* SPECIAL_RESULT = "tournament";
    static constexpr const char* WEEKLY = "weekly";
    static constexpr const char* DAILY_SPINNER = "dailybonus";
    static constexpr const char* INBOX = "inbox";
    static constexpr const char* BUY_COLLECTIONS = "buy_collections";
    static constexpr const char* COMPENSATION = "win_bingo";
    static constexpr const char* PUSH_NOTIFICATION = "push_notification";
    static constexpr const char* BUY_SMILEYS = "buy_smileys";
    static constexpr const char* UPSELL = "Upsell";
    static constexpr const char* SPECIAL_POINTS = "special_points";
    static constexpr const char* BUY_COINS = "buy_coins";
    static constexpr const char* BUY_COINS_WEB = "buy_coins_web";
    static constexpr const char* AMAZON = "amazon_promotion";
    static constexpr const char* PREMIUM = "premium_reward";
    static constexpr const char* COLLECT_REWARDS = "share";
    static constexpr const char* REVOKED = "revoked_coins";
    static constexpr const char* TAPJOY = "tapjoy";
    static constexpr const char* STARTER_PACK = "Starter Pack: ";
    static constexpr const char* PROMOTION = "Promotion: ";
    static constexpr const char* PATTERN_RESHUFFLE = "reshuffle_pattern";
    static constexpr const char* INCENTIVE_AD_REWARD = "incentive_ad_reward";
    static constexpr const char* JOURNAL = "coins";

    Coins(EconomyKit& kit, CoinServices services);
    ~Coins();
    Coins(const Coins&) = delete;
    Coins& operator=(const Coins&) = delete;
    static Coins* i();

    std::int64_t coins() const { return m_balance; }
    // Changes the mirror by a signed amount and sends it; the callback runs
    // when the session room echoes the change's stamp.
    // `refused` runs instead when the vault refuses the change (refuseChange).
    void addCoins(std::int64_t amount, const std::string& reason, bool updateView = true, Done callback = {},
                  Failed refused = {});
    // The session's correction after a reply: the mirror takes the server's
    // balance; nothing is sent or journalled.
    void correct(std::int64_t delta);
    // A reply of the service that names the vault's balance: the mirror takes
    // it, plus the changes of this client the service has not applied yet
    // (those still waiting for their echo, which come after it in the
    // session room's order). Nothing is sent or journalled.
    // A balance taken later than its answer came (a wheel that shows the
    // prize when it stops) names the settledMark() of its answer's arrival:
    // when the service settled the mirror since (an echo of a change, a
    // refresh), that balance is older than the mirror and only the displays
    // are redrawn.
    void takeServiceBalance(std::int64_t balance, std::optional<std::uint64_t> notedAt = std::nullopt);
    // Counts the times the service settled the mirror: each echo or refusal
    // of this client's change, each refresh and each balance taken.
    std::uint64_t settledMark() const { return m_settled; }
    // Refreshes the balance from the vault.
    void update(Done onComplete = {}, Failed onError = {});
    void updateView(bool force = false);
    void serverUpdated(std::int64_t balance);
    void executeBackUpCallback(const std::string& stamp);
    // The vault refused the change of that stamp: it leaves the journal (a
    // restart must not send it again) and its refusal callback runs. The
    // mirror is set by the reply's correction, not here.
    void refuseChange(const std::string& stamp);
    void incrementCoins(std::int64_t value) { m_balance += value; }
    // Sends again, in stamp order, every change not yet echoed.
    void resendPending();
    // A change journalled by an earlier run, sent again with its stamp;
    // done(true) when the room echoes it.
    void resend(std::int64_t amount, const std::string& reason, std::int64_t stamp, std::function<void(bool)> done);

    const gs::ClientPtr& client() const { return m_client; }
    void setClient(gs::ClientPtr client);
    bool isExternalSharingCall = false;
    const std::string& lastReason() const { return m_lastReason; }
    std::int64_t lastTimeSent() const { return m_lastTimeSent; }
    std::size_t inFlight() const { return m_pending.size(); }

private:
    struct Change {
        std::int64_t amount;
        std::string reason;
        int slot;  // -1 without a journal entry
        std::function<void(bool)> echoed;
        Failed refused;
    };
    // The pending change of a stamp's text; none when it matches no change.
    std::optional<Change> takePending(const std::string& stampText);
    void send(std::int64_t stamp, const Change& change);
    static void checkAmount(std::int64_t amount);
    void showBalance();

    EconomyKit& m_kit;
    CoinServices m_services;
    gs::ClientPtr m_client;
    std::int64_t m_balance = 0;
    std::int64_t m_lastTimeSent = 0;
    std::string m_lastReason;
    std::int64_t m_lastAddedCoins = 0;
    bool m_updateView = false;
    std::map<std::int64_t, Change> m_pending;
    std::uint64_t m_settled = 0;
    rt::Lifetime m_life;
};

} // namespace eco
