/*
 * Checks how RoomDLC turns room lists into the lobby's doors, remembers rooms between runs and
 * picks those to download. firstPass takes the list at the start of a run and updatePass a later
 * one, while markDownloaded followed by activeRooms brings finished downloads in. Records lie on
 * disk, so a second start on the same folder acts as the next run.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "content/RoomDLC.h"
#include "runtime/data/XmlDocument.h"

namespace {

using content::RoomDLC;
using content::WrpRoom;

// Notes the order of registrations and counts checks but fetches nothing, so tests mark rooms
// downloaded by hand.
struct Registry : content::RoomDownloadRegistry {
    std::vector<std::int32_t> registered;
    int checks = 0;
    void initRoom(std::int32_t id) override { registered.push_back(id); }
    void checkDownload() override { ++checks; }
};

std::vector<std::int32_t> ids(const std::vector<content::WrpRoomPtr>& list) {
    std::vector<std::int32_t> out;
    for (const auto& r : list) out.push_back(r->roomId);
    return out;
}

struct RoomDLCFixture : ::testing::Test {
    std::filesystem::path folder = std::filesystem::path(BINGO_TEST_OUTPUT_DIR) / "content-roomdlc";
    content::RoomRoles roles;
    Registry registry;
    int rebuilt = 0;
    std::unique_ptr<rt::LocalStores> stores;
    std::unique_ptr<RoomDLC> dlc;

    void SetUp() override {
        std::filesystem::remove_all(folder);
        // The folder is cleared here and not in start, so a later start finds the records the
        // previous run stored.
        start();
    }
    // A new run on the same device.
    void start(bool isDev = false) {
        // dlc was built on the stores, so it goes first, and the old stores are gone before new
        // ones open the same folder.
        dlc.reset();
        stores.reset();
        stores = std::make_unique<rt::LocalStores>(folder);
        RoomDLC::Hooks hooks;
        // At time 1000 a room dated 2000 to 3000 has not opened and one dated 1 to 2 has ended.
        hooks.serverSeconds = [] { return 1000; };
        hooks.isDev = isDev;
        hooks.rebuildLobbyIfCurrent = [this] { ++rebuilt; };
        dlc = std::make_unique<RoomDLC>(*stores, roles, hooks);
        dlc->setDownloads(&registry);
    }
    static rt::XmlDocumentPtr list(const std::string& rooms, const std::string& special = "") {
        return rt::XmlDocument::parseOrThrow("<data><rooms>" + rooms + "</rooms><specialRooms>" + special +
                                             "</specialRooms></data>");
    }
};

TEST_F(RoomDLCFixture, FreshDeviceDoorsAndDownloads) {
    dlc->firstPass(list(R"(<room id="1" type="classic" level="1"/>
                           <room id="2" type="classic" level="5" embed="false"/>
                           <room id="3" type="classic" level="5"/>
                           <room id="4" type="classic" level="2"><dates starts="2000" ends="3000"/></room>)",
                        R"(<room id="12" type="puppies" level="8" embed="false"/>)"));
    // Higher levels come first: 3 at level 5, then 1. Room 2 waits for its download and room 4 for
    // its start date.
    EXPECT_EQ(ids(dlc->roomsDoor()), (std::vector<std::int32_t>{3, 1}));
    EXPECT_TRUE(dlc->roomsSpecial().empty());
    EXPECT_EQ(registry.registered, (std::vector<std::int32_t>{12, 2}));
    EXPECT_EQ(registry.checks, 0); // the shell starts it after the first pass
    EXPECT_FALSE(dlc->isDownloading(2));

    dlc->markDownloaded(2);
    dlc->markDownloaded(12);
    dlc->activeRooms();
    // Rooms 3 and 2 share level 5, and the higher id goes first.
    EXPECT_EQ(ids(dlc->roomsDoor()), (std::vector<std::int32_t>{3, 2, 1}));
    EXPECT_EQ(ids(dlc->roomsSpecial()), (std::vector<std::int32_t>{12}));
    EXPECT_TRUE(dlc->isDownloading(2));
    EXPECT_FALSE(dlc->isDownloading(1));
    EXPECT_EQ(rebuilt, 1);

    // The next start finds them downloaded.
    start();
    dlc->firstPass(list(R"(<room id="1" type="classic" level="1"/><room id="2" type="classic" level="5" embed="false"/>
                           <room id="3" type="classic" level="5"/>)"));
    EXPECT_EQ(ids(dlc->roomsDoor()), (std::vector<std::int32_t>{3, 2, 1}));
    EXPECT_TRUE(dlc->isDownloading(2));
}

TEST_F(RoomDLCFixture, UpgradedDeviceTurnsAnEmbeddedRoomIntoADownloadAtTheNextStart) {
    dlc->firstPass(list(R"(<room id="5" type="classic"/>)"));
    EXPECT_EQ(ids(dlc->roomsDoor()), (std::vector<std::int32_t>{5}));

    dlc->updatePass(list(R"(<room id="5" type="classic" embed="false"/>)"));
    // The running session keeps the record as embedded. The switch to a download waits for
    // firstPass in the next run.
    EXPECT_EQ(dlc->roomsTotal().front()->embed, WrpRoom::EMBEDDED);
    EXPECT_EQ(registry.checks, 1);

    start();
    dlc->firstPass(list(R"(<room id="5" type="classic" embed="false"/>)"));
    auto total = dlc->roomsTotal();
    ASSERT_EQ(total.size(), 1u);
    EXPECT_EQ(total[0]->embed, WrpRoom::NO_EMBEDDED);
    EXPECT_EQ(total[0]->downloaded, WrpRoom::NO_DOWNLOADED);
    EXPECT_TRUE(dlc->roomsDoor().empty());
    EXPECT_EQ(registry.registered.back(), 5);
}

TEST_F(RoomDLCFixture, UpdatePassAddsOnlyNewRecordsAndKeepsClosedOnes) {
    dlc->firstPass(list(R"(<room id="1" type="classic"/>)"));
    dlc->updatePass(list(R"(<room id="1" type="classic"><dates starts="1" ends="2"/></room><room id="6" type="classic"/>)"));
    EXPECT_EQ(ids(dlc->roomsDoor()), (std::vector<std::int32_t>{6, 1}));
    // The dates ended before time 1000, yet the door stays for this run and is merely marked
    // inactive.
    EXPECT_EQ(dlc->roomsDoor()[1]->active, WrpRoom::NO_ACTIVE);
}

TEST_F(RoomDLCFixture, SpecialDoorsAndBlackoutRules) {
    dlc->firstPass(list(R"(<room id="101" type="tournament"/><room id="102" type="tournament" level="3"/>
                           <room id="20" type="blackout"/>
                           <room id="21" type="blackout" isSpecial="true" mysteryRoom="x"/>)",
                        R"(<room id="30" type="disco" level="0"/><room id="31" isSpecial="true" level="9"/>
                           <room id="40" type="seasonal" embed="false"><dates starts="1" ends="2"/></room>)"));
    // Levels 9 and 3 lead, then 30 at level 0 and 21 with none given. Rooms 101 and 20 get no
    // special door.
    EXPECT_EQ(ids(dlc->roomsSpecial()), (std::vector<std::int32_t>{31, 102, 30, 21}));
    EXPECT_EQ(roles.blackOutIds, (std::vector<std::int32_t>{20, 21}));
    EXPECT_EQ(dlc->roomBlackout(), 40); // seasonal: even closed and not downloaded
}

TEST_F(RoomDLCFixture, LevelZeroSortsByTheSpecialSectionLevel) {
    dlc->firstPass(list(R"(<room id="8" type="classic" level="0"/><room id="9" type="classic" level="4"/>)",
                        R"(<room id="8" level="7"/>)"));
    // Room 8 takes level 7 from the special section in place of its 0, which puts it above room 9
    // at level 4.
    EXPECT_EQ(ids(dlc->roomsDoor()), (std::vector<std::int32_t>{8, 9}));
}

TEST_F(RoomDLCFixture, CompletionPassPutsANewSpecialRoomFirst) {
    dlc->firstPass(list("", R"(<room id="50" type="disco" level="9"/><room id="51" type="pattern" level="1" embed="false"/>)"));
    EXPECT_EQ(ids(dlc->roomsSpecial()), (std::vector<std::int32_t>{50}));
    dlc->markDownloaded(51);
    dlc->activeRooms();
    // By level 50 would lead, with 9 against 1, but a room that has just been downloaded is put in
    // front.
    EXPECT_EQ(ids(dlc->roomsSpecial()), (std::vector<std::int32_t>{51, 50}));
}

TEST_F(RoomDLCFixture, StoredRecordsSurviveDamageAndTheDeveloperTestRoom) {
    auto& store = stores->store("rooms");
    store.set("roomsTotal", nlohmann::json::array({"junk", {{"roomId", "3"}, {"isTest", "true"}, {"downloaded", 1}}}));
    store.flush();
    start(true);
    auto total = dlc->roomsTotal();
    // Neither entry is dropped: the junk text becomes a record with id 0, and in a developer run
    // the test room takes kDevTestRoom in place of its stored 3.
    ASSERT_EQ(total.size(), 2u);
    EXPECT_EQ(total[0]->roomId, 0);
    EXPECT_EQ(total[1]->roomId, RoomDLC::kDevTestRoom);
    EXPECT_EQ(total[1]->downloaded, WrpRoom::DOWNLOADED);
}

TEST_F(RoomDLCFixture, NonNumericMinimalListDatesCloseTheRoom) {
    // Read as 1, the start would leave the room open at time 1000. Text that is not wholly a
    // number closes it instead.
    dlc->firstPass(list(R"(<room id="1" type="classic"><dates starts="1x" ends="2000"/></room>)"));
    EXPECT_TRUE(dlc->roomsDoor().empty());
}

} // namespace
