#pragma once
// Who made each object of the shared table "Sharing": every player reads
// them, only their creator changes or deletes them.
#include <string>

#include "standins/gameservice/service/Database.h"

namespace gs {

class SharedOwners {
public:
    explicit SharedOwners(Database& db);

    static bool owned(const std::string& table) { return table == "Sharing"; }
    // Throws ServiceError AccessDenied when another player made the object.
    // An object no one is recorded for (made by the service, or before
    // owners were kept) is claimed by its first writer.
    void checkWriter(const std::string& table, const std::string& key, const std::string& userId);
    void created(const std::string& table, const std::string& key, const std::string& userId);
    void removed(const std::string& table, const std::string& key);

private:
    Database& m_db;
};

} // namespace gs
