#pragma once
// The directory of local stores. All stores live in one SQLite database
// (<folder>/localstores.sqlite, table stores(name TEXT PRIMARY KEY,
// value TEXT)), each store's record as JSON text. Writes go in one
// transaction, so a crash mid-write leaves every store as it was before.
//
// A store is read at its first use and written by flush() and when the
// LocalStores is destroyed. Damage never costs more than the damaged part:
// a record that is not a JSON object (or nests deeper than kMaxJsonDepth)
// is logged, copied into the table
// kept_aside(name, value, kept_at) and its store starts empty; a database
// file that cannot be opened as one is logged and renamed with the suffix
// ".corrupt" and a fresh database is started.
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "runtime/store/LocalStore.h"

struct sqlite3;

namespace rt {

class LocalStores {
public:
    // The stores in folder (created when missing); dataHome() by default.
    explicit LocalStores(std::filesystem::path folder);
    LocalStores();
    ~LocalStores(); // flushes
    LocalStores(const LocalStores&) = delete;
    LocalStores& operator=(const LocalStores&) = delete;

    // The store by name, read from disk at its first use. The reference
    // stays valid for the life of this object.
    LocalStore& store(std::string_view name);

    // Writes every store read so far that changed. False (logged, see
    // lastError()) when the disk write failed; the stores in memory stay.
    bool flush();
    bool flush(LocalStore& store);

    // Gathers the flushes asked for while it lives (each then reports
    // success at once) and writes them when the last hold ends, in one
    // transaction: for a burst of writes made in one go, where nothing runs
    // between them, so a crash can lose nothing more than without the hold.
    class FlushHold {
    public:
        explicit FlushHold(LocalStores& stores) : m_stores(stores) { ++m_stores.m_holds; }
        ~FlushHold();
        FlushHold(const FlushHold&) = delete;
        FlushHold& operator=(const FlushHold&) = delete;

    private:
        LocalStores& m_stores;
    };

    const std::filesystem::path& databasePath() const { return m_path; }
    // False when no database could be opened: the stores then live in
    // memory only and every flush fails.
    bool isOpen() const { return m_db != nullptr; }
    const std::string& lastError() const { return m_error; }

private:
    enum class OpenResult { Ok, Damaged, Failed };
    void open();
    OpenResult openFile();
    void closeFile();
    bool keepCorruptFileAside();
    nlohmann::json readRecord(const std::string& name, bool& intact);
    void keepRecordAside(const std::string& name, const std::string& text);
    // Every store read so far, or only those given.
    bool write(const std::set<const LocalStore*>* only);
    bool exec(const char* sql);
    void fail(std::string message);

    std::filesystem::path m_folder;
    std::filesystem::path m_path;
    sqlite3* m_db = nullptr;
    std::map<std::string, std::unique_ptr<LocalStore>, std::less<>> m_stores;
    std::string m_error;
    int m_holds = 0;
    bool m_heldAll = false;              // a flush of every store was held
    std::set<const LocalStore*> m_held;  // the stores whose flush was held
};

} // namespace rt
