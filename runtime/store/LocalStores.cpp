/*
 * Keeps named JSON records in memory and mirrors them to one SQLite file. Opening tests the file
 * and, if it is damaged, moves it away and tries once more; store() then loads each record on
 * first use and remembers its text. Both flush() forms, the end of the last FlushHold and the
 * destructor all lead to write(), which compares each record's text with the remembered one and
 * saves the differing ones in a single transaction. Without a database the records still work, but
 * changes cannot be saved.
 */
#include "runtime/store/LocalStores.h"

#include <ctime>
#include <utility>
#include <sqlite3.h>

#include "runtime/core/DebugOut.h"
#include "runtime/store/DataHome.h"
#include "runtime/store/StoreRecord.h"

namespace rt {

namespace {

constexpr const char* kFileName = "localstores.sqlite";

// Prepared statement that finalizes itself.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { m_rc = sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr); }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool ok() const { return m_rc == SQLITE_OK; }
    sqlite3_stmt* get() const { return m_stmt; }
    void bind(int index, const std::string& text) {
        // SQLITE_TRANSIENT makes SQLite take its own copy, so the text need not outlive this call.
        // Indexes start at 1.
        sqlite3_bind_text(m_stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }

private:
    sqlite3_stmt* m_stmt = nullptr;
    int m_rc = SQLITE_ERROR;
};

// These two codes speak of the file's content. Others, such as a lock held elsewhere or missing
// rights, must not lead to the file being moved aside.
bool isDamage(int rc) { return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT; }

} // namespace

LocalStores::LocalStores(std::filesystem::path folder)
    : m_folder(std::move(folder)), m_path(m_folder / kFileName) {
    open();
}

LocalStores::LocalStores() : LocalStores(dataHome()) {}

LocalStores::~LocalStores() {
    if (m_db) {
        // Calls write() directly, because flush() would only note the request while a hold is
        // counted. It must come before the close, which ends the connection it needs.
        write(nullptr);
        sqlite3_close(m_db);
    }
}

void LocalStores::fail(std::string message) {
    // A later success does not clear the message, and notices of recovered damage arrive here too,
    // so a set lastError() does not prove that the latest call failed.
    m_error = std::move(message);
    debugOut("LocalStores: " + m_error);
}

bool LocalStores::exec(const char* sql) { return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

void LocalStores::open() {
    std::error_code ec;
    // The mode is narrowed only on a folder made here; one that already exists keeps its own.
    if (!std::filesystem::exists(m_folder, ec)) {
        std::filesystem::create_directories(m_folder, ec);
        std::filesystem::permissions(m_folder, std::filesystem::perms::owner_all, ec);
    }
    OpenResult result = openFile();
    // The second try finds no file at m_path, so SQLite creates a new one. If the damaged file
    // could not be moved, there is no second try and it stays untouched.
    if (result == OpenResult::Damaged && keepCorruptFileAside()) result = openFile();
    if (result != OpenResult::Ok) closeFile(); // stores live in memory only
}

void LocalStores::closeFile() {
    if (m_db) sqlite3_close(m_db);
    m_db = nullptr;
}

// Opens the database and makes sure its tables are there and sound.
LocalStores::OpenResult LocalStores::openFile() {
    int rc = sqlite3_open_v2(m_path.c_str(), &m_db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open usually still yields a handle, which carries the detailed message and has
        // to be closed. Without one, only the result code can be put into words.
        fail("cannot open " + m_path.string() + ": " + (m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc)));
        closeFile();
        return OpenResult::Failed;
    }
    // Waits up to 2000 ms for another connection's lock before a statement fails as busy.
    sqlite3_busy_timeout(m_db, 2000);
    // A rollback journal on disk and full syncs: a crash mid-write is rolled
    // back at the next open, so every store keeps its last written value.
    bool ok = exec("PRAGMA journal_mode=DELETE") && exec("PRAGMA synchronous=FULL") &&
              exec("CREATE TABLE IF NOT EXISTS stores(name TEXT PRIMARY KEY, value TEXT NOT NULL)") &&
              exec("CREATE TABLE IF NOT EXISTS kept_aside(name TEXT NOT NULL, value TEXT, kept_at INTEGER NOT NULL)");
    bool sound = false;
    if (ok) {
        // The block finalizes this statement before closeFile() runs; sqlite3_close refuses a
        // connection that still has open statements.
        Statement check(m_db, "PRAGMA quick_check");
        ok = check.ok() && sqlite3_step(check.get()) == SQLITE_ROW;
        // A sound database gives the single row "ok", and a damaged one gives descriptions of its
        // problems, so the first row decides.
        const auto* verdict = ok ? reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0)) : nullptr;
        sound = verdict && std::string(verdict) == "ok";
    }
    if (ok && sound) return OpenResult::Ok;
    const int code = sqlite3_errcode(m_db);
    fail(ok ? m_path.string() + " failed its integrity check"
            : "cannot use " + m_path.string() + ": " + sqlite3_errmsg(m_db));
    closeFile();
    // If ok is still true, the check ran and its verdict was bad, which is damage whatever the
    // code says. If a statement failed, the code decides: SQLITE_CORRUPT gives Damaged,
    // SQLITE_BUSY gives Failed and leaves the file in place.
    return (ok || isDamage(code)) ? OpenResult::Damaged : OpenResult::Failed;
}

bool LocalStores::keepCorruptFileAside() {
    std::error_code ec;
    std::filesystem::path aside = m_path;
    aside += ".corrupt";
    // symlink_status looks at the name itself, so a dangling link counts as taken too. With
    // .corrupt in use the next name tried is .corrupt.2, so earlier copies are not overwritten.
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(aside, ec)); ++n) {
        aside = m_path;
        aside += ".corrupt." + std::to_string(n);
    }
    std::filesystem::rename(m_path, aside, ec);
    if (ec) {
        fail("cannot move the damaged " + m_path.string() + " aside: " + ec.message());
        return false;
    }
    // The journal belongs to the damaged file: move it along, never apply it to a new one.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        std::filesystem::path side = m_path;
        // += extends the file name without a separator: localstores.sqlite-journal goes to
        // localstores.sqlite.corrupt-journal, the name SQLite expects beside the moved file.
        side += suffix;
        if (std::filesystem::exists(side, ec)) {
            std::filesystem::path sideAside = aside;
            sideAside += suffix;
            std::filesystem::rename(side, sideAside, ec);
        }
    }
    fail(m_path.string() + " is damaged; kept as " + aside.string() + ", starting with empty stores");
    return true;
}

nlohmann::json LocalStores::readRecord(const std::string& name, bool& intact) {
    intact = true;
    if (!m_db) return nlohmann::json::object();
    Statement select(m_db, "SELECT value FROM stores WHERE name = ?1");
    if (!select.ok()) {
        fail("cannot read store '" + name + "': " + sqlite3_errmsg(m_db));
        return nlohmann::json::object();
    }
    select.bind(1, name);
    int rc = sqlite3_step(select.get());
    // No row is not an error. The empty record counts as already written, so a store that is
    // looked up but never changed adds no row.
    if (rc == SQLITE_DONE) return nlohmann::json::object();
    if (rc != SQLITE_ROW) {
        fail("cannot read store '" + name + "': " + sqlite3_errmsg(m_db));
        return nlohmann::json::object();
    }
    const auto* raw = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
    // The length comes from SQLite, so text holding a NUL character is not cut short there.
    std::string text = raw ? std::string(raw, static_cast<std::size_t>(sqlite3_column_bytes(select.get(), 0))) : "";
    StoreRecordRead read = readStoreRecord(text, name);
    if (read.intact()) return std::move(read.record);
    intact = false;
    keepRecordAside(name, text);
    fail(read.error + "; kept aside, starting empty");
    return nlohmann::json::object();
}

void LocalStores::keepRecordAside(const std::string& name, const std::string& text) {
    // The table has no unique key, so repeated damage to one store adds rows rather than replacing
    // the earlier copy.
    Statement insert(m_db, "INSERT INTO kept_aside(name, value, kept_at) VALUES(?1, ?2, ?3)");
    if (!insert.ok()) return;
    insert.bind(1, name);
    insert.bind(2, text);
    sqlite3_bind_int64(insert.get(), 3, static_cast<sqlite3_int64>(std::time(nullptr)));
    sqlite3_step(insert.get());
}

LocalStore& LocalStores::store(std::string_view name) {
    auto it = m_stores.find(name);
    if (it != m_stores.end()) return *it->second;
    std::string key(name);
    bool intact = true;
    auto store = std::make_unique<LocalStore>(*this, key, readRecord(key, intact));
    // What was read is what the disk holds; a damaged record counts as
    // unwritten so the first flush replaces it (its copy is kept aside).
    store->m_written = intact ? storeRecordText(store->m_data) : std::string();
    LocalStore& ref = *store;
    // The map holds pointers, so ref and the pointers in m_held stay valid as more stores are
    // added.
    m_stores.emplace(std::move(key), std::move(store));
    return ref;
}

bool LocalStores::flush() {
    if (m_holds > 0) {
        m_heldAll = true;
        return true;
    }
    return write(nullptr);
}

bool LocalStores::flush(LocalStore& store) {
    if (m_holds > 0) {
        m_held.insert(&store);
        return true;
    }
    const std::set<const LocalStore*> only{&store};
    return write(&only);
}

LocalStores::FlushHold::~FlushHold() {
    // Holds may nest: with two alive, the first to end brings the count to 1 and returns, and the
    // second brings it to 0 and writes.
    if (--m_stores.m_holds > 0) return;
    // Both notes are cleared before writing, so the next hold starts with none. A held flush of
    // everything covers the single stores as well.
    const bool all = std::exchange(m_stores.m_heldAll, false);
    const std::set<const LocalStore*> held = std::exchange(m_stores.m_held, {});
    if (all) m_stores.write(nullptr);
    else if (!held.empty()) m_stores.write(&held);
}

bool LocalStores::write(const std::set<const LocalStore*>* only) {
    std::vector<std::pair<LocalStore*, std::string>> changed;
    for (auto& [name, store] : m_stores) {
        if (only && !only->count(store.get())) continue;
        if (!store->m_data.is_object()) {
            fail("store '" + name + "' is not a record; not written");
            return false;
        }
        std::string text = storeRecordText(store->m_data);
        // Comparing texts catches edits made through data(), which leave no other trace.
        if (text != store->m_written) changed.emplace_back(store.get(), std::move(text));
    }
    if (changed.empty()) return true;
    if (!m_db) {
        fail("no database open at " + m_path.string() + "; stores not written");
        return false;
    }
    // IMMEDIATE takes the write lock now, so a competing writer is met here and not halfway
    // through the rows.
    if (!exec("BEGIN IMMEDIATE")) {
        fail(std::string("cannot start writing the stores: ") + sqlite3_errmsg(m_db));
        return false;
    }
    {
        Statement upsert(m_db, "INSERT INTO stores(name, value) VALUES(?1, ?2) "
                               "ON CONFLICT(name) DO UPDATE SET value = excluded.value");
        bool ok = upsert.ok();
        for (auto& [store, text] : changed) {
            if (!ok) break;
            // A statement that has been stepped must be reset before it accepts new bindings.
            sqlite3_reset(upsert.get());
            upsert.bind(1, store->m_name);
            upsert.bind(2, text);
            ok = sqlite3_step(upsert.get()) == SQLITE_DONE;
        }
        if (!ok) {
            // Copied before the rollback, which would replace the connection's message.
            std::string message = sqlite3_errmsg(m_db);
            exec("ROLLBACK");
            fail("cannot write the stores: " + message);
            return false;
        }
    }
    if (!exec("COMMIT")) {
        std::string message = sqlite3_errmsg(m_db);
        exec("ROLLBACK");
        fail("cannot write the stores: " + message);
        return false;
    }
    // Updated only after the commit. After a failure the old texts remain, so the next flush finds
    // the same stores changed and tries again.
    for (auto& [store, text] : changed) store->m_written = std::move(text);
    return true;
}

} // namespace rt
