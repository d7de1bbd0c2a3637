#include "standins/gameservice/service/GiftRedemptions.h"

#include <optional>

#include "standins/gameservice/service/GiftRecords.h"
#include "standins/gameservice/service/PowerUpPacks.h"

namespace gs {

namespace {

// What the gift paid this player when it was first redeemed; none when it
// was not (or before its worth was kept).
std::optional<GiftReward> paidBefore(Database& db, const std::string& userId, const std::string& gift) {
    auto paid = db.prepare("SELECT type, amount FROM redeemed_gift_rewards WHERE user = ? AND gift = ?");
    paid.bind(1, userId).bind(2, gift);
    if (!paid.step()) return std::nullopt;
    return GiftReward{static_cast<int>(paid.integer(0)), static_cast<std::int32_t>(paid.integer(1))};
}

void ensureRedemptionTimes(Database& db) {
    db.exec("CREATE TABLE IF NOT EXISTS redeemed_gift_times(user TEXT NOT NULL, gift TEXT NOT NULL,"
            " time_ms INTEGER NOT NULL, PRIMARY KEY(user, gift))");
}

// Whether the gift's first redemption is recent enough to be told again: a
// lost answer asked again at a later start. One kept without its time (before
// the times were kept) is not.
bool toldAgainStill(Database& db, const std::string& userId, const std::string& gift, std::int64_t nowMs) {
    auto first = db.prepare("SELECT time_ms FROM redeemed_gift_times WHERE user = ? AND gift = ?");
    first.bind(1, userId).bind(2, gift);
    return first.step() && nowMs - first.integer(0) <= kGiftToldAgainMs;
}

// Whether the player's custom code was redeemed before.
bool customRedeemed(Database& db, const std::string& userId, const std::string& code) {
    auto redeemed = db.prepare("SELECT 1 FROM custom_gifts WHERE user = ? AND code = ? AND confirmed = 2");
    redeemed.bind(1, userId).bind(2, code);
    return redeemed.step();
}

} // namespace

GiftRedemption redeemGiftNotification(ServiceContext& context, const std::string& userId, const std::string& gift) {
    GiftRedemption out;
    Database& db = context.db;
    std::optional<GiftReward> reward = giftReward(context.settings.giftNotifications, gift);
    bool now = false;
    Transaction tx(db);
    ensureRedemptionTimes(db);
    if (reward) {
        db.prepare("INSERT OR IGNORE INTO redeemed_gift_notifications(user, gift) VALUES(?, ?)")
            .bind(1, userId)
            .bind(2, gift)
            .run();
        now = db.changes() == 1;
        if (now) {
            db.prepare("INSERT INTO redeemed_gift_rewards(user, gift, type, amount) VALUES(?, ?, ?, ?)")
                .bind(1, userId)
                .bind(2, gift)
                .bind(3, reward->type)
                .bind(4, reward->amount)
                .run();
        } else {
            // Told again as it was paid, whatever the record says now.
            reward = paidBefore(db, userId, gift);
        }
    } else if (gift.rfind("push_", 0) == 0 && (reward = customGiftReward(gift.substr(5)))) {
        const std::string code = gift.substr(5);
        db.prepare("UPDATE custom_gifts SET confirmed = 2 WHERE user = ? AND code = ? AND confirmed = 1")
            .bind(1, userId)
            .bind(2, code)
            .run();
        now = db.changes() == 1;
        if (!now && !customRedeemed(db, userId, code)) reward.reset();
    }
    if (!reward) return out;
    const std::int64_t nowMs = context.nowMs();
    if (now) {
        db.prepare("INSERT OR REPLACE INTO redeemed_gift_times(user, gift, time_ms) VALUES(?, ?, ?)")
            .bind(1, userId)
            .bind(2, gift)
            .bind(3, nowMs)
            .run();
    } else if (!toldAgainStill(db, userId, gift, nowMs)) {
        // Redeemed long ago: credited then, whatever the client remembers now.
        out.again = true;
        return out;
    }
    const std::string cause = "notification " + gift;
    if (now && (reward->type == 0 || reward->type == 1))
        context.ledger.record(userId, cause, reward->type == 0 ? Ledger::kTickets : Ledger::kNotificationCoins,
                              reward->amount);
    // Kept with the player: asked again, the same ids and no new draw.
    if (reward->type == 2 && !now) out.powerUps = keptPowerUpPack(db, userId, cause).value_or(std::vector<std::string>{});
    else if (reward->type == 2 && context.draws)
        out.powerUps = payPowerUpPackOnce(db, userId, cause, [&] {
            return payPowerUpPack(context.ledger, context.grants, *context.draws, userId, cause, reward->amount, false);
        });
    tx.commit();
    out.granted = true;
    out.again = !now;
    out.type = reward->type;
    out.amount = reward->amount;
    return out;
}

} // namespace gs
