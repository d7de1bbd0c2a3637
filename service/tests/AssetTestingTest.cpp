/*
 * Drives the room asset check with fake rooms, loaders and joins, and compares the report text
 * after each step of simulated time. AssetWorld supplies the hooks and records the batches, joins
 * and leaves they receive; batch and join answers are posted to the loop, so a test has to advance
 * it before such a result can show. One test walks the whole sequence, the other confirms that a
 * page address without the switch starts nothing.
 */
#include <gtest/gtest.h>

#include <set>

#include "runtime/display/Sprite.h"
#include "service/AssetTesting.h"

namespace svc {
namespace {

// Two rooms, one a blackout room and the disco room; the art of the first
// only, a batch that fails for the second, a join that fails for the first.
struct AssetWorld {
    rt::Loop loop{true};
    std::shared_ptr<rt::Sprite> ui = rt::make<rt::Sprite>();
    // Keys are library, slash, class. The second room has its store door in its own room library
    // instead of "store", and both doors are expected to be found; its hostess, daub and icon are
    // absent and must be reported as FAIL.
    std::set<std::string> classes{"world/blackOut_r2", "ingameUI/hostess_r1", "ingameUI/daubCover_r1",
                                  "ingameUI/roomIcon_r1", "store/sDoor_r1", "room_r2/sDoor_r2"};
    std::vector<std::string> batches, joins;
    int left = 0;
    std::string address = "https://bingo.local/play?testAll";

    AssetTestContext context() {
        AssetTestContext c;
        c.loop = &loop;
        c.pageAddress = [this] { return address; };
        c.rooms = [] {
            return std::vector<AssetTestRoom>{{"r1", "Gold", "normal", "gold.jpg", "goldMusic", false},
                                              {"r2", "Disco", "blackout", "disco", "discoMusic", true}};
        };
        c.uiLayer = ui;
        c.hasClass = [this](const std::string& lib, const std::string& cls) { return classes.count(lib + "/" + cls) > 0; };
        c.hasContent = [](const std::string& name) { return name == "patterns_r2"; };
        c.discoRoomId = "r2";
        c.discoBackground = [] { return "tuesday.jpg"; };
        c.loadRoomBatch = [this](const std::string& batch, const std::string& image, const std::string& imageLoader,
                                 const std::string& music, const std::string& musicLoader,
                                 std::function<void(const AssetTestContext::BatchOutcome&)> complete,
                                 std::function<void()> failed) {
            batches.push_back(batch + " " + image + " " + imageLoader + " " + music + " " + musicLoader);
            // Fails the second room's batch as a whole; posting the answer keeps it from arriving
            // inside the call that asked for it.
            if (batch == "gameRoom1") return loop.post(failed);
            // The music library lacks its class; the picture is there.
            loop.post([complete, music, image] { complete({true, music, false, image, true}); });
        };
        c.joinRoom = [this](const std::string& id, std::function<void()> joined, std::function<void()> failed) {
            joins.push_back(id);
            loop.post(id == "r1" ? failed : joined);
        };
        c.leaveRoom = [this] { ++left; };
        return c;
    }
    // The checker's state is static, so it is cleared here even when an ASSERT leaves the test
    // early, and before the loop and layer it was given are destroyed.
    ~AssetWorld() { Testing::reset(); }
};

TEST(AssetTesting, ChecksEveryRoomStepByStepOnItsTimers) {
#ifndef BINGO_DEV_BUILD
    GTEST_SKIP() << "developer builds only";
#endif
    AssetWorld w;
    Testing::testAssets(w.context());
    ASSERT_EQ(w.ui->numChildren(), 1) << "the panel is on the UI layer";
    // Gold is missing from the blackout section because its type is "normal". Both profile doors
    // fail since the set of classes holds none for them.
    const std::string art = "Room asset testing:\n\n"
                            "Testing blackout rooms main button\n"
                            "Room Disco SUCCESS loading asset\n"
                            "\nTesting hostess\n"
                            "Room r1 - Gold SUCCESS loading hostess asset\n"
                            "Room r2 - Disco FAIL loading hostess asset\n"
                            "\nTesting daubs\n"
                            "Room Gold SUCCESS loading daub asset\n"
                            "Room Disco FAIL loading daub asset\n"
                            "\nTesting icons\n"
                            "Room Gold SUCCESS loading icon asset\n"
                            "Room Disco FAIL loading icon asset\n"
                            "\nTesting store doors\n"
                            "Room Gold SUCCESS loading door asset\n"
                            "Room Disco SUCCESS loading door asset\n"
                            "\nTesting profile doors\nLoading profile....End loading profile....\n"
                            "instancepd pdoorAllpdoorClass null - Frame: r1Room Gold FAIL loading door asset\n"
                            "instancepd pdoorAllpdoorClass null - Frame: r2Room Disco FAIL loading door asset\n";
    // Compared before the loop moves: these class checks finish inside testAssets itself.
    EXPECT_EQ(Testing::text(), art);

    // 999 ms and then 2 ms make 1001, just past the one-second timer, so one that fires too early
    // or too late is caught.
    w.loop.advanceMs(999);
    EXPECT_EQ(Testing::text(), art) << "the patterns wait a second";
    w.loop.advanceMs(2);
    w.loop.advanceFrames(2);
    EXPECT_EQ(Testing::text(), art +
                                   "\nTesting patterns\n"
                                   "Room Gold FAIL loading room pattern\n"
                                   "Room Disco SUCCESS loading room pattern\n"
                                   "\nTesting backgrounds and music\n"
                                   "0-content/world/music_rooms/goldMusic/library.xml FAIL loading\n"
                                   "0-content/world/background_rooms/gold.jpg SUCCESS loading\n");
    // One batch so far: the second room's batch waits for its own three-second step.
    ASSERT_EQ(w.batches.size(), 1u);
    EXPECT_EQ(w.batches[0], "gameRoom0 content/world/background_rooms/gold.jpg roomBg0 "
                            "content/world/music_rooms/goldMusic/library.xml roomMusic0");
    w.loop.advanceMs(3001);
    w.loop.advanceFrames(2);
    ASSERT_EQ(w.batches.size(), 2u);
    // The room's picture "disco" and the background hook's "tuesday.jpg" are joined by an
    // underscore into disco_tuesday.jpg.
    EXPECT_NE(w.batches[1].find("background_rooms/disco_tuesday.jpg roomBg1"), std::string::npos) << w.batches[1];
    // A failed batch names no file: the result follows directly after the index 1 and the dash.
    EXPECT_NE(Testing::text().find("1- FAIL loading\n"), std::string::npos);

    w.loop.advanceMs(3001);
    w.loop.advanceFrames(2);
    EXPECT_NE(Testing::text().find("\nTesting connection to rooms\nConnection to Gold FAIL\n"), std::string::npos);
    // The next join comes about seven seconds later, although the first has already failed.
    w.loop.advanceMs(7001);
    w.loop.advanceFrames(2);
    EXPECT_NE(Testing::text().find("Connection to Disco SUCCESS\n"), std::string::npos);
    EXPECT_EQ(w.joins, (std::vector<std::string>{"r1", "r2"}));
    EXPECT_EQ(w.left, 1) << "left without the lost-connection popup after the join";
    w.loop.advanceMs(60000);
    EXPECT_EQ(w.joins.size(), 2u) << "nothing after the last room";
    EXPECT_EQ(w.ui->numChildren(), 1) << "the panel stays";
}

TEST(AssetTesting, APageWithoutTheSwitchGetsNoScreen) {
    AssetWorld w;
    // "?test" is only the beginning of "?testAll", so this also rules out a match on the shorter
    // word.
    w.address = "https://bingo.local/play?test";
    Testing::testAssets(w.context());
    w.loop.advanceMs(60000);
    EXPECT_EQ(w.ui->numChildren(), 0);
    EXPECT_EQ(Testing::text(), "");
    EXPECT_TRUE(w.batches.empty());
}

} // namespace
} // namespace svc
