// The pets room's items on the service: the room draws each card's pet, its
// house shows the first item of the pet's set the player holds none of (the
// stored record's counts and the gives not saved yet), else the set's last,
// and the card's bingo (in the round or on its extra balls) records that
// give, which the player's save may then add. A save adding a pet's item no
// bingo brought home is clipped. The room's tutorial, which the client
// plays alone, allows its first card's item once.
#include <algorithm>

#include "standins/gameservice/service/CollectionItems.h"
#include "standins/gameservice/tests/LedgerFixture.h"

namespace gs::test {
namespace {

class PetItems : public LedgerFlow {
protected:
    PetItems() = default;
    explicit PetItems(ServiceSettings settings) : LedgerFlow(std::move(settings)) {}

    // The stored record's items and whether it says the room's tutorial was done.
    void storeRecord(const std::string& userId, const std::map<std::string, int>& items, bool tutorialDone = true) {
        storeTickets(userId, 20);
        service.objects().update(
            "PlayerObjects", userId, std::nullopt,
            [&](DbObject& props) {
                DbObject* data = props.getObject("data");
                DbObject held, tutorial;
                for (const auto& [key, count] : items) held.set(key, Value(count));
                tutorial.set("puppiesAndKittensTutorial", Value(tutorialDone));
                data->set("collections", Value(held));
                data->set("tutorial", Value(tutorial));
            },
            [](const DbObject&, const DbObject&) {});
    }
    // The shipped collections document's set of pet w.
    static std::string petItem(int pet, int place) {
        return "pet_" + std::to_string(pet) + "_" + std::to_string(place);
    }
    // Places card 0's pet; its id, and the rows of the pet and its house.
    int placePet(BingoClient& p, int& start, int& end) {
        p.send(Message("startEndPath").addUInt(0).addBool(false));
        run(50);
        const auto rows = rt::splitText(p.lastText("startEndPath", 1), ",");
        if (rows.size() != 4) {
            ADD_FAILURE() << "no path";
            return -1;
        }
        start = std::stoi(rows[0]);
        end = std::stoi(rows[2]);
        return p.lastInt("startEndPath", 2);
    }
    // Daubs a way from the pet to its house: along its row to the last
    // column, then down or up that column (its balls were called).
    void daubTheWay(BingoClient& p, int start, int end) {
        std::vector<std::string> way;
        for (int column = 2; column <= 5; ++column) way.push_back(std::to_string(column) + std::to_string(start + 1));
        for (int row = start; row != end;) {
            row += end > start ? 1 : -1;
            way.push_back("5" + std::to_string(row + 1));
        }
        std::erase(way, "33");
        select(p, 0, p.numbersAt(0, way));
    }
    std::map<std::string, std::int64_t> given(const std::string& userId) {
        return collectionItemsOf(service.ledger().database(), userId);
    }
};

TEST_F(PetItems, AWonCardRecordsTheItemItsHouseShowed) {
    const struct {
        const char* what;
        std::vector<int> held; // the places of the pet's set the stored record holds one of
        bool daubed;           // the way from the pet to its house
        int expected;          // the place of the item recorded; 0 for none
    } cases[] = {
        {"a player holding none of the set: its first", {}, true, 1},
        {"a player holding the first two: the third", {1, 2}, true, 3},
        {"a player holding the whole set: its last again", {1, 2, 3, 4}, true, 4},
        {"a claim the daubs do not carry: none", {}, false, 0},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string user = "mbpets" + std::to_string(n), instance = "pets-" + std::to_string(n++);
        // Whichever pet the room draws, the record holds those of its set.
        std::map<std::string, int> held;
        for (int w = 0; w < 12; ++w)
            for (int place : c.held) held[petItem(w, place)] = 1;
        storeRecord(user, held);
        BingoClient ann = join(user, "Ann", "32", instance);
        buyAndStart({&ann});
        int start = 0, end = 0;
        const int pet = placePet(ann, start, end);
        ASSERT_GE(pet, 0);
        runBalls(75);
        if (c.daubed) daubTheWay(ann, start, end);
        ann.send(Message("bingo").addUInt(0));
        run(50);
        EXPECT_EQ(ann.lastBool("bingoConfirm", 1), c.daubed);
        const auto records = given(user);
        if (c.expected == 0) {
            EXPECT_TRUE(records.empty());
        } else {
            EXPECT_EQ(records, (std::map<std::string, std::int64_t>{{petItem(pet, c.expected), 1}}));
        }
        ann.room->disconnect();
        run(kCountdownMs + 80 * kBallMs);
    }
}

// The item is picked when the pet is placed: a second ask of the card's
// path, after the record's items changed, picks it again no more.
TEST_F(PetItems, APlacedPetKeepsItsItem) {
    storeRecord("mbpetkeep", {});
    BingoClient ann = join("mbpetkeep", "Ann", "32");
    buyAndStart({&ann});
    int start = 0, end = 0;
    const int pet = placePet(ann, start, end);
    ASSERT_GE(pet, 0);
    storeRecord("mbpetkeep", {{petItem(pet, 1), 1}});
    ann.send(Message("startEndPath").addUInt(0).addBool(false));
    runBalls(75);
    daubTheWay(ann, start, end);
    ann.send(Message("bingo").addUInt(0));
    run(50);
    EXPECT_EQ(given("mbpetkeep"), (std::map<std::string, std::int64_t>{{petItem(pet, 1), 1}}));
}

// The player's save adds what the bingo brought home and no more.
TEST_F(PetItems, ASaveAddsTheBroughtHomeItemAndAForgedOneIsClipped) {
    storeRecord("mbpetsave", {});
    BingoClient ann = join("mbpetsave", "Ann", "32");
    ASSERT_TRUE(loadMine(*ann.client));
    buyAndStart({&ann});
    int start = 0, end = 0;
    const int pet = placePet(ann, start, end);
    ASSERT_GE(pet, 0);
    runBalls(75);
    daubTheWay(ann, start, end);
    ann.send(Message("bingo").addUInt(0));
    run(50);
    ASSERT_EQ(ann.lastBool("bingoConfirm", 1), true);
    const std::string other = petItem((pet + 1) % 12, 1);
    DbObject items;
    items.set(petItem(pet, 1), Value(2));
    items.set(other, Value(1));
    EXPECT_FALSE(saveData(*ann.client, "collections", Value(items)));
    auto record = service.objects().load("PlayerObjects", "mbpetsave");
    ASSERT_TRUE(record);
    const DbObject* stored = record->props.getObject("data")->getObject("collections");
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->getInt(petItem(pet, 1), -1), 1) << "the one the bingo brought home";
    EXPECT_EQ(stored->getInt(other, -1), 0) << "another pet's, which no bingo brought";
}

// The balls called from 75 down: the second to the last columns' numbers
// are called by the 60th ball, within what the extra balls' offer allows.
ServiceSettings fromTheTop() {
    ServiceSettings s = ledgerSettings();
    std::reverse(s.bingo.scriptedBalls.begin(), s.bingo.scriptedBalls.end());
    return s;
}

class PetItemsFromTheTop : public PetItems {
protected:
    PetItemsFromTheTop() : PetItems(fromTheTop()) {}
};

// A card complete and never claimed when the round ends wins on the extra
// balls by the way its daubs make from its pet to its house, and its pet's
// item is recorded with that bingo.
TEST_F(PetItemsFromTheTop, AnExtraBallsBingoBringsThePetsItemHome) {
    storeRecord("mbpetextra", {});
    storeRecord("mbpetfirst", {});
    BingoClient ann = join("mbpetextra", "Ann", "32", "pets-extra");
    BingoClient bob = join("mbpetfirst", "Bob", "32", "pets-extra");
    buyAndStart({&ann, &bob});
    int annStart = 0, annEnd = 0, bobStart = 0, bobEnd = 0;
    const int pet = placePet(ann, annStart, annEnd);
    ASSERT_GE(placePet(bob, bobStart, bobEnd), 0);
    runBalls(60);
    daubTheWay(ann, annStart, annEnd);
    daubTheWay(bob, bobStart, bobEnd);
    bob.send(Message("bingo").addUInt(0));
    run(kBallMs + 100);
    ASSERT_EQ(bob.lastBool("bingoConfirm", 1), true);
    ASSERT_FALSE(ann.of("gameOver").empty());
    EXPECT_TRUE(given("mbpetextra").empty()) << "no bingo of Ann's yet";
    ann.send(Message("extraBalls").addInt(3));
    run(50);
    ASSERT_EQ(ann.lastBool("extraBalls", 0), true);
    EXPECT_EQ(given("mbpetextra"), (std::map<std::string, std::int64_t>{{petItem(pet, 1), 1}}));
}

// The room's tutorial scripts its card's bingo on the client: a player
// whose record does not say the tutorial was done may add its first card's
// item, once.
TEST_F(PetItems, TheTutorialsCardAllowsItsItemOnce) {
    for (const bool done : {false, true}) {
        SCOPED_TRACE(done ? "after the tutorial" : "in the tutorial");
        const std::string user = done ? "mbpetlater" : "mbpettutorial";
        storeRecord(user, {}, done);
        BingoClient ann = join(user, "Ann", "32", user);
        buyAndStart({&ann});
        int start = 0, end = 0;
        const int pet = placePet(ann, start, end);
        ASSERT_GE(pet, 0);
        Database& db = service.ledger().database();
        const auto allowed = [&] {
            std::int64_t all = 0;
            for (int w = 0; w < 12; ++w)
                for (int place = 1; place <= 4; ++place) all += unsavedCollectionItems(db, user, petItem(w, place));
            return all;
        };
        EXPECT_EQ(unsavedCollectionItems(db, user, petItem(pet, 1)), done ? 0 : 1);
        EXPECT_TRUE(given(user).empty()) << "an allowance, not a give";
        ann.room->disconnect();
        run(kCountdownMs + 80 * kBallMs);
        BingoClient again = join(user, "Ann", "32", user);
        buyAndStart({&again});
        ASSERT_GE(placePet(again, start, end), 0);
        EXPECT_EQ(allowed(), done ? 0 : 1) << "once";
    }
}

} // namespace
} // namespace gs::test
