#pragma once
// The players' sessions with the web portal's payment page, each named by a
// token the service makes. A client asks for one each time it opens the
// page, so the table is bounded: a session serves one payment, lasts at most
// kLifetimeMs on the service's clock, and a player holds at most
// kPerPlayer of them (a newer one drops the player's oldest).
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace gs {

class PortalSessions {
public:
    static constexpr std::int64_t kLifetimeMs = 60 * 60 * 1000;
    static constexpr std::size_t kPerPlayer = 4;

    void open(const std::string& token, const std::string& user, std::int64_t nowMs);
    // The session's player, once: the session ends with this call. Nothing
    // for an unknown, used or expired token.
    std::optional<std::string> take(const std::string& token, std::int64_t nowMs);
    std::size_t size() const { return m_sessions.size(); }

private:
    struct Session {
        std::string user;
        std::int64_t openedMs = 0;
    };
    bool expired(const Session& s, std::int64_t nowMs) const { return nowMs - s.openedMs >= kLifetimeMs; }
    void dropExpired(std::int64_t nowMs);
    void dropOldestOf(const std::string& user);

    std::map<std::string, Session> m_sessions;
};

} // namespace gs
