#pragma once
// The service's error log, kept in its database. Every entry is cut to a
// bounded size, so a client cannot fill the disk with a few writes.
#include <cstdint>
#include <string>
#include <vector>

#include "standins/gameservice/client/GameClient.h"
#include "standins/gameservice/service/Database.h"

namespace gs {

struct ErrorLogEntry {
    std::string user;
    std::string error;
    std::string details;
    std::string stacktrace;
    TextMap extra;
};

class ErrorLogStore {
public:
    static constexpr std::size_t kMaxNameBytes = 256;        // user, error, extra keys
    static constexpr std::size_t kMaxDetailsBytes = 8 * 1024;
    static constexpr std::size_t kMaxStacktraceBytes = 16 * 1024;
    static constexpr std::size_t kMaxExtraEntries = 32;
    static constexpr std::size_t kMaxExtraValueBytes = 1024;

    explicit ErrorLogStore(Database& db) : m_db(db) {}
    // The entry as it is stored: every text cut on a character boundary.
    static ErrorLogEntry capped(const ErrorLogEntry& entry);
    void write(const ErrorLogEntry& entry, std::int64_t nowMs);
    std::vector<ErrorLogEntry> entries();

private:
    Database& m_db;
};

} // namespace gs
