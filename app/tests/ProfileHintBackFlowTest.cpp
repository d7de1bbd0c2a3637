// A player just past the basic tutorial by its own path (TutorialPath.h)
// opens their own profile from the top bar: the collections tutorial's first
// hint stands over it, and the hint is the window the player deals with. The
// Back key (Escape, as the window hands it on) goes to the hint, as to any
// window on top: it asks whether to skip the tutorial, and the answer's Yes
// leaves the player where they were, nothing left open (the profile's own
// close waits while the tutorial shows).
#include <gtest/gtest.h>

#include <string>

#include "StartupWorld.h"
#include "TutorialPath.h"
#include "app/platform/HostInput.h"
#include "app/room/RoomLink.h"
#include "profile/Profile.h"
#include "runtime/testdriver/TestDriver.h"
#include "standins/hostfacts/HostProfile.h"
#include "tutorial/CollectionsTutorial.h"
#include "tutorial/Steps.h"

namespace profile_hint_back {

constexpr int kFps = 24;

std::string onShow() {
    std::string shown = apptest::screenName();
    for (const auto& popup : apptest::popupsOnShow()) shown += " > " + popup;
    return shown;
}

struct Opener {
    const char* profile;
    bool inRoom; // the top bar's profile button in room 1; else in the lobby
};

class ProfileHintBack : public ::testing::TestWithParam<Opener> {};

TEST_P(ProfileHintBack, BackOverTheProfileHintAsksToSkipAndItsYesLeavesNothingOpen) {
    const Opener o = GetParam();
    bingo::ShellOptions options;
    options.profile = *standin::findHostProfile(o.profile);
    apptest::StartupWorld w(std::string("profile-hint-back-") + o.profile + (o.inRoom ? "-room" : "-lobby"), options);
    w.newPlayer = true;
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    ASSERT_EQ(apptest::leaveTutorialByItsLobbyButton(w), "");
    rt::TestDriver driver(w.shell->stage());
    // The lobby's entry windows, each closed as it comes, until none has come for two seconds.
    int quiet = 0;
    ASSERT_TRUE(w.runUntil([&] {
        if (apptest::popupsOnShow().empty()) return ++quiet > 2 * kFps;
        quiet = 0;
        for (const char* close : {"closeBtn", "backBtn"})
            if (driver.click(close)) break;
        return false;
    }, 90 * kFps)) << onShow();
    const std::string screen = o.inRoom ? "GameUIDummy" : "MainMenu";
    if (o.inRoom) {
        w.enterRoom(1);
        bingo::RoomLink* link = w.shell->roomLink();
        ASSERT_TRUE(w.runUntil([&] { return link->entry().stage() == bingo::RoomEntry::Stage::InRoom; }, 40 * kFps)) << onShow();
        w.runUntil([] { return false; }, 2 * kFps);
    }
    ASSERT_TRUE(w.runUntil([&] { return driver.click("profileBtn"); }, 5 * kFps)) << driver.lastError();
    ASSERT_TRUE(w.runUntil([] {
        auto profile = apptest::popupOf<profile::Profile>();
        return apptest::popupOf<tutorial::TProfile>() && profile && profile->content() && profile->content()->stage();
    }, 20 * kFps)) << "the profile with its tutorial's hint; on show: " << onShow();
    w.runUntil([] { return false; }, kFps);
    // Its close does nothing while the hint shows, so it offers no hand then.
    auto close = apptest::popupOf<profile::Profile>()->content()->getChildByName("closeBtn");
    ASSERT_TRUE(close);
    EXPECT_FALSE(std::static_pointer_cast<rt::Sprite>(close)->buttonMode()) << "the profile's close shows the hand under the hint";

    // As the window routes the key: the host first, then the stage.
    if (w.shell->hostInput().keyDown(bingo::HostInput::kEscape)) {
        w.shell->stage().keyDown(bingo::HostInput::kEscape, 27);
        w.shell->stage().keyUp(bingo::HostInput::kEscape, 27);
    }
    ASSERT_TRUE(w.runUntil([] { return apptest::popupOf<tutorial::SkipTutorial>() != nullptr; }, 3 * kFps))
        << "Back over the hint asks whether to skip it; on show: " << onShow();
    ASSERT_TRUE(w.runUntil([&] { return driver.click("yesBtn"); }, 3 * kFps)) << driver.lastError();
    EXPECT_TRUE(w.runUntil([] { return apptest::popupsOnShow().empty(); }, 5 * kFps)) << onShow();
    EXPECT_EQ(apptest::screenName(), screen);
    EXPECT_FALSE(w.shell->tutorialState()->flags.isShowingTutorial);
    EXPECT_TRUE(w.shell->tutorialState()->profileTutorial()) << "the tutorial is not offered again";
}

// The web page's room (its top bar stands over the room), the devices' lobby.
INSTANTIATE_TEST_SUITE_P(Openers, ProfileHintBack,
                         ::testing::Values(Opener{"web", true}, Opener{"web", false}, Opener{"desktop", false},
                                           Opener{"ios-phone", false}),
                         [](const ::testing::TestParamInfo<Opener>& p) {
                             std::string name = std::string(p.param.profile) + (p.param.inRoom ? "_room" : "_lobby");
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

} // namespace profile_hint_back
