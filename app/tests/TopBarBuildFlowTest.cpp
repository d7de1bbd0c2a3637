// The top bar's buttons by build, in the running game: the game's own web
// page has no mail, daily bonus, daily spin or quests, so their buttons and
// the medal "+" stay off there; elsewhere they wait for the post-loader.
#include <gtest/gtest.h>

#include "StartupWorld.h"
#include "WebSignIn.h"
#include "app/startup/PostLoader.h"
#include "lobby/MainMenu.h"
#include "lobby/TopBar.h"
#include "runtime/display/Event.h"
#include "runtime/display/MovieClip.h"
#include "service/GuestWeb.h"
#include "runtime/display/Stage.h"
#include "runtime/testdriver/TestDriver.h"
#include "social/screens/Inbox.h"

namespace {

using apptest::popupOf;

// Each path is dotted, parent first, in the form bar.part() takes. Four sit in the button bar and
// the last in the medal counter, so a loop over the list covers both places. The first entry also
// serves as the probe that shows when the bar has been switched on.
constexpr const char* kGated[] = {"buttonBar.mailBtn", "buttonBar.dailyResume", "buttonBar.dailySpin",
                                  "buttonBar.surpriseRoom", "money_2Bar.plusCoinBtn"};

// A missing part, or one that is no MovieClip, reads as not enabled, just like a clip whose
// buttonMode is off. The network-page test expects true for the same paths, which shows that they
// resolve.
bool enabled(lobby::TopBar& bar, const std::string& path) {
    auto clip = std::dynamic_pointer_cast<rt::MovieClip>(bar.part(path));
    return clip && clip->buttonMode();
}

TEST(TopBarBuildFlow, OnTheGamesOwnPageTheFeaturesItLacksStayOff) {
    apptest::StartupWorld w("topbar-standalone");
    apptest::signedInOnTheWeb(w);
    ASSERT_TRUE(w.start()) << w.error;
    svc::GuestWeb::setFirstTime(false);
    ASSERT_TRUE(w.reachLobby());
    // The checks below only mean something in a standalone session. The network-page tests drop
    // two page parameters to get the opposite answer here.
    ASSERT_TRUE(w.shell->login().isStandaloneWeb());
    auto* post = bingo::PostLoader::instance();
    // The pointer is fetched once, so the null test inside the condition turns an absent
    // post-loader into a failed wait instead of a crash.
    ASSERT_TRUE(w.runUntil([&] { return lobby::MainMenu::hasBeenRendered() && post && post->isDone(); }, 1200));
    // A check that something stays off could pass too early, so anything that reacts to the end of
    // the post-loader gets a few frames to run first.
    w.loop.advanceFrames(4);
    lobby::TopBar* bar = w.shell->topBar();
    ASSERT_NE(bar, nullptr);
    for (const char* path : kGated) EXPECT_FALSE(enabled(*bar, path)) << path << " stays off after the post-loader";
    // One button that must be on shows that the bar is working, and that the false results above
    // are not simply what every path gives.
    EXPECT_TRUE(enabled(*bar, "buttonBar.storeBtn")) << "the store is there";
    EXPECT_FALSE(bar->part("buttonBar.dailySpinText")->visible()) << "no free-spin countdown either";
    // Popups already up are cleared first, so an inbox found afterwards comes from the click.
    fw::UIManager::i()->removeAllPopupScreens();
    rt::MouseEvent click(rt::MouseEvent::CLICK);
    // The event goes straight to the button without any pointer, so it reaches the button's
    // listeners even while the button is off.
    bar->part("buttonBar.mailBtn")->dispatchEvent(click);
    w.loop.advanceFrames(2);
    EXPECT_EQ(popupOf<social::Inbox>(), nullptr) << "the mail button opens nothing";
}

TEST(TopBarBuildFlow, OnTheNetworksPageTheButtonsWaitForThePostLoader) {
    apptest::StartupWorld w("topbar-canvas");
    apptest::signedInOnTheWeb(w);
    // Without these two parameters isStandaloneWeb() is false, as asserted below. They have to go
    // before start() brings the session up.
    w.shellOptions.pageParameters.erase("guest");
    w.shellOptions.pageParameters.erase("userId");
    ASSERT_TRUE(w.start()) << w.error;
    svc::GuestWeb::setFirstTime(false);
    // This waits only for the bar's button row, not for the whole lobby, because the post-loader
    // must still be at work for the next checks and a longer wait could let it finish.
    ASSERT_TRUE(w.runUntil([&] { return w.shell->topBar() && w.shell->topBar()->part("buttonBar"); }, 3000));
    ASSERT_FALSE(w.shell->login().isStandaloneWeb());
    auto* post = bingo::PostLoader::instance();
    ASSERT_NE(post, nullptr);
    ASSERT_FALSE(post->isDone()) << "the web's deferred libraries are still loading as the bar appears";
    lobby::TopBar* bar = w.shell->topBar();
    for (const char* path : kGated) EXPECT_FALSE(enabled(*bar, path)) << path << " waits for the post-loader";
    ASSERT_TRUE(w.runUntil([&] { return post->isDone(); }, 1200));
    // The buttons may come on a little after isDone() turns true, so the first one is polled
    // before all are checked. The bar is asked for afresh instead of relying on the pointer taken
    // before the waits.
    ASSERT_TRUE(w.runUntil([&] { return enabled(*w.shell->topBar(), kGated[0]); }, 240));
    for (const char* path : kGated) EXPECT_TRUE(enabled(*w.shell->topBar(), path)) << path << " once the post-loader is done";
}

TEST(TopBarBuildFlow, TheSettingsBoxSwitchesSoundAndMusicAndKeepsTheChoice) {
    apptest::StartupWorld w("topbar-sound");
    apptest::signedInOnTheWeb(w);
    ASSERT_TRUE(w.start()) << w.error;
    svc::GuestWeb::setFirstTime(false);
    ASSERT_TRUE(w.reachLobby());
    ASSERT_TRUE(w.runUntil([&] { return lobby::MainMenu::hasBeenRendered(); }, 1200));
    fw::UIManager::i()->removeAllPopupScreens();
    lobby::TopBar* bar = w.shell->topBar();
    ASSERT_NE(bar, nullptr);
    bar->openSettings();
    // A fatal assertion in a lambda leaves only the lambda, so a missing button is reported by
    // name and the test carries on with its next step.
    const auto press = [&](const char* name) {
        auto button = bar->part(std::string("topSettings.settingsBox.") + name);
        ASSERT_NE(button, nullptr) << name;
        rt::MouseEvent click(rt::MouseEvent::CLICK);
        button->dispatchEvent(click);
    };
    const auto shown = [&](const char* name) {
        auto button = bar->part(std::string("topSettings.settingsBox.") + name);
        return button && button->visible();
    };
    // Sound has to start switched on. The box shows the button for the change that can be made, so
    // "disable" is visible while sound is on and "enable" while it is off.
    ASSERT_TRUE(w.shell->save()->soundEnabled());
    ASSERT_TRUE(shown("soundDisableBtn"));
    press("soundDisableBtn");
    EXPECT_FALSE(w.shell->save()->soundEnabled()) << "stored";
    EXPECT_TRUE(shown("soundEnableBtn"));
    EXPECT_FALSE(shown("soundDisableBtn"));
    // The empty default makes an untracked field fail the comparison. The same field reads "SN"
    // after the sound press and "MS" after the music press, so each read must follow its own
    // press.
    EXPECT_EQ(w.shell->trackedFields("APP_SWITHOFF").value("object_set_off", std::string()), "SN");
    press("musicDisableBtn");
    EXPECT_FALSE(w.shell->save()->musicEnabled());
    EXPECT_EQ(w.shell->trackedFields("APP_SWITHOFF").value("object_set_off", std::string()), "MS");
    press("soundEnableBtn");
    press("musicEnableBtn");
    EXPECT_TRUE(w.shell->save()->soundEnabled());
    EXPECT_TRUE(w.shell->save()->musicEnabled());
    EXPECT_TRUE(shown("soundDisableBtn"));
    EXPECT_TRUE(shown("musicDisableBtn"));
}

// On the page's smaller stage the bar's button row, the door panel above it
// and the closed team board's tab each stand whole: the row lies over no
// part of the panel, and the tab is not cut at the stage's left edge.
TEST(TopBarBuildFlow, OnThePageTheButtonRowTheDoorPanelAndTheTeamTabStandClear) {
    apptest::StartupWorld w("topbar-page-layout");
    apptest::signedInOnTheWeb(w);
    w.shellOptions.pageParameters.erase("guest");
    w.shellOptions.pageParameters.erase("userId");
    ASSERT_TRUE(w.start()) << w.error;
    svc::GuestWeb::setFirstTime(false);
    ASSERT_TRUE(w.reachLobby());
    auto* post = bingo::PostLoader::instance();
    ASSERT_TRUE(w.runUntil([&] { return lobby::MainMenu::hasBeenRendered() && post && post->isDone(); }, 1200));
    // The condition is never true, so the wait runs its full length and lets the layout settle
    // before anything is measured.
    w.runUntil([] { return false; }, 48);
    fw::UIManager::i()->removeAllPopupScreens();
    w.loop.advanceFrames(4);
    rt::Stage& stage = w.shell->stage();
    rt::TestDriver driver(stage);
    auto panel = driver.find("playMc");
    ASSERT_NE(panel, nullptr);
    // All bounds in this test are taken in the stage's coordinates, which makes parts with
    // different parents comparable.
    const rt::Rect door = panel->getBounds(&stage);
    auto row = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(w.shell->topBar()->part("buttonBar"));
    ASSERT_NE(row, nullptr);
    int buttons = 0;
    for (const auto& button : *row->childList()) {
        auto clip = std::dynamic_pointer_cast<rt::MovieClip>(button);
        // Only visible clips in button mode count. Hidden or switched-off children may lie
        // anywhere without failing the test.
        if (!clip || !clip->visible() || !clip->buttonMode()) continue;
        ++buttons;
        EXPECT_FALSE(clip->getBounds(&stage).intersects(door)) << button->name() << " lies over the door panel";
    }
    // Without this floor the loop would pass on an empty row; at least three live buttons must
    // have been compared.
    EXPECT_GT(buttons, 2);
    auto tab = driver.find("myTeamTab");
    ASSERT_NE(tab, nullptr);
    EXPECT_GE(tab->getBounds(&stage).x, 0) << "the team tab is cut at the stage's left edge";
}

} // namespace
