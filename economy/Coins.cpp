/*
 * Applies coin changes to the local balance at once and sends them to the session service, keeping
 * each under a unique stamp until an answer names that stamp. An echo and a refusal both remove
 * the change and its journal slot. A balance reported by the service has the pending changes added
 * on top, while a vault refresh replaces the local balance outright. A running count of
 * settlements tells when a reported balance is already out of date.
 */
#include "economy/Coins.h"

#include <climits>
#include <cmath>
#include <stdexcept>

#include "framework/dev/Logger.h"
#include "service/TransWatch.h"

namespace eco {

namespace {
Coins* s_instance = nullptr;
} // namespace

Coins::Coins(EconomyKit& kit, CoinServices services) : m_kit(kit), m_services(std::move(services)) {
    s_instance = this;
}
Coins::~Coins() {
    if (s_instance == this) s_instance = nullptr;
}
Coins* Coins::i() { return s_instance; }

void Coins::checkAmount(std::int64_t amount) {
    // The session room's message carries a 32-bit amount; a larger change
    // would reach the vault cut down.
    if (amount < INT32_MIN || amount > INT32_MAX)
        throw std::logic_error("a coin change of " + std::to_string(amount) + " does not fit a session message");
}

// A new client triggers a refresh at once; with a null client `update` returns without doing
// anything.
void Coins::setClient(gs::ClientPtr client) {
    m_client = std::move(client);
    update();
}

void Coins::addCoins(std::int64_t amount, const std::string& reason, bool updateView, Done callback, Failed refused) {
    // Checked before anything is changed, so a throw leaves the balance, the flag and the journal
    // as they were.
    checkAmount(amount);
    svc::TransWatch::beginCoinsTransaction(static_cast<double>(m_balance + amount));
    if (amount != 0) m_kit.setFlag(FLAG_COINS);
    m_lastAddedCoins = amount;
    m_balance += amount;
    m_lastReason = reason;

    const double raw = m_services.nowMs ? std::round(m_services.nowMs()) : 0;
    // Stamps must keep rising because they are the keys of `m_pending`. If the last one was 1000
    // and the clock still says 1000, this change gets 1001; without a clock it is simply the last
    // plus one.
    m_lastTimeSent = static_cast<std::int64_t>(raw) > m_lastTimeSent ? static_cast<std::int64_t>(raw)
                                                                     : m_lastTimeSent + 1;
    const std::int64_t stamp = m_lastTimeSent;
    // A change of zero gets no journal slot and sets no flag, but it is still sent and awaits its
    // answer.
    int slot = -1;
    if (amount != 0)
        slot = m_kit.journalSlot(JOURNAL, nlohmann::json{{"coins", amount}, {"reason", reason}, {"stamp", stamp}});

    m_updateView = updateView;
    const bool connected = m_services.sessionConnected && m_services.sessionConnected();
    if (!isExternalSharingCall && connected && reason != COMPENSATION && updateView) this->updateView();

    Change change{amount, reason, slot, [callback](bool) {
                      if (callback) callback();
                  }, std::move(refused)};
    // Stored before it is sent, so that an answer can find its stamp however soon it comes.
    auto [it, inserted] = m_pending.insert_or_assign(stamp, std::move(change));
    send(stamp, it->second);

    // Purchases and corrections are reported by their own owners.
    if (amount > 0 && m_services.creditTracked && reason != SERVER_ERROR && reason != "buy_coins" &&
        reason != "buy_coins_web")
        m_services.creditTracked(amount, reason);
}

// The stamp also travels as text, the form in which the answers hand it back to `takePending`. The
// narrowing cast is covered by the range checks in `addCoins` and `resend`.
void Coins::send(std::int64_t stamp, const Change& change) {
    if (!m_services.send) return;
    m_services.send(static_cast<std::int32_t>(change.amount), change.reason, static_cast<double>(stamp),
                    std::to_string(stamp));
}

void Coins::correct(std::int64_t delta) {
    m_balance += delta;
    if (delta != 0) showBalance();
}

// Example: a reported balance of 100 with -30 and +5 still pending gives 75. Without `notedAt` the
// check for an outdated answer is skipped.
void Coins::takeServiceBalance(std::int64_t balance, std::optional<std::uint64_t> notedAt) {
    if (notedAt && *notedAt != m_settled) {
        // Settled since the answer came: its balance is the older one.
        showBalance();
        return;
    }
    ++m_settled;
    std::int64_t unapplied = 0;
    for (const auto& [stamp, change] : m_pending) unapplied += change.amount;
    const std::int64_t before = m_balance;
    m_balance = balance + unapplied;
    if (m_balance != before) showBalance();
}

std::optional<Coins::Change> Coins::takePending(const std::string& stampText) {
    std::int64_t stamp = 0;
    try {
        std::size_t used = 0;
        stamp = std::stoll(stampText, &used);
        // `stoll` stops at the first character that is not a digit, so "12x" would pass as 12
        // without this comparison.
        if (used != stampText.size()) throw std::invalid_argument("trailing text");
    } catch (const std::exception&) {
        fw::Logger::log("A coin answer with the stamp \"%s\" matches no change", {stampText});
        return std::nullopt;
    }
    auto it = m_pending.find(stamp);
    // An unknown stamp, or one answered before, ends here, so the callbacks of a change run at
    // most once.
    if (it == m_pending.end()) return std::nullopt;
    // Moved out before the erase, so the caller runs the callbacks when the entry is already gone.
    Change change = std::move(it->second);
    m_pending.erase(it);
    ++m_settled;
    m_kit.deleteSlot(JOURNAL, change.slot);
    // Two changes in flight both end in corrections, never in an equal
    // balance: the last echo is what says that nothing is saving any more.
    if (m_pending.empty()) m_kit.unsetFlag(FLAG_COINS);
    return change;
}

void Coins::executeBackUpCallback(const std::string& stampText) {
    std::optional<Change> change = takePending(stampText);
    if (change && change->echoed) change->echoed(true);
}

void Coins::refuseChange(const std::string& stampText) {
    std::optional<Change> change = takePending(stampText);
    if (!change) return;
    fw::Logger::log("The vault refused the coin change of %s (%s)", {std::to_string(change->amount), change->reason});
    if (change->refused) change->refused();
}

void Coins::serverUpdated(std::int64_t) { m_kit.unsetFlag(FLAG_COINS); }

void Coins::resendPending() {
    // The stamps stay the same, so an answer to either sending settles the same entry.
    for (const auto& [stamp, change] : m_pending) send(stamp, change);
}

// Replays a change from the journal. The local balance is not touched, and `done` hears true for a
// refusal as well as for an echo; for an amount that cannot be sent it is not called.
void Coins::resend(std::int64_t amount, const std::string& reason, std::int64_t stamp,
                   std::function<void(bool)> done) {
    if (amount < INT32_MIN || amount > INT32_MAX) {
        // The session room's message carries 32 bits: such an entry was never sent.
        fw::Logger::log("A journalled coin change of %s cannot be sent; it is kept", {std::to_string(amount)});
        return;
    }
    // Keeps new stamps above the replayed one: after replaying 5000 with the clock at 4000, the
    // next change gets 5001.
    if (stamp > m_lastTimeSent) m_lastTimeSent = stamp;
    // The service's refusal is its final word on the change (it matches
    // each cause to its own records): the entry is done with, as when it is
    // applied, and replaying it at every start would only be refused again.
    Failed refused = [done] {
        if (done) done(true);
    };
    auto [it, inserted] = m_pending.insert_or_assign(stamp, Change{amount, reason, -1, std::move(done), std::move(refused)});
    send(stamp, it->second);
}

// Without a client neither callback is called.
void Coins::update(Done onComplete, Failed onError) {
    if (!m_client) return;
    m_client->vault().refresh(
        m_life,
        [this, onComplete] {
            m_kit.unsetFlag(FLAG_COINS);
            // A refresh counts as a settlement, so a balance noted before it is rejected by
            // `takeServiceBalance`.
            ++m_settled;
            m_balance = m_client->vault().coins();
            showBalance();
            if (m_lastAddedCoins != 0) svc::TransWatch::endCoinsTransaction();
            if (onComplete) onComplete();
        },
        [this, onError](const gs::Error&) {
            m_kit.setFlag(FLAG_ERROR);
            // The retry carries neither callback: `onError` hears of this failure below, and a
            // later success is not reported to the caller.
            m_kit.openSavingError("coins", savingErrorMessage("coins"), [this] {
                m_kit.unsetFlag(FLAG_ERROR);
                update();
            });
            if (onError) onError();
        });
}

void Coins::updateView(bool force) {
    // `m_updateView` holds the choice made by the latest `addCoins`; `force` overrides it.
    if (!m_updateView && !force) return;
    showBalance();
}

void Coins::showBalance() {
    if (m_services.refreshViews) m_services.refreshViews();
}

} // namespace eco
