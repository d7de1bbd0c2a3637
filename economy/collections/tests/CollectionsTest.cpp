// The catalogue's lookups, the owned counts, additions and purchases behind
// the guarded save, and the free-collection tests.
#include <gtest/gtest.h>

#include "CollectionsWorld.h"

namespace eco::testing {
namespace {

// The later tests lean on these details: "a" appears twice, at 100 in room 1 and at 50 in room 2;
// "b" is premium with a medal price of 3; "c" is disabled; "s" names no room and so falls in room
// 0. "lastCompleted" is also the key of a bookkeeping entry in the stored object, so it cannot
// serve as an item.
const std::string kItems = item("key=\"a\" roomId=\"1\" price=\"100\" condition=\"AmountBingos,1&amp;PlayCards,4\"") +
                           item("key=\"b\" roomId=\"1\" price=\"0\" premium=\"1\" rareItemPrice=\"3\"") +
                           item("key=\"c\" roomId=\"2\" price=\"0\" disabled=\"1\"") +
                           item("key=\"a\" roomId=\"2\" price=\"50\"") + item("key=\"s\" price=\"0\"") +
                           item("key=\"lastCompleted\" roomId=\"1\"");

// Lists AmountBingos but not PlayCards among the condition kinds, so only the first part of the
// first "a" gets a progress name.
struct Loaded : CollectionsWorld {
    Loaded() {
        collections->init(collectionsDocument(kItems, "<condition id=\"AmountBingos\"/><condition id=\"GatherCoins\"/>"));
    }
};

TEST(Collections, LookupsKeepOrderAndShareRecords) {
    Loaded w;
    auto& c = *w.collections;
    ASSERT_EQ(c.allItems().size(), 5u); // the bookkeeping name is skipped
    EXPECT_EQ(c.getItemsByRoom(1).size(), 2u);
    // The first flag asks for normal items and the second for premium ones; room 1 holds one of
    // each.
    EXPECT_EQ(c.getItemsByRoom(1, true, false).size(), 1u);
    EXPECT_EQ(c.getItemsByRoom(1, false, true).front()->key, "b");
    // Room 2 has two records, but "c" is disabled and so not available.
    EXPECT_EQ(c.getAvailableItemsByArchitecture(2).size(), 1u);
    EXPECT_EQ(c.getItem("a")->room, 2u); // the later of two with one key
    EXPECT_EQ(c.getItem("zz"), nullptr);
    EXPECT_EQ(c.getItemsByRoom(1).front().get(), c.allItems()[0].get()); // the same record, not a copy

    // Progress names: only the listed kinds, by substring.
    const auto a = c.allItems()[0];
    ASSERT_EQ(a->conditionItemName.size(), 1u);
    EXPECT_EQ(a->conditionItemName.at(0), "AmountBingos");

    // Narrowing the rooms empties the lookup by room for room 1 but erases no record: the lookup
    // by architecture still finds both.
    c.keepAvailableRooms({2});
    EXPECT_TRUE(c.getItemsByRoom(1).empty());
    EXPECT_EQ(c.getItemsByArchitecture(1).size(), 2u);
    EXPECT_EQ(c.getItemsByRoom(0).size(), 1u); // room 0 always stays
}

TEST(Collections, InitTwiceAndBrokenDocuments) {
    CollectionsWorld w;
    // A document without items still uses up the one init, so the good document that follows is
    // ignored.
    w.collections->init(rt::XmlDocument::parseOrThrow("<data><nothing/></data>"));
    EXPECT_TRUE(w.collections->allItems().empty());
    w.collections->init(collectionsDocument(kItems));
    EXPECT_TRUE(w.collections->allItems().empty()); // a second call does nothing
}

TEST(Collections, CountsStoreZeroButFriendsStoreNothing) {
    Loaded w;
    auto& c = *w.collections;
    // Asking for a key the player does not have writes a 0 for it into the stored object. The
    // friend's object further down is only read and gains no entry.
    EXPECT_EQ(c.count("never"), 0);
    EXPECT_TRUE(c.collectionObj().contains("never"));
    w.own("a", 3);
    EXPECT_EQ(c.countPerRoom(2), 1); // owned three times counts once
    nlohmann::json friendObj{{"b", 2}};
    EXPECT_EQ(c.count("b", &friendObj), 2);
    EXPECT_EQ(c.count("x", &friendObj), 0);
    // Only the friend's "b" counts here. The player's own three of "a", also a room 1 key, play no
    // part once another object is passed.
    EXPECT_EQ(c.countPerRoom(1, &friendObj), 1);
    EXPECT_FALSE(friendObj.contains("x"));
}

TEST(Collections, AddJournalsAndSavesRemoveStopsAtZero) {
    Loaded w;
    auto& c = *w.collections;
    int done = 0;
    c.add("a", [&] { ++done; });
    EXPECT_EQ(c.count("a"), 1); // written before the save is confirmed
    EXPECT_TRUE(w.feedback.flags & FLAG_COLLECTIONS);
    EXPECT_EQ(done, 0);
    w.save.succeed();
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(w.feedback.flags & FLAG_COLLECTIONS);

    // "b" is not owned, so there is nothing to remove: no save is requested and this callback does
    // not run. That is why done ends at 2 although three callbacks are passed in this test.
    c.remove("b", [&] { ++done; });
    EXPECT_TRUE(w.save.pending.empty());
    c.collectionObj()["lastCompleted"] = 2;
    // Adding under the bookkeeping key is ignored, so the value 2 set above stays and no save
    // starts.
    c.add("lastCompleted"); // never written over the bookkeeping
    EXPECT_EQ(c.getLastCompleted(), 2);
    EXPECT_TRUE(w.save.pending.empty());
    c.remove("a", [&] { ++done; });
    EXPECT_EQ(c.count("a"), 0);
    w.save.succeed();
    EXPECT_EQ(done, 2);
}

// A failed save does not roll the count back. The retry saves again without adding a second time,
// and the callback waits for the save that succeeds, so it runs once.
TEST(Collections, FailedSaveKeepsTheCountAndRetries) {
    Loaded w;
    auto& c = *w.collections;
    int done = 0;
    c.add("a", [&] { ++done; });
    w.save.fail();
    EXPECT_EQ(c.count("a"), 1);
    ASSERT_EQ(w.feedback.titles.size(), 1u);
    EXPECT_EQ(w.feedback.titles[0], "Saving Data Error");
    EXPECT_NE(w.feedback.messages[0].find("collections"), std::string::npos);
    EXPECT_TRUE(w.feedback.flags & FLAG_ERROR);
    w.feedback.retry();
    EXPECT_FALSE(w.feedback.flags & FLAG_ERROR);
    w.save.succeed();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(c.count("a"), 1);
}

TEST(Collections, BuyForCoinsDebitsFirstSoAQuickSecondBuyFails) {
    Loaded w;
    auto& c = *w.collections;
    // Coins drop at the buy itself and not when its save is confirmed. 150 therefore pays for
    // three at 50 each, leaving 100, 50 and 0, with no save confirmed in between.
    w.coins->incrementCoins(150);
    int done = 0;
    EXPECT_FALSE(c.buy("zz"));
    EXPECT_TRUE(c.buy("a", [&] { ++done; })); // price 50 (the later record)
    EXPECT_EQ(w.coins->coins(), 100);
    EXPECT_EQ(c.count("a"), 1);
    EXPECT_TRUE(c.buy("a")); // price equal to the balance is enough
    EXPECT_EQ(w.coins->coins(), 50);
    EXPECT_FALSE(c.buy("a") && c.buy("a")); // 50 left: the second of two fails its test
    w.save.succeed();
    EXPECT_EQ(done, 1);
    ASSERT_FALSE(w.reports.empty());
    EXPECT_EQ(w.reports[0], "coin_debit a 50");
}

TEST(Collections, ARefusedDebitTakesTheItemBack) {
    Loaded w;
    auto& c = *w.collections;
    w.coins->incrementCoins(150);
    // The stamp names one coin change, and both its refusal and its confirmation are looked up by
    // it. It has to be read right after the buy, before a further change replaces it.
    const auto stampOfLastChange = [&] { return std::to_string(w.coins->lastTimeSent()); };

    // Refused before the item's save holds: no vault purchase, no report, no callback.
    int done = 0;
    ASSERT_TRUE(c.buy("a", [&] { ++done; }));
    const std::string first = stampOfLastChange();
    EXPECT_EQ(c.count("a"), 1);
    w.coins->refuseChange(first);
    EXPECT_EQ(c.count("a"), 0) << "the item is taken back";
    w.save.succeed();
    EXPECT_EQ(c.count("a"), 0);
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(w.vaultPurchases.empty());
    EXPECT_TRUE(w.reports.empty());
    EXPECT_EQ(w.coins->inFlight(), 0u) << "a refused change is not pending any more";
    w.coins->executeBackUpCallback(first);
    EXPECT_EQ(c.count("a"), 0) << "a late confirmation of the refused stamp changes nothing";

    // A confirmed debit keeps its item; a refusal of an unknown stamp takes nothing.
    ASSERT_TRUE(c.buy("a", [&] { ++done; }));
    const std::string second = stampOfLastChange();
    w.save.succeed();
    // Confirming settles this stamp, so the refusal that follows finds nothing to undo and the
    // count stays 1.
    w.coins->executeBackUpCallback(second);
    w.coins->refuseChange(second);
    w.coins->refuseChange("not a stamp");
    EXPECT_EQ(c.count("a"), 1);
    EXPECT_EQ(done, 1);
    ASSERT_EQ(w.reports.size(), 1u);

    // A refusal after the save held takes the item back all the same.
    ASSERT_TRUE(c.buy("a"));
    const std::string third = stampOfLastChange();
    w.save.succeed();
    // One from the confirmed purchase and one from this buy; refusing the third stamp takes back
    // only the latter.
    EXPECT_EQ(c.count("a"), 2);
    w.coins->refuseChange(third);
    EXPECT_EQ(c.count("a"), 1);
}

TEST(Collections, UnaffordableBuyChangesNothingAndFreeBuyHasNoReport) {
    Loaded w;
    auto& c = *w.collections;
    w.coins->incrementCoins(10);
    EXPECT_FALSE(c.buy("a"));
    EXPECT_EQ(w.coins->coins(), 10);
    EXPECT_EQ(c.count("a"), 0);
    // "b" costs 0 coins, so it is bought and noted as a vault purchase, but without a debit there
    // is no coin report.
    EXPECT_TRUE(c.buy("b"));
    w.save.succeed();
    EXPECT_EQ(c.count("b"), 1);
    EXPECT_EQ(w.vaultPurchases.size(), 1u);
    EXPECT_TRUE(w.reports.empty());
}

TEST(Collections, BuyRareItemWithMedals) {
    Loaded w;
    auto& c = *w.collections;
    // The medal price of 3 is separate from the coin price of 0. Without medals the purchase
    // fails, exactly 3 is enough, and with 0 left the next one fails again.
    EXPECT_FALSE(c.buyRareItem("b"));
    w.medals->setBingoMedals(3);
    EXPECT_TRUE(c.buyRareItem("b"));
    EXPECT_EQ(w.medals->bingoMedals(), 0);
    EXPECT_FALSE(c.buyRareItem("b"));
    w.save.succeed();
    EXPECT_EQ(c.count("b"), 1);
    ASSERT_EQ(w.reports.size(), 1u);
    EXPECT_EQ(w.reports[0], "bingoMedal_debit b 3");
    EXPECT_TRUE(w.vaultPurchases.at(0));
}

// A service sells the rare item: it is asked before the medals are taken,
// the charge shows at once, and its answer has the last word.
TEST(Collections, ARareItemTheServiceSellsTakesTheMedalsItTells) {
    // Each case starts with 5 medals and a price of 3, so 2 show while the answer is awaited. A
    // told figure then replaces that balance, whether the sale was paid or refused: told 1 leaves
    // 1. Without an answer the 3 are given back, which makes 5 again.
    const struct {
        const char* what;
        bool connected;
        bool paid;
        std::int64_t told; // the medals the answer names; below 0 for no answer
        std::int64_t medals;
        std::int64_t owned;
    } cases[] = {
        {"paid", true, true, 2, 2, 1},
        {"paid, fewer medals left than counted here", true, true, 1, 1, 1},
        {"refused: the item goes back, the told medals stand", true, false, 5, 5, 0},
        {"no answer: the item goes back, and the price", true, false, -1, 5, 0},
        {"no connection: nothing is bought", false, false, -1, 5, 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        struct Sold : CollectionsWorld {
            Sold() : CollectionsWorld(defaultRooms(), true) { collections->init(collectionsDocument(kItems)); }
        } w;
        w.connected = k.connected;
        w.medals->setBingoMedals(5);
        w.save.succeed();
        // True means only that the sale was started. A sale the service later refuses has returned
        // true as well, and its outcome comes with saleAnswer.
        EXPECT_EQ(w.collections->buyRareItem("b"), k.connected);
        if (!k.connected) {
            EXPECT_TRUE(w.medalSales.empty());
        } else {
            ASSERT_EQ(w.medalSales, std::vector<std::string>{"b"});
            EXPECT_EQ(w.medals->bingoMedals(), 2) << "the charge shows at once";
            w.saleAnswer(k.paid, k.told);
        }
        w.save.succeed();
        EXPECT_EQ(w.medals->bingoMedals(), k.medals);
        EXPECT_EQ(w.collections->count("b"), k.owned);
    }
}

TEST(Collections, FreeCollections) {
    CollectionsWorld w;
    w.collections->init(collectionsDocument(item("key=\"p\" roomId=\"1\" price=\"0\"") +
                                            item("key=\"q\" roomId=\"1\" price=\"9\" premium=\"1\"") +
                                            item("key=\"r\" roomId=\"2\" price=\"5\"")));
    EXPECT_TRUE(w.collections->noPriceCollections(1)); // premium prices do not count
    EXPECT_FALSE(w.collections->noPriceCollections(2));
    // A room without normal items counts as free, because no item in it has a price.
    EXPECT_TRUE(w.collections->noPriceCollections(99)); // no normal items
    EXPECT_FALSE(w.collections->allNoPriceCollections());
    // Disabling room 2 takes its priced "r" out of the test over all rooms. What remains is "p" at
    // 0 and the premium "q", whose price does not count.
    w.rooms->room(2).setAttribute("enabled", "false");
    EXPECT_TRUE(w.collections->allNoPriceCollections());
}

} // namespace
} // namespace eco::testing

#include <filesystem>

#include "runtime/store/LocalStores.h"
#include "service/PlayerioDataBackUp.h"

namespace eco::testing {
namespace {

// An addition is journalled until a save carries it, so a run that ends
// before the save confirms replays it at the next start.
TEST(Collections, AdditionIsJournalledUntilASaveCarriesIt) {
    const auto folder = std::filesystem::path(BINGO_TEST_OUTPUT_DIR) / "collections" / "journal";
    // Clears slots left on disk by a run that stopped halfway; they would upset the exact slot
    // count expected below.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    {
        // The loop, stores and save are declared before the journal and the kit that refer to
        // them, so they are destroyed after those. The inner block also ends their life before the
        // folder is removed.
        rt::Loop loop{true};
        rt::LocalStores stores(folder);
        ScriptedSave save;
        Feedback feedback;
        svc::BackupSettings settings;
        settings.enabled = true;
        svc::PlayerioDataBackUp journal(loop, stores.store("PlayerioBackUp"), "mbdevice1", save, settings);
        EconomyServices s;
        s.loop = &loop;
        s.save = &save;
        s.journal = &journal;
        s.indicator = &feedback;
        s.popups = &feedback;
        EconomyKit kit(std::move(s));
        CollectionServices cs;
        cs.weekday = 1;
        Collections c(kit, std::move(cs));
        c.init(collectionsDocument(item("key=\"gem\" roomId=\"1\"")));
        c.add("gem");
        const auto slots = journal.slots("collections");
        ASSERT_EQ(slots.size(), 1u);
        // The slot names the item under "key" and holds its new count under the item's own name,
        // so both can be read back from the slot alone.
        EXPECT_EQ(*journal.slotValue("collections", slots[0]), (nlohmann::json{{"key", "gem"}, {"gem", 1}}));
        // Only the confirmed save empties the slot; until then the addition exists both in the
        // collections and in the journal.
        save.succeed();
        EXPECT_TRUE(journal.slots("collections").empty());
    }
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace eco::testing
