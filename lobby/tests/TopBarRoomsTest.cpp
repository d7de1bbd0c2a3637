// The top bar's room-type buttons over a bar whose art has the room groups:
// the seasonal room's button and its reminder, the jewel and special tabs
// with the selection arrow, the fallback special button, and the groups
// moving up when there is no seasonal room.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TopBarWorld.h"
#include "lobby/MainMenuMgr.h"
#include "lobby/TopBar.h"
#include "runtime/display/Event.h"
#include "runtime/display/TextField.h"
#include "runtime/loader/LoaderQueue.h"

namespace {

namespace fs = std::filesystem;

// Repeats the shape and the extra children in all four labelled frames, so a text field passed in
// extra is there whichever button state is showing.
std::string clipButton(const std::string& name, const std::string& extra = "") {
    std::string frames;
    for (const char* state : {"normal", "over", "down", "disabled"})
        frames += std::string("<frame label=\"") + state +
                  "\"><child><shape><fill color=\"#3366ff\"/><rect width=\"120\" height=\"60\"/><endFill/></shape></child>" +
                  extra + "</frame>";
    return "<clip name=\"" + name + "\">" + frames + "</clip>";
}

// Starts with empty text, so any wording a test reads back from a field was put there by the bar.
const char* kText = "<text size=\"12\" width=\"100\" height=\"20\" text=\"\"/>";

// Writes two small libraries with plain shapes. The seasonal group is an empty sprite and each
// tab's holder is empty too, so a child found there later was placed by the bar. The tabs start at
// y 200 and 300, the figures the tests measure the move from.
void writeArt(const fs::path& folder) {
    fs::create_directories(folder / "bar");
    fs::create_directories(folder / "rooms");
    std::ofstream(folder / "bar" / "library.xml")
        << "<library name=\"topBar_0\">"
        << clipButton("Tournament")
        << "<sprite name=\"Tab\"><child name=\"holder\"><sprite/></child><child name=\"text_new\" y=\"60\">" << kText
        << "</child></sprite>"
        << "<clip name=\"topBar\"><frame>"
        << "<child name=\"buttonBar\"><sprite><child><shape><fill color=\"#000000\"/><rect width=\"10\" height=\"10\"/>"
           "<endFill/></shape></child></sprite></child>"
        << "<child name=\"topSettings\"><sprite/></child>"
        << "<child name=\"seasonalRooms\" y=\"60\"><sprite/></child>"
        << "<child name=\"secondBlackOutRoom\" y=\"60\" x=\"130\"><sprite/></child>"
        << "<child name=\"jewelRooms\" class=\"Tab\" y=\"200\"/>"
        << "<child name=\"specialRooms\" class=\"Tab\" y=\"300\"/>"
        << "<child name=\"btnArrowSelected\" x=\"130\"><shape><fill color=\"#ffd43b\"/><rect width=\"20\" height=\"20\"/>"
           "<endFill/></shape></child>"
        << "<child name=\"tournamentRoom\" class=\"Tournament\" y=\"400\"/>"
        << "</frame></clip></library>";
    // Only the seasonal and jewel clips get these two fields; the special room clips are built
    // without them.
    const std::string counter = std::string("<child name=\"text_counter\">") + kText + "</child><child name=\"text_new\">" +
                                kText + "</child>";
    // The ids in the clip names go with the fixture's defaults: 7 for the seasonal room and 61 for
    // the special one. The stream is a temporary, so the file is flushed and closed at the end of
    // this statement, before the loader reads it.
    std::ofstream(folder / "rooms" / "library.xml")
        << "<library name=\"leaderBoard\">" << clipButton("blackOut_7", counter) << clipButton("jewelRooms_5", counter)
        << clipButton("specialRoom_60_week") << clipButton("specialRoom_61") << "</library>";
}

// A lobby whose room services are answered from the fields below. The lambdas read those fields
// when they are called, so a test can change one after the bar is built and the next call sees the
// new value. What the bar does in return lands in shown, played, notifications and save.
struct TopBarRoomsWorld : lobbytest::LobbyWorld {
    void SetUp() override {
        LobbyWorld::SetUp();
        const fs::path folder = fs::path(BINGO_TEST_OUTPUT_DIR) / "topbar-rooms";
        // Clears what an earlier run left, so the libraries loaded below are the ones just
        // written.
        fs::remove_all(folder);
        writeArt(folder);
        rt::SourceTransport transport(loop, folder, nullptr);
        rt::LoaderQueue queue(transport, loads);
        queue.add({"topBar_0", "bar/library.xml", rt::LoadKind::Library, 100, "", {}, {}, {}});
        queue.add({"leaderBoard", "rooms/library.xml", rt::LoadKind::Library, 100, "", {}, {}, {}});
        queue.start();
        // The transport and the queue are locals, so loading has to end inside SetUp. A failed
        // load ends the wait as well, and the asserts below then name the library that did not
        // come.
        loop.runUntil([&] { return queue.complete() || queue.failedCount() > 0; }, 100);
        ASSERT_TRUE(loads.library("topBar_0"));
        ASSERT_TRUE(loads.library("leaderBoard"));
        // These are static and outlive a single test, so each SetUp sets them again and TearDown
        // calls resetRun.
        lobby::MainMenuMgr::max_level = "5";
        lobby::MainMenuMgr::specialRooms = false;
        services.inLobby = [] { return true; };
        auto& r = services.rooms;
        r.seasonalRoom = [this] { return seasonal; };
        r.currentSeasonal = [this] { return seasonal; };
        r.newSpecialRoom = [this] { return special; };
        r.daysLeft = [](std::int32_t) { return 3; };
        // Just the days-left line has a real template; any other id comes back as itself. With 3
        // days left, "$X days left" becomes "3 days left" on the button.
        r.text = [](const std::string& id) { return id == "IDS_TAVI_BEACH_DAYS_LEFT" ? std::string("$X days left") : id; };
        r.roomName = [](std::int32_t) { return std::string("Beach Room"); };
        // Only the jewel tab can be new, and only while jewelNew is set.
        r.tabNew = [this](const std::string& key) { return key == "jewelRooms" && jewelNew; };
        r.showRooms = [this](const std::string& which) { shown.push_back(which); };
        r.playRoom = [this](std::int32_t id) {
            played.push_back(id);
            return true;
        };
        r.sessionConnected = [this] { return connected; };
        r.connectionTime = [this] { return connectedAt; };
        // A fixed device clock in milliseconds, which makes the reminder's time an exact number to
        // compare with.
        r.deviceNowMs = [] { return 5000.0; };
        // Looks before it indexes, because operator[] on a mutable json object would insert a null
        // entry for a key that was merely asked about.
        r.attribute = [this](const std::string& key) { return save.contains(key) ? save[key] : nlohmann::json(); };
        r.setAttribute = [this](const std::string& key, const nlohmann::json& v) { save[key] = v; };
        r.sendNotification = [this](double at, const std::string& text, const std::string& type) {
            // The cast drops the six decimals std::to_string writes for a double, so the time
            // reads as a whole number of milliseconds.
            notifications.push_back(std::to_string(static_cast<long long>(at)) + " " + text + " " + type);
        };
    }
    void TearDown() override {
        lobby::MainMenuMgr::resetRun();
        LobbyWorld::TearDown();
    }
    std::unique_ptr<lobby::TopBar> makeBar() { return lobbytest::lobbyBar(loop, manager->middleContainer, services); }
    static void press(const std::shared_ptr<rt::DisplayObject>& target) { lobbytest::pressOn(target); }
    // Gives null for a null parent, an index past the end or a child that is not a container.
    // Calls can therefore be nested to step through holder and tab, with one check on the final
    // result.
    static std::shared_ptr<rt::DisplayObjectContainer> child(const std::shared_ptr<rt::DisplayObject>& at, int i = 0) {
        auto c = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(at);
        return c && c->numChildren() > i ? std::dynamic_pointer_cast<rt::DisplayObjectContainer>(c->getChildAt(i)) : nullptr;
    }
    lobby::TopBarServices services;
    // A seasonal id of 0 means there is no seasonal room.
    std::int32_t seasonal = 7, special = 61;
    bool jewelNew = false, connected = true;
    // The session's clock in seconds, unlike deviceNowMs, which is in milliseconds.
    double connectedAt = 1000000;
    // Keeps the attributes the bar stores across its rebuilds within a test, which is what the
    // once-a-day rule relies on.
    nlohmann::json save = nlohmann::json::object();
    std::vector<std::string> shown, notifications;
    std::vector<std::int32_t> played;
};

TEST_F(TopBarRoomsWorld, TheSeasonalButtonShowsItsDaysLeftAndEntersItsRoom) {
    auto bar = makeBar();
    EXPECT_TRUE(bar->withBlackout());
    auto button = child(bar->part("seasonalRooms"));
    ASSERT_TRUE(button);
    // The field was empty in the art; the text is the template with daysLeft's 3 in place of $X.
    EXPECT_EQ(button->getChildByNameAs<rt::TextField>("text_counter")->text(), "3 days left");
    press(button);
    EXPECT_EQ(played, std::vector<std::int32_t>{7});
    EXPECT_FALSE(bar->part("buttonBar")->visible());
}

TEST_F(TopBarRoomsWorld, TheSeasonalReminderWaitsForTheSessionAndComesOncePerDay) {
    connected = false;
    auto bar = makeBar();
    // With no session, even 5 seconds bring no reminder; once connected, 2.1 seconds are enough.
    loop.advanceMs(5000);
    EXPECT_TRUE(notifications.empty());
    connected = true;
    loop.advanceMs(2100);
    ASSERT_EQ(notifications.size(), 1u);
    // The time is the device clock plus one day: 5000 + 86400 * 1000 = 86405000 ms.
    EXPECT_EQ(notifications[0], "86405000 Hurry up! Just 3 days left to play the Beach Room! countdownAvailability");
    // The saved time is on the session clock, in seconds: 1000000 + 86400 = 1086400.
    EXPECT_EQ(save["seasonalNotificationTime"], connectedAt + 86400);
    // The next rebuilds of the same day schedule nothing.
    bar->changeRoom(0);
    loop.advanceMs(2100);
    // An hour later the session clock reads 1003600, still below the saved 1086400, so the rebuild
    // must stay silent.
    connectedAt += 3600;
    bar->changeRoom(0);
    loop.advanceMs(2100);
    EXPECT_EQ(notifications.size(), 1u);
}

TEST_F(TopBarRoomsWorld, WithoutASeasonalRoomTheTabsMoveUpAndNoReminderComes) {
    seasonal = 0;
    auto bar = makeBar();
    EXPECT_FALSE(bar->withBlackout());
    EXPECT_EQ(bar->part("jewelRooms")->y(), 200 - lobby::TopBar::kGroupsRise);
    EXPECT_EQ(bar->part("specialRooms")->y(), 300 - lobby::TopBar::kGroupsRise);
    // The group itself is still in the art but has no child, so the helper returns null.
    EXPECT_EQ(child(bar->part("seasonalRooms")), nullptr);
    loop.advanceMs(5000);
    EXPECT_TRUE(notifications.empty());
}

TEST_F(TopBarRoomsWorld, TheTabsSwitchTheCarouselAndTheArrowFollows) {
    auto bar = makeBar();
    auto jewel = child(child(bar->part("jewelRooms")));   // holder, then the tab
    auto specialTab = child(child(bar->part("specialRooms")));
    ASSERT_TRUE(jewel && specialTab);
    auto arrow = bar->part("btnArrowSelected");
    // The jewel list is on show at the start, so this is the arrow's place beside the jewel tab.
    const double jewelY = arrow->y();
    // The list on show is the jewel rooms: its tab does nothing.
    press(jewel);
    EXPECT_TRUE(shown.empty());
    press(specialTab);
    EXPECT_EQ(shown, std::vector<std::string>{"special"});
    // Gives the arrow time to travel. The tabs are 100 apart, so a move of more than 50 shows it
    // has left the jewel tab for the special one.
    loop.advanceMs(600);
    EXPECT_GT(arrow->y(), jewelY + 50);
    // The special list is now the one on show, so a second press of its tab asks for nothing.
    press(specialTab);
    EXPECT_EQ(shown.size(), 1u);
    press(jewel);
    EXPECT_EQ(shown, (std::vector<std::string>{"special", "jewel"}));
    loop.advanceMs(600);
    EXPECT_DOUBLE_EQ(arrow->y(), jewelY);
}

// The team board opened over the bar: a rebuild of the bar (its rooms came
// again) leaves the new art under the board, its button row out of the
// board's way until the board has closed.
TEST_F(TopBarRoomsWorld, ARebuildUnderTheOpenTeamBoardStaysUnderIt) {
    auto bar = makeBar();
    // Added after the bar, so it starts above it in the layer.
    auto board = manager->middleContainer->addChild(rt::make<rt::Sprite>());
    bar->hideNoTeamButton(true);
    // The second pass rebuilds from the state the first one left, so the order and the hidden row
    // must survive more than one rebuild.
    for (int rebuild = 0; rebuild < 2; ++rebuild) {
        bar->changeRoom(0);
        // A lower child index is drawn further back. The content is fetched anew each time because
        // a rebuild replaces it.
        EXPECT_LT(manager->middleContainer->getChildIndex(*bar->content()), manager->middleContainer->getChildIndex(*board));
        EXPECT_FALSE(bar->part("buttonBar")->visible());
    }
    bar->showNoTeamButton();
    EXPECT_TRUE(bar->part("buttonBar")->visible()) << "the board closed: the row is back";
}

TEST_F(TopBarRoomsWorld, TheNewLabelAndTheSpecialFallback) {
    special = 99;  // no art of its own: the web's fallback
    auto bar = makeBar();
    auto jewelGroup = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(bar->part("jewelRooms"));
    // The Tab art has a text_new child, so finding none means the bar took it out.
    EXPECT_EQ(jewelGroup->getChildByName("text_new"), nullptr);  // not new: removed
    // There is no specialRoom clip for 99, yet the holder must still have received a button.
    ASSERT_TRUE(child(child(bar->part("specialRooms"))));
    jewelNew = true;
    bar->changeRoom(0);
    // The rebuild made new art, so the group has to be looked up again; the old pointer would show
    // the old state.
    jewelGroup = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(bar->part("jewelRooms"));
    ASSERT_NE(jewelGroup->getChildByName("text_new"), nullptr);
    EXPECT_EQ(jewelGroup->getChildAt(jewelGroup->numChildren() - 1)->name(), "text_new");  // on top
}

} // namespace
