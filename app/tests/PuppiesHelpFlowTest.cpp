// The puppies room's how-to-play page in the running game: the purchase
// panel's how-to-play button opens the help library's page "11" alone, with
// a continue button and no paging; closing it counts the room's tutorial as
// done.
#include <gtest/gtest.h>

#include "StartupWorld.h"
#include "app/room/RoomLink.h"
#include "lobby/MainMenu.h"
#include "runtime/display/MovieClip.h"
#include "runtime/testdriver/TestDriver.h"
#include "standins/hostfacts/HostProfile.h"
#include "tutorial/PuppiesHelp.h"

namespace {

using apptest::popupOf;
constexpr int kFps = 24;
constexpr int kPuppiesRoom = 32;

struct HelpCase {
    // Looked up by findHostProfile; the value "web" also decides whether the page parameters are
    // filled in.
    const char* profile;
    // Instance name of the button that closes the page. Each host uses a different one, so the two
    // cases together cover both ways out.
    const char* closeWith;
};

class PuppiesHelpFlow : public ::testing::TestWithParam<HelpCase> {};

TEST_P(PuppiesHelpFlow, TheHowToPlayButtonShowsThePageAndItsCloseMarksTheTutorialDone) {
    const HelpCase c = GetParam();
    bingo::ShellOptions o;
    if (auto profile = standin::findHostProfile(c.profile)) o.profile = *profile;
    if (o.profile.name == "web") o.pageParameters = {{"guest", "true"}, {"userId", "u52h"}, {"http_user_country", "us"}};
    apptest::StartupWorld w(std::string("puppies-help-") + c.profile + "-" + c.closeWith, o);
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby()) << w.error;
    ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 48));
    w.giveTickets(50);
    tutorial::TutorialState& state = *w.shell->tutorialState();
    w.reachLevelOf(kPuppiesRoom);
    w.enterRoom(kPuppiesRoom);
    bingo::RoomLink* link = w.shell->roomLink();
    rt::TestDriver driver(w.shell->stage());
    // Entering takes many frames, and the button can exist before it is shown, so the wait
    // requires it to be visible as well as found before the click.
    ASSERT_TRUE(w.runUntil([&] {
        return link->entry().stage() == bingo::RoomEntry::Stage::InRoom && link->world() &&
               link->room().roomId == kPuppiesRoom && apptest::screenName() == "GameUIDummy" && driver.find("howToPlay") &&
               driver.find("howToPlay")->visible();
    }, 4000));
    // A player who never finished the scripted round reads the page.
    state.setFlag("puppiesAndKittensTutorial", false);
    ASSERT_TRUE(driver.click("howToPlay")) << driver.lastError();
    ASSERT_TRUE(w.runUntil([] { return popupOf<tutorial::TPuppies2>() != nullptr; }, 10 * kFps)) << "the help library loads";
    auto page = popupOf<tutorial::TPuppies2>();
    // This shared pointer keeps the clip alive after the popup has gone, so its label can still be
    // read once the page is closed.
    auto clip = std::dynamic_pointer_cast<rt::MovieClip>(page->content());
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->currentLabel(), "11");
    EXPECT_FALSE(driver.find("backBtn")->visible()) << "no paging back";
    EXPECT_EQ(driver.text("nextBtn/text"), "Continue");
    EXPECT_EQ(driver.text("pageTitle"), "Puppies and Kittens") << "the page's texts are the locale's";
    // The predicate never holds, so this runs its full 24 frames, one second at kFps, and the
    // false result is ignored.
    w.runUntil([] { return false; }, kFps);
    EXPECT_TRUE(driver.screenshot((w.folder / "puppies-help.png").string()));
    // Still false after a second on show: opening the page does not set the flag, so the true
    // expected below comes from closing it.
    EXPECT_FALSE(state.puppiesAndKittensTutorial());
    ASSERT_TRUE(driver.click(c.closeWith)) << driver.lastError();
    EXPECT_EQ(popupOf<tutorial::TPuppies2>(), nullptr);
    EXPECT_EQ(clip->currentLabel(), "11") << "the page stays on its frame";
    EXPECT_TRUE(state.puppiesAndKittensTutorial());
}

// Names the cases web_nextBtn and phone_closeBtn. GoogleTest names allow no hyphen, so
// "android-phone" is shortened, and the std::string makes the comparison one of text, not of
// pointers.
INSTANTIATE_TEST_SUITE_P(Hosts, PuppiesHelpFlow,
                         ::testing::Values(HelpCase{"web", "nextBtn"}, HelpCase{"android-phone", "closeBtn"}),
                         [](const auto& c) { return std::string(c.param.profile == std::string("web") ? "web" : "phone") +
                                                    "_" + c.param.closeWith; });

} // namespace
