#include "standins/gameservice/service/PaidCoinCauses.h"

#include <array>
#include <string_view>

#include "standins/gameservice/service/LevelUpCoins.h"
#include "standins/gameservice/service/ServiceError.h"
#include "standins/gameservice/service/SmileyCauses.h"
#include "standins/gameservice/service/WeeklyRewards.h"

namespace gs {

namespace {

// A paying cause, the ledger pool its credits take from, and what fills the
// pool (for the refusal's text).
struct PaidCause {
    std::string_view reason;
    std::string_view pool;
    const char* paidBy;
};

constexpr std::array kPaidCauses = {
    // The rounds the service ran; a lost connection's refund, replayed
    // from the client's journal, is a round's coins too.
    PaidCause{"win_bingo", Ledger::kRoundCoins, "the rounds played earned"},
    PaidCause{"server_error", Ledger::kRoundCoins, "the rounds played earned"},
    PaidCause{"gift", Ledger::kGiftCoins, "the gift boxes opened pay"},
    PaidCause{"push_notification", Ledger::kNotificationCoins, "the notification gifts redeemed pay"},
    PaidCause{"Upsell", Ledger::kGuestCoins, "the guest handed over held"},
    PaidCause{"Initial tutorial", Ledger::kTutorialCoins, "the tutorial pays"},
    PaidCause{"Starter Pack: ", Ledger::kPackCoins, "the starter packs bought pay"},
};

const PaidCause* paidCause(const std::string& reason) {
    for (const PaidCause& cause : kPaidCauses)
        if (reason == cause.reason || (cause.reason.ends_with(": ") && reason.starts_with(cause.reason)))
            return &cause;
    return nullptr;
}

// Fills the pools whose causes come once per player before a credit takes
// from them.
void recordDuePools(ServiceContext& context, const std::string& userId, std::string_view pool) {
    Ledger& ledger = context.ledger;
    const GrantRules& rules = context.grants;
    if (pool == Ledger::kTutorialCoins) {
        ledger.recordOnce(userId, "tutorial", pool, rules.coins.afterTutorial);
    }
}

// The first-time coins are the game data's, once: where it gives none, none.
void matchFirstTime(ServiceContext& context, const std::string& userId, std::int64_t amount) {
    const std::int64_t most = context.grants.firstTimeCoins;
    if (amount > most)
        throw ServiceError(ErrorCode::InvalidRequest, "Refused: the first-time coins are " + std::to_string(most) +
                                                          ", not " + std::to_string(amount));
    if (!context.ledger.recordOnce(userId, "first_time", "coins", 0))
        throw ServiceError(ErrorCode::InvalidRequest, "Refused: the first-time coins were paid before");
}

} // namespace

void matchCoinCredit(ServiceContext& context, const std::string& userId, const std::string& reason,
                     std::int64_t amount, std::int64_t stampMs) {
    if (amount <= 0) return;
    if (reason == "first_time") return matchFirstTime(context, userId, amount);
    if (reason == "levelup") return matchLevelUpCredit(context, userId, amount);
    if (reason == "weekly") return matchWeeklyCoins(context, userId, amount, stampMs);
    const PaidCause* cause = paidCause(reason);
    if (!cause) return;
    recordDuePools(context, userId, cause->pool);
    if (!context.ledger.spend(userId, cause->pool, amount))
        throw ServiceError(ErrorCode::InvalidRequest, "Refused: " + std::string(cause->paidBy) + " no " +
                                                          std::to_string(amount) + " coins more");
}

void accountForCoinCharge(ServiceContext& context, const std::string& userId, const std::string& reason,
                          std::int64_t amount) {
    if (amount >= 0) return;
    const GrantRules& rules = context.grants;
    // The tutorial's charge brings the balance down to its coins, never below.
    if (reason == "Initial tutorial") {
        const std::int64_t floor = rules.coins.afterTutorial;
        if (context.vault.coins(userId) + amount < floor)
            throw ServiceError(ErrorCode::InvalidRequest, "Refused: the tutorial lowers the coins to " +
                                                              std::to_string(floor) + " at most");
        return;
    }
    // A coin smiley's charge pays one smiley of its price.
    if (reason == "buy_smileys") return recordCoinSmileyCharge(context.ledger, rules, userId, -amount);
    // A "buy_powerups" charge pays for nothing: a pack's power-ups are the
    // ids the service draws when its unit is consumed (vault.consume).
}

} // namespace gs
