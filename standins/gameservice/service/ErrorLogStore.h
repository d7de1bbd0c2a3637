#pragma once
// The service's error log, kept in its database.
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
    explicit ErrorLogStore(Database& db) : m_db(db) {}
    void write(const ErrorLogEntry& entry, std::int64_t nowMs);
    std::vector<ErrorLogEntry> entries();

private:
    Database& m_db;
};

} // namespace gs
