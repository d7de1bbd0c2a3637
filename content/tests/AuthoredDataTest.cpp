// The rooms data shipped in the data folder: the catalogue, the minimal list
// and the room descriptors must agree with each other and with the files
// they name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "content/ContentHash.h"
#include "content/MusicManager.h"
#include "content/RoomAvailability.h"
#include "content/Rooms.h"
#include "framework/config/Config.h"
#include "runtime/assets/ImageDecoder.h"
#include "runtime/display/BitmapData.h"
#include "runtime/data/XmlDocument.h"

namespace {

const std::filesystem::path kData = BINGO_DATA_DIR;
constexpr std::int64_t kNow = 1'790'000'000; // inside the open window of the timed rooms

// The user id goes into the shared configuration before processing, because conditions in the data
// can depend on it. Rooms::build() processes the same document again, so a processed document must
// withstand a second pass.
rt::XmlDocumentPtr load(const std::string& name, int userId) {
    fw::Config::instance().init({{"userId", userId}});
    auto parsed = rt::XmlDocument::parseFile(kData / name);
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    fw::Config::instance().process(parsed.document, name);
    return parsed.document;
}

// Members are built in this order and destroyed in reverse, so rooms comes last: it holds
// references to the four above. Both clocks stand still at kNow, the device one in milliseconds,
// which makes the timed rooms open or closed the same way on every run.
struct Catalogue {
    rt::Loop loop{true};
    content::RoomRoles roles;
    content::CatalogueNeighbours neighbours;
    content::MemorySaveAttributes save;
    content::Rooms rooms{loop, roles, neighbours, save, content::CatalogueClocks{[] { return kNow; }, [] { return kNow * 1000.0; }}};
};

TEST(AuthoredDataTest, CatalogueHasEveryKindAndFixedRoom) {
    // One odd and one even user id, so that both branches of the price condition checked at the
    // end are expanded.
    for (int userId : {1, 2}) {
        Catalogue c;
        c.rooms.init(load("content/rooms.xml", userId));
        ASSERT_TRUE(c.rooms.built());
        std::set<std::string> types, ids;
        for (const auto& r : c.rooms.allRooms()) {
            types.insert(r.attribute("type"));
            // insert() fails on an id already seen, so this covers repeats across the two sections
            // as well as within one.
            EXPECT_TRUE(ids.insert(r.attribute("id")).second) << "room id twice: " << r.attribute("id");
        }
        for (const char* t : {"classic", "blackout", "blackoutSpecial", "seasonal", "specialPattern", "disco", "pattern",
                              "puppies", "caterpillar", "pandaJam", "tournament", "tutorial", "wheelCollection"})
            EXPECT_TRUE(types.count(t)) << t;
        for (const char* id : {"1", "200", "400", "500", "101", "1001", "1002"}) EXPECT_TRUE(ids.count(id)) << id;
        // Every pro copy shows the art of, and is named as, its newbie room.
        for (int pro : {1001, 1002}) {
            auto r = c.rooms.room(pro);
            EXPECT_EQ(r.attribute("name"), c.rooms.room(pro - 1000).attribute("name"));
            EXPECT_EQ(r.attribute("artId"), std::to_string(pro - 1000));
        }
        // The role ids depend on document order: 20 must be the last open room to claim the
        // current blackout role, while 38 need only be in the list of blackout rooms.
        EXPECT_EQ(c.roles.blackOutId, 20);
        EXPECT_TRUE(c.roles.isBlackOutRoom(38));
        EXPECT_EQ(c.roles.discoRoomId, 30);
        ASSERT_NE(c.rooms.rescueRoomData(), nullptr);
        ASSERT_NE(c.rooms.vintageRoomData(), nullptr);
        EXPECT_EQ(c.rooms.room(6).child("prices").attribute("cards1"), userId % 2 == 0 ? "2" : "3");
    }
}

TEST(AuthoredDataTest, EveryLobbyRoomHasFourAscendingPrizeRows) {
    Catalogue c;
    c.rooms.init(load("content/rooms.xml", 1));
    // Works on the typed records rather than the elements, so a prize row lost while filling a
    // record fails here too. Places must rise strictly; two rows for one place fail.
    auto check = [](const std::map<std::int32_t, content::RoomData>& map) {
        for (const auto& [id, r] : map) {
            EXPECT_GE(r.rankRewards.size(), 4u) << id;
            for (std::size_t i = 1; i < r.rankRewards.size(); ++i)
                EXPECT_LT(r.rankRewards[i - 1].pos, r.rankRewards[i].pos) << id;
        }
    };
    check(c.rooms.roomsData());
    check(c.rooms.specialRoomsData());
}

TEST(AuthoredDataTest, MinimalListAgreesWithTheCatalogue) {
    Catalogue c;
    c.rooms.init(load("content/rooms.xml", 1));
    auto minimal = load("content/minimal_rooms.xml", 1);
    bool openEmbeddedClassic = false;
    for (const auto& room : minimal->root().descendants("room")) {
        std::int32_t id = content::intAttribute(room, "id");
        auto full = c.rooms.room(id);
        ASSERT_TRUE(full) << "minimal room " << id << " is not in the catalogue";
        EXPECT_EQ(room.attribute("type"), full.attribute("type")) << id;
        EXPECT_EQ(room.attribute("level"), full.attribute("level")) << id;
        // Opens or closes the room from the minimal list's own attributes at the same fixed time,
        // then compares that with what the catalogue wrote on its element.
        bool open = content::roomAvailability(room, kNow, content::DateNumbers::Whole).enabled;
        EXPECT_EQ(open, full.attribute("enabled") == "true") << id;
        // A missing embed attribute counts as embedded; just the text "false" makes a room depend
        // on a descriptor file, which is checked next.
        if (open && room.attribute("type") == "classic" && room.attribute("embed") != "false") openEmbeddedClassic = true;
        if (room.attribute("embed") == "false") {
            EXPECT_TRUE(std::filesystem::exists(kData / ("content/room_" + std::to_string(id) + ".xml"))) << id;
        }
    }
    EXPECT_TRUE(openEmbeddedClassic);
    // The loop proves that each minimal room is in the catalogue. Equal sizes close the other
    // direction, provided the minimal list repeats no id.
    EXPECT_EQ(minimal->root().descendants("room").size(), c.rooms.allRooms().size());
}

TEST(AuthoredDataTest, DescriptorsNameRealFilesWithTheirHashes) {
    for (const char* name : {"content/room_5.xml", "content/room_32.xml"}) {
        auto doc = load(name, 1);
        auto files = doc->root().descendants("file");
        // Without this check a descriptor with no file elements would pass, since the loop below
        // would never run.
        EXPECT_FALSE(files.empty()) << name;
        for (const auto& f : files) {
            auto path = kData / f.attribute("path");
            ASSERT_TRUE(std::filesystem::exists(path)) << path;
            // Binary mode keeps the bytes exactly as stored; newline translation on some platforms
            // would change the hash.
            std::ifstream in(path, std::ios::binary);
            rt::Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            EXPECT_TRUE(content::hashMatches(bytes, f.attribute("hash"))) << path;
        }
    }
}

TEST(AuthoredDataTest, EveryRoomsTrackExists) {
    Catalogue c;
    c.rooms.init(load("content/rooms.xml", 1));
    for (const auto& r : c.rooms.allRooms()) {
        // A room without a musicId plays the track of its own id, so the id stands in for the
        // missing attribute.
        std::string musicId = r.hasAttribute("musicId") ? r.attribute("musicId") : r.attribute("id");
        int id = content::leadingInt(musicId);
        // Room 200 has no track of its own to look for and is checked against track 1.
        if (id == 200) id = 1;
        std::vector<std::string> keys{std::to_string(id)};
        // The disco room needs two tracks in place of the single one: with id 30 the keys are
        // 30_saturday and 30_week. The role id is known because init() ran above.
        if (id == c.roles.discoRoomId) keys = {std::to_string(id) + "_saturday", std::to_string(id) + "_week"};
        for (const auto& key : keys)
            EXPECT_TRUE(std::filesystem::exists(kData / content::MusicManager::trackPath(key))) << r.attribute("id");
    }
}

TEST(AuthoredDataTest, BackgroundsAreRealJpegPictures) {
    std::vector<std::filesystem::path> pictures;
    // Looks at the direct entries of each folder. A missing folder makes directory_iterator throw,
    // which fails the test.
    for (const char* folder : {"content/rooms/bg", "mobile/rooms/5", "mobile/rooms/32"})
        for (const auto& entry : std::filesystem::directory_iterator(kData / folder))
            if (entry.path().extension() == ".jpg") pictures.push_back(entry.path());
    // Guards against a nearly empty data folder, where the checks below would have little or
    // nothing to run on.
    ASSERT_GE(pictures.size(), 6u);
    for (const auto& path : pictures) {
        std::ifstream in(path, std::ios::binary);
        rt::Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto image = rt::decodeImage(bytes, path.string());
        ASSERT_TRUE(image.ok()) << image.error;
        EXPECT_EQ(image.bitmap->width(), 96);
        EXPECT_EQ(image.bitmap->height(), 54);
        // The same bytes decoded just above with the default arguments, so a refusal here comes
        // from the limit and not from the picture.
        EXPECT_FALSE(rt::decodeImage(bytes, path.string(), 0, 0, 50).ok()) << "larger than the limit";
        // Keeps the first third, so the file still begins like a JPEG and the decoder has to
        // notice the missing rest. This comes last because it destroys the buffer the earlier
        // checks use.
        bytes.resize(bytes.size() / 3);
        EXPECT_FALSE(rt::decodeImage(bytes, path.string()).ok()) << "cut short";
    }
}

} // namespace
