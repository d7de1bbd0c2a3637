/*
 * Decides whether a connection may act as the player it names, and returns the admitted id or
 * throws ServiceError. admitSimple serves guests, whose secret hashes are kept in the credentials
 * table, and site accounts, whose proof is recomputed from a shared secret with nothing stored.
 * admitToken leaves the identity to the token verifier and prefixes the result with "fb". Both
 * check the game id first.
 */
#include "standins/gameservice/service/Authenticator.h"

#include <cctype>

#include "runtime/data/Crypto.h"
#include "standins/gameservice/service/PremiumSubscriptions.h"
#include "standins/gameservice/service/ServiceError.h"

namespace gs {

namespace {

constexpr std::size_t kSecretBytes = 16; // 128 bits

// Accepts 1 to 128 characters. The loop uses unsigned char because isalnum is undefined for
// negative values, which a plain char can hold for bytes above 127.
bool validUserId(const std::string& id) {
    if (id.empty() || id.size() > 128) return false;
    for (unsigned char c : id)
        if (!(std::isalnum(c) || c == '_' || c == '-' || c == '.' || c == '@')) return false;
    return true;
}

} // namespace

bool Authenticator::isGuestId(const std::string& userId) {
    return userId.rfind("mb", 0) == 0 || userId.rfind("GW", 0) == 0;
}

// An empty game id in the settings turns the check off, and any game is accepted.
void Authenticator::checkGame(const std::string& gameId) const {
    if (!m_settings.gameId.empty() && gameId != m_settings.gameId)
        throw ServiceError(ErrorCode::UnknownGame, "Unknown game id '" + gameId + "'");
}

Admission Authenticator::admitSimple(const std::string& gameId, const std::string& userId, const std::string& auth) {
    checkGame(gameId);
    if (!validUserId(userId)) throw ServiceError(ErrorCode::InvalidAuth, "Invalid user id");
    // Ids with this prefix are handed out by admitToken, so they cannot be claimed here without a
    // token.
    if (userId.rfind("fb", 0) == 0)
        throw ServiceError(ErrorCode::InvalidAuth, "Social-network players connect with an access token");
    if (!isGuestId(userId)) {
        // Must come before the proof is compared: an HMAC under an empty secret could be computed
        // by anyone.
        if (m_settings.siteLoginSecret.empty())
            throw ServiceError(ErrorCode::InvalidAuth, "Site accounts are not accepted by this service");
        if (!rt::equalConstantTime(auth, rt::hmacSha256Hex(m_settings.siteLoginSecret, userId)))
            throw ServiceError(ErrorCode::InvalidAuth, "The login proof does not belong to this account");
        return {userId, "", ""};
    }
    // Covers both the lookup and the insert, so issuing a guest's first secret is one unit. Only
    // the path that writes needs to commit.
    Transaction tx(m_db);
    auto read = m_db.prepare("SELECT secret_hash FROM credentials WHERE user = ?");
    read.bind(1, userId);
    if (read.step()) {
        if (auth.empty() || !rt::equalConstantTime(rt::sha256Hex(auth), read.text(0)))
            throw ServiceError(ErrorCode::InvalidAuth, "Wrong authentication for this guest");
        return {userId, "", ""};
    }
    // No row exists for this guest. Only an empty auth counts as a first connection; a presented
    // secret is refused rather than replaced by a new one.
    if (!auth.empty()) throw ServiceError(ErrorCode::InvalidAuth, "This guest was never issued a secret");
    auto bytes = rt::secureRandomBytes(kSecretBytes);
    if (!bytes) throw ServiceError(ErrorCode::GeneralError, "The strong random source failed");
    // The 16 random bytes become 32 hex digits. The guest gets this text once, in the Admission,
    // and only its hash is stored, so it cannot be told again later.
    std::string secret = rt::toHex(*bytes);
    m_db.prepare("INSERT INTO credentials(user, secret_hash) VALUES(?, ?)")
        .bind(1, userId)
        .bind(2, rt::sha256Hex(secret))
        .run();
    tx.commit();
    return {userId, secret, ""};
}

bool Authenticator::isGuestsSecret(const std::string& guestId, const std::string& secret) {
    if (!isGuestId(guestId) || !validUserId(guestId) || secret.empty()) return false;
    auto read = m_db.prepare("SELECT secret_hash FROM credentials WHERE user = ?");
    read.bind(1, guestId);
    return read.step() && rt::equalConstantTime(rt::sha256Hex(secret), read.text(0));
}

Admission Authenticator::admitToken(const std::string& gameId, const std::string& token) {
    checkGame(gameId);
    std::optional<std::string> social = m_verifier ? m_verifier->verify(token) : std::nullopt;
    // Without a verifier social is empty, so this throw also guards the dereference of m_verifier
    // below. The id is validated before the "fb" prefix is added.
    if (!social || !validUserId(*social)) throw ServiceError(ErrorCode::InvalidAuth, "Invalid access token");
    verifySubscription(m_db, *m_verifier, *social);
    return {"fb" + *social, "", *social};
}

} // namespace gs
