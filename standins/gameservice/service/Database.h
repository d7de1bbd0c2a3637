#pragma once
// The service's SQLite database: one file, or in memory. Every operation of
// the service runs in one transaction, so a failure leaves nothing half done.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace gs {

struct DatabaseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Statement {
public:
    Statement(sqlite3* db, const char* sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(int index, const std::string& text);
    Statement& bind(int index, std::int64_t value);
    Statement& bindBlob(int index, const std::vector<std::uint8_t>& bytes);
    // True while a row is available.
    bool step();
    void run() { step(); }
    std::string text(int column) const;
    std::int64_t integer(int column) const;
    bool isBlob(int column) const;
    std::vector<std::uint8_t> blob(int column) const;

private:
    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
};

class Database {
public:
    explicit Database(const std::string& path);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    void exec(const char* sql);
    Statement prepare(const char* sql) { return Statement(m_db, sql); }
    std::int64_t lastInsertId() const;
    int changes() const;
    // True while a transaction is open on the connection.
    bool inTransaction() const;

private:
    friend class Transaction;
    void createTables();
    sqlite3* m_db = nullptr;
    int m_openTransactions = 0; // Transaction objects open on this connection
};

// Commits on commit(); rolls back when left without it. A transaction
// opened while another is open on the same database is part of it (a
// savepoint): its commit keeps its writes for the enclosing commit, its
// rollback undoes only its own writes, and nothing reaches the disk before
// the outermost transaction commits.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Database& m_db;
    bool m_nested = false;
    bool m_done = false;
};

} // namespace gs
