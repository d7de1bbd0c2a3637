/*
 * Remembers subscribers as rows of a table, where a missing row means not subscribed. The
 * verifier's answer is stored at verification, and later lookups read only that record.
 */
#include "standins/gameservice/service/PremiumSubscriptions.h"

namespace gs {

namespace {

void ensureSubscribersTable(Database& db) {
    db.exec("CREATE TABLE IF NOT EXISTS premium_subscribers(user TEXT PRIMARY KEY)");
}

} // namespace

void verifySubscription(Database& db, const TokenVerifier& verifier, const std::string& socialUserId) {
    // The verifier answers before the table is touched, so if it throws, the earlier record
    // stands. User 42 is kept as "fb42", and lookups must pass that form.
    recordSubscription(db, "fb" + socialUserId, verifier.subscribed(socialUserId));
}

void recordSubscription(Database& db, const std::string& userId, bool subscribed) {
    ensureSubscribersTable(db);
    if (subscribed)
        db.prepare("INSERT OR IGNORE INTO premium_subscribers(user) VALUES(?)").bind(1, userId).run();
    else
        // An ended subscription ends its extras with the next admission.
        db.prepare("DELETE FROM premium_subscribers WHERE user = ?").bind(1, userId).run();
}

bool recordedSubscriber(Database& db, const std::string& userId) {
    ensureSubscribersTable(db);
    auto q = db.prepare("SELECT 1 FROM premium_subscribers WHERE user = ?");
    q.bind(1, userId);
    return q.step();
}

} // namespace gs
