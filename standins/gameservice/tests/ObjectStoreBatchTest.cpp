// Several object writes in one transaction: all of them are stored, or none
// is, whatever fails on the way; and the price seeding that uses it.
#include <filesystem>
#include <stdexcept>

#include <gtest/gtest.h>

#include "standins/gameservice/service/ObjectStore.h"
#include "standins/gameservice/service/ServiceError.h"
#include "standins/gameservice/service/VaultPrices.h"

namespace gs::test {
namespace {

std::string freshDatabase(const char* name) {
    std::filesystem::create_directories(BINGO_TEST_OUTPUT_DIR);
    const std::string path = std::string(BINGO_TEST_OUTPUT_DIR) + "/" + name;
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix);
    return path;
}

DbObject withCount(double count) {
    DbObject props;
    props.set("count", count);
    return props;
}

std::optional<double> countOf(ObjectStore& objects, const std::string& key) {
    auto stored = objects.load("T", key);
    if (!stored) return std::nullopt;
    const Value* v = stored->props.find("count");
    return v && v->asNumber() ? v->asNumber() : std::optional<double>(-1);
}

// Before each case: "kept" (count 1) and "gone" (count 2) are stored. The
// batch creates "new", sets "kept" to 10 and removes "gone", then ends as
// the case says.
enum class BatchEnd { Returns, Throws, CatchesItsOwnFailure, CarriesOnAfterTheDatabaseRolledBack };

TEST(ObjectStoreBatch, EveryWriteOfABatchIsStoredOrNoneIs) {
    struct Case {
        const char* name;
        BatchEnd end;
        bool throws;   // inOneTransaction passes an error on
        bool stored;   // the batch's writes are there (after reopening the file)
    };
    const Case cases[] = {
        {"returns", BatchEnd::Returns, false, true},
        {"throws", BatchEnd::Throws, true, false},
        // A write that fails and is caught is undone alone; the rest stays.
        {"catches", BatchEnd::CatchesItsOwnFailure, false, true},
        // SQLite rolls the whole transaction back on some failures (here a
        // trigger's RAISE(ROLLBACK)); a write after that refuses rather
        // than land outside the batch, so the batch stores nothing.
        {"rolled back", BatchEnd::CarriesOnAfterTheDatabaseRolledBack, true, false},
    };
    for (const Case& c : cases) {
        const std::string path = freshDatabase("gs-batch.sqlite");
        {
            Database db(path);
            ObjectStore objects(db);
            objects.create("T", "kept", withCount(1));
            objects.create("T", "gone", withCount(2));
            db.exec("CREATE TRIGGER refuse_doomed BEFORE INSERT ON objects WHEN NEW.key = 'doomed' "
                    "BEGIN SELECT RAISE(ROLLBACK, 'refused'); END");
            const auto batch = [&] {
                objects.create("T", "new", withCount(3));
                objects.update("T", "kept", std::nullopt, [](DbObject& p) { p.set("count", 10.0); },
                               [](const DbObject&, const DbObject&) {});
                objects.remove("T", "gone");
                switch (c.end) {
                case BatchEnd::Returns: break;
                case BatchEnd::Throws: throw std::runtime_error("stop");
                case BatchEnd::CatchesItsOwnFailure:
                    try {
                        objects.create("T", "kept", withCount(4));
                    } catch (const ServiceError&) {
                    }
                    break;
                case BatchEnd::CarriesOnAfterTheDatabaseRolledBack:
                    try {
                        objects.create("T", "doomed", withCount(5));
                    } catch (const DatabaseError&) {
                    }
                    objects.create("T", "after", withCount(6));
                    break;
                }
            };
            if (c.throws) EXPECT_ANY_THROW(objects.inOneTransaction(batch)) << c.name;
            else EXPECT_NO_THROW(objects.inOneTransaction(batch)) << c.name;
            EXPECT_FALSE(db.inTransaction()) << c.name;
            // The store takes single writes again at once.
            objects.create("T", "later", withCount(7));
        }
        Database reopened(path);
        ObjectStore objects(reopened);
        EXPECT_EQ(countOf(objects, "new"), c.stored ? std::optional<double>(3) : std::nullopt) << c.name;
        EXPECT_EQ(countOf(objects, "kept"), c.stored ? 10 : 1) << c.name;
        EXPECT_EQ(countOf(objects, "gone"), c.stored ? std::nullopt : std::optional<double>(2)) << c.name;
        EXPECT_FALSE(countOf(objects, "doomed")) << c.name;
        EXPECT_FALSE(countOf(objects, "after")) << c.name;
        EXPECT_EQ(countOf(objects, "later"), 7) << c.name;
    }
}

// The price rows go in as one: a row the database refuses seeds none of them.
TEST(ObjectStoreBatch, APriceRowThatFailsSeedsNoPrice) {
    const std::string path = freshDatabase("gs-batch-prices.sqlite");
    Database db(path);
    ObjectStore objects(db);
    db.exec("CREATE TRIGGER refuse_spin BEFORE INSERT ON objects WHEN NEW.key = 'spin_again' "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    const std::string shop = R"(<game><smiliesShop>
        <smilie key="smiley_crown" name="Crown" price="20" symbol="smiley_crown" premium="1"/>
      </smiliesShop></game>)";
    EXPECT_THROW(seedVaultPrices(objects, shop, "shop"), DatabaseError);
    for (const char* key : {"all_smileys", "spin_again_Mb", "smiley_crown"})
        EXPECT_FALSE(objects.load("PayVaultItems", key)) << key;
    db.exec("DROP TRIGGER refuse_spin");
    seedVaultPrices(objects, shop, "shop");
    for (const char* key : {"all_smileys", "spin_again_Mb", "spin_again", "smiley_crown"})
        EXPECT_TRUE(objects.load("PayVaultItems", key)) << key;
}

} // namespace
} // namespace gs::test
