#include "standins/gameservice/service/WeeklyRewards.h"

#include <cstdint>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include "runtime/core/DebugOut.h"
#include "standins/gameservice/service/CollectionItems.h"
#include "standins/gameservice/service/DailyBonusClaims.h"
#include "standins/gameservice/service/PowerUpPacks.h"
#include "standins/gameservice/service/ServiceError.h"
#include "standins/gameservice/service/WeeklyBingos.h"

namespace gs {

namespace {

constexpr std::int64_t kWeekDayMs = 86'400'000;

void ensureWeeklyTable(Database& db) {
    db.exec("CREATE TABLE IF NOT EXISTS weekly_rewards(user TEXT NOT NULL, week INTEGER NOT NULL, kind TEXT NOT NULL,"
            " request TEXT NOT NULL, amount INTEGER NOT NULL, time_ms INTEGER NOT NULL, PRIMARY KEY(user, week, kind))");
}

// The request under which this week's reward of the kind was paid, if it was.
std::optional<std::pair<std::string, std::int64_t>> paidThisWeek(Database& db, const std::string& userId,
                                                                 std::int64_t week, const std::string& kind) {
    auto paid = db.prepare("SELECT request, amount FROM weekly_rewards WHERE user = ? AND week = ? AND kind = ?");
    paid.bind(1, userId).bind(2, week).bind(3, kind);
    if (!paid.step()) return std::nullopt;
    return std::pair{paid.text(0), paid.integer(1)};
}

void recordPaid(Database& db, const std::string& userId, std::int64_t week, const std::string& kind,
                const std::string& request, std::int64_t amount, std::int64_t nowMs) {
    db.prepare("INSERT INTO weekly_rewards(user, week, kind, request, amount, time_ms) VALUES(?, ?, ?, ?, ?, ?)")
        .bind(1, userId)
        .bind(2, week)
        .bind(3, kind)
        .bind(4, request)
        .bind(5, amount)
        .bind(6, nowMs)
        .run();
}

// The week's power-ups: drawn by the service at the week's first claim,
// each paid for its own id, and the same ids told at a claim asked again.
std::vector<std::string> weekPowerUps(ServiceContext& context, const std::string& userId, std::int64_t week,
                                      std::int64_t amount) {
    if (!context.draws) {
        rt::debugOut("game service: no random source; the week's " + std::to_string(amount) + " power-ups pay none");
        return {};
    }
    const std::string cause = "weekly powerUps week " + std::to_string(week);
    return payPowerUpPackOnce(context.db, userId, cause, [&] {
        return payPowerUpPack(context.ledger, context.grants, *context.draws, userId, cause, amount, false);
    });
}

// The weekly collection is the premium items of room 0 (the catalogue's
// specials); the week's item is one of them the player's stored record
// holds no copy of, picked evenly, as the client's catalogue picked it.
constexpr std::int64_t kWeeklyCollectionRoom = 0;

std::string weekCollectionCause(std::int64_t week) { return "weekly collection week " + std::to_string(week); }

// The week's item, drawn and recorded; "" when the player lacks none, none
// (with the reason) when the service cannot draw it.
std::optional<std::string> drawWeekItem(ServiceContext& context, const std::string& userId, std::int64_t week,
                                        std::string& refusal) {
    if (!context.draws) {
        refusal = "this service has no random source to draw the weekly collection's item";
        return std::nullopt;
    }
    std::string error;
    const std::vector<CatalogueItem> items = readCatalogueItems(gameDataText(context.settings, "collections.xml"), &error);
    if (!error.empty()) {
        refusal = error;
        return std::nullopt;
    }
    auto record = context.objects.load("PlayerObjects", userId);
    const DbObject* data = record ? record->props.getObject("data") : nullptr;
    const DbObject* held = data ? data->getObject("collections") : nullptr;
    std::vector<std::string> lacking;
    for (const CatalogueItem& item : items)
        if (item.room == kWeeklyCollectionRoom && item.premium && (!held || held->getInt(item.key) <= 0))
            lacking.push_back(item.key);
    if (lacking.empty()) return std::string();
    const std::string key =
        lacking[std::uniform_int_distribution<std::size_t>(0, lacking.size() - 1)(*context.draws)];
    recordCollectionItem(context.db, userId, key, weekCollectionCause(week), context.nowMs());
    return key;
}

// Why the player has not earned the reward in the week: it started no round
// in the service's rooms since the week before began (the bar pays a player
// who plays, whatever the team won), or its team's bingos, as the service's
// rounds judged them, are fewer than the game data's threshold.
std::optional<std::string> teamShortOf(ServiceContext& context, const std::string& userId, std::int64_t week,
                                       std::string_view kind, bool current) {
    const std::int64_t weekBefore = mondayWeekStartSeconds(week - 1) * 1000;
    if (!startedARoundSince(context.db, userId, weekBefore))
        return "the weekly bar pays a player who started a round since the week before began; this one started none";
    const std::int64_t needed = weeklyRewardBingos(context.grants, kind);
    const std::int64_t won = teamWeekBingos(context, userId, week);
    if (won >= needed) return std::nullopt;
    return "the weekly bar's " + std::string(kind) + " need " + std::to_string(needed) +
           " team bingos in the week; the team won " + std::to_string(won) + (current ? " this week" : " in the last week");
}

} // namespace

std::int64_t mondayWeekOf(std::int64_t nowMs) {
    // Day 0, 1970-01-01, was a Thursday.
    return (nowMs / kWeekDayMs + 3) / 7;
}

std::optional<std::int64_t> mondayWeekStartingAt(std::int64_t seconds) {
    if (seconds <= 0 || seconds > INT64_MAX / 1000) return std::nullopt;
    const std::int64_t ms = seconds * 1000;
    const std::int64_t week = mondayWeekOf(ms);
    if (mondayWeekStartSeconds(week) * 1000 != ms) return std::nullopt;
    return week;
}

std::int64_t mondayWeekStartSeconds(std::int64_t week) { return (week * 7 - 3) * (kWeekDayMs / 1000); }

std::int64_t weeklyRewardAmount(const GrantRules& rules, std::string_view kind) {
    if (kind == "coins") return rules.coins.perWeek;
    if (kind == "powerUps") return rules.weeklyPowerUps;
    if (kind == "tickets") return rules.tickets.perWeek;
    if (kind == "collections") return rules.weeklyCollectionReward;
    return 0;
}

std::int64_t weeklyRewardBingos(const GrantRules& rules, std::string_view kind) {
    if (kind == "coins") return rules.weeklyCoinsBingos;
    if (kind == "powerUps") return rules.weeklyPowerUpsBingos;
    if (kind == "tickets") return rules.weeklyTicketsBingos;
    if (kind == "collections") return rules.weeklyCollectionBingos;
    return 0;
}

WeeklyRewardResult collectWeeklyReward(ServiceContext& context, const std::string& userId, const std::string& kind,
                                       const std::string& request, std::optional<std::int64_t> weekStart) {
    WeeklyRewardResult result;
    result.kind = kind;
    if (kind == "coins") {
        result.refusal = "the weekly bar's coins come with their coin change";
        return result;
    }
    if (kind != "powerUps" && kind != "tickets" && kind != "collections") {
        result.refusal = "the weekly bar has no reward \"" + kind + "\" to collect";
        return result;
    }
    const std::int64_t amount = weeklyRewardAmount(context.grants, kind);
    if (amount <= 0) {
        result.refusal = "the weekly bar's " + kind + " pay nothing on this service";
        return result;
    }
    const std::int64_t now = context.nowMs();
    const std::int64_t current = mondayWeekOf(now);
    std::int64_t week = current;
    if (weekStart) {
        const auto named = mondayWeekStartingAt(*weekStart);
        if (!named || (*named != current && *named != current - 1)) {
            result.refusal = "the weekly bar pays this week's " + kind +
                             ", or the last week's to a run that started before Monday, not those of the week at " +
                             std::to_string(*weekStart);
            return result;
        }
        week = *named;
    }
    Transaction claim(context.db);
    ensureWeeklyTable(context.db);
    if (const auto paid = paidThisWeek(context.db, userId, week, kind)) {
        if (paid->first != request) {
            result.refusal = "the weekly bar's " + kind + " of " + (week == current ? "this" : "the last") +
                             " week were paid before";
            return result;
        }
        result.paid = result.replayed = true;
        result.amount = paid->second;
        if (kind == "powerUps") result.powerUps = weekPowerUps(context, userId, week, result.amount);
        if (kind == "collections")
            result.item = collectionItemOfCause(context.db, userId, weekCollectionCause(week)).value_or("");
        // A week paid before its ids were kept draws them now: kept with the
        // ledger's record of them, so each replay tells the same ids.
        claim.commit();
        return result;
    }
    if (auto why = teamShortOf(context, userId, week, kind, week == current)) {
        result.refusal = *why;
        return result;
    }
    std::int64_t paid = amount;
    if (kind == "collections") {
        // One item a week, whatever the game data's amount says: the bar
        // gives the weekly collection one item at a time.
        const std::optional<std::string> item = drawWeekItem(context, userId, week, result.refusal);
        if (!item) return result;
        result.item = *item;
        paid = item->empty() ? 0 : 1;
    }
    recordPaid(context.db, userId, week, kind, request, paid, now);
    if (kind == "powerUps") result.powerUps = weekPowerUps(context, userId, week, amount);
    else if (kind == "tickets")
        context.ledger.record(userId, "weekly " + kind + " week " + std::to_string(week), Ledger::kTickets, amount);
    claim.commit();
    result.paid = true;
    result.amount = paid;
    return result;
}

void matchWeeklyCoins(ServiceContext& context, const std::string& userId, std::int64_t amount, std::int64_t stampMs) {
    const std::int64_t coins = context.grants.coins.perWeek;
    if (coins <= 0) throw ServiceError(ErrorCode::InvalidRequest, "Refused: the weekly bar pays no coins on this service");
    if (amount != coins)
        throw ServiceError(ErrorCode::InvalidRequest, "Refused: the weekly bar's coins are " + std::to_string(coins) +
                                                          ", not " + std::to_string(amount));
    const std::int64_t now = context.nowMs();
    const std::int64_t current = mondayWeekOf(now);
    // A change made just before Monday, or by a run that started before it,
    // is of the week it was earned in.
    const std::int64_t stamped = stampMs > 0 ? mondayWeekOf(stampMs) : current;
    const std::int64_t week = stamped == current - 1 ? stamped : current;
    ensureWeeklyTable(context.db);
    if (paidThisWeek(context.db, userId, week, "coins"))
        throw ServiceError(ErrorCode::InvalidRequest, std::string("Refused: the weekly bar's coins of ") +
                                                          (week == current ? "this" : "the last") + " week were paid before");
    if (auto why = teamShortOf(context, userId, week, "coins", week == current))
        throw ServiceError(ErrorCode::InvalidRequest, "Refused: " + *why);
    recordPaid(context.db, userId, week, "coins", "coin change", amount, now);
}

} // namespace gs
