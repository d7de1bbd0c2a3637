/*
 * Keeps one row per shared object naming the player who may write it, which checkWriter compares
 * with the writer and created and removed keep in step with the object; for tables that owned does
 * not cover, all three do nothing.
 */
#include "standins/gameservice/service/SharedOwners.h"

#include "standins/gameservice/service/ServiceError.h"

namespace gs {

SharedOwners::SharedOwners(Database& db) : m_db(db) {
    m_db.exec("CREATE TABLE IF NOT EXISTS object_owners(tbl TEXT NOT NULL, key TEXT NOT NULL, user TEXT NOT NULL,"
              " PRIMARY KEY(tbl, key))");
}

void SharedOwners::checkWriter(const std::string& table, const std::string& key, const std::string& userId) {
    if (!owned(table)) return;
    auto st = m_db.prepare("SELECT user FROM object_owners WHERE tbl = ? AND key = ?");
    st.bind(1, table).bind(2, key);
    // No row means no creator to compare with, so this writer is recorded and a later write by
    // another player is refused.
    if (!st.step()) {
        created(table, key, userId);
        return;
    }
    if (st.text(0) != userId)
        throw ServiceError(ErrorCode::AccessDenied, "Objects of " + table + " are written by their creator only");
}

void SharedOwners::created(const std::string& table, const std::string& key, const std::string& userId) {
    if (!owned(table)) return;
    // Replacing lets a key that is made anew pass to its new creator even if an old row is left.
    m_db.prepare("INSERT OR REPLACE INTO object_owners(tbl, key, user) VALUES(?, ?, ?)")
        .bind(1, table)
        .bind(2, key)
        .bind(3, userId)
        .run();
}

void SharedOwners::removed(const std::string& table, const std::string& key) {
    if (!owned(table)) return;
    m_db.prepare("DELETE FROM object_owners WHERE tbl = ? AND key = ?").bind(1, table).bind(2, key).run();
}

} // namespace gs
