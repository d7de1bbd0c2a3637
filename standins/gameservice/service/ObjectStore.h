#pragma once
// The object database's tables, kept in SQLite. Each object has a version
// that grows with every write, for optimistic locking.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "standins/gameservice/client/Value.h"
#include "standins/gameservice/service/Database.h"

namespace gs {

struct StoredObject {
    std::string table;
    std::string key;
    std::int64_t version = 0;
    DbObject props;
};

class ObjectStore {
public:
    explicit ObjectStore(Database& db) : m_db(db) {}

    std::optional<StoredObject> load(const std::string& table, const std::string& key);
    // Throws ServiceError ObjectAlreadyExists. The check runs on the new
    // properties inside the create's transaction, so that what it records is
    // undone with a refused or failed create.
    StoredObject create(const std::string& table, const std::string& key, DbObject props,
                        const std::function<void(const DbObject& props)>& check = {});
    StoredObject loadOrCreate(const std::string& table, const std::string& key);
    void remove(const std::string& table, const std::string& key);
    // Changes an existing object in one transaction. With an expected
    // version, a stored object of another version is a StaleVersion error.
    // The check runs on the old and new properties before anything is written.
    StoredObject update(const std::string& table, const std::string& key, std::optional<std::int64_t> expectedVersion,
                        const std::function<void(DbObject&)>& change,
                        const std::function<void(const DbObject& before, const DbObject& after)>& check);

    // Runs writes (of this store, or of anything else on its database) in
    // one transaction: when writes returns, all of them are stored with one
    // commit; when it throws, none is, and the error goes on to the caller.
    void inOneTransaction(const std::function<void()>& writes);

private:
    std::optional<StoredObject> read(const std::string& table, const std::string& key);
    Database& m_db;
};

} // namespace gs
