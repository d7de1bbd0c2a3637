/*
 * Holds the sessions in memory by token, on the clock the callers pass in. Opening one first
 * sweeps out all expired sessions, then makes room among the player's own; taking one removes it
 * whether or not it is still valid.
 */
#include "standins/gameservice/service/PortalSessions.h"

#include <iterator>

namespace gs {

void PortalSessions::open(const std::string& token, const std::string& user, std::int64_t nowMs) {
    dropExpired(nowMs);
    std::size_t held = 0;
    for (const auto& [id, s] : m_sessions) held += s.user == user;
    // Trims to one below the limit, so a player holding 4 loses the oldest and has 4 again with
    // the new one.
    for (; held >= kPerPlayer; --held) dropOldestOf(user);
    m_sessions[token] = {user, nowMs};
}

std::optional<std::string> PortalSessions::take(const std::string& token, std::int64_t nowMs) {
    const auto it = m_sessions.find(token);
    if (it == m_sessions.end()) return std::nullopt;
    Session s = std::move(it->second);
    // Erased before the expiry test, so a late token is used up too.
    m_sessions.erase(it);
    if (expired(s, nowMs)) return std::nullopt;
    return s.user;
}

void PortalSessions::dropExpired(std::int64_t nowMs) {
    for (auto it = m_sessions.begin(); it != m_sessions.end();)
        it = expired(it->second, nowMs) ? m_sessions.erase(it) : std::next(it);
}

void PortalSessions::dropOldestOf(const std::string& user) {
    auto oldest = m_sessions.end();
    for (auto it = m_sessions.begin(); it != m_sessions.end(); ++it)
        if (it->second.user == user && (oldest == m_sessions.end() || it->second.openedMs < oldest->second.openedMs))
            oldest = it;
    if (oldest != m_sessions.end()) m_sessions.erase(oldest);
}

} // namespace gs
