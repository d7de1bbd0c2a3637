// A channel's entries in the service's error log: a budget a minute, and
// none from an unadmitted connection unless the service takes them.
#include "standins/gameservice/service/ServiceChannel.h"

#include "runtime/core/DebugOut.h"
#include "standins/gameservice/service/Service.h"

namespace gs {

bool ServiceChannel::mayWriteLog() {
    const double now = m_service.loop().nowMs();
    if (m_logWindowEntries == 0 || now - m_logWindowStartMs >= 60'000) {
        m_logWindowStartMs = now;
        m_logWindowEntries = 0;
    }
    if (m_logWindowEntries >= m_service.settings().errorLogEntriesPerMinute) {
        if (m_logWindowEntries++ == m_service.settings().errorLogEntriesPerMinute)
            rt::debugOut("game service: error-log entries of " + (m_userId.empty() ? "a connection" : m_userId) +
                         " dropped for the rest of the minute");
        return false;
    }
    ++m_logWindowEntries;
    return !m_userId.empty() || m_service.mayLogAnonymous();
}

void ServiceChannel::logError(const std::string& error, const std::string& details) {
    if (mayWriteLog()) m_service.logError(m_userId, error, details);
}

} // namespace gs
