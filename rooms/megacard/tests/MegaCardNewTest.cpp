/*
 * Drives a mega card through an in-memory save and a fake reward store, checking how marks are
 * stored, when they are accepted, how cards follow each other and how stored data is migrated or
 * repaired. The fixture hands the card pointers to both fakes and two lambdas that read plain
 * fields, so a test changes the player's level by assignment. Some tests play through the card's
 * own methods; others first write a raw "megaCardNew" or "megaCard" attribute and check what the
 * card makes of it. The card reads its state from the save on demand, so both routes act on the
 * same data.
 */
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "rooms/megacard/MegaCardNew.h"
#include "service/StoredCounter.h"

namespace {

// Stands in for the real save: attributes set through the base class stay readable, while save()
// only counts the request and load() does nothing. Neither callback is ever run, so code tested
// here cannot depend on a save being confirmed.
class CountingSave : public svc::Save {
public:
    CountingSave() : svc::Save(svc::SaveContext{}, svc::SaveParams{}) {}
    using svc::Save::save;
    bool isLoggedIn() const override { return true; }
    // An override hides the base class's other overloads of the same name; the using-declaration
    // above keeps them callable.
    void save(SaveCallback, ErrorCallback) override { ++requests; }
    void load(std::function<void(const svc::SaveResult&)>) override {}
    int requests = 0;
};

// Room 300's 18 rewards and the player's counts.
class MegaItems : public eco::CollectionStore {
public:
    explicit MegaItems(int n = 18) {
        for (int i = 1; i <= n; ++i) items.push_back({"megacard_" + std::to_string(i), "Mega " + std::to_string(i), 300, "", ""});
    }
    // Looks the key up with find, because operator[] would insert a zero entry and upset the tests
    // that compare the whole counts map or check that it is empty.
    int count(const std::string& key) const override {
        auto it = counts.find(key);
        return it == counts.end() ? 0 : it->second;
    }
    void add(const std::string& key) override { ++counts[key]; }
    std::optional<eco::CollectionItemInfo> getItem(const std::string& key) const override {
        for (const auto& i : items)
            if (i.key == key) return i;
        return std::nullopt;
    }
    std::vector<eco::CollectionItemInfo> getItemsByRoom(int room) const override {
        return room == 300 ? items : std::vector<eco::CollectionItemInfo>{};
    }
    std::vector<eco::CollectionItemInfo> getItemsByArchitecture(int room) const override { return getItemsByRoom(room); }
    bool CheckForCompletedCollections() const override { return false; }
    std::string getLastRoomCompleted() const override { return ""; }
    void saveLastCompleted() override {}
    std::vector<eco::CollectionItemInfo> items;
    std::map<std::string, int> counts;
};

// The save and the store are declared before the card, so they exist when their addresses are
// taken and outlive it on destruction. GoogleTest builds a fresh fixture for each test, so no
// progress leaks between them.
struct MegaCardFixture : ::testing::Test {
    CountingSave save;
    MegaItems store;
    int level = 10;
    int unlockLevel = 5;
    // Both lambdas capture the fixture and read the fields when called, so assigning level in the
    // middle of a test takes effect on the next daub.
    rooms::MegaCardNew mega{{&save, &store, [this] { return level; }, [this] { return unlockLevel; }}};

    void daubAll() {
        for (int n = 1; n <= 75; ++n) mega.addDaub(n);
    }
    // A list entry that is not a string comes out as "<hole>", so a gap shows up as a readable
    // mismatch instead of an exception from get.
    std::vector<std::string> items() {
        std::vector<std::string> out;
        for (const auto& k : mega.currentItems()) out.push_back(k.is_string() ? k.get<std::string>() : "<hole>");
        return out;
    }
};

// Number n lands in bit (n - 1) % 32 of its part: 1 to 32 in part 1, 33 to 64 in part 2, 65 to 75
// in part 3. For 75 that is 74 % 32 = 10, hence 0x400.
TEST_F(MegaCardFixture, EachNumberSetsItsOwnBitOfItsOwnPart) {
    struct Case {
        int number;
        std::uint32_t p1, p2, p3;
    };
    const Case cases[] = {{1, 0x1, 0, 0},          {32, 0x80000000u, 0, 0}, {33, 0, 0x1, 0},
                          {64, 0, 0x80000000u, 0}, {65, 0, 0, 0x1},         {75, 0, 0, 0x400}};
    for (const Case& c : cases) {
        mega.setPart1(0), mega.setPart2(0), mega.setPart3(0);
        mega.addDaub(c.number);
        EXPECT_EQ(mega.part1(), c.p1) << c.number;
        EXPECT_EQ(mega.part2(), c.p2) << c.number;
        EXPECT_EQ(mega.part3(), c.p3) << c.number;
        EXPECT_TRUE(mega.getDaub(c.number));
        EXPECT_EQ(mega.currentDaubs(), std::vector<int>{c.number});
    }
    mega.setPart1(0), mega.setPart2(0), mega.setPart3(0);
    // The repeated 75 shows that marking is idempotent: part 3 ends as 0x1 | 0x400 = 0x401, where
    // a toggle would have cleared the second bit.
    for (int n : {1, 32, 33, 64, 65, 75, 75}) mega.addDaub(n);
    EXPECT_EQ(mega.part3(), 0x401u);
    EXPECT_EQ(mega.currentDaubs(), (std::vector<int>{1, 32, 33, 64, 65, 75}));
    for (int bad : {0, 76, -3}) mega.addDaub(bad);
    EXPECT_EQ(mega.currentDaubs().size(), 6u);
}

// The gate is inclusive: with an unlock level of 5, level 4 drops the daub and level 5 keeps it.
TEST_F(MegaCardFixture, DaubsBeforeTheUnlockLevelAreNotKept) {
    level = 4;
    mega.addDaub(7);
    EXPECT_FALSE(mega.getDaub(7));
    level = 5;
    mega.addDaub(7);
    EXPECT_TRUE(mega.getDaub(7));
}

TEST_F(MegaCardFixture, CompleteNeedsEveryNumberAndACardOfTheSequence) {
    mega.init();
    daubAll();
    EXPECT_TRUE(mega.hasDaubedAll());
    EXPECT_TRUE(mega.complete());
    // A stray bit above 75 is not a full card.
    mega.setPart3(0xFFF);
    EXPECT_FALSE(mega.hasDaubedAll());
    // 0x7FF is eleven ones, the marks for 65 to 75, so the card counts as full again.
    mega.setPart3(0x7FF);
    // Copies the entry, changes only the card number and writes it back, which leaves the marks in
    // place. Calling setLastMegaCard with a new number would clear them, and the test needs a full
    // card past the end of the sequence.
    save.setAttribute("megaCardNew", [&] {
        auto d = save.getAttribute("megaCardNew");
        d["lastMegaCard"] = svc::storedCounter(19);
        return d;
    }());
    EXPECT_TRUE(mega.hasDaubedAll());
    EXPECT_FALSE(mega.complete());
    EXPECT_TRUE(mega.completeAllItems());
}

TEST_F(MegaCardFixture, FirstStartBeginsCardOneWithItsReward) {
    mega.init();
    EXPECT_EQ(mega.lastMegaCard(), 1);
    EXPECT_EQ(mega.itemReward(), "megacard_1");
    EXPECT_EQ(items(), std::vector<std::string>{"megacard_1"});
    EXPECT_EQ(mega.totalItems(), 18);
    EXPECT_TRUE(store.counts.empty()) << "card 1 is not finished: nothing is credited";
    // The card number is kept in the form storedCounter produces, so raw attributes must be
    // compared with and written through that helper.
    EXPECT_EQ(save.getAttribute("megaCardNew")["lastMegaCard"], svc::storedCounter(1));
}

TEST_F(MegaCardFixture, EachCompletedCardMovesOnAndTheEighteenthEndsTheSequence) {
    mega.init();
    for (int card = 1; card <= 18; ++card) {
        daubAll();
        ASSERT_TRUE(mega.complete()) << card;
        // Raised by hand so that the check after addItemReward proves the flag is reset when the
        // card moves on.
        mega.setShowMegaCard(1);
        mega.addItemReward();
        EXPECT_EQ(mega.lastMegaCard(), card + 1);
        EXPECT_EQ(mega.showMegaCard(), 0u);
        if (card < 18) {
            EXPECT_EQ(mega.currentDaubs().size(), 0u) << "a new card starts empty";
            EXPECT_EQ(mega.itemReward(), "megacard_" + std::to_string(card + 1));
        }
    }
    EXPECT_TRUE(mega.completeAllItems());
    EXPECT_TRUE(mega.hasDaubedAll()) << "the finished last card stays full";
    EXPECT_FALSE(mega.complete());
    // Once the sequence is over a further reward call changes nothing: the number stays 19 and the
    // list keeps its 18 entries.
    mega.addItemReward();
    EXPECT_EQ(mega.lastMegaCard(), 19);
    EXPECT_EQ(items().size(), 18u);
}

// The old entry keeps a list of numbers per card. Only the current card's list, "daubs4", is
// carried over, and the rewards of cards 1 to 3 are credited where the store has none. The reward
// list, stored as 3, 2, 1, 4, comes out sorted by key number.
TEST_F(MegaCardFixture, OldFormatIsTakenOverOnceAndFinishedCardsAreCredited) {
    save.setAttribute("megaCard", {{"lastMegaCard", svc::storedCounter(4)},
                                   {"itemReward", "megacard_4"},
                                   {"totalItems", 18},
                                   {"items", {"megacard_3", "megacard_2", "megacard_1", "megacard_4"}},
                                   {"daubs3", {1, 2}},
                                   {"daubs4", {3, 40}}});
    store.counts["megacard_2"] = 1;
    mega.init();
    EXPECT_EQ(mega.lastMegaCard(), 4);
    EXPECT_EQ(mega.currentDaubs(), (std::vector<int>{3, 40}));
    EXPECT_FALSE(save.commonProperties().contains("megaCard"));
    EXPECT_EQ(mega.itemReward(), "megacard_4");
    EXPECT_EQ(store.count("megacard_1"), 1);
    EXPECT_EQ(store.count("megacard_2"), 1) << "an owned reward is not credited again";
    EXPECT_EQ(store.count("megacard_3"), 1);
    EXPECT_EQ(items(), (std::vector<std::string>{"megacard_1", "megacard_2", "megacard_3", "megacard_4"}));
}

// The card number survives migration, but the marks 5 and 6 pass the same level gate as fresh
// daubs and are dropped at level 1.
TEST_F(MegaCardFixture, MigrationBelowTheUnlockLevelKeepsNoMarks) {
    level = 1;
    save.setAttribute("megaCard", {{"lastMegaCard", svc::storedCounter(2)}, {"items", {"megacard_1", "megacard_2"}},
                                   {"daubs2", {5, 6}}});
    mega.init();
    EXPECT_EQ(mega.lastMegaCard(), 2);
    EXPECT_TRUE(mega.currentDaubs().empty());
}

// Migration yields to a card already in progress: the second init neither overwrites the mark on 9
// nor removes or alters the old entry.
TEST_F(MegaCardFixture, StartedCardLeavesTheOldFormatAlone) {
    mega.init();
    mega.addDaub(9);
    const nlohmann::json old = {{"lastMegaCard", svc::storedCounter(7)}, {"daubs7", {1}}};
    save.setAttribute("megaCard", old);
    mega.init();
    EXPECT_EQ(mega.lastMegaCard(), 1);
    EXPECT_EQ(mega.currentDaubs(), std::vector<int>{9});
    EXPECT_EQ(save.getAttribute("megaCard"), old);
}

// On card 3 the first two rewards are due. Missing positions are filled, and a key already listed
// is still credited if the store has none. A foreign key occupies its position, so with "other_0"
// first, megacard_1 is neither inserted nor credited, while megacard_2 is.
TEST_F(MegaCardFixture, RepairFillsMissingEntriesAndSkipsMismatches) {
    struct Case {
        const char* name;
        int card;
        std::vector<std::string> stored;
        std::vector<std::string> expected;
        std::map<std::string, int> credited;
    };
    const std::vector<Case> cases = {
        {"empty list on card 3", 3, {}, {"megacard_1", "megacard_2"}, {{"megacard_1", 1}, {"megacard_2", 1}}},
        {"one entry missing", 3, {"megacard_1"}, {"megacard_1", "megacard_2"}, {{"megacard_1", 1}, {"megacard_2", 1}}},
        {"foreign key keeps its place", 3, {"other_0", "megacard_2"}, {"other_0", "megacard_2"}, {{"megacard_2", 1}}},
        {"all done", 19, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store.counts.clear();
        save.setAttribute("megaCardNew", {{"lastMegaCard", svc::storedCounter(c.card)}, {"totalItems", 18}, {"items", c.stored}});
        mega.forceCompleteItems();
        // Card 19 means all 18 are finished, so this case checks for the full list and 18 credits
        // instead of using the table's expected columns.
        if (c.card == 19) {
            EXPECT_EQ(items().size(), 18u);
            EXPECT_EQ(store.counts.size(), 18u);
            EXPECT_EQ(mega.itemReward(), std::nullopt) << "no card 19 reward";
            continue;
        }
        EXPECT_EQ(items(), c.expected);
        EXPECT_EQ(store.counts, c.credited);
        EXPECT_EQ(mega.itemReward(), "megacard_" + std::to_string(c.card));
    }
}

TEST_F(MegaCardFixture, GuestProgressWritesCardBeforeMarks) {
    // The guest merge's order: reward, card number, bit sets, then the list.
    mega.setItemReward("megacard_5");
    mega.setLastMegaCard(5);
    mega.setPart1(0x3);
    mega.setPart3(0x400);
    // The repeated megacard_1 is listed only once, so merging the same guest reward again is
    // harmless to the list.
    for (const char* key : {"megacard_1", "megacard_2", "megacard_1"}) mega.addItemRewardGuest(key);
    EXPECT_EQ(mega.lastMegaCard(), 5);
    EXPECT_EQ(mega.currentDaubs(), (std::vector<int>{1, 2, 75}));
    EXPECT_EQ(items(), (std::vector<std::string>{"megacard_1", "megacard_2"}));
    // Writing a different card number afterwards would clear the marks.
    mega.setLastMegaCard(6);
    EXPECT_TRUE(mega.currentDaubs().empty());
}

// With no underscore, or nothing after the last one, the number is 0.
TEST(MegaCardKeys, SortNumberIsTheOneAfterTheLastUnderscore) {
    EXPECT_EQ(rooms::megaCardKeyNumber("megacard_12"), 12);
    EXPECT_EQ(rooms::megaCardKeyNumber("a_b_3"), 3);
    EXPECT_EQ(rooms::megaCardKeyNumber("plain"), 0);
    EXPECT_EQ(rooms::megaCardKeyNumber("x_"), 0);
}

// Each value of the wrong type reads as zero or an empty list, and the negative part as 0 rather
// than wrapping to a large bit set. Card number 0 then makes init start card 1.
TEST_F(MegaCardFixture, CorruptStoredValuesReadAsDefaults) {
    save.setAttribute("megaCardNew", {{"lastMegaCard", "x"}, {"part1", -4}, {"items", "nope"}, {"totalItems", "?"}});
    EXPECT_EQ(mega.lastMegaCard(), 0);
    EXPECT_EQ(mega.part1(), 0u);
    EXPECT_EQ(mega.totalItems(), 0);
    EXPECT_TRUE(mega.currentItems().empty());
    mega.init();
    EXPECT_EQ(mega.lastMegaCard(), 1);
}

} // namespace

namespace {

TEST_F(MegaCardFixture, AnAcceptedDaubRaisesTheAlertOncePerCard) {
    mega.init();
    // Stops at 74 so that the card is one mark short; only the daub that completes it may return
    // true.
    for (int n = 1; n < 75; ++n) ASSERT_FALSE(mega.daubAccepted(n)) << n;
    EXPECT_TRUE(mega.getDaub(74));
    EXPECT_TRUE(mega.daubAccepted(75)) << "the completing daub raises the alert";
    EXPECT_EQ(mega.showMegaCard(), 1u);
    EXPECT_FALSE(mega.daubAccepted(75)) << "once per card";
    EXPECT_FALSE(mega.daubAccepted(3));
    mega.addItemReward();
    for (int n = 1; n < 75; ++n) mega.daubAccepted(n);
    EXPECT_TRUE(mega.daubAccepted(75)) << "the next card alerts again";
    // Below the unlock level nothing is marked and no alert shows.
    mega.addItemReward();
    level = 1;
    for (int n = 1; n <= 75; ++n) EXPECT_FALSE(mega.daubAccepted(n));
    EXPECT_TRUE(mega.currentDaubs().empty());
}

} // namespace
