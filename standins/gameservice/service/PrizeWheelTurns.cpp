#include "standins/gameservice/service/PrizeWheelTurns.h"

#include <cmath>
#include <optional>

#include "standins/gameservice/service/CollectionItems.h"

namespace gs {

namespace {

constexpr const char* kWheelCoinsReason = "incentive_ad_reward";

// The spin count of a record's "data" and where it is; null without one.
Value* storedSpins(DbObject& props) {
    DbObject* data = props.getObject("data");
    DbObject* spins = data && data->find(std::string(Ledger::kSpins)) ? data->getObject(std::string(Ledger::kSpins)) : nullptr;
    return spins ? spins->find(std::string(Ledger::kSpins)) : nullptr;
}

std::int64_t heldSpins(DbObject& props) {
    const Value* count = storedSpins(props);
    const auto n = count ? count->asNumber() : std::nullopt;
    return n && std::isfinite(*n) && *n >= 1 ? static_cast<std::int64_t>(std::floor(*n)) : 0;
}

struct NoSpinHeld {};

// Takes one spin: from the stored record when it holds one, else from the
// spins recorded for the player and not yet written in. False, changing
// nothing, when neither has one.
bool spendOwedSpin(ServiceContext& context, const std::string& userId) {
    auto record = context.objects.load("PlayerObjects", userId);
    if (record && heldSpins(record->props) >= 1) {
        try {
            context.objects.update(
                "PlayerObjects", userId, std::nullopt,
                [](DbObject& props) {
                    Value* count = storedSpins(props);
                    if (!count || heldSpins(props) < 1) throw NoSpinHeld{};
                    *count = Value(heldSpins(props) - 1);
                },
                [](const DbObject&, const DbObject&) {});
            return true;
        } catch (const NoSpinHeld&) {
        }
    }
    return context.ledger.spendSpin(userId, context.nowMs());
}

void ensureTurnTables(Database& db) {
    db.exec("CREATE TABLE IF NOT EXISTS wheel_turns(id INTEGER PRIMARY KEY AUTOINCREMENT, user TEXT NOT NULL,"
            " slots TEXT NOT NULL, type TEXT NOT NULL, quantity INTEGER NOT NULL, item TEXT NOT NULL,"
            " time_ms INTEGER NOT NULL)");
    db.exec("CREATE TABLE IF NOT EXISTS wheel_turn_requests(user TEXT NOT NULL, request TEXT NOT NULL,"
            " turn INTEGER NOT NULL, PRIMARY KEY(user, request))");
}

// The slots of the turn already paid under this request id, if any.
std::optional<std::string> paidBefore(Database& db, const std::string& userId, const std::string& request) {
    auto st = db.prepare("SELECT t.slots FROM wheel_turn_requests r JOIN wheel_turns t ON t.id = r.turn"
                         " WHERE r.user = ? AND r.request = ?");
    st.bind(1, userId).bind(2, request);
    if (!st.step()) return std::nullopt;
    return st.text(0);
}

// The turn's row in `wheel_turns`: a collectible it pays names it as its cause.
std::int64_t recordTurn(ServiceContext& context, const std::string& userId, const std::string& request,
                        const bonus::WheelDraw& draw, const bonus::WheelPrize& prize) {
    context.db.prepare("INSERT INTO wheel_turns(user, slots, type, quantity, item, time_ms) VALUES(?, ?, ?, ?, ?, ?)")
        .bind(1, userId)
        .bind(2, draw.text())
        .bind(3, prize.type)
        .bind(4, static_cast<std::int64_t>(prize.quantity))
        .bind(5, prize.type == "collectible" ? prize.key : prize.rewardItem)
        .bind(6, context.nowMs())
        .run();
    const std::int64_t turn = context.db.lastInsertId();
    context.db.prepare("INSERT INTO wheel_turn_requests(user, request, turn) VALUES(?, ?, ?)")
        .bind(1, userId)
        .bind(2, request)
        .bind(3, turn)
        .run();
    return turn;
}

void payPrize(ServiceContext& context, const std::string& userId, const bonus::WheelPrize& prize, std::int64_t turnId) {
    const std::string cause = "wheel turn";
    if (prize.type == "coins") context.vault.credit(userId, prize.quantity, kWheelCoinsReason, context.nowMs());
    else if (prize.type == "tickets") context.ledger.record(userId, cause, Ledger::kTickets, prize.quantity);
    // A power-up prize pays one unit of its kind (its reward item), whatever
    // its slot shows.
    else if (prize.type == "powerUps") context.ledger.record(userId, cause, Ledger::powerUp(prize.rewardItem), 1);
    else if (prize.type == "spins") context.ledger.record(userId, cause, Ledger::kSpins, prize.quantity);
    // The item is the prize's own key: the turn is its cause, once.
    else if (prize.type == "collectible" && !prize.key.empty())
        recordCollectionItem(context.db, userId, prize.key, "wheel turn " + std::to_string(turnId), context.nowMs());
}

} // namespace

std::int64_t prizeWheelSpinsOwed(ServiceContext& context, const std::string& userId) {
    auto record = context.objects.load("PlayerObjects", userId);
    context.ledger.recordDailySpin(userId, context.nowMs());
    return (record ? heldSpins(record->props) : 0) + context.ledger.allowance(userId, Ledger::kSpins) +
           context.ledger.allowance(userId, Ledger::kDailySpin);
}

WheelTurnResult turnPrizeWheel(ServiceContext& context, std::mt19937_64& random, const std::string& userId,
                               const std::string& request) {
    WheelTurnResult result;
    const auto& rewards = context.grants.wheelPrizes;
    if (!rewards) {
        result.refusal = "the prize wheel has no prizes on this service";
        return result;
    }
    const std::int64_t nowSeconds = context.nowMs() / 1000;
    // The wheel's slots are drawn as the game shows them: the room's prizes
    // only until its end date.
    const bool collectionEnded = context.catalogue.ended(context.grants.wheelCollectiblesRoom, nowSeconds);
    Transaction turn(context.db);
    ensureTurnTables(context.db);
    if (const auto slots = paidBefore(context.db, userId, request)) {
        // Read back against today's rewards: a document changed since the
        // turn may no longer name its slots, and then the repeat is refused.
        const auto told = bonus::WheelDraw::parse(*slots, *rewards);
        if (!told) {
            result.refusal = "the turn paid under this request no longer reads against the wheel's prizes";
            return result;
        }
        result.draw = *told;
        result.prize = rewards->prizes[told->drawn()];
        result.paid = result.replayed = true;
        return result;
    }
    if (!spendOwedSpin(context, userId)) {
        result.refusal = "no spin of the prize wheel is owed";
        return result;
    }
    const auto drawn = bonus::WheelDraw::draw(*rewards, collectionEnded, [&random](std::int64_t min, std::int64_t max) {
        return max < min ? min : std::uniform_int_distribution<std::int64_t>(min, max)(random);
    });
    if (!drawn) {
        result.refusal = "the prize wheel's prizes draw no turn";
        return result;
    }
    result.draw = *drawn;
    result.prize = rewards->prizes[drawn->drawn()];
    payPrize(context, userId, result.prize, recordTurn(context, userId, request, result.draw, result.prize));
    turn.commit();
    result.paid = true;
    return result;
}

} // namespace gs
