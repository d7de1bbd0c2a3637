// What the database keeps: every kind of value reads back as written, rows
// of the earlier JSON text form still read, and commits are fully synced.
#include <filesystem>

#include "standins/gameservice/client/WireFormat.h"
#include "standins/gameservice/service/ServiceError.h"
#include "standins/gameservice/tests/ServiceFixture.h"

namespace gs::test {
namespace {

DbObject everyKind() {
    DbObject inner;
    inner.set("raw", Bytes{0, 255, 7, 0});
    inner.set("when", DateTime{1'700'000'000'123});
    DbObject o;
    o.set("text", "Ann");
    o.set("signed", std::int64_t{-5});
    o.set("unsigned", std::uint64_t{18'000'000'000'000'000'000u});
    o.set("number", 2.5);
    o.set("flag", false);
    o.set("empty", Bytes{});
    o.set("inner", inner);
    o.set("list", DbArray{Value(Bytes{1, 2}), Value(DbObject()), Value("x")});
    return o;
}

class StoredValues : public ::testing::Test {
protected:
    StoredValues() {
        std::filesystem::create_directories(BINGO_TEST_OUTPUT_DIR);
        settings.databasePath = std::string(BINGO_TEST_OUTPUT_DIR) + "/gs-stored-values.sqlite";
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(settings.databasePath + suffix);
    }
    ServiceSettings settings;
    rt::Loop loop{true};
};

TEST_F(StoredValues, EveryKindOfValueSurvivesARestart) {
    {
        Service service(loop, settings);
        service.objects().create("Sharing", "all", everyKind());
        service.vault().give("mbdev", {{"sticker", everyKind()}}, 1);
        // A save rewrites the whole tree, including the bytes already stored.
        service.objects().update("Sharing", "all", std::nullopt, [](DbObject& o) { o.set("more", Bytes{9}); },
                                 [](const DbObject&, const DbObject&) {});
    }
    Service reopened(loop, settings);
    auto stored = reopened.objects().load("Sharing", "all");
    ASSERT_TRUE(stored);
    DbObject expected = everyKind();
    expected.set("more", Bytes{9});
    EXPECT_EQ(stored->props, expected);
    EXPECT_EQ(stored->props.find("unsigned")->kind(), Value::Kind::UInt);
    VaultState vault = reopened.vault().state("mbdev");
    ASSERT_EQ(vault.items.size(), 1u);
    EXPECT_EQ(vault.items[0].props, everyKind()) << "the payload keeps its bytes";
}

TEST_F(StoredValues, RowsOfTheEarlierTextFormStillRead) {
    DbObject withBytes = everyKind();
    DbObject plain;
    plain.set("coins", 10);
    {
        Service service(loop, settings); // makes the tables
    }
    {
        // The earlier service wrote the tagged tree as JSON text; a byte
        // array became {"bytes": [...], "subtype": null} in it.
        Database db(settings.databasePath);
        db.prepare("INSERT INTO objects(tbl, key, version, body) VALUES('PlayerObjects', 'mbold', 3, ?)")
            .bind(1, objectToWire(withBytes).dump())
            .run();
        db.prepare("INSERT INTO objects(tbl, key, version, body) VALUES('Sharing', 'plain', 1, ?)")
            .bind(1, objectToWire(plain).dump())
            .run();
        db.prepare("INSERT INTO vault_items(user, item_key, purchase_ms, body) VALUES('mbold', 'sticker', 5, ?)")
            .bind(1, objectToWire(withBytes).dump())
            .run();
    }
    Service service(loop, settings);
    auto old = service.objects().load("PlayerObjects", "mbold");
    ASSERT_TRUE(old);
    EXPECT_EQ(old->version, 3);
    EXPECT_EQ(old->props, withBytes);
    EXPECT_EQ(service.objects().load("Sharing", "plain")->props, plain);
    EXPECT_EQ(service.vault().state("mbold").items.at(0).props, withBytes);

    // Written again, the row takes the new form and still reads the same.
    service.objects().update("PlayerObjects", "mbold", 3, [](DbObject&) {}, [](const DbObject&, const DbObject&) {});
    EXPECT_EQ(service.objects().load("PlayerObjects", "mbold")->props, withBytes);
}

TEST_F(StoredValues, DamagedRowsAreReportedNotReplaced) {
    {
        Service service(loop, settings);
    }
    {
        Database db(settings.databasePath);
        db.prepare("INSERT INTO objects(tbl, key, version, body) VALUES('Sharing', 'text', 1, 'not json')").run();
        db.prepare("INSERT INTO objects(tbl, key, version, body) VALUES('Sharing', 'blob', 1, ?)")
            .bindBlob(1, {0xdc, 0xff, 0xff}) // an array that never ends
            .run();
    }
    Service service(loop, settings);
    for (const char* key : {"text", "blob"}) {
        try {
            service.objects().load("Sharing", key);
            ADD_FAILURE() << key << " read as if whole";
        } catch (const ServiceError& e) {
            EXPECT_NE(std::string(e.what()).find("damaged"), std::string::npos) << key;
        }
    }
}

TEST_F(StoredValues, CommitsAreSyncedInFull) {
    // Coins and purchases must survive a power loss right after their commit.
    Database db(settings.databasePath);
    auto journal = db.prepare("PRAGMA journal_mode");
    ASSERT_TRUE(journal.step());
    EXPECT_EQ(journal.text(0), "wal");
    auto sync = db.prepare("PRAGMA synchronous");
    ASSERT_TRUE(sync.step());
    EXPECT_EQ(sync.integer(0), 2) << "FULL";
}

} // namespace
} // namespace gs::test
