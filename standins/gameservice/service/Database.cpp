#include "standins/gameservice/service/Database.h"

#include <sqlite3.h>

namespace gs {

Statement::Statement(sqlite3* db, const char* sql) : m_db(db) {
    if (sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) != SQLITE_OK)
        throw DatabaseError(std::string("cannot prepare statement: ") + sqlite3_errmsg(db));
}

Statement::~Statement() { sqlite3_finalize(m_stmt); }

Statement& Statement::bind(int index, const std::string& text) {
    sqlite3_bind_text(m_stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return *this;
}

Statement& Statement::bind(int index, std::int64_t value) {
    sqlite3_bind_int64(m_stmt, index, value);
    return *this;
}

Statement& Statement::bindBlob(int index, const std::vector<std::uint8_t>& bytes) {
    // A zero-length blob is still a blob, never NULL, so its row keeps its form.
    static const std::uint8_t none = 0;
    sqlite3_bind_blob(m_stmt, index, bytes.empty() ? &none : bytes.data(), static_cast<int>(bytes.size()),
                      SQLITE_TRANSIENT);
    return *this;
}

bool Statement::step() {
    int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throw DatabaseError(std::string("statement failed: ") + sqlite3_errmsg(m_db));
}

std::string Statement::text(int column) const {
    const unsigned char* p = sqlite3_column_text(m_stmt, column);
    return p ? std::string(reinterpret_cast<const char*>(p), static_cast<std::size_t>(sqlite3_column_bytes(m_stmt, column)))
             : std::string();
}

std::int64_t Statement::integer(int column) const { return sqlite3_column_int64(m_stmt, column); }

bool Statement::isBlob(int column) const { return sqlite3_column_type(m_stmt, column) == SQLITE_BLOB; }

std::vector<std::uint8_t> Statement::blob(int column) const {
    const auto* p = static_cast<const std::uint8_t*>(sqlite3_column_blob(m_stmt, column));
    return p ? std::vector<std::uint8_t>(p, p + sqlite3_column_bytes(m_stmt, column)) : std::vector<std::uint8_t>();
}

Database::Database(const std::string& path) {
    if (sqlite3_open(path.c_str(), &m_db) != SQLITE_OK) {
        std::string message = m_db ? sqlite3_errmsg(m_db) : "out of memory";
        sqlite3_close(m_db);
        throw DatabaseError("cannot open the service database " + path + ": " + message);
    }
    try {
        exec("PRAGMA journal_mode=WAL");
        // Coins and purchases are committed here: a commit must survive a power loss.
        exec("PRAGMA synchronous=FULL");
        // The tables in one commit: one disk sync for all of them.
        Transaction tables(*this);
        createTables();
        tables.commit();
    } catch (const DatabaseError&) {
        sqlite3_close(m_db);
        throw;
    }
}

void Database::createTables() {
    exec("CREATE TABLE IF NOT EXISTS objects(tbl TEXT NOT NULL, key TEXT NOT NULL, version INTEGER NOT NULL,"
         " body TEXT NOT NULL, PRIMARY KEY(tbl, key))");
    exec("CREATE TABLE IF NOT EXISTS credentials(user TEXT PRIMARY KEY, secret_hash TEXT NOT NULL)");
    exec("CREATE TABLE IF NOT EXISTS vault(user TEXT PRIMARY KEY, coins INTEGER NOT NULL)");
    exec("CREATE TABLE IF NOT EXISTS vault_items(id INTEGER PRIMARY KEY AUTOINCREMENT, user TEXT NOT NULL,"
         " item_key TEXT NOT NULL, purchase_ms INTEGER NOT NULL, body TEXT NOT NULL)");
    exec("CREATE TABLE IF NOT EXISTS vault_log(id INTEGER PRIMARY KEY AUTOINCREMENT, user TEXT NOT NULL,"
         " amount INTEGER NOT NULL, reason TEXT NOT NULL, time_ms INTEGER NOT NULL)");
    exec("CREATE TABLE IF NOT EXISTS coin_changes(user TEXT NOT NULL, stamp INTEGER NOT NULL,"
         " PRIMARY KEY(user, stamp))");
    // Store transactions that credited coins: each credits once.
    exec("CREATE TABLE IF NOT EXISTS purchase_credits(transaction_id TEXT PRIMARY KEY, user TEXT NOT NULL)");
    // Store transactions whose receipt was verified for a grant the client
    // makes: each is accounted for once.
    exec("CREATE TABLE IF NOT EXISTS purchase_receipts(transaction_id TEXT PRIMARY KEY, user TEXT NOT NULL)");
    exec("CREATE TABLE IF NOT EXISTS error_log(id INTEGER PRIMARY KEY AUTOINCREMENT, user TEXT NOT NULL,"
         " error TEXT NOT NULL, details TEXT NOT NULL, stacktrace TEXT NOT NULL, extra TEXT NOT NULL,"
         " time_ms INTEGER NOT NULL)");
    exec("CREATE TABLE IF NOT EXISTS promotion_purchases(user TEXT NOT NULL, time_ms INTEGER NOT NULL)");
    // Every slot machine spin the service drew: what it charged, the board
    // (nine symbol ids, reel by reel) and what it paid.
    exec("CREATE TABLE IF NOT EXISTS slot_spins(user TEXT NOT NULL, time_ms INTEGER NOT NULL, charged INTEGER NOT NULL,"
         " board TEXT NOT NULL, prize TEXT NOT NULL, amount INTEGER NOT NULL)");
    // Each spin reads the player's last one: by player, not the whole table.
    exec("CREATE INDEX IF NOT EXISTS slot_spins_by_user ON slot_spins(user, time_ms)");
    // Custom gift codes sent to a player in a push notification; each is
    // confirmed once.
    exec("CREATE TABLE IF NOT EXISTS custom_gifts(user TEXT NOT NULL, code TEXT NOT NULL, "
         "confirmed INTEGER NOT NULL DEFAULT 0, PRIMARY KEY(user, code))");
    // The notification gifts each player has redeemed: each is good once.
    exec("CREATE TABLE IF NOT EXISTS redeemed_gift_notifications(user TEXT NOT NULL, gift TEXT NOT NULL, "
         "PRIMARY KEY(user, gift))");
    // What each redeemed gift paid, told again when it is redeemed again.
    exec("CREATE TABLE IF NOT EXISTS redeemed_gift_rewards(user TEXT NOT NULL, gift TEXT NOT NULL, "
         "type INTEGER NOT NULL, amount INTEGER NOT NULL, PRIMARY KEY(user, gift))");
    // The players who had the store promotion's coins: each has them once.
    exec("CREATE TABLE IF NOT EXISTS store_promotion_claims(user TEXT PRIMARY KEY)");
}

Database::~Database() { sqlite3_close(m_db); }

bool Database::inTransaction() const { return sqlite3_get_autocommit(m_db) == 0; }

// Some failures (a full disk, an I/O error, a trigger's RAISE(ROLLBACK)) make
// SQLite roll the whole transaction back at once; a savepoint opened or
// released after that would write outside it, so both refuse.
Transaction::Transaction(Database& db) : m_db(db), m_nested(db.m_openTransactions > 0) {
    if (!m_nested) m_db.exec("BEGIN IMMEDIATE");
    else if (!m_db.inTransaction()) throw DatabaseError("the enclosing transaction was rolled back");
    else m_db.exec("SAVEPOINT nested");
    ++m_db.m_openTransactions;
}

Transaction::~Transaction() {
    if (m_done) return;
    --m_db.m_openTransactions;
    try {
        if (!m_nested) m_db.exec("ROLLBACK");
        else if (m_db.inTransaction()) {
            m_db.exec("ROLLBACK TO nested");
            m_db.exec("RELEASE nested");
        }
    } catch (const DatabaseError&) {
    }
}

void Transaction::commit() {
    if (!m_nested) m_db.exec("COMMIT");
    else if (!m_db.inTransaction()) throw DatabaseError("the enclosing transaction was rolled back; nothing was written");
    else m_db.exec("RELEASE nested");
    m_done = true;
    --m_db.m_openTransactions;
}

void Database::exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw DatabaseError(message);
    }
}

std::int64_t Database::lastInsertId() const { return sqlite3_last_insert_rowid(m_db); }

int Database::changes() const { return sqlite3_changes(m_db); }

} // namespace gs
