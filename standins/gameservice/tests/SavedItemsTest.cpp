// A player's save holds of the items only the service gives what the
// service's record allows: what the service gave and no save wrote in yet
// rises the stored count, a claim beyond is clipped to it with a logged
// reason, and the stored count never falls by the clip. The items other
// honest paths give without the service are kept as saved, and a
// developer's service keeps the debug console's items. A pets room's set
// is bounded as one: its pets' bingos allow any of its items.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "standins/gameservice/service/CollectionItems.h"
#include "standins/gameservice/service/SavedItems.h"
#include "standins/gameservice/tests/LedgerFixture.h"

namespace gs::test {
namespace {

// Rooms as the shipped catalogue has them: room 1 a classic room whose
// cards carry the service's items, 20 a blackout room, 300 the mega card,
// 200 the tutorial, 13 the jewel room, 19 the panda room's items, 32 the
// pets' room; room 999 is in no catalogue and an item without a room is
// of the specials collection. "CountedByTheClientOnly" stands for every
// condition kind the service does not count.
constexpr const char* kItems = R"(<data><collections>
    <!-- The classic rooms', the mega card's and the tutorial's. -->
    <item key="b_gem" roomId="1" price="100" rarity="common"/>
    <item key="b_judged" roomId="1" price="250" condition="AmountBingos,3"/>
    <item key="b_mega" roomId="300" price="0" rarity="common"/>
    <item key="b_tutorial" roomId="200" price="0" condition="AmountBingos,1"/>
    <item key="b_tutorial2" roomId="200" price="0" condition="AmountBingos,2"/>
    <!-- The special rooms' and the specials collection's. -->
    <item key="b_pattern" roomId="13" price="0" condition="BingosHorizontal,1"/>
    <item key="b_panda" roomId="19" price="0" subCollection="1"/>
    <item key="b_blackout" roomId="20" price="300"
          condition="EarnCoins,800&amp;BingosInOneRound,2"/>
    <item key="b_special" price="0" condition="OpenGiftBoxes,3"/>
    <!-- Given by honest paths without the service. -->
    <item key="b_client" roomId="1" price="250" condition="CountedByTheClientOnly,2"/>
    <item key="b_mixed" roomId="1" price="250"
          condition="AmountBingos,3&amp;CountedByTheClientOnly,2"/>
    <item key="b_blackoutclient" roomId="20" price="300" condition="CountedByTheClientOnly,2"/>
    <!-- The pets' room: one set of four and one item of no set. -->
    <item key="b_pet1" roomId="32" price="0" reward="pet,20" completed="1"/>
    <item key="b_pet2" roomId="32" price="0" completed="1"/>
    <item key="b_pet3" roomId="32" price="0" completed="1"/>
    <item key="b_pet4" name="P&amp;K04" roomId="32" price="0" completed="1"/>
    <item key="b_petleft" roomId="32" price="0" completed="1"/>
    <!-- Of a room no catalogue lists. -->
    <item key="b_unlisted" roomId="999" price="0" condition="AmountBingos,2"/>
  </collections></data>)";

ServiceSettings itemSettings(const char* name, bool developer) {
    ServiceSettings s = ledgerSettings();
    const std::filesystem::path folder = caseFolder(name) / "content";
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(s.gameDocumentPath, folder / "game.xml", std::filesystem::copy_options::overwrite_existing);
    std::ofstream(folder / "collections.xml") << kItems;
    s.gameDocumentPath = (folder / "game.xml").string();
    s.roomsDocumentPath = std::string(BINGO_DATA_DIR) + "/content/rooms.xml";
    s.developerCheats = developer;
    return s;
}

class SavedItems : public LedgerFlow {
protected:
    SavedItems() : LedgerFlow(itemSettings("SavedItems", false)) {}
    explicit SavedItems(ServiceSettings settings) : LedgerFlow(std::move(settings)) {}

    std::optional<Error> saveItem(Client& c, const std::string& key, std::int64_t count) {
        ObjectPtr mine = loadMine(c);
        DbObject held;
        if (const DbObject* data = mine ? mine->props().getObject("data") : nullptr)
            if (const DbObject* old = data->getObject("collections")) held = *old;
        held.set(key, Value(count));
        return saveData(c, "collections", Value(held));
    }
    std::int64_t stored(const std::string& userId, const std::string& key) {
        auto record = service.objects().load("PlayerObjects", userId);
        const DbObject* data = record ? record->props.getObject("data") : nullptr;
        const DbObject* held = data ? data->getObject("collections") : nullptr;
        return held ? held->getInt(key, 0) : 0;
    }
    std::size_t clipsLogged(const std::string& userId) {
        std::size_t n = 0;
        for (const ErrorLogEntry& e : service.errorLog().entries()) n += e.user == userId && e.error == "ItemsClipped";
        return n;
    }
};

TEST_F(SavedItems, ASaveRisesByWhatTheServiceGaveAndIsClippedBeyond) {
    struct Case {
        const char* what;
        const char* item;
        int given;                  // the service's records of it before the saves
        std::vector<int> saves;     // the counts the player's saves write, in turn
        std::int64_t kept;          // the stored count after them
        std::size_t clips;          // the saves clipped, each logged
        const char* givenAs = nullptr; // the item the records name, when not this one
    };
    const Case cases[] = {
        {"a card's item the service gave", "b_gem", 1, {1}, 1, 0},
        {"the same written again", "b_gem", 1, {1, 1}, 1, 0},
        {"three copies claimed of one given", "b_gem", 1, {3}, 1, 1},
        {"two given, written one save at a time", "b_gem", 2, {1, 2}, 2, 0},
        {"a card's item never given", "b_gem", 0, {1}, 0, 1},
        {"a copy sent away and claimed back", "b_gem", 1, {1, 0, 1}, 0, 1},
        {"a clipped claim does not lower what was stored", "b_gem", 1, {1, 5}, 1, 1},
        {"a summary's item the service judges, given", "b_judged", 1, {1}, 1, 0},
        {"a summary's item the service judges, not given", "b_judged", 0, {1}, 0, 1},
        {"a mega card's reward the service recorded", "b_mega", 1, {1}, 1, 0},
        {"a mega card's reward no card gave", "b_mega", 0, {1}, 0, 1},
        {"the tutorial's first item from its level-up", "b_tutorial", 0, {1}, 1, 0},
        {"the tutorial's first item from its level-up and its pack", "b_tutorial", 1, {1, 2}, 2, 0},
        {"the tutorial's first item claimed past both", "b_tutorial", 1, {5}, 2, 1},
        {"the level-up's item is given once", "b_tutorial", 0, {1, 0, 1}, 0, 1},
        {"another tutorial item never given", "b_tutorial2", 0, {1}, 0, 1},
        {"a special room's item the service judges, given", "b_blackout", 1, {1}, 1, 0},
        {"a special room's item the service judges, not given", "b_blackout", 0, {1}, 0, 1},
        {"a jewel never given", "b_pattern", 0, {2}, 0, 1},
        {"a panda never given", "b_panda", 0, {1}, 0, 1},
        {"a specials item never given", "b_special", 0, {5}, 0, 1},
        // The honest paths that give items without the service.
        {"an item whose condition the client judges", "b_client", 0, {1}, 1, 0},
        {"an item one of whose kinds the client judges", "b_mixed", 0, {1}, 1, 0},
        {"a special room's item the client judges", "b_blackoutclient", 0, {1}, 1, 0},
        {"a pet's item a bingo brought home", "b_pet1", 1, {1}, 1, 0},
        {"a pet's item no bingo brought home", "b_pet1", 0, {1}, 0, 1},
        {"two of a pet's item claimed of one bingo", "b_pet3", 1, {2}, 1, 1},
        {"a pet's item where its house showed another of the set", "b_pet2", 1, {1}, 1, 0, "b_pet1"},
        {"a set's other items are one bingo's at most", "b_pet4", 1, {1, 2}, 1, 1, "b_pet1"},
        {"an item of the pets' room in no set", "b_petleft", 0, {1}, 1, 0},
        {"an item of a room the catalogue lacks", "b_unlisted", 0, {1}, 1, 0},
    };
    int n = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const std::string id = "mbsaveditems" + std::to_string(n++);
        ClientPtr c = guest(id);
        ASSERT_TRUE(c && loadMine(*c));
        for (int g = 0; g < k.given; ++g)
            recordCollectionItem(service.ledger().database(), id, k.givenAs ? k.givenAs : k.item,
                                 "given " + std::to_string(g), 0);
        for (int count : k.saves) EXPECT_FALSE(saveItem(*c, k.item, count)) << "a clip refuses nothing";
        EXPECT_EQ(stored(id, k.item), k.kept);
        EXPECT_EQ(clipsLogged(id), k.clips);
    }
}

// A clip keeps the rest of the save: another item's honest rise and every
// other attribute are written as they came.
TEST_F(SavedItems, AClipTouchesOnlyTheClaimBeyondTheRecord) {
    ClientPtr c = guest("mbclipped");
    ASSERT_TRUE(c && loadMine(*c));
    recordCollectionItem(service.ledger().database(), "mbclipped", "b_gem", "given", 0);
    DbObject held;
    held.set("b_gem", Value(1));
    held.set("b_judged", Value(4));
    held.set("b_client", Value(1));
    held.set("lastRoomCompleted", Value(std::string("1")));
    ASSERT_FALSE(saveData(*c, "collections", Value(held)));
    EXPECT_EQ(stored("mbclipped", "b_gem"), 1);
    EXPECT_EQ(stored("mbclipped", "b_judged"), 0);
    EXPECT_EQ(stored("mbclipped", "b_client"), 1);
    auto record = service.objects().load("PlayerObjects", "mbclipped");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->props.getObject("data")->getObject("collections")->getString("lastRoomCompleted"), "1");
    ASSERT_EQ(clipsLogged("mbclipped"), 1u);
    EXPECT_NE(service.errorLog().entries().back().details.find("4 of b_judged"), std::string::npos);
}

// A record the client creates is bounded as a save of it is.
TEST_F(SavedItems, ARecordCreatedWithItemsHoldsWhatTheServiceGave) {
    ClientPtr c = guest("mbcreated");
    ASSERT_TRUE(c);
    recordCollectionItem(service.ledger().database(), "mbcreated", "b_gem", "given", 0);
    DbObject held, data, props;
    held.set("b_gem", Value(2));
    held.set("b_judged", Value(1));
    held.set("b_client", Value(1));
    data.set("collections", Value(held));
    props.set("data", Value(data));
    Result<ObjectPtr> r;
    c->objectDatabase().createObject(life, "PlayerObjects", "mbcreated", props, r.ok(), r.failed());
    await(r);
    ASSERT_FALSE(r.error) << r.error->message;
    EXPECT_EQ(stored("mbcreated", "b_gem"), 1);
    EXPECT_EQ(stored("mbcreated", "b_judged"), 0);
    EXPECT_EQ(stored("mbcreated", "b_client"), 1);
    EXPECT_EQ(clipsLogged("mbcreated"), 2u);
}

// Against the shipped game data: the bound covers every item, the pets'
// by their sets of four in the document's order; the tutorial's level-up
// gives the tutorial room's first item.
TEST(SavedItemsOfTheGameData, AreAllAndThePetsBySet) {
    const std::string data = std::string(BINGO_DATA_DIR) + "/content/";
    std::ifstream in(data + "collections.xml");
    const std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const ItemBounds bounds = collectionItemBounds(xml, RoomsCatalogue::fromFile(data + "rooms.xml"));
    const std::vector<CatalogueItem> items = readCatalogueItems(xml);
    ASSERT_EQ(items.size(), 216u);
    std::size_t pets = 0;
    for (const CatalogueItem& item : items) {
        SCOPED_TRACE(item.key);
        EXPECT_TRUE(bounds.keys.count(item.key)) << "room " << item.room;
        const auto siblings = bounds.petSiblings.find(item.key);
        if (item.room != 32) {
            EXPECT_EQ(siblings, bounds.petSiblings.end());
            continue;
        }
        ASSERT_NE(siblings, bounds.petSiblings.end());
        // The set of four the item stands in, in the document's order.
        std::vector<std::string> set;
        for (const CatalogueItem& other : items)
            if (other.room == 32) set.push_back(other.key);
        const std::size_t first = pets / 4 * 4;
        std::vector<std::string> expected;
        for (std::size_t i = first; i < first + 4; ++i)
            if (set[i] != item.key) expected.push_back(set[i]);
        EXPECT_EQ(siblings->second, expected);
        ++pets;
    }
    EXPECT_EQ(pets, 48u);
    EXPECT_EQ(bounds.levelUpItem, "tutorial_item1");
}

class DeveloperSavedItems : public SavedItems {
protected:
    DeveloperSavedItems() : SavedItems(itemSettings("DeveloperSavedItems", true)) {}
};

// The debug console adds items a developer asks for: the developer's own
// service keeps them.
TEST_F(DeveloperSavedItems, KeepTheConsolesItems) {
    ClientPtr c = guest("mbconsole");
    ASSERT_TRUE(c && loadMine(*c));
    ASSERT_FALSE(saveItem(*c, "b_gem", 5));
    EXPECT_EQ(stored("mbconsole", "b_gem"), 5);
    EXPECT_EQ(clipsLogged("mbconsole"), 0u);
}

} // namespace
} // namespace gs::test
