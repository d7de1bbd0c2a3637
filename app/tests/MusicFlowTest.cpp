// The game's music from the app's wiring: the lobby's music once the lobby
// has built, each room's own track while it loads (the disco room's by its
// show day), silence in the background and the same music again on return,
// and the phone room's music switch turning the room's track off and on.
#include <gtest/gtest.h>

#include "StartupWorld.h"
#include "app/room/RoomLink.h"
#include "lobby/MainMenu.h"
#include "round/cards/SettingsBox.h"
#include "service/Save.h"
#include "standins/hostfacts/HostProfile.h"

namespace {

// Drives a whole app through StartupWorld and checks the track name and room id the music manager
// reports, not any sound. Each test starts its own world and reaches the lobby before it takes
// pointers from the shell. Slow steps are polled with runUntil, whose limit turns a state that
// never comes into a failed assertion. DiscoDay answers yes to the show day question whatever the
// date, so the disco test gets the same track on each run.
struct DiscoDay : bingo::SpecialRoomEntry {
    bool isDiscoDay() const override { return true; }
};

TEST(MusicFlow, TheLobbyAndEachRoomPlayTheirMusicAndItComesBackAfterTheBackground) {
    apptest::StartupWorld w("music");
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    content::MusicManager* music = w.shell->music();
    ASSERT_NE(music, nullptr) << "the app makes the music manager";
    ASSERT_TRUE(w.runUntil([&] { return music->musicName() == "music_menu"; }, 200)) << music->musicName();
    EXPECT_TRUE(music->isMenu());

    bingo::RoomLink* link = w.shell->roomLink();
    w.enterRoom(1);
    ASSERT_TRUE(w.runUntil([&] { return link->entry().stage() == bingo::RoomEntry::Stage::InRoom; }, 4000));
    EXPECT_EQ(music->musicName(), "music_1");
    EXPECT_EQ(music->roomId(), 1);

    ASSERT_NE(w.shell->activation(), nullptr);
    w.shell->activation()->deactivateHandler();
    EXPECT_EQ(music->musicName(), "") << "nothing plays in the background";
    w.shell->activation()->activateHandler();
    // The name is read only after 2500 ms of loop time, so the track may come back with a delay.
    w.loop.advanceMs(2500);
    EXPECT_EQ(music->musicName(), "music_1") << "the room's track again";
}

TEST(MusicFlow, TheDiscoRoomPlaysItsShowDayTrack) {
    apptest::StartupWorld w("music-disco");
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    DiscoDay disco;
    bingo::RoomLink* link = w.shell->roomLink();
    // Set before the room is entered, so the answer is in place when the load picks its track.
    link->setSpecialRooms(&disco);
    w.reachLevelOf(30);
    w.enterRoom(30);
    ASSERT_TRUE(w.runUntil([&] { return !link->entry().loadingGame(); }, 4000));
    EXPECT_EQ(w.shell->music()->musicName(), "music_30_saturday");
    // disco is declared after w and so destroyed before it; clearing the pointer keeps the link
    // from holding a dead object during the world's teardown.
    link->setSpecialRooms(nullptr);
}

TEST(MusicFlow, ThePhoneRoomsMusicSwitchStopsAndStreamsTheRoomsTrack) {
    bingo::ShellOptions options;
    // Must come before w is built, because the constructor takes the options; an unknown name
    // leaves the default profile.
    if (auto profile = standin::findHostProfile("android-phone")) options.profile = *profile;
    apptest::StartupWorld w("music-switch", options);
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    content::MusicManager* music = w.shell->music();
    ASSERT_NE(music, nullptr);
    bingo::RoomLink* link = w.shell->roomLink();
    w.enterRoom(1);
    // The stage alone is not enough: the world is dereferenced below for its settings box.
    ASSERT_TRUE(w.runUntil([&] { return link->entry().stage() == bingo::RoomEntry::Stage::InRoom && link->world(); }, 4000));
    ASSERT_EQ(music->musicName(), "music_1");
    bingo::round::SettingsBox* box = link->world()->settingsBox();
    ASSERT_NE(box, nullptr) << "phones have the in-room settings box";
    box->openBox();
    EXPECT_EQ(music->musicName(), "music_1") << "opening the box leaves the playing track alone";

    box->setMusic(false);
    EXPECT_FALSE(svc::Save::i()->musicEnabled());
    EXPECT_EQ(music->musicName(), "") << "music off stops the room's track";
    // Opened again with the switch off, to show that opening does not restart the track.
    box->openBox();
    EXPECT_EQ(music->musicName(), "") << "and it stays off";
    box->setMusic(true);
    EXPECT_TRUE(svc::Save::i()->musicEnabled());
    EXPECT_EQ(music->musicName(), "music_1") << "music on streams the room's track again";
    EXPECT_EQ(music->roomId(), 1);
}

} // namespace
