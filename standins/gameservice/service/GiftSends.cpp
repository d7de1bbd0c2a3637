/*
 * Records gifts that one player sends to others and lets each recipient claim a gift once, within
 * a daily cap from the grant rules. A send writes one row per recipient; a claim finds that row by
 * request and recipient, prices it by its kind and stamps the claim time. Claiming credits nothing
 * here: it returns a status and an amount for the caller. Power-up ids are kept in a second table
 * under the same pair of keys, so they can be read back later.
 */
#include "standins/gameservice/service/GiftSends.h"

#include <algorithm>

namespace gs {

namespace {

constexpr std::int64_t kDayMs = 86400000;

// The rule of a kind: the collection kinds share one.
const GiftRule* ruleOf(const GrantRules& rules, const std::string& kind) {
    // The prefix is 11 characters long, so an item name must follow it: "collection_hat" uses the
    // rule "collection", while a bare "collection_" is looked up as it stands.
    const std::string key = kind.rfind("collection_", 0) == 0 && kind.size() > 11 ? "collection" : kind;
    auto it = rules.gifts.find(key);
    // Points into the caller's rules, so it is valid only while they stay unchanged.
    return it == rules.gifts.end() ? nullptr : &it->second;
}

} // namespace

GiftSends::GiftSends(Database& db) : m_db(db) {
    // The sender is not part of the key: a request id can reach a given recipient once, whoever
    // sends it. An unclaimed gift has a NULL claimed_ms.
    m_db.exec("CREATE TABLE IF NOT EXISTS gift_sends(request TEXT NOT NULL, sender TEXT NOT NULL, "
              "recipient TEXT NOT NULL, kind TEXT NOT NULL, sent_ms INTEGER NOT NULL, claimed_ms INTEGER, "
              "PRIMARY KEY(request, recipient))");
    m_db.exec("CREATE TABLE IF NOT EXISTS gift_power_ups(request TEXT NOT NULL, recipient TEXT NOT NULL, "
              "ids TEXT NOT NULL, PRIMARY KEY(request, recipient))");
}

void GiftSends::keepPowerUps(const std::string& recipient, const std::string& requestId,
                             const std::vector<std::string>& ids) {
    std::string joined;
    // Ids are joined with commas and split at them again in powerUpsOf, so an id must not contain
    // one.
    for (const std::string& id : ids) joined += (joined.empty() ? "" : ",") + id;
    m_db.prepare("INSERT OR REPLACE INTO gift_power_ups(request, recipient, ids) VALUES(?, ?, ?)")
        .bind(1, requestId)
        .bind(2, recipient)
        .bind(3, joined)
        .run();
}

std::vector<std::string> GiftSends::powerUpsOf(const std::string& recipient, const std::string& requestId) {
    auto q = m_db.prepare("SELECT ids FROM gift_power_ups WHERE request = ? AND recipient = ?");
    q.bind(1, requestId).bind(2, recipient);
    std::vector<std::string> ids;
    if (!q.step()) return ids;
    const std::string joined = q.text(0);
    std::size_t start = 0;
    while (start < joined.size()) {
        // With no comma left, the end of the text is used. For "a,bb" the pieces are "a" from 0
        // and "bb" from 2, then start becomes 5 and the loop ends.
        const std::size_t comma = std::min(joined.find(',', start), joined.size());
        ids.push_back(joined.substr(start, comma - start));
        start = comma + 1;
    }
    return ids;
}

bool GiftSends::recordSend(const std::string& sender, const std::string& requestId, const std::string& kind,
                           const std::vector<std::string>& recipients, std::int64_t nowMs, const GrantRules& rules) {
    if (requestId.empty() || recipients.empty() || !ruleOf(rules, kind)) return false;
    for (const std::string& to : recipients)
        if (to.empty() || to == sender) return false;
    Transaction tx(m_db);
    for (const std::string& to : recipients) {
        m_db.prepare("INSERT OR IGNORE INTO gift_sends(request, sender, recipient, kind, sent_ms) VALUES(?, ?, ?, ?, ?)")
            .bind(1, requestId)
            .bind(2, sender)
            .bind(3, to)
            .bind(4, kind)
            .bind(5, nowMs)
            .run();
        // An ignored insert changes no row, which means a repeated request or a recipient listed
        // twice. Returning without commit also undoes the rows already written for earlier
        // recipients.
        if (m_db.changes() != 1) return false;
    }
    tx.commit();
    return true;
}

std::int64_t GiftSends::paidToday(const std::string& recipient, const std::string& kind, std::int64_t nowMs) {
    // Days start at multiples of kDayMs and are not a rolling 24 hours: at 90000000 the day began
    // at 86400000.
    const std::int64_t dayStart = nowMs - nowMs % kDayMs;
    // Collection items share one cap, whatever the item.
    const bool collection = kind.rfind("collection_", 0) == 0;
    // Gifts count by the time they were claimed, not sent. Unclaimed rows drop out because a
    // comparison with NULL is not true.
    auto q = m_db.prepare("SELECT COUNT(*) FROM gift_sends WHERE recipient = ? AND claimed_ms >= ? AND "
                          "(kind = ? OR (? = 1 AND substr(kind, 1, 11) = 'collection_'))");
    q.bind(1, recipient).bind(2, dayStart).bind(3, kind).bind(4, std::int64_t(collection ? 1 : 0));
    return q.step() ? q.integer(0) : 0;
}

GiftSends::Claim GiftSends::claim(const std::string& recipient, const std::string& requestId, std::int64_t nowMs,
                                  const GrantRules& rules) {
    Transaction tx(m_db);
    auto q = m_db.prepare("SELECT kind, COALESCE(claimed_ms, -1) FROM gift_sends WHERE request = ? AND recipient = ?");
    q.bind(1, requestId).bind(2, recipient);
    if (!q.step()) return {"unknown", "", 0};
    Claim c{"paid", q.text(0), 0};
    const bool claimed = q.integer(1) >= 0;
    const GiftRule* rule = ruleOf(rules, c.kind);
    if (!rule) return {"unknown", c.kind, 0};
    // The amount comes from the rules passed to this call; the send row stores only the kind.
    c.amount = rule->amount;
    // Tested before the cap, so repeating a claim is still answered "again" on a day whose cap is
    // used up.
    if (claimed) {
        c.status = "again";
        return c;
    }
    // A negative perDay means no cap. With a cap of 5, the fifth claim counts 4 and passes, and
    // the sixth counts 5 and is refused. A capped gift stays unstamped and can be claimed on a
    // later day.
    if (rule->perDay >= 0 && paidToday(recipient, c.kind, nowMs) >= rule->perDay) return {"capped", c.kind, 0};
    // This stamp both turns later claims into repeats and counts the gift towards the day's cap.
    m_db.prepare("UPDATE gift_sends SET claimed_ms = ? WHERE request = ? AND recipient = ?")
        .bind(1, nowMs)
        .bind(2, requestId)
        .bind(3, recipient)
        .run();
    tx.commit();
    return c;
}

} // namespace gs
