/*
 * Tests LocalStores against a real SQLite file: values surviving a reload, a crash in mid-flush,
 * damaged rows and files, an unusable folder, and flushes delayed by a hold. Most tests write
 * through one LocalStores and read through another, so what they see came from disk and not from
 * memory. The fixture's sql() and countRows() open the database separately, to plant rows or look
 * at committed ones. The crash test runs its writer in a child process, because the crash ends the
 * process.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "runtime/store/LocalStores.h"
#include "runtime/store/tests/CrashingVfs.h"
#include "runtime/store/tests/StoreTestSupport.h"

using nlohmann::json;
using rt::LocalStores;
using storetest::readFile;
using storetest::writeFile;

namespace {

class LocalStoresTest : public storetest::StoreTest {
protected:
    std::filesystem::path db() const { return dir() / "localstores.sqlite"; }

    // Runs SQL on the database directly, as another program would.
    void sql(const std::string& statement) {
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open(db().c_str(), &h), SQLITE_OK);
        char* err = nullptr;
        EXPECT_EQ(sqlite3_exec(h, statement.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
        // err stays null when the statement succeeds, and sqlite3_free accepts null.
        sqlite3_free(err);
        sqlite3_close(h);
    }
    // Gives the first column of the first row. A query that cannot be prepared or gives no row
    // yields -1, which matches none of the expected counts, so a failed lookup cannot pass for "0
    // rows".
    int countRows(const std::string& query) {
        sqlite3* h = nullptr;
        sqlite3_open(db().c_str(), &h);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, query.c_str(), -1, &st, nullptr);
        int n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
        sqlite3_finalize(st);
        sqlite3_close(h);
        return n;
    }
};

// A braced list made up of name and value pairs becomes an object, and other lists become arrays:
// "list" holds a number, a text, an object and an empty array. The text has quotes, a newline and
// a non-ASCII letter, which must come through JSON and SQL unchanged.
const json kEveryKind = {
    {"text", "caf\xc3\xa9 \"quoted\"\n"},
    {"int", -9007199254740991LL},
    {"real", 0.1},
    {"yes", true},
    {"no", false},
    {"nothing", nullptr},
    {"list", {1, "two", {{"three", 3}}, json::array()}},
    {"record", {{"inner", {{"deep", json::object()}}}}},
};

} // namespace

TEST_F(LocalStoresTest, EveryValueKindSurvivesFlushAndReload) {
    {
        LocalStores stores(dir());
        ASSERT_TRUE(stores.isOpen()) << stores.lastError();
        stores.store("analytics").data() = kEveryKind;
        EXPECT_TRUE(stores.store("analytics").flush());
        // Written by the destructor only.
        stores.store("launch").set("upsellDone", true);
        // Edited in place through a reference into the record.
        json& history = stores.store("history").data()["history"];
        // No set() call announces these edits; what counts is the record as it stands when the
        // stores are closed.
        history = json::array();
        history.push_back("help");
        history.push_back("give 100");
    }
    LocalStores again(dir());
    EXPECT_EQ(again.store("analytics").data(), kEveryKind);
    EXPECT_EQ(again.store("launch").get("upsellDone"), true);
    EXPECT_EQ(again.store("history").get("history"), json({"help", "give 100"}));
    EXPECT_EQ(again.store("never").data(), json::object());
    EXPECT_EQ(again.store("launch").get("absent", 7), 7);
    again.store("launch").remove("upsellDone");
    again.store("analytics").clear();
    // "again" is still open when "third" loads, so the removals must have reached the file through
    // this flush and not through the destructor.
    EXPECT_TRUE(again.flush());
    LocalStores third(dir());
    EXPECT_FALSE(third.store("launch").has("upsellDone"));
    EXPECT_EQ(third.store("analytics").data(), json::object());
}

// A crash (a power cut) in the middle of a flush, after part of the new
// content reached the database file: the next open must give the old values.
TEST_F(LocalStoresTest, CrashInTheMiddleOfAFlushKeepsTheOldValues) {
    // The large padding spreads each record over many database pages, so the flush needs more
    // writes than the three the child is allowed.
    const json old = {{"gameVersion", "1.0"}, {"pad", std::string(100000, 'o')}};
    {
        LocalStores stores(dir());
        stores.store("analytics").data() = old;
        stores.store("guest").set("coins", 10);
    }
    // Taken after the first LocalStores has closed, so these are the complete old contents to
    // compare with after the crash.
    const rt::Bytes before = readFile(db());

    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The layer must be the default before the child opens its stores. It is registered in the
        // child alone, so the parent reopens the file through the ordinary one.
        storetest::installCrashingVfs();
        LocalStores stores(dir());
        stores.store("analytics").data() = {{"gameVersion", "2.0"}, {"pad", std::string(300000, 'n')}};
        stores.store("guest").set("coins", 99);
        // Armed after the stores are open and changed, so that the countdown covers the writes of
        // the flush and none from opening.
        storetest::armCrash(3);
        stores.flush();
        _exit(1); // the flush finished: no crash happened
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    // Status 0 comes from the crash and 1 from a flush that ran to its end. Together with the
    // changed bytes checked next, this shows that the exit fell in the middle of the update.
    ASSERT_EQ(WEXITSTATUS(status), 0) << "the flush did not crash";
    ASSERT_NE(readFile(db()), before) << "nothing reached the file before the crash";

    LocalStores after(dir());
    EXPECT_EQ(after.store("analytics").get("gameVersion"), "1.0");
    EXPECT_TRUE(after.store("analytics").data() == old);
    EXPECT_EQ(after.store("guest").get("coins"), 10);
    // Opening rolled the unfinished transaction back from its journal and then removed the
    // journal.
    EXPECT_FALSE(std::filesystem::exists(dir() / "localstores.sqlite-journal"));
}

TEST_F(LocalStoresTest, ADamagedRecordIsKeptAsideAndItsStoreStartsEmpty) {
    std::string tooDeep; // a record nested 100,000 deep, which once crashed the opening of the stores
    for (int i = 0; i < 100000; ++i) tooDeep += "{\"a\":";
    tooDeep += "1" + std::string(100000, '}');
    // One text for each way to be damaged: not JSON, JSON of the wrong kind (a list, a string), no
    // text at all, and nesting too deep to build.
    const std::string damaged[] = {"not json {", "[1,2]", "\"text\"", "", tooDeep};
    {
        LocalStores stores(dir());
        stores.store("good").set("k", 1);
    }
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text.substr(0, 40));
        // The text goes between single quotes as it is, which works because none of the samples
        // contains one.
        sql(std::string("INSERT OR REPLACE INTO stores(name, value) VALUES('bad', '") + text + "')");
        // Messages from the previous round would otherwise satisfy the log check below.
        m_log.clear();
        {
            LocalStores stores(dir());
            EXPECT_EQ(stores.store("bad").data(), json::object());
            EXPECT_EQ(stores.store("good").get("k"), 1);
            EXPECT_TRUE(logged("store 'bad'"));
            stores.store("bad").set("fresh", true);
        }
        // The damaged text must be in kept_aside exactly once, although the "bad" row itself has
        // been replaced by the fresh record.
        EXPECT_EQ(countRows(std::string("SELECT count(*) FROM kept_aside WHERE name='bad' AND value='") + text + "'"), 1);
        LocalStores reread(dir());
        EXPECT_EQ(reread.store("bad").get("fresh"), true);
    }
}

TEST_F(LocalStoresTest, ADamagedDatabaseFileIsRenamedNeverDeleted) {
    writeFile(db(), "this is not a database, but it is somebody's data");
    const rt::Bytes garbage = readFile(db());
    {
        LocalStores stores(dir());
        ASSERT_TRUE(stores.isOpen()) << stores.lastError();
        EXPECT_EQ(stores.store("guest").data(), json::object());
        stores.store("guest").set("k", "v");
        EXPECT_TRUE(stores.flush());
    }
    EXPECT_TRUE(logged("damaged"));
    EXPECT_EQ(readFile(dir() / "localstores.sqlite.corrupt"), garbage);
    // The temporary LocalStores is destroyed at the end of this statement, so the database is
    // closed before the file is overwritten below.
    EXPECT_EQ(LocalStores(dir()).store("guest").get("k"), "v");

    // A second damage keeps both copies.
    writeFile(db(), std::string(4096, 'x'));
    LocalStores again(dir());
    // The first copy keeps its name and content; the second gets the suffix ".corrupt.2".
    EXPECT_EQ(readFile(dir() / "localstores.sqlite.corrupt"), garbage);
    EXPECT_TRUE(std::filesystem::exists(dir() / "localstores.sqlite.corrupt.2"));
}

TEST_F(LocalStoresTest, WithoutAUsableFolderStoresLiveInMemoryAndFlushFails) {
    writeFile(dir() / "file", "x");
    // The path given as the folder is a regular file, so no database can be created under it.
    LocalStores stores(dir() / "file");
    EXPECT_FALSE(stores.isOpen());
    stores.store("s").set("k", 1);
    EXPECT_EQ(stores.store("s").get("k"), 1);
    EXPECT_FALSE(stores.flush());
    EXPECT_FALSE(stores.lastError().empty());
}

TEST_F(LocalStoresTest, ARecordReplacedByANonRecordIsNotWritten) {
    LocalStores stores(dir());
    stores.store("s").set("k", 1);
    ASSERT_TRUE(stores.flush());
    // data() gives a reference to the whole record, so a caller can replace the object with a
    // plain number. The flush must then report failure, and must work again once an object is
    // back.
    stores.store("s").data() = 5;
    EXPECT_FALSE(stores.flush());
    stores.store("s").data() = json{{"k", 2}};
    EXPECT_TRUE(stores.flush());
    EXPECT_EQ(LocalStores(dir()).store("s").get("k"), 2);
}

// Flushes asked for under a hold reach the disk together when the last hold
// ends; stores nobody flushed stay unwritten, and without a hold a flush
// writes at once again.
TEST_F(LocalStoresTest, FlushesUnderAHoldAreWrittenWhenTheHoldEnds) {
    LocalStores stores(dir());
    ASSERT_TRUE(stores.isOpen()) << stores.lastError();
    // This reads over a connection of its own, so it counts committed rows and not what the stores
    // hold in memory.
    const auto onDisk = [&](const std::string& name) {
        return countRows("SELECT COUNT(*) FROM stores WHERE name = '" + name + "'");
    };
    {
        LocalStores::FlushHold outer(stores);
        {
            LocalStores::FlushHold inner(stores);
            stores.store("guestweb").set("uid", "GW1");
            // Under a hold, true means that the request was accepted; the row is not there until
            // the outer hold ends.
            EXPECT_TRUE(stores.store("guestweb").flush());
            stores.store("guestweb").set("name", "Guest1");
            EXPECT_TRUE(stores.store("guestweb").flush());
            stores.store("unflushed").set("kept", "in memory");
        }
        EXPECT_EQ(onDisk("guestweb"), 0) << "an outer hold still holds";
    }
    EXPECT_EQ(onDisk("guestweb"), 1);
    EXPECT_EQ(onDisk("unflushed"), 0);
    {
        LocalStores::FlushHold all(stores);
        // Flushing all the stores is delayed in the same way. It also takes in "unflushed", which
        // the earlier holds left out because nobody had asked for it.
        EXPECT_TRUE(stores.flush());
        EXPECT_EQ(onDisk("unflushed"), 0);
    }
    EXPECT_EQ(onDisk("unflushed"), 1);
    stores.store("guestweb").set("firstTime", true);
    EXPECT_TRUE(stores.store("guestweb").flush());
    LocalStores reread(dir());
    EXPECT_EQ(reread.store("guestweb").data(), json({{"uid", "GW1"}, {"name", "Guest1"}, {"firstTime", true}}));
}
