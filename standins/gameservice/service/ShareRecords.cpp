/*
 * Turns friends' claims on a share into power-ups for its sharer. claim raises the counters on the
 * "Sharing" record and remembers the claimer in share_claims; checkOwnerWrite holds the sharer's
 * own write against those counters and books an allowed rise of receiveCount as owed in
 * share_payouts; payOut draws what is owed but not yet drawn. A payout therefore depends on
 * share_payouts and not on the record itself.
 */
#include "standins/gameservice/service/ShareRecords.h"

#include "standins/gameservice/service/PowerUpPacks.h"
#include "standins/gameservice/service/bingo/PowerUps.h"
#include "standins/gameservice/service/ServiceError.h"

namespace gs {

namespace {

void deny(const std::string& why) { throw ServiceError(ErrorCode::AccessDenied, why); }

} // namespace

ShareRecords::ShareRecords(Database& db, ObjectStore& objects, Ledger& ledger)
    : m_db(db), m_objects(objects), m_ledger(ledger) {
    m_db.exec("CREATE TABLE IF NOT EXISTS share_claims(share TEXT NOT NULL, claimer TEXT NOT NULL, "
              "PRIMARY KEY(share, claimer))");
    m_db.exec("CREATE TABLE IF NOT EXISTS share_payouts(share TEXT NOT NULL, owner TEXT NOT NULL, "
              "owed INTEGER NOT NULL, drawn INTEGER NOT NULL, PRIMARY KEY(share, owner))");
}

// Reads "12" as 12 but "12x" as 0, since stoll must use up the whole text. Empty text or a number
// beyond long long makes stoll throw, which also gives 0; a fractional number loses its fraction.
std::int64_t ShareRecords::counter(const DbObject& record, const std::string& field) {
    const Value* v = record.find(field);
    if (!v) return 0;
    if (auto n = v->asNumber()) return static_cast<std::int64_t>(*n);
    if (const std::string* t = v->text()) {
        try {
            std::size_t used = 0;
            const long long n = std::stoll(*t, &used);
            return used == t->size() ? n : 0;
        } catch (const std::exception&) {
            return 0;
        }
    }
    return 0;
}

// A create comes with an empty before, whose counters all read 0, so a new share must start with
// no claims, nothing received and claimed at 0.
void ShareRecords::checkOwnerWrite(const std::string& owner, const std::string& key, const DbObject& before,
                                   const DbObject& after, std::int64_t totalReceive) {
    const std::int64_t claims = counter(before, "claimCount");
    if (counter(after, "claimCount") != claims) deny("Only friends' claims count a share's claims");
    const std::int64_t received = counter(before, "receiveCount");
    const std::int64_t receiving = counter(after, "receiveCount");
    if (receiving < received) deny("A share's received power-ups never fall");
    // With 5 claims and a total of 3 the sharer may reach 3; with 2 claims, 2.
    if (receiving > std::min(claims, totalReceive)) deny("A share pays no more than its claims, up to its total");
    const std::int64_t wasClaimed = counter(before, "claimed");
    const std::int64_t claimed = counter(after, "claimed");
    // The sharer may only close a claimed share (2), and only once it paid all it can.
    if (claimed != wasClaimed && !(wasClaimed == 1 && claimed == 2 && receiving >= std::min(claims, totalReceive)))
        deny("Only friends' claims mark a share claimed");
    // On a create the old value reads 0, so setting 1 would look like a rise; the empty check lets
    // that through.
    if (counter(after, "available") > counter(before, "available") && !before.props().empty())
        deny("A withdrawn share stays withdrawn");
    if (before.props().empty() && counter(after, "available") != 1 && after.has("available"))
        deny("A new share is available");
    // A save from 2 to 5 adds 3 to owed; the upsert leaves drawn as it is, so earlier payouts
    // still count.
    if (receiving > received)
        m_db.prepare("INSERT INTO share_payouts(share, owner, owed, drawn) VALUES(?, ?, ?, 0) "
                     "ON CONFLICT(share, owner) DO UPDATE SET owed = owed + excluded.owed")
            .bind(1, key)
            .bind(2, owner)
            .bind(3, receiving - received)
            .run();
}

std::vector<std::string> ShareRecords::payOut(const std::string& owner, const std::string& key,
                                              const std::string& request, std::mt19937_64& random) {
    Transaction pay(m_db);
    // The request is part of the cause, so a repeated request finds its kept pack, while a new one
    // goes on to draw the remaining debt.
    const std::string cause = "share " + key + " " + request;
    if (auto kept = keptPowerUpPack(m_db, owner, cause)) return *kept;
    auto due = m_db.prepare("SELECT owed - drawn FROM share_payouts WHERE share = ? AND owner = ?");
    due.bind(1, key).bind(2, owner);
    const std::int64_t owed = due.step() ? due.integer(0) : 0;
    if (owed <= 0) return {};
    // As the design draws a share's power-ups: each of the nine kinds as likely.
    std::vector<std::string> ids = payPowerUpPackOnce(m_db, owner, cause, [&] {
        return payPowerUpsAmong(m_ledger, allPowerUpIds(), random, owner, cause, owed);
    });
    // Raised by the amount read above in the same transaction, so the payout and the settled debt
    // are committed together.
    m_db.prepare("UPDATE share_payouts SET drawn = drawn + ? WHERE share = ? AND owner = ?")
        .bind(1, owed)
        .bind(2, key)
        .bind(3, owner)
        .run();
    pay.commit();
    return ids;
}

bool ShareRecords::claim(const std::string& key, const std::string& claimer, const std::string& claimerName) {
    auto record = m_objects.load("Sharing", key);
    if (!record) return false;
    if (counter(record->props, "available") != 1) return false;
    // Keys of the claimer's own shares begin with its id and an underscore, without a leading
    // "fb": claimer "fb123" is turned away from "123_7".
    if (key.rfind(claimer.rfind("fb", 0) == 0 ? claimer.substr(2) + "_" : claimer + "_", 0) == 0) return false;
    auto seen = m_db.prepare("SELECT 1 FROM share_claims WHERE share = ? AND claimer = ?");
    seen.bind(1, key).bind(2, claimer);
    if (seen.step()) return false;
    m_objects.update("Sharing", key, std::nullopt,
                     [&](DbObject& r) {
                         r.set("claimCount", Value(static_cast<std::int64_t>(counter(r, "claimCount") + 1)));
                         // A share closed with 2 keeps that value, while the two names below are
                         // overwritten and so show the latest claimer.
                         if (counter(r, "claimed") == 0) r.set("claimed", Value(static_cast<std::int64_t>(1)));
                         r.set("from", Value(claimer));
                         r.set("nameClaimed", Value(claimerName));
                     },
                     [](const DbObject&, const DbObject&) {});
    m_db.prepare("INSERT INTO share_claims(share, claimer) VALUES(?, ?)").bind(1, key).bind(2, claimer).run();
    return true;
}

} // namespace gs
