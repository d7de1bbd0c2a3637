/*
 * Drives the simulated store through purchases from request to finish, with its queue in a real
 * file and its events delivered by the fixture's loop. A test makes calls on the store, grants,
 * fails or answers a waiting purchase, advances the loop a frame and then reads the events
 * collected in seen. Restarts are played by building another store on the same queue file. Events
 * wait for the loop, so a check placed before the advance would find none of them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "runtime/core/Loop.h"
#include "standins/iapstore/Receipt.h"
#include "standins/iapstore/SimulatedStore.h"

using namespace standin;
using nlohmann::json;

namespace {

class StoreFixture : public ::testing::Test {
protected:
    // The directory carries the running test's name, so tests do not share a queue file.
    void SetUp() override {
        dir = std::filesystem::path(BINGO_TEST_OUTPUT_DIR) / "iapstore" /
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // A queue left by an earlier run would be redelivered at set-up and add events the counts
        // do not expect.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    // iosField chooses the name under which a transaction carries its product: productId, or
    // productIdentifier when true.
    SimulatedStore::Settings settings(bool iosField = false) {
        SimulatedStore::Settings s;
        s.queueFile = dir / "queue.json";
        s.receiptKey = "test-key";
        s.products = {{"coins_100", "100 coins", "$0.99"}, {"tickets_20", "20 tickets", "$1.99"}};
        s.productIdentifierField = iosField;
        // This clock stands still. The sheet's time-out is still reached, because the test gets
        // there by advancing the loop.
        s.nowMs = [] { return std::int64_t{1700000000000}; };
        return s;
    }
    // Sets the store up and returns what the first frame delivers: the set-up event, then any
    // unfinished grants from the queue file. Later events go to seen, so a test's indexes into
    // seen start after set-up.
    std::vector<PurchaseEvent> start(SimulatedStore& store) {
        std::vector<PurchaseEvent> events;
        store.setListener([&events](const PurchaseEvent& e) { events.push_back(e); });
        store.init("", true);
        loop.advanceFrames(1);
        // The first listener holds a reference to the local events, so it must be replaced before
        // this method returns.
        store.setListener([this](const PurchaseEvent& e) { seen.push_back(e); });
        return events;
    }
    rt::Loop loop{true};
    std::filesystem::path dir;
    std::vector<PurchaseEvent> seen;
};

} // namespace

TEST_F(StoreFixture, UnfinishedGrantSurvivesARestartAndFinishingRemovesIt) {
    json granted;
    {
        SimulatedStore store(settings());
        start(store);
        store.purchase("coins_100");
        store.purchase("tickets_20");
        // Grants and failures take the waiting purchases in the order they were made: this one
        // ends coins_100, the next line tickets_20.
        EXPECT_TRUE(store.grantNext());
        EXPECT_TRUE(store.failNext("declined"));
        loop.advanceFrames(1);
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_EQ(seen[0].type, PurchaseEventType::PurchaseSucceeded);
        EXPECT_EQ(seen[1].type, PurchaseEventType::PurchaseFailed);
        granted = json::parse(seen[0].data);
        EXPECT_TRUE(verifyReceipt("test-key", granted));
    } // the client quit before finishing the purchase

    // The same queue file is read again. The failed tickets_20 left nothing in it, so just the
    // coins_100 grant comes back.
    SimulatedStore again(settings());
    const auto redelivered = start(again);
    ASSERT_EQ(redelivered.size(), 2u) << "set-up, then the unfinished grant";
    EXPECT_EQ(redelivered[1].type, PurchaseEventType::PurchaseSucceeded);
    // The whole transaction must match, receipt included, since the receipt is what finishes the
    // purchase below.
    EXPECT_EQ(json::parse(redelivered[1].data), granted);

    again.removePurchaseFromQueue("coins_100", granted["receipt"]);
    EXPECT_TRUE(again.queue().empty());
    // A third store reads the file afresh, which shows that the removal reached the disk and not
    // just the memory of the second store.
    SimulatedStore third(settings());
    EXPECT_EQ(start(third).size(), 1u) << "a finished purchase is not delivered again";
}

TEST_F(StoreFixture, ReceiptsVerifyOnlyUnchangedUnderTheSharedKey) {
    SimulatedStore store(settings(true));
    start(store);
    store.purchase("tickets_20");
    store.grantNext();
    loop.advanceFrames(1);
    const json tx = json::parse(seen.at(0).data);
    EXPECT_EQ(tx.value("productIdentifier", ""), "tickets_20");
    EXPECT_FALSE(tx.contains("productId"));
    EXPECT_TRUE(verifyReceipt("test-key", tx));
    EXPECT_FALSE(verifyReceipt("other-key", tx));
    EXPECT_FALSE(verifyReceipt("", tx));
    // The receipt covers these three fields: a changed value and an absent one must both break it.
    for (const char* field : {"productIdentifier", "transactionId", "purchaseDate"}) {
        json changed = tx;
        // The change keeps the field's JSON type: text gains a letter, a number grows by one.
        if (changed[field].is_string()) changed[field] = changed[field].get<std::string>() + "x";
        else changed[field] = changed[field].get<std::int64_t>() + 1;
        EXPECT_FALSE(verifyReceipt("test-key", changed)) << field;
        json missing = tx;
        missing.erase(field);
        EXPECT_FALSE(verifyReceipt("test-key", missing)) << field;
    }
}

TEST_F(StoreFixture, UnknownProductsAndEarlyPurchasesFail) {
    SimulatedStore store(settings());
    store.setListener([this](const PurchaseEvent& e) { seen.push_back(e); });
    // The failure is queued like other events, so it arrives with the frame below, ahead of the
    // set-up event.
    store.purchase("coins_100"); // before set-up
    store.init("", true);
    store.purchase("gold_bar");
    loop.advanceFrames(1);
    // In order: the early purchase's failure, the set-up event, and the failure of the product
    // that is not in the settings.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].type, PurchaseEventType::PurchaseFailed);
    EXPECT_EQ(seen[2].type, PurchaseEventType::PurchaseFailed);
    EXPECT_TRUE(store.waitingPurchases().empty());
}

TEST_F(StoreFixture, EventsStillQueuedWhenTheStoreGoesAreDropped) {
    // Declared outside the block because the listener refers to it and the store must go first.
    int delivered = 0;
    {
        SimulatedStore store(settings());
        store.setListener([&delivered](const PurchaseEvent&) { ++delivered; });
        store.init("", true);
        // Set-up and this load both leave events waiting for a frame, and the store is destroyed
        // before one runs.
        store.loadProducts({"coins_100"}, {});
    }
    loop.advanceFrames(1);
    EXPECT_EQ(delivered, 0);
}

TEST_F(StoreFixture, DamagedQueueFileIsKeptAsideNotOverwritten) {
    // The text breaks off inside a value, so it cannot be parsed. The queue is read on
    // construction, which is why no set-up is needed before the checks.
    std::ofstream(dir / "queue.json") << "[{\"productId\": ";
    SimulatedStore store(settings());
    EXPECT_TRUE(store.queue().empty());
    EXPECT_TRUE(std::filesystem::exists(dir / "queue.json.corrupt"));
}

TEST_F(StoreFixture, AbsurdlyDeepQueueFileIsKeptAsideWithoutACrash) {
    // Copying a value recurses once per level: 100,000 levels inside one
    // purchase would overflow the stack when the queue is read.
    const std::size_t depth = 100'000;
    // The brackets balance, so this is well-formed JSON and its depth alone is the reason to set
    // it aside.
    std::ofstream(dir / "queue.json") << "[{\"productId\": \"coins_100\", \"extra\": " << std::string(depth, '[')
                                      << std::string(depth, ']') << "}]";
    SimulatedStore store(settings());
    EXPECT_TRUE(store.queue().empty());
    EXPECT_TRUE(std::filesystem::exists(dir / "queue.json.corrupt"));
}

namespace {

// A sheet that records what it is asked and answers as the test says.
struct RecordingSheet : PayDialog {
    // Keeps the answer instead of calling it, so the test decides when and whether the player
    // responds.
    void ask(const StoreProduct& product, std::function<void(bool)> a) override {
        asked.push_back(product.id);
        answer = std::move(a);
    }
    void dismiss() override {
        ++dismissed;
        // Dropping the answer here means a test that wants to answer late must have copied it
        // beforehand.
        answer = nullptr;
    }
    std::vector<std::string> asked;
    std::function<void(bool)> answer;
    int dismissed = 0;
};

} // namespace

// The sheet asks for one purchase at a time, in order; the player's answer,
// the sheet's time-out or a test's grant each end exactly that purchase.
TEST_F(StoreFixture, ThePaymentSheetAnswersEachWaitingPurchaseOnce) {
    // One way for the first purchase to end, with the event it must produce.
    struct Case {
        const char* name;
        std::function<void(SimulatedStore&, RecordingSheet&, rt::Loop&)> answer;
        PurchaseEventType event;
    };
    const Case cases[] = {
        {"paid", [](SimulatedStore&, RecordingSheet& s, rt::Loop&) { s.answer(true); }, PurchaseEventType::PurchaseSucceeded},
        {"cancelled", [](SimulatedStore&, RecordingSheet& s, rt::Loop&) { s.answer(false); },
         PurchaseEventType::PurchaseCancelled},
        {"unanswered", [](SimulatedStore&, RecordingSheet&, rt::Loop& l) { l.advanceMs(30000); },
         PurchaseEventType::PurchaseFailed},
        {"granted by a test", [](SimulatedStore& st, RecordingSheet&, rt::Loop&) { st.grantNext(); },
         PurchaseEventType::PurchaseSucceeded},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share the fixture, so events and queue file are cleared. Otherwise the grant
        // of the "paid" case would be redelivered in the next one.
        seen.clear();
        std::filesystem::remove_all(dir);
        SimulatedStore store(settings());
        RecordingSheet sheet;
        store.setPayDialog(&sheet);
        start(store);
        store.purchase("coins_100");
        store.purchase("tickets_20");
        ASSERT_EQ(sheet.asked, std::vector<std::string>{"coins_100"}) << "one sheet at a time";
        // Copied now, because dismiss clears the sheet's own answer and asking for tickets_20
        // stores a new one.
        auto first = sheet.answer;
        c.answer(store, sheet, loop);
        loop.advanceFrames(1);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].type, c.event);
        // A granted purchase stays in the queue until the game finishes it; a cancelled or failed
        // one leaves nothing there.
        EXPECT_EQ(store.queue().size(), c.event == PurchaseEventType::PurchaseSucceeded ? 1u : 0u);
        EXPECT_EQ(sheet.dismissed, 1);
        EXPECT_EQ(sheet.asked, (std::vector<std::string>{"coins_100", "tickets_20"})) << "then the next purchase";
        // A late second answer of the first sheet, or its time-out, ends nothing more.
        if (first) first(true);
        // Longer than the 30000 ms that end an unanswered purchase, so the second sheet, opened
        // when the first ended, runs out here.
        loop.advanceMs(31000);
        loop.advanceFrames(1);
        ASSERT_EQ(seen.size(), 2u) << "only the second purchase's time-out";
        EXPECT_EQ(seen[1].type, PurchaseEventType::PurchaseFailed);
        EXPECT_TRUE(store.waitingPurchases().empty());
    }
}
