// The collection items the service gives outside its rounds' cards, over the
// session room's protocol: a prize wheel's turn that drew an item, a claimed
// item gift, the weekly bar's collection, an item bought for coins or for
// bingo medals and the tutorial's item (with the after-tutorial pack) each
// record the one item the service decided, with its cause, in the
// transaction that pays it; asking again records nothing more, and what a
// client names gives nothing.
#include <map>
#include <set>

#include "bonus/draws/WheelDraw.h"
#include "standins/gameservice/service/CollectionItems.h"
#include "standins/gameservice/service/DailyBonusClaims.h"
#include "standins/gameservice/service/WeeklyBingos.h"
#include "standins/gameservice/tests/LedgerFixture.h"

namespace gs::test {
namespace {

// The weekly collection: room 0's premium items (and one plain item of no
// price, which the week never gives), beside items of room 1 sold for coins
// (the later record of a key counts) and a rare one, sold for medals, and
// the tutorial room's two.
constexpr const char* kCollections = R"(<data><collections>
    <item key="w_crown" roomId="0" premium="1"/>
    <item key="w_ring" roomId="0" premium="1"/>
    <item key="w_star" roomId="0" premium="1"/>
    <item key="w_plain" roomId="0"/>
    <item key="r1_item1" roomId="1" price="100" rarity="common"/>
    <item key="r1_item1" roomId="1" price="250" rarity="common"/>
    <item key="r1_big" roomId="1" price="100000"/>
    <item key="r1_rare" roomId="1" price="9" rarity="rare" rareItemPrice="30"/>
    <item key="r1_gem" roomId="1" rarity="rare" rareItemPrice="50"/>
    <item key="r1_free_rare" roomId="1" rarity="rare"/>
    <item key="t_first" roomId="200"/>
    <item key="t_second" roomId="200"/>
  </collections></data>)";

// The game data with a wheel whose turns, the collectibles room being over,
// always draw one of ten items.
ServiceSettings causesSettings() {
    // The collections and wheel documents are laid beside a copy of the game document. Both have
    // to be complete on disk before the fixture's base builds its service from the returned
    // settings.
    ServiceSettings s = ledgerSettings();
    const std::filesystem::path folder = caseFolder("CollectionItemCauses") / "content";
    std::filesystem::create_directories(folder / "wheelGame");
    // Overwriting lets the case run again in a folder that still holds the copy of an earlier run.
    std::filesystem::copy_file(s.gameDocumentPath, folder / "game.xml", std::filesystem::copy_options::overwrite_existing);
    // The unnamed stream is closed at the end of this statement, which flushes the document. The
    // named wheel stream below is closed when the function returns.
    std::ofstream(folder / "collections.xml") << kCollections;
    std::ofstream wheel(folder / "wheelGame" / "wheelRewards.xml");
    wheel << "<wheelRewards><iaSpinner>";
    // Twelve coin prizes of 0.01 make 0.12 and the ten items of 0.088 below make 0.88, so the
    // wheel's probabilities add up to 1.
    for (int n = 0; n < 12; ++n)
        wheel << R"(<prize probability="0.0100" type="coins" quantity="1" rewardItem="coins)" << n << R"("/>)";
    // Each item has a key of its own, item0 to item9, so a turn recorded under the wrong item
    // shows up in the comparison of the maps.
    for (int n = 0; n < 10; ++n)
        wheel << R"(<prize probability="0.0880" type="collectible" quantity="1" rewardItem="item)" << n
              << R"(" key="item)" << n << R"("/>)";
    wheel << "</iaSpinner></wheelRewards>";
    // This is the one setting that changes, and it moves the whole content folder: the two
    // documents written above are found through the game document's place.
    s.gameDocumentPath = (folder / "game.xml").string();
    return s;
}

// The cases act as clients through the session room and then compare what the service told with
// what its database holds. The settings are made in the constructor's call to the base, so the
// documents exist before the service does.
class CollectionItemCauses : public LedgerFlow {
protected:
    CollectionItemCauses() : LedgerFlow(causesSettings()) {
        verifier.friends.insert({"1001", "1002"});
    }
    // Reads item counts from the service's database, not from the player's saved data. A copy that
    // was allowed and then taken into a save is not expected here: the weekly case allows and
    // saves w_crown, yet expects the drawn item alone.
    std::map<std::string, std::int64_t> recorded(const std::string& userId) {
        return collectionItemsOf(service.ledger().database(), userId);
    }
    // Builds the value a client saves as its collections, with a count of 1 for each key; an empty
    // list gives an empty object.
    static Value items(std::initializer_list<const char*> keys) {
        DbObject held;
        for (const char* key : keys) held.set(key, Value(1));
        return Value(held);
    }
};

TEST_F(CollectionItemCauses, EachWheelTurnThatDrewAnItemRecordsThatItemOnce) {
    ClientPtr c = guest("GWwheelitems");
    ASSERT_TRUE(loadMine(*c)) << "the first load owes the web's first spins";
    RoomPtr session = joinSession(*c, "ss_GWwheelitems");
    ASSERT_TRUE(session);
    std::map<std::string, std::int64_t> told;
    int turns = 0;
    // Every turn has a request id of its own, so none is a repeat of an earlier one. The loop
    // leaves at the first answer that is not "paid", so turns ends as the number of paid turns; 30
    // is a bound that keeps a wheel that never runs out from looping forever.
    for (; turns < 30; ++turns) {
        const auto answer = askSession(*session, Message("turnWheel").addString("t" + std::to_string(turns)), "wheelTurned");
        ASSERT_TRUE(answer);
        if (answer->stringAt(1).value_or("") != "paid") break;
        // The draw is read against the service's own prize list, because what it holds is an index
        // into that list; another list could turn the same index into another prize.
        const auto draw = bonus::WheelDraw::parse(answer->stringAt(2).value_or(""), *service.grants().wheelPrizes);
        ASSERT_TRUE(draw);
        const bonus::WheelPrize& prize = service.grants().wheelPrizes->prizes[draw->drawn()];
        // Coin prizes are left out of the count, and an item drawn twice counts 2, as two turns
        // should record it.
        if (prize.type == "collectible") ++told[prize.key];
    }
    ASSERT_GE(turns, GrantRules::kFirstSpins);
    // Without this check a run that drew no item would compare two empty maps below and pass
    // without testing anything.
    ASSERT_FALSE(told.empty()) << "the wheel's items after its room prizes";
    EXPECT_EQ(recorded("GWwheelitems"), told) << "each turn's own item, once a turn";
}

TEST_F(CollectionItemCauses, AClaimedItemGiftRecordsTheItemItsKindNamesOnce) {
    ClientPtr ann = socialPlayer("1001");
    ClientPtr bob = socialPlayer("1002");
    ASSERT_TRUE(ann && bob);
    // A copy a cause before the case gave her, written in by her save.
    allowCollectionItems(service.ledger().database(), "fb1001", "r1_item1", 1);
    // saveData gives back something true when the save is refused, so false here means the save
    // was accepted. The copy has to be allowed first, and the gift sent below needs it to be held.
    ASSERT_FALSE(saveData(*ann, "collections", items({"r1_item1"}))) << "the sender holds a copy";
    RoomPtr annRoom = joinSession(*ann, "ss_1001");
    RoomPtr bobRoom = joinSession(*bob, "ss_1002");
    ASSERT_TRUE(annRoom && bobRoom);
    // A gift's kind is "collection_" followed by the item's key. The sender holds r1_item1 but not
    // w_crown, so the two gifts differ in whether she had a copy to give.
    for (const char* kind : {"collection_r1_item1", "collection_w_crown"}) {
        annRoom->send(Message("giftSent").addString(std::string("g-") + kind).addString(kind).addString("1002"));
        // The gifts are sent without waiting for an answer, so the loop is run on a few frames to
        // let the service handle each before it is claimed.
        loop.advanceFrames(3);
    }
    // A missing answer becomes a text of its own, so it fails the comparison instead of passing
    // for an empty status.
    const auto claim = [&](const std::string& request) {
        const auto answer = askSession(*bobRoom, Message("claimGift").addString(request), "giftClaimed");
        return answer ? answer->stringAt(1).value_or("") : std::string("no answer");
    };
    EXPECT_EQ(claim("g-collection_r1_item1"), "paid");
    EXPECT_EQ(claim("g-collection_r1_item1"), "again");
    EXPECT_EQ(claim("g-collection_w_crown"), "unknown") << "the sender held no copy of it";
    EXPECT_EQ(recorded("fb1002"), (std::map<std::string, std::int64_t>{{"r1_item1", 1}}));
    EXPECT_TRUE(recorded("fb1001").empty()) << "sending gives the sender nothing";
}

TEST_F(CollectionItemCauses, TheWeeksItemIsOneTheRecordLacksDrawnOnceAndToldAgainUnderItsRequest) {
    const std::set<std::string> premium{"w_crown", "w_ring", "w_star"};
    struct Case {
        const char* what;
        const char* user;
        std::initializer_list<const char*> held;
        int bingos;
        bool paid;
        std::set<std::string> among; // empty: no item
    };
    // Ten bingos are enough and nine are not. A player who lacks nothing is still paid, but with
    // no item, which is why the paid flag and the set of possible items are kept apart.
    const Case cases[] = {
        {"a player holding one of three", "GWweekone", {"w_crown"}, 10, true, {"w_ring", "w_star"}},
        {"a player holding none", "GWweeknone", {}, 12, true, premium},
        {"a player holding all three", "GWweekall", {"w_crown", "w_ring", "w_star"}, 10, true, {}},
        {"a team short of the week's bingos", "GWweekshort", {}, 9, false, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ClientPtr c = guest(k.user);
        ASSERT_TRUE(c && loadMine(*c));
        // Held as given before: the specials are the service's to give.
        for (const char* key : k.held) allowCollectionItems(service.ledger().database(), k.user, key, 1);
        ASSERT_FALSE(saveData(*c, "collections", items(k.held)));
        // The round and its bingos are written straight into the database at the service's own
        // time, so the claim below finds them in the current week without any round being played.
        recordRoundStarted(service.ledger().database(), k.user, service.nowMs());
        for (int n = 0; n < k.bingos; ++n) recordWeekBingo(service.ledger().database(), k.user, service.nowMs());
        RoomPtr session = joinSession(*c, std::string("ss_") + k.user);
        ASSERT_TRUE(session);
        const auto collect = [&](const std::string& request) {
            return askSession(*session, Message("collectWeeklyReward").addString(request).addString("collections"),
                              "bonusCollected");
        };
        const auto first = collect("week-items");
        ASSERT_TRUE(first);
        ASSERT_EQ(first->size(), 5u);
        EXPECT_EQ(first->stringAt(1).value_or(""), k.paid ? "paid" : "refused");
        // A missing field reads as "-" so that it is not mistaken for the empty text, which is the
        // proper answer when no item is given.
        const std::string item = first->stringAt(4).value_or("-");
        EXPECT_EQ(first->intAt(3).value_or(-1), item.empty() ? 0 : 1);
        if (k.among.empty()) EXPECT_EQ(item, "");
        else EXPECT_TRUE(k.among.count(item)) << "told " << item;
        // The same request must tell the first draw again: with w_ring and w_star both possible, a
        // second draw could name the other one.
        const auto again = collect("week-items");
        ASSERT_TRUE(again);
        EXPECT_EQ(again->stringAt(4).value_or("-"), item) << "asked again, the same item";
        const auto other = collect("week-items-2");
        ASSERT_TRUE(other);
        EXPECT_EQ(other->stringAt(1).value_or(""), "refused") << "one claim a week";
        std::map<std::string, std::int64_t> expected;
        // The items held beforehand are not expected, since they were taken into the save; only
        // the week's draw is left to find.
        if (!item.empty()) expected[item] = 1;
        EXPECT_EQ(recorded(k.user), expected);
    }
}

TEST_F(CollectionItemCauses, AnItemBoughtForCoinsIsChargedItsOwnPriceAndRecordedOncePerRequest) {
    const std::string user = "GWbuyer";
    ClientPtr c = guest(user);
    ASSERT_TRUE(c && loadMine(*c));
    // The funds cover the two paid purchases, 250 + 250 = 500, but are far from the 100000 of
    // r1_big. The checks compare the balance before and after each purchase, so what a new guest
    // starts with does not matter.
    service.vault().credit(user, 1000, "test funds", 0);
    RoomPtr session = joinSession(*c, "ss_" + user);
    ASSERT_TRUE(session);
    struct Case {
        const char* what;
        const char* request;
        const char* key;
        bool paid;
        std::int64_t charged;
    };
    // The order matters, as later rows lean on earlier ones: p1 must be paid before it is repeated
    // or reused for another item. A repeat is answered "paid" again but charges 0. r1_rare is
    // refused although it has a coin price of 9, because its rarity puts it on sale for medals.
    const Case cases[] = {
        {"an item of the catalogue", "p1", "r1_item1", true, 250},
        {"the same purchase asked again", "p1", "r1_item1", true, 0},
        {"another purchase of the item", "p2", "r1_item1", true, 250},
        {"a purchase's request naming another item", "p1", "r1_big", false, 0},
        {"an item past the balance", "p3", "r1_big", false, 0},
        {"a rare item", "p4", "r1_rare", false, 0},
        {"an item of no price", "p5", "w_plain", false, 0},
        {"an item of no catalogue", "p6", "r9_made_up", false, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const std::int64_t before = service.vault().coins(user);
        const auto answer = askSession(*session, Message("buyCollectionItem").addString(k.request).addString(k.key),
                                       "collectionItemBought");
        ASSERT_TRUE(answer);
        ASSERT_EQ(answer->size(), 5u);
        EXPECT_EQ(answer->stringAt(1).value_or(""), k.paid ? "paid" : "refused");
        EXPECT_EQ(answer->stringAt(2).value_or(""), k.key);
        EXPECT_EQ(service.vault().coins(user), before - k.charged);
        EXPECT_EQ(answer->intAt(4).value_or(-1), service.vault().coins(user)) << "the answer carries the balance";
    }
    EXPECT_EQ(recorded(user), (std::map<std::string, std::int64_t>{{"r1_item1", 2}})) << "one item a paid purchase";
}

// The medals a sale takes: the stored record's first, then those a cause
// paid that the record does not hold yet; 30 stored and 40 paid here.
TEST_F(CollectionItemCauses, ARareItemBoughtWithMedalsTakesItsMedalPriceAndIsRecordedOncePerRequest) {
    const std::string user = "GWmedals";
    ClientPtr c = guest(user);
    ASSERT_TRUE(c && loadMine(*c));
    DbObject held;
    held.set("bingoMedals", Value(30));
    // The ledger has to allow the medals before the save claims them. Of the 70 paid, the save
    // below takes 30 into the record, which leaves 70 - 30 = 40 in the ledger.
    service.ledger().record(user, "round medals", Ledger::kMedals, 70);
    ASSERT_FALSE(saveData(*c, "bingoMedals", Value(held)));
    // Reads the count from the stored object, where a field bingoMedals lies inside an object of
    // the same name. Any missing step gives -1, which cannot be confused with a record that holds
    // 0.
    const auto storedMedals = [&] {
        auto record = service.objects().load("PlayerObjects", user);
        const DbObject* data = record ? record->props.getObject("data") : nullptr;
        const DbObject* medals = data ? data->getObject("bingoMedals") : nullptr;
        const Value* count = medals ? medals->find("bingoMedals") : nullptr;
        return count && count->asNumber() ? static_cast<std::int64_t>(*count->asNumber()) : -1;
    };
    RoomPtr session = joinSession(*c, "ss_" + user);
    ASSERT_TRUE(session);
    struct Case {
        const char* what;
        const char* request;
        const char* key;
        bool paid;
        std::int64_t stored;  // the record's medals after it
        std::int64_t balance; // the medals the answer tells
    };
    // The balance told is the record's medals plus the ledger's. m1 costs 30 and empties the
    // record, leaving 0 + 40; m2 asks 50 and is refused; m3 costs 30 again and is taken from the
    // ledger, leaving 0 + 10.
    const Case cases[] = {
        {"a rare item: the record's medals pay", "m1", "r1_rare", true, 0, 40},
        {"the same purchase asked again", "m1", "r1_rare", true, 0, 40},
        {"a purchase's request naming another item", "m1", "r1_gem", false, 0, 40},
        {"an item past the medals", "m2", "r1_gem", false, 0, 40},
        {"a rare item: the paid medals not yet saved", "m3", "r1_rare", true, 0, 10},
        {"an item sold for coins only", "m4", "r1_item1", false, 0, 10},
        {"a rare item of no medal price", "m5", "r1_free_rare", false, 0, 10},
        {"an item of no catalogue", "m6", "r9_made_up", false, 0, 10},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const std::int64_t coins = service.vault().coins(user);
        // The third text names the currency. The coin purchases of the case before send the same
        // message without it.
        const auto answer = askSession(
            *session, Message("buyCollectionItem").addString(k.request).addString(k.key).addString("bingoMedals"),
            "collectionItemBought");
        ASSERT_TRUE(answer);
        ASSERT_EQ(answer->size(), 5u);
        EXPECT_EQ(answer->stringAt(1).value_or(""), k.paid ? "paid" : "refused");
        EXPECT_EQ(answer->intAt(4).value_or(-1), k.balance);
        EXPECT_EQ(storedMedals(), k.stored);
        EXPECT_EQ(service.vault().coins(user), coins) << "no coin is charged";
    }
    EXPECT_EQ(service.ledger().allowance(user, Ledger::kMedals), 10) << "the paid medals left";
    EXPECT_EQ(recorded(user), (std::map<std::string, std::int64_t>{{"r1_rare", 2}})) << "one item a paid purchase";
    // The client's own count of what is left saves; a medal more does not.
    held.set("bingoMedals", Value(10));
    EXPECT_FALSE(saveData(*c, "bingoMedals", Value(held)));
    // The save of 10 used up what the ledger still allowed, so a count of 11 has no paid medal
    // behind it and is refused.
    held.set("bingoMedals", Value(11));
    EXPECT_TRUE(saveData(*c, "bingoMedals", Value(held)));
}

TEST_F(CollectionItemCauses, TheAfterTutorialPackGivesTheTutorialRoomsFirstItemOnce) {
    ClientPtr c = guest("GWtutorial");
    ASSERT_TRUE(c && loadMine(*c));
    RoomPtr session = joinSession(*c, "ss_GWtutorial");
    ASSERT_TRUE(session);
    // The second request repeats the first and the third is a new one, so the item must be kept to
    // one per player and not merely one per request. Room 200 lists t_first before t_second, and
    // each answer has to name the first.
    for (const char* request : {"welcome-afterTutorial", "welcome-afterTutorial", "another-afterTutorial"}) {
        SCOPED_TRACE(request);
        const auto told = askSession(
            *session, Message("claimWelcomePowerUps").addString(request).addString("afterTutorial"), "welcomePowerUps");
        ASSERT_TRUE(told);
        ASSERT_EQ(told->size(), 4u) << "the pack's ids, then the item";
        EXPECT_FALSE(told->stringAt(2).value_or("").empty()) << "the pack";
        EXPECT_EQ(told->stringAt(3).value_or("-"), "t_first");
    }
    EXPECT_EQ(recorded("GWtutorial"), (std::map<std::string, std::int64_t>{{"t_first", 1}})) << "one item, however often asked";
}

} // namespace
} // namespace gs::test
