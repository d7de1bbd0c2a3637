#pragma once
// Who may connect as whom. Guests ("mb" + device id, or a "GW" web guest id)
// are issued a random secret at their first connection and must present it
// from then on; a site account presents an HMAC of its id under the site
// secret; a social-network player presents an access token.
#include <optional>
#include <string>

#include "standins/gameservice/service/Database.h"
#include "standins/gameservice/service/ServiceSettings.h"
#include "standins/gameservice/service/TokenVerifier.h"

namespace gs {

struct Admission {
    std::string userId;
    std::string issuedSecret;  // guests' first connection only
    std::string socialUserId;  // token connections only
};

class Authenticator {
public:
    Authenticator(Database& db, const ServiceSettings& settings, const TokenVerifier* verifier)
        : m_db(db), m_settings(settings), m_verifier(verifier) {}

    // Throw ServiceError when refused.
    Admission admitSimple(const std::string& gameId, const std::string& userId, const std::string& auth);
    Admission admitToken(const std::string& gameId, const std::string& token);

    static bool isGuestId(const std::string& userId);
    // A guest of a device build ("mb…"); a web guest is "GW…".
    static bool isDeviceGuestId(const std::string& userId) { return userId.rfind("mb", 0) == 0; }
    // True when `secret` is the one issued to that guest (compared in
    // constant time); false for any other id, or a guest never issued one.
    bool isGuestsSecret(const std::string& guestId, const std::string& secret);

private:
    void checkGame(const std::string& gameId) const;
    Database& m_db;
    const ServiceSettings& m_settings;
    const TokenVerifier* m_verifier;
};

} // namespace gs
