/*
 * Keeps each ad placement as one row of the incentive_ads table and moves it from issued to
 * rewarded to paid. issue inserts the row, receiveReward stamps rewarded_ms once a signed notice
 * passes its checks, and claim sets paid. The three share no state but that row, so a reward may
 * arrive and be claimed in separate calls. issue also prunes the player's old rows first.
 */
#include "standins/gameservice/service/IncentiveAds.h"

#include <cctype>
#include <map>

#include "runtime/data/Crypto.h"
#include "runtime/store/ConfinedPath.h"
#include "standins/gameservice/service/ServiceError.h"

namespace gs {

namespace {

constexpr std::size_t kMaxPlaceguid = 128;
constexpr std::size_t kMaxTimeDigits = 12;
constexpr std::size_t kSignatureDigits = 64;

bool placeguidForm(const std::string& text) {
    if (text.empty() || text.size() > kMaxPlaceguid) return false;
    for (unsigned char c : text)
        if (!(std::isalnum(c) || c == '-' || c == '_' || c == '.')) return false;
    return true;
}

bool allOf(const std::string& text, int (*test)(int)) {
    for (unsigned char c : text)
        if (!test(c)) return false;
    return !text.empty();
}

bool fail(std::string* why, const std::string& text) {
    if (why) *why = text;
    return false;
}

} // namespace

std::optional<IncentiveAdReward> parseIncentiveAdReward(const std::string& body, std::string* why) {
    if (body.size() > IncentiveAds::kMaxBodyBytes) {
        fail(why, "the body is longer than " + std::to_string(IncentiveAds::kMaxBodyBytes) + " bytes");
        return std::nullopt;
    }
    std::map<std::string, std::string> fields;
    std::size_t start = 0;
    // Pairs are split before they are decoded, so an encoded '&' stays inside its value. The last
    // pair sets start to body.size() + 1, which ends the loop; an empty body leaves no fields.
    while (start <= body.size()) {
        std::size_t amp = body.find('&', start);
        if (amp == std::string::npos) amp = body.size();
        const std::string pair = body.substr(start, amp - start);
        start = amp + 1;
        if (pair.empty()) continue;
        const std::size_t eq = pair.find('=');
        const std::string key = rt::confined::percentDecoded(pair.substr(0, eq));
        if (key != "placeguid" && key != "rewardTime" && key != "rewardSignature") continue;
        const std::string value = eq == std::string::npos ? "" : rt::confined::percentDecoded(pair.substr(eq + 1));
        // emplace keeps the first value and reports the second, so a repeated field is refused;
        // keys skipped above may repeat.
        if (!fields.emplace(key, value).second) {
            fail(why, "\"" + key + "\" is given twice");
            return std::nullopt;
        }
    }
    IncentiveAdReward r;
    // operator[] yields an empty string for an absent field, and the form checks below refuse
    // that.
    r.placeguid = fields["placeguid"];
    r.rewardTime = fields["rewardTime"];
    r.rewardSignature = fields["rewardSignature"];
    if (!placeguidForm(r.placeguid)) {
        fail(why, "no placeguid of letters, digits, '-', '_' or '.' (at most 128)");
        return std::nullopt;
    }
    if (r.rewardTime.size() > kMaxTimeDigits || !allOf(r.rewardTime, [](int c) { return std::isdigit(c); })) {
        fail(why, "rewardTime is not whole seconds");
        return std::nullopt;
    }
    if (r.rewardSignature.size() != kSignatureDigits || !allOf(r.rewardSignature, [](int c) { return std::isxdigit(c); })) {
        fail(why, "rewardSignature is not 64 hexadecimal digits");
        return std::nullopt;
    }
    // At most 12 digits get here, so neither stoll nor the later product with 1000 can overflow.
    r.rewardTimeS = std::stoll(r.rewardTime);
    return r;
}

IncentiveAds::IncentiveAds(Database& db, std::string secret, std::string placement)
    : m_db(db), m_secret(std::move(secret)), m_placement(std::move(placement)) {
    m_db.exec("CREATE TABLE IF NOT EXISTS incentive_ads(placeguid TEXT PRIMARY KEY, user TEXT NOT NULL,"
              " issued_ms INTEGER NOT NULL, rewarded_ms INTEGER, paid INTEGER NOT NULL DEFAULT 0)");
    m_db.exec("CREATE INDEX IF NOT EXISTS incentive_ads_user ON incentive_ads(user, paid)");
}

std::string IncentiveAds::rewardSignature(const std::string& secret, const std::string& placeguid,
                                          const std::string& rewardTime) {
    // A placeguid that passed placeguidForm holds no newline, so the joined text can be split in
    // one way only.
    return rt::hmacSha256Hex(secret, placeguid + "\n" + rewardTime);
}

std::string IncentiveAds::handshakeSignature(const std::string& secret, const std::string& user,
                                             const std::string& placeguid, const std::string& timeStamp) {
    return rt::hmacSha256Hex(secret, user + placeguid + timeStamp);
}

void IncentiveAds::prune(const std::string& user, std::int64_t nowMs) {
    // Placements past their lifetime go, unless a verified reward still
    // waits on them; so do a player's oldest waiting ones past the bound.
    m_db.prepare("DELETE FROM incentive_ads WHERE user = ? AND issued_ms < ? AND (rewarded_ms IS NULL OR paid = 1)")
        .bind(1, user)
        .bind(2, nowMs - kPlacementLifetimeMs)
        .run();
    // Keeps the 15 newest waiting rows, so that the insert in issue makes 16. rowid orders
    // placements of the same millisecond; rewarded rows are neither counted nor deleted here.
    m_db.prepare("DELETE FROM incentive_ads WHERE user = ? AND rewarded_ms IS NULL AND placeguid NOT IN"
                 " (SELECT placeguid FROM incentive_ads WHERE user = ? AND rewarded_ms IS NULL"
                 " ORDER BY issued_ms DESC, rowid DESC LIMIT ?)")
        .bind(1, user)
        .bind(2, user)
        .bind(3, std::int64_t{kWaitingPlacementsPerPlayer - 1})
        .run();
}

IncentiveAdHandshake IncentiveAds::issue(const std::string& user, std::int64_t nowMs) {
    if (!configured()) throw ServiceError(ErrorCode::GeneralError, "incentive ads are not configured");
    auto bytes = rt::secureRandomBytes(16);
    if (!bytes) throw ServiceError(ErrorCode::GeneralError, "No random bytes for an incentive-ad placement");
    prune(user, nowMs);
    IncentiveAdHandshake h;
    // A placement "lobby" gives "lobby-" and the random bytes in hexadecimal; an empty one drops
    // the dash too.
    h.placeguid = (m_placement.empty() ? "" : m_placement + "-") + rt::toHex(*bytes);
    h.timeStamp = std::to_string(nowMs / 1000);
    h.signature = handshakeSignature(m_secret, user, h.placeguid, h.timeStamp);
    m_db.prepare("INSERT INTO incentive_ads(placeguid, user, issued_ms) VALUES(?, ?, ?)")
        .bind(1, h.placeguid)
        .bind(2, user)
        .bind(3, nowMs)
        .run();
    return h;
}

IncentiveAdNotice IncentiveAds::receiveReward(const std::string& body, std::int64_t nowMs) {
    if (!configured()) return {503, "incentive ads are not configured"};
    std::string why;
    const std::optional<IncentiveAdReward> r = parseIncentiveAdReward(body, &why);
    if (!r) return {400, "refused: " + why};
    // Checked before the table is read, so a wrongly signed body learns nothing about which
    // placements exist. The signature covers rewardTime as text, leading zeros included, hence the
    // string kept beside the number.
    if (!rt::equalConstantTime(r->rewardSignature, rewardSignature(m_secret, r->placeguid, r->rewardTime)))
        return {403, "refused: the reward's signature is not the ad network's"};
    auto st = m_db.prepare("SELECT issued_ms, rewarded_ms IS NOT NULL FROM incentive_ads WHERE placeguid = ?");
    st.bind(1, r->placeguid);
    if (!st.step()) return {404, "refused: no such placement"};
    const std::int64_t issuedMs = st.integer(0);
    if (st.integer(1) != 0) return {409, "refused: this placement was rewarded already"};
    const std::int64_t rewardMs = r->rewardTimeS * 1000;
    // Arrival and reward time must both fall within the lifetime, so a notice that comes late is
    // refused even when its rewardTime is early enough.
    if (nowMs > issuedMs + kPlacementLifetimeMs || rewardMs > issuedMs + kPlacementLifetimeMs)
        return {410, "refused: the placement has expired"};
    // rewardTime is in whole seconds, so its second may begin before the placement's millisecond.
    // For one issued at 5750, second 5 gives 5000 + 999 = 5999 and passes; second 4 gives 4999 and
    // is refused.
    if (rewardMs + 999 < issuedMs || rewardMs > nowMs + kClockSkewMs)
        return {400, "refused: the reward's time is outside its placement's"};
    m_db.prepare("UPDATE incentive_ads SET rewarded_ms = ? WHERE placeguid = ? AND rewarded_ms IS NULL")
        .bind(1, nowMs)
        .bind(2, r->placeguid)
        .run();
    // The UPDATE tests for NULL again, so only one of two notices that both passed the SELECT
    // changes a row.
    if (m_db.changes() != 1) return {409, "refused: this placement was rewarded already"};
    return {200, "rewarded"};
}

bool IncentiveAds::claim(const std::string& user) {
    // The subquery picks one row, earliest reward first, so a call takes one reward however many
    // wait. The paid row stays until prune, and a repeated notice for it still gets 409.
    m_db.prepare("UPDATE incentive_ads SET paid = 1 WHERE rowid = (SELECT rowid FROM incentive_ads"
                 " WHERE user = ? AND rewarded_ms IS NOT NULL AND paid = 0 ORDER BY rewarded_ms LIMIT 1)")
        .bind(1, user)
        .run();
    return m_db.changes() == 1;
}

} // namespace gs
