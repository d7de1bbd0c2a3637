// The disco room in the running game: the lobby chain starts its mode from
// the service clock (the virtual clock starts on a Saturday, the room's
// disco day), every entry into the room greets the player with the welcome
// drawn for the mode, the check after midnight finds an ordinary day, and
// the developer's disco-day command forces disco night until the next check.
#include <gtest/gtest.h>

#include "RoundPlay.h"
#include "StartupWorld.h"
#include "app/room/RoomEntry.h"
#include "app/room/RoomLink.h"
#include "framework/screens/UIManager.h"
#include "lobby/MainMenu.h"
#include "lobby/TopBar.h"
#include "round/controls/PanelHostess.h"
#include "round/world/BingoWorld.h"
#include "framework/time/TimeStamp.h"
#include "runtime/core/EpochClock.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Event.h"
#include "runtime/testdriver/TestDriver.h"
#include "standins/hostfacts/HostProfile.h"

namespace {

using apptest::popupOf;
using apptest::screenName;

bingo::ShellOptions options(const std::string& profileName) {
    bingo::ShellOptions o;
    if (auto profile = standin::findHostProfile(profileName)) o.profile = *profile;
    if (o.profile.name == "web") o.pageParameters = {{"guest", "true"}, {"userId", "u11"}, {"http_user_country", "us"}};
    return o;
}

// Into the disco room, until its welcome shows.
std::shared_ptr<rooms::WelcomeDisco> enterDisco(apptest::StartupWorld& w, int roomId) {
    bingo::RoomLink* link = w.shell->roomLink();
    w.enterRoom(roomId);
    EXPECT_TRUE(w.runUntil([&] { return link->entry().stage() == bingo::RoomEntry::Stage::InRoom; }, 4000));
    std::shared_ptr<rooms::WelcomeDisco> welcome;
    EXPECT_TRUE(w.runUntil([&] { return (welcome = popupOf<rooms::WelcomeDisco>()) != nullptr; }, 24 * 20)) << screenName();
    return welcome;
}

// The frame a lobby door shows for the room.
std::string doorFrame(int roomId) {
    auto menu = std::dynamic_pointer_cast<lobby::MainMenu>(fw::UIManager::i()->screen());
    if (!menu || !menu->doors()[0]) return "no lobby";
    lobby::MainButton& door = *menu->doors()[0];
    const std::int32_t shown = door.room();
    door.setDoor(roomId);
    const std::string label = door.content()->currentFrameLabel();
    door.setDoor(shown);
    return label;
}

// The day the hostess beside the room's purchase panel is dressed for: her class's last part.
std::string hostessDay(apptest::StartupWorld& w) {
    bingo::round::BingoWorld* world = w.shell->roomLink()->world();
    if (!world || !world->hostess()) return "no hostess";
    const std::string& name = world->hostess()->hostessClass();
    return name.substr(name.rfind('_') + 1);
}

// The calendar one day on, for the client and the service alike.
void nextDay() {
    rt::EpochClock::setVirtualStartMs(rt::EpochClock::virtualStartMs() + 86400000);
    fw::TimeStamp::setCurrentTime(fw::TimeStamp::currentTime() + 86400);
}

class DiscoRoomFlow : public ::testing::TestWithParam<const char*> {
protected:
    void TearDown() override { rt::EpochClock::setVirtualStartMs(rt::EpochClock::kDefaultVirtualStartMs); }
};

TEST_P(DiscoRoomFlow, EveryEntryIsGreetedInTheModeOfTheDay) {
    const std::string profile = GetParam();
    apptest::StartupWorld w("disco-room-" + profile, options(profile));
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 48));
    bingo::ShellDisco* disco = w.shell->disco();
    ASSERT_NE(disco, nullptr);
    const int roomId = w.shell->roomRoles().discoRoomId;
    ASSERT_NE(roomId, -1) << "the rooms document has a disco room";
    EXPECT_TRUE(disco->room().running()) << "the lobby chain started the day check";
    // The virtual clock starts on a Saturday, the room's disco day.
    EXPECT_EQ(disco->room().getDayWeek(), "saturday");
    EXPECT_TRUE(disco->isDiscoDay());
    w.giveXp(1500);
    EXPECT_TRUE(disco->room().unlock());
    EXPECT_EQ(doorFrame(roomId), "d" + std::to_string(roomId) + "saturday") << "the door shows the disco night";
    EXPECT_EQ(doorFrame(1), "d1");

    auto welcome = enterDisco(w, roomId);
    ASSERT_NE(welcome, nullptr);
    EXPECT_EQ(welcome->mode(), "saturday");
    // On the web the hostess beside the purchase panel dresses for the disco night.
    if (profile == "web") {
        EXPECT_EQ(hostessDay(w), "saturday");
    }
    // On the web the disco night plays its animated background behind the room.
    if (profile == "web") {
        auto* background = w.shell->roomLink()->world()->backGroundAnimation();
        ASSERT_NE(background, nullptr);
        ASSERT_NE(background->content(), nullptr) << "the background's library was never loaded";
        EXPECT_TRUE(background->content()->visible());
    }
    auto frame = std::dynamic_pointer_cast<rt::MovieClip>(welcome->content());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->currentLabel(), "saturday");
    rt::TestDriver driver(w.shell->stage());
    EXPECT_TRUE(driver.screenshot((w.folder / ("disco-saturday-" + profile + ".png")).string()));
    auto play = welcome->content()->getChildByName("playBtn");
    ASSERT_NE(play, nullptr);
    rt::MouseEvent click(rt::MouseEvent::CLICK);
    play->dispatchEvent(click);
    EXPECT_EQ(popupOf<rooms::WelcomeDisco>(), nullptr) << "play closes the welcome";
    apptest::leaveByTopBar(w);

    // Past midnight the ten-minute check finds an ordinary Sunday.
    nextDay();
    w.loop.advanceMs(rooms::DiscoRoom::NEXT_TIME);
    EXPECT_EQ(disco->room().getDayWeek(), "week");
    EXPECT_EQ(doorFrame(roomId), "d" + std::to_string(roomId) + "week");
    auto again = enterDisco(w, roomId);
    ASSERT_NE(again, nullptr) << "the second entry is greeted too";
    EXPECT_EQ(again->mode(), "week");
    if (profile == "web") {
        EXPECT_EQ(hostessDay(w), "week");
    }
    EXPECT_TRUE(driver.screenshot((w.folder / ("disco-week-" + profile + ".png")).string()));
    auto close = again->content()->getChildByName("closeBtn");
    ASSERT_NE(close, nullptr);
    close->dispatchEvent(click);
    EXPECT_EQ(popupOf<rooms::WelcomeDisco>(), nullptr);

    // The developer's disco night lasts until the next check.
    w.shell->console()->sayCommand("discoDay");
    EXPECT_EQ(disco->room().getDayWeek(), "saturday");
    w.loop.advanceMs(rooms::DiscoRoom::NEXT_TIME);
    EXPECT_EQ(disco->room().getDayWeek(), "week");
}

INSTANTIATE_TEST_SUITE_P(Hosts, DiscoRoomFlow, ::testing::Values("web", "ios-phone"));

} // namespace
