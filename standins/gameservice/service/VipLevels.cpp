/*
 * Decides when a player rises a VIP level and what that level adds to a web order. Two readers
 * turn XML text into rows and packs, which the constructor takes over and nothing here changes
 * later. Play days and store purchases go into their own tables as they happen; evaluate counts
 * them from the database when a row needs them and stores the new level, which payOrderBonus reads
 * back. No count is cached, so a purchase must be recorded before the evaluation that should see
 * it.
 */
#include "standins/gameservice/service/VipLevels.h"

#include <charconv>
#include <optional>
#include <sstream>

#include <pugixml.hpp>

#include "standins/gameservice/service/Ledger.h"
#include "standins/gameservice/service/PurchaseOrders.h"
#include "standins/gameservice/service/ServiceContext.h"
#include "standins/gameservice/service/Vault.h"

namespace gs {

namespace {

// A whole number of at least 0, written in digits only.
std::optional<std::int64_t> wholeText(const std::string& text) {
    std::int64_t value = 0;
    // from_chars stops at the first character that does not belong to the number, so end must
    // reach the end of the text: "12" passes, "12a" and "1.5" do not. A value too large for 64
    // bits sets error and is refused as well.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

} // namespace

std::vector<VipRow> readVipRows(const std::string& xml, std::vector<std::string>& errors) {
    std::vector<VipRow> rows;
    pugi::xml_document doc;
    // Empty text is no error: it gives no rows, and evaluate then leaves each player at the stored
    // level.
    if (xml.empty()) return rows;
    if (!doc.load_string(xml.c_str())) {
        errors.push_back("the VIP level table is not readable XML");
        return rows;
    }
    int index = 0;
    for (pugi::xml_node row : doc.document_element().children("vip")) {
        // Counted before the checks, so a row left out still takes its number and "row 3" in a
        // message is the third "vip" element.
        ++index;
        const std::string where = "VIP level row " + std::to_string(index) + ": ";
        const std::string id = row.attribute("id").as_string();
        const std::optional<std::int64_t> level = id.starts_with("vip") ? wholeText(id.substr(3)) : std::nullopt;
        if (!level || *level <= 0) {
            errors.push_back(where + "the id \"" + id + "\" is not \"vip\" and a level above 0; left out");
            continue;
        }
        VipRow out;
        out.id = *level;
        bool readable = true;
        for (auto [name, field] : {std::pair{"level", &out.level}, {"spend", &out.spend}, {"days", &out.days}}) {
            // A missing attribute reads as empty text, which wholeText refuses. A row without a
            // requirement must therefore say "0"; leaving the attribute out drops the row.
            const std::optional<std::int64_t> value = wholeText(row.attribute(name).as_string());
            if (!value) {
                errors.push_back(where + "\"" + name + "\" is not a whole number of at least 0; left out");
                readable = false;
                break;
            }
            *field = *value;
        }
        if (readable) rows.push_back(out);
    }
    return rows;
}

// Reports no errors: an empty or unreadable document gives an empty map, and payOrderBonus then
// finds no pack and adds nothing.
std::map<std::string, VipPack> readVipPacks(const std::string& gameXml) {
    std::map<std::string, VipPack> packs;
    pugi::xml_document doc;
    if (gameXml.empty() || !doc.load_string(gameXml.c_str())) return packs;
    const pugi::xml_node root = doc.document_element();
    for (auto [list, kind] : {std::pair{"tickets", "ticket"}, {"spins", "spin"}, {"tokens", "token"}})
        for (pugi::xml_node pack : root.child(list).children(kind)) {
            const std::string id = pack.attribute("id").as_string();
            const long long amount = pack.attribute("amount").as_llong(0);
            if (id.empty() || amount <= 0) continue;
            // The three lists share one map and are read as tickets, spins, tokens, so an id that
            // occurs twice keeps the later pack.
            packs[id] = VipPack{kind, amount, pack.attribute("vips").as_string()};
        }
    return packs;
}

// Level N reads the Nth entry, counted from 1. With "5,10,15" at level 2, an amount of 25 becomes
// 25 + 2.5 = 27.5, cut to 27. An empty entry keeps its place: in "5,,15" level 3 still gets 15,
// while level 2 gets the bare amount.
std::int64_t vipTotal(std::int64_t amount, const std::string& vips, std::int64_t level, bool wholePercent) {
    if (level <= 0) return amount;
    std::stringstream list(vips);
    std::string entry;
    for (std::int64_t at = 1; std::getline(list, entry, ','); ++at) {
        if (at != level) continue;
        double percent = 0;
        try {
            // stoll stops at the decimal point, so "12.5" counts as 12 with wholePercent and as
            // 12.5 without: 200 becomes 224 or 225.
            percent = wholePercent ? static_cast<double>(std::stoll(entry)) : std::stod(entry);
        } catch (const std::exception&) {
            return amount;  // an unreadable entry adds nothing
        }
        // Written as a negation so that a NaN, which stod can read from text, also ends here
        // instead of reaching the cast.
        if (!(percent > 0)) return amount;  // a bonus takes nothing away
        return static_cast<std::int64_t>(static_cast<double>(amount) + static_cast<double>(amount) * percent / 100);
    }
    return amount;
}

VipLevels::VipLevels(Database& db, std::vector<VipRow> rows, std::map<std::string, VipPack> packs)
    : m_db(db), m_rows(std::move(rows)), m_packs(std::move(packs)) {
    m_db.exec("CREATE TABLE IF NOT EXISTS vip_levels(user TEXT PRIMARY KEY, level INTEGER NOT NULL)");
    m_db.exec("CREATE TABLE IF NOT EXISTS vip_play_days(user TEXT NOT NULL, day INTEGER NOT NULL,"
              " PRIMARY KEY(user, day))");
    // The transaction alone is the key, not transaction and user: a purchase counts for the first
    // player it is recorded for.
    m_db.exec("CREATE TABLE IF NOT EXISTS vip_purchases(transaction_id TEXT PRIMARY KEY, user TEXT NOT NULL,"
              " time_ms INTEGER NOT NULL)");
}

std::int64_t VipLevels::weekStartMs(std::int64_t nowMs) {
    std::int64_t day = nowMs / kDayMs;
    // Division rounds towards zero, so a time before 1970 that is not exactly midnight needs one
    // day less to land on its own day.
    if (nowMs < 0 && nowMs % kDayMs != 0) --day;
    // Day 0 (1 January 1970) was a Thursday: three days after a Monday.
    const std::int64_t sinceMonday = ((day + 3) % 7 + 7) % 7;
    // Day 10, a Sunday, gives (10 + 3) % 7 = 6 and so starts its week at day 4, Monday 5 January
    // 1970.
    return (day - sinceMonday) * kDayMs;
}

void VipLevels::recordPlayDay(const std::string& user, std::int64_t nowMs) {
    m_db.prepare("INSERT OR IGNORE INTO vip_play_days(user, day) VALUES(?, ?)")
        .bind(1, user)
        .bind(2, nowMs / kDayMs)
        .run();
}

void VipLevels::recordPurchase(const std::string& user, const std::string& transactionId, std::int64_t nowMs) {
    // Purchases without an id would all share the empty key and count as one, so they are not
    // recorded.
    if (transactionId.empty()) return;
    m_db.prepare("INSERT OR IGNORE INTO vip_purchases(transaction_id, user, time_ms) VALUES(?, ?, ?)")
        .bind(1, transactionId)
        .bind(2, user)
        .bind(3, nowMs)
        .run();
}

// Adds two separate sources over the same half-open range, so a purchase at the next Monday's
// first millisecond belongs to the next week. Web orders are placed by their creation time, not by
// when they were granted. The purchase_orders table is not created by the constructor and must
// exist before this is called.
std::int64_t VipLevels::purchasesThisWeek(const std::string& user, std::int64_t nowMs) {
    const std::int64_t start = weekStartMs(nowMs), end = start + 7 * kDayMs;
    auto store = m_db.prepare("SELECT COUNT(*) FROM vip_purchases WHERE user = ? AND time_ms >= ? AND time_ms < ?");
    store.bind(1, user).bind(2, start).bind(3, end);
    const std::int64_t verified = store.step() ? store.integer(0) : 0;
    // The web orders the service settled and granted.
    auto orders = m_db.prepare("SELECT COUNT(*) FROM purchase_orders WHERE user = ? AND granted = 1"
                               " AND created_ms >= ? AND created_ms < ?");
    orders.bind(1, user).bind(2, start).bind(3, end);
    return verified + (orders.step() ? orders.integer(0) : 0);
}

std::int64_t VipLevels::playDaysThisMonth(const std::string& user, std::int64_t nowMs) {
    const std::int64_t first = weekStartMs(nowMs) / kDayMs;
    auto days = m_db.prepare("SELECT COUNT(*) FROM vip_play_days WHERE user = ? AND day >= ? AND day < ?");
    days.bind(1, user).bind(2, first).bind(3, first + kMonthWindowDays);
    return days.step() ? days.integer(0) : 0;
}

std::int64_t VipLevels::level(const std::string& user) {
    auto stored = m_db.prepare("SELECT level FROM vip_levels WHERE user = ?");
    stored.bind(1, user);
    return stored.step() ? stored.integer(0) : 0;
}

// Rises by one row at most per call and never lowers a level. With rows 1, 2, 3, a player at 1 who
// meets row 3 but not row 2 stays at 1; one who meets both gets 2 now and 3 at the next call.
std::int64_t VipLevels::evaluate(const std::string& user, std::size_t xpLevel, std::int64_t nowMs) {
    const std::int64_t current = level(user);
    for (const VipRow& row : m_rows) {
        if (row.id <= current) continue;
        // The XP test comes first, so the counting queries run only for players whose XP suffices.
        if (static_cast<std::int64_t>(xpLevel) < row.level || purchasesThisWeek(user, nowMs) < row.spend ||
            playDaysThisMonth(user, nowMs) < row.days)
            return current;
        m_db.prepare("INSERT INTO vip_levels(user, level) VALUES(?, ?)"
                     " ON CONFLICT(user) DO UPDATE SET level = excluded.level")
            .bind(1, user)
            .bind(2, row.id)
            .run();
        return row.id;
    }
    return current;
}

void VipLevels::payOrderBonus(const PurchaseOrder& order, Ledger& ledger, Vault& vault, std::int64_t nowMs) {
    const auto found = m_packs.find(order.item);
    if (found == m_packs.end()) return;
    const VipPack& pack = found->second;
    const bool page = order.provider == "page";
    const bool dialog = order.provider == "facebookv2";
    const std::int64_t at = level(order.user);
    if (at <= 0) return;
    const std::string cause = "vip bonus " + order.id;
    // vipTotal includes the pack itself, which is no part of the bonus, so the bare amount is
    // taken off: a pack of 500 at 10 percent records 50.
    if (pack.kind == "ticket" && (page || dialog))
        ledger.record(order.user, cause, Ledger::kTickets, vipTotal(pack.amount, pack.vips, at, false) - pack.amount);
    else if (pack.kind == "spin" && page)
        ledger.record(order.user, cause, Ledger::kSpins, vipTotal(pack.amount, pack.vips, at, false) - pack.amount);
    else if (pack.kind == "token" && page && order.coins == pack.amount) {
        const std::int64_t bonus = vipTotal(pack.amount, pack.vips, at, true) - pack.amount;
        if (bonus > 0) vault.credit(order.user, bonus, cause, nowMs);
    }
}

// The XP level is read from the stored record, never taken from the caller. Without a record,
// storedLevel is handed a null data pointer.
std::int64_t evaluateVipLevel(ServiceContext& context, const std::string& userId) {
    if (!context.vipLevels) return 0;
    const auto record = context.objects.load("PlayerObjects", userId);
    const DbObject* data = record ? record->props.getObject("data") : nullptr;
    return context.vipLevels->evaluate(userId, Ledger::storedLevel(data, context.grants), context.nowMs());
}

} // namespace gs
