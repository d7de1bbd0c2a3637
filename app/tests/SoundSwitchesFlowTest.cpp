// The player's sound and music switches, stored on an earlier run, hold
// from the start of the next one: the sound manager, made muted before the
// save is there, plays effects and music exactly as the player left them.
#include <gtest/gtest.h>

#include "StartupWorld.h"
#include "framework/context/AppContext.h"
#include "framework/sound/SfxMgr.h"
#include "service/Save.h"
#include "standins/hostfacts/HostProfile.h"

namespace {

TEST(SoundSwitchesFlow, TheStoredSwitchesHoldFromTheNextStart) {
    const struct {
        const char* profile;
        bool sound, music;
    } cases[] = {{"desktop", true, true}, {"desktop", false, true}, {"desktop", true, false},
                 {"ios-phone", false, false}, {"web", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.profile) + ": sound " + (c.sound ? "on" : "off") + ", music " + (c.music ? "on" : "off"));
        bingo::ShellOptions options;
        options.profile = *standin::findHostProfile(c.profile);
        if (options.profile.name == "web")
            options.pageParameters = {{"guest", "true"}, {"userId", "u1"}, {"http_user_country", "us"}};
        apptest::StartupWorld w(std::string("sound-switches-") + c.profile + (c.sound ? "-s" : "") + (c.music ? "-m" : ""),
                                options);
        ASSERT_TRUE(w.start()) << w.error;
        ASSERT_TRUE(w.reachLobby());
        w.shell->save()->setSoundEnabled(c.sound);
        w.shell->save()->setMusicEnabled(c.music);
        w.shell->save()->save();
        w.runUntil([] { return false; }, 60);
        w.shell->saveBeforeQuit();
        w.shell.reset();

        ASSERT_TRUE(w.start()) << w.error;
        ASSERT_TRUE(w.reachLobby());
        ASSERT_TRUE(fw::AppContext::current().hasSound()) << "the lobby has its sounds";
        EXPECT_EQ(fw::SfxMgr::i()->soundEnabled(), c.sound);
        EXPECT_EQ(fw::SfxMgr::i()->musicEnabled(), c.music);
    }
}

} // namespace
