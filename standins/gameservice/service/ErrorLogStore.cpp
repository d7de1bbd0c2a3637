#include "standins/gameservice/service/ErrorLogStore.h"

#include <nlohmann/json.hpp>

namespace gs {

void ErrorLogStore::write(const ErrorLogEntry& entry, std::int64_t nowMs) {
    m_db.prepare("INSERT INTO error_log(user, error, details, stacktrace, extra, time_ms) VALUES(?, ?, ?, ?, ?, ?)")
        .bind(1, entry.user)
        .bind(2, entry.error)
        .bind(3, entry.details)
        .bind(4, entry.stacktrace)
        .bind(5, nlohmann::json(entry.extra).dump())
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
