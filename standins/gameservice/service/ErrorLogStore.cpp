#include "standins/gameservice/service/ErrorLogStore.h"

#include <nlohmann/json.hpp>

namespace gs {

namespace {

// Cuts a text to at most max bytes, on a character boundary, so a cut
// entry is still valid UTF-8 when its text was.
std::string cut(const std::string& text, std::size_t max) {
    if (text.size() <= max) return text;
    std::size_t end = max;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

} // namespace

ErrorLogEntry ErrorLogStore::capped(const ErrorLogEntry& entry) {
    ErrorLogEntry out{cut(entry.user, kMaxNameBytes), cut(entry.error, kMaxNameBytes),
                      cut(entry.details, kMaxDetailsBytes), cut(entry.stacktrace, kMaxStacktraceBytes), {}};
    for (const auto& [key, value] : entry.extra) {
        if (out.extra.size() == kMaxExtraEntries) break;
        out.extra.emplace(cut(key, kMaxNameBytes), cut(value, kMaxExtraValueBytes));
    }
    return out;
}

void ErrorLogStore::write(const ErrorLogEntry& entry, std::int64_t nowMs) {
    const ErrorLogEntry e = capped(entry);
    // Clients send any bytes: texts that are not UTF-8 are stored with
    // replacement characters rather than refused.
    const std::string extra = nlohmann::json(e.extra).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    m_db.prepare("INSERT INTO error_log(user, error, details, stacktrace, extra, time_ms) VALUES(?, ?, ?, ?, ?, ?)")
        .bind(1, e.user)
        .bind(2, e.error)
        .bind(3, e.details)
        .bind(4, e.stacktrace)
        .bind(5, extra)
        .bind(6, nowMs)
        .run();
}

std::vector<ErrorLogEntry> ErrorLogStore::entries() {
    std::vector<ErrorLogEntry> out;
    auto st = m_db.prepare("SELECT user, error, details, stacktrace, extra FROM error_log ORDER BY id");
    while (st.step()) {
        ErrorLogEntry e{st.text(0), st.text(1), st.text(2), st.text(3), {}};
        auto extra = nlohmann::json::parse(st.text(4), nullptr, false);
        if (extra.is_object())
            for (auto it = extra.begin(); it != extra.end(); ++it)
                if (it.value().is_string()) e.extra[it.key()] = it.value().get<std::string>();
        out.push_back(std::move(e));
    }
    return out;
}

} // namespace gs
