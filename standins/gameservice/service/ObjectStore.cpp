/*
 * Stores property objects as encoded blobs in the objects table, found by table name and key. All
 * reading goes through one private function, so a row that can't be decoded fails in the same way
 * for load, create and update. The writers open a transaction, do their tests and callbacks inside
 * it and commit last, so an exception on the way leaves without a commit. Versions start at 1 and
 * rise by one with each update.
 */
#include "standins/gameservice/service/ObjectStore.h"

#include "standins/gameservice/service/ServiceError.h"
#include "standins/gameservice/service/StoredObjectCodec.h"

namespace gs {

std::optional<StoredObject> ObjectStore::read(const std::string& table, const std::string& key) {
    auto st = m_db.prepare("SELECT version, body FROM objects WHERE tbl = ? AND key = ?");
    st.bind(1, table).bind(2, key);
    if (!st.step()) return std::nullopt;
    StoredObject out{table, key, st.integer(0), {}};
    // Whatever the decoder throws becomes a GeneralError that names the table and key, which the
    // decoder isn't given.
    try {
        out.props = decodeStoredObject(st, 1);
    } catch (const std::exception& e) {
        // A damaged row is reported, never replaced by an empty object.
        throw ServiceError(ErrorCode::GeneralError, "Stored object " + table + "/" + key + " is damaged: " + e.what());
    }
    return out;
}

std::optional<StoredObject> ObjectStore::load(const std::string& table, const std::string& key) {
    return read(table, key);
}

StoredObject ObjectStore::create(const std::string& table, const std::string& key, DbObject props,
                                 const std::function<void(const DbObject& props)>& check) {
    Transaction tx(m_db);
    // Looked up inside the transaction, so the test and the insert belong together. A damaged row
    // also stops the create, with read's own error.
    if (read(table, key)) throw ServiceError(ErrorCode::ObjectAlreadyExists, "Object " + table + "/" + key + " exists");
    if (check) check(props);
    m_db.prepare("INSERT INTO objects(tbl, key, version, body) VALUES(?, ?, 1, ?)")
        .bind(1, table)
        .bind(2, key)
        .bindBlob(3, encodeStoredObject(props))
        .run();
    tx.commit();
    return {table, key, 1, std::move(props)};
}

StoredObject ObjectStore::loadOrCreate(const std::string& table, const std::string& key) {
    if (auto found = read(table, key)) return *found;
    return create(table, key, {});
}

void ObjectStore::remove(const std::string& table, const std::string& key) {
    // In a transaction of its own, so inside a batch it is a part of the batch.
    Transaction tx(m_db);
    // The row is not decoded first, so a damaged object can be removed too; a key with no row is
    // no error.
    m_db.prepare("DELETE FROM objects WHERE tbl = ? AND key = ?").bind(1, table).bind(2, key).run();
    tx.commit();
}

void ObjectStore::inOneTransaction(const std::function<void()>& writes) {
    Transaction tx(m_db);
    writes();
    tx.commit();
}

StoredObject ObjectStore::update(const std::string& table, const std::string& key,
                                 std::optional<std::int64_t> expectedVersion,
                                 const std::function<void(DbObject&)>& change,
                                 const std::function<void(const DbObject&, const DbObject&)>& check) {
    Transaction tx(m_db);
    auto stored = read(table, key);
    if (!stored) throw ServiceError(ErrorCode::ObjectNotFound, "No object " + table + "/" + key);
    // Without an expected version the change applies to whatever is stored. With one, a caller
    // that loaded version 3 is refused once another write has made it 4.
    if (expectedVersion && *expectedVersion != stored->version)
        throw ServiceError(ErrorCode::StaleVersion,
                           "Object " + table + "/" + key + " was changed since it was loaded; load it again");
    // The change works on a copy, because the check needs the old properties beside the new ones.
    DbObject next = stored->props;
    change(next);
    // Called without a test for an empty function, unlike create's optional check, so callers must
    // always pass one.
    check(stored->props, next);
    std::int64_t version = stored->version + 1;
    m_db.prepare("UPDATE objects SET version = ?, body = ? WHERE tbl = ? AND key = ?")
        .bind(1, version)
        .bindBlob(2, encodeStoredObject(next))
        .bind(3, table)
        .bind(4, key)
        .run();
    tx.commit();
    return {table, key, version, std::move(next)};
}

} // namespace gs
