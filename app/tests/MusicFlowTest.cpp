// The game's music from the app's wiring: the lobby's music once the lobby
// has built, each room's own track while it loads (the disco room's by its
// show day), silence in the background and the same music again on return.
#include <gtest/gtest.h>

#include "StartupWorld.h"
#include "app/RoomLink.h"
#include "lobby/MainMenu.h"

namespace {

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
    w.shell->enterRoom(1);
    ASSERT_TRUE(w.runUntil([&] { return link->entry().stage() == bingo::RoomEntry::Stage::InRoom; }, 4000));
    EXPECT_EQ(music->musicName(), "music_1");
    EXPECT_EQ(music->roomId(), 1);

    ASSERT_NE(w.shell->activation(), nullptr);
    w.shell->activation()->deactivateHandler();
    EXPECT_EQ(music->musicName(), "") << "nothing plays in the background";
    w.shell->activation()->activateHandler();
    w.loop.advanceMs(2500);
    EXPECT_EQ(music->musicName(), "music_1") << "the room's track again";
}

TEST(MusicFlow, TheDiscoRoomPlaysItsShowDayTrack) {
    apptest::StartupWorld w("music-disco");
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    DiscoDay disco;
    bingo::RoomLink* link = w.shell->roomLink();
    link->setSpecialRooms(&disco);
    w.shell->enterRoom(30);
    ASSERT_TRUE(w.runUntil([&] { return !link->entry().loadingGame(); }, 4000));
    EXPECT_EQ(w.shell->music()->musicName(), "music_30_saturday");
    link->setSpecialRooms(nullptr);
}

} // namespace
