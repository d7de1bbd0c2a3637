// The panda jam room's how-to-play button in the running game: a player who
// took the room's scripted first round long ago presses the purchase panel's
// help button and gets that round's guide again, over the room.
#include <gtest/gtest.h>

#include "StartupWorld.h"
#include "app/room/RoomLink.h"
#include "lobby/MainMenu.h"
#include "runtime/testdriver/TestDriver.h"
#include "standins/hostfacts/HostProfile.h"
#include "tutorial/RoomRound.h"

namespace {

constexpr int kPandaHelpFps = 24;
constexpr int kPandaHelpRoom = 19;

class PandaHelpFlow : public ::testing::TestWithParam<std::string> {};

// Runs once per host profile. It brings the player into the room, makes sure no guide is open,
// then presses the button and waits for the popup.
TEST_P(PandaHelpFlow, TheHowToPlayButtonOpensThePandaRoomsGuideAgain) {
    bingo::ShellOptions o;
    if (auto profile = standin::findHostProfile(GetParam())) o.profile = *profile;
    // Only the web profile gets page parameters; the other host starts with none.
    if (o.profile.name == "web") o.pageParameters = {{"guest", "true"}, {"userId", "u19h"}, {"http_user_country", "us"}};
    apptest::StartupWorld w("panda-help-" + GetParam(), o);
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby()) << w.error;
    ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 48));
    tutorial::TutorialState& state = *w.shell->tutorialState();
    // The precondition of the whole test: the first round already counts as taken before the room
    // is entered.
    ASSERT_TRUE(state.pandaTutorial()) << "the player took the room's first round before";
    w.giveTickets(50);
    w.reachLevelOf(kPandaHelpRoom);
    w.enterRoom(kPandaHelpRoom);
    bingo::RoomLink* link = w.shell->roomLink();
    rt::TestDriver driver(w.shell->stage());
    // Polled until all conditions hold at once. The button is looked up before its visibility is
    // read, because it may not exist yet.
    ASSERT_TRUE(w.runUntil([&] {
        return link->entry().stage() == bingo::RoomEntry::Stage::InRoom && link->world() &&
               link->room().roomId == kPandaHelpRoom && apptest::screenName() == "GameUIDummy" &&
               driver.find("howToPlay") && driver.find("howToPlay")->visible();
    }, 4000)) << "the panda room shows its help button";
    // Without this check, a guide that was already open would pass for one opened by the click.
    ASSERT_EQ(apptest::popupOf<tutorial::TPanda>(), nullptr) << "no guide opens by itself";

    ASSERT_TRUE(driver.click("howToPlay")) << driver.lastError();
    // Allows 5 * 24 = 120 for the popup to appear, as it need not be there right after the click.
    ASSERT_TRUE(w.runUntil([] { return apptest::popupOf<tutorial::TPanda>() != nullptr; }, 5 * kPandaHelpFps));
    EXPECT_TRUE(state.flags.isShowingPandaTutorial);
    EXPECT_TRUE(driver.screenshot((w.folder / "panda-help.png").string()));
}

// GoogleTest allows no hyphen in a test name, so "android-phone" becomes "phone". Any further host
// would also be named "phone" and clash, so it needs a name of its own here.
INSTANTIATE_TEST_SUITE_P(Hosts, PandaHelpFlow, ::testing::Values("web", "android-phone"),
                         [](const auto& c) { return c.param == "web" ? std::string("web") : std::string("phone"); });

} // namespace
