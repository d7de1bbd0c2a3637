/*
 * Checks which track MusicManager picks and when it starts playing. The hooks count plays, record
 * the resolved paths and answer from fixture fields that a test may change midway. Loads run
 * through a fake transport, so a track arrives while the loop's time is advanced, which leaves
 * room to stop or replace it first.
 */
#include <gtest/gtest.h>

#include "content/MusicManager.h"
#include "runtime/loader/FakeLoadTransport.h"

namespace {

using content::MusicManager;

struct MusicFixture : ::testing::Test {
    rt::Loop loop{true};
    rt::FakeLoadTransport transport{loop};
    rt::LoadedItems registry;
    bool on = true;
    std::string day = "week";
    int menuPlays = 0, trackPlays = 0, stops = 0;
    std::vector<std::string> resolved;
    std::unique_ptr<MusicManager> music;

    void SetUp() override {
        content::MusicHooks h;
        h.resolve = [this](const std::string& p) {
            resolved.push_back(p);
            // The prefix marks an address as resolved, so a load that skipped the resolver would
            // not find the track that serveTrack registers under it.
            return "cdn/" + p;
        };
        h.musicEnabled = [this] { return on; };
        h.discoRoomId = [] { return 7; };
        h.discoDayWord = [this] { return day; };
        h.stopMusics = [this] { ++stops; };
        h.playMenuMusic = [this] { ++menuPlays; };
        h.playTrack = [this](const rt::Sound&) { ++trackPlays; };
        music = std::make_unique<MusicManager>(loop, transport, registry, h);
    }
    void serveTrack(const std::string& key) {
        // A tiny valid WAV: the loader decodes it as a sound.
        static const unsigned char wav[] = {'R', 'I', 'F', 'F', 38, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ',
                                            16,  0,   0,   0,   1,  0, 1, 0, 0x40, 0x1f, 0, 0, 0x80, 0x3e, 0, 0,
                                            2,   0,   16,  0,   'd', 'a', 't', 'a', 2, 0, 0, 0, 0, 0};
        transport.serve("cdn/" + MusicManager::trackPath(key),
                        std::string_view(reinterpret_cast<const char*>(wav), sizeof wav));
    }
};

TEST_F(MusicFixture, TrackKeys) {
    // Room 3 has its own track, 200 falls back to track 1, and room 7, the disco room named by the
    // hook, adds the day word to its key.
    struct Case {
        int id;
        const char* day;
        const char* path;
    } cases[] = {{3, "week", "mobile/music/music_3.ogg"},
                 {200, "week", "mobile/music/music_1.ogg"},
                 {7, "saturday", "mobile/music/music_7_saturday.ogg"},
                 {7, "week", "mobile/music/music_7_week.ogg"}};
    for (const auto& c : cases) {
        day = c.day;
        EXPECT_EQ(MusicManager::trackPath(music->trackKey(c.id)), c.path) << c.id;
    }
}

TEST_F(MusicFixture, RoomTrackPlaysOnceLoadedAndAgainAfterSwitchingBackOn) {
    serveTrack("1");
    music->playRoomMusic(200);
    EXPECT_EQ(music->musicName(), "music_1");
    // The room kept is the one whose track plays, 1, not the requested 200.
    EXPECT_EQ(music->roomId(), 1);
    loop.advanceMs(100);
    EXPECT_EQ(trackPlays, 1);
    music->setMusicEnabled(false);
    EXPECT_EQ(music->musicName(), "");
    music->setMusicEnabled(true);
    loop.advanceMs(100);
    EXPECT_EQ(trackPlays, 2);
    EXPECT_EQ(resolved.back(), "mobile/music/music_1.ogg");
    // Switching back on loads the track again, hence two fetches for two plays.
    EXPECT_EQ(transport.fetchCount("cdn/mobile/music/music_1.ogg"), 2u);
}

TEST_F(MusicFixture, TrackLoadedWhileMusicIsOffStaysSilent) {
    // The track is served, so the silence comes from the setting and not from a failed load.
    serveTrack("3");
    on = false;
    music->playRoomMusic(3);
    loop.advanceMs(100);
    EXPECT_EQ(trackPlays, 0);
}

TEST_F(MusicFixture, StoppedBeforeTheTrackArrivesStaysSilent) {
    serveTrack("3");
    music->playRoomMusic(3);
    // No time has passed yet, so the load is still under way. The stop silences it but keeps the
    // room id.
    music->stopMusic();
    loop.advanceMs(100);
    EXPECT_EQ(trackPlays, 0);
    EXPECT_EQ(music->roomId(), 3);
}

TEST_F(MusicFixture, AReplacedTrackNeverPlays) {
    serveTrack("3");
    serveTrack("4");
    music->playRoomMusic(3);
    music->playRoomMusic(4);
    loop.advanceMs(100);
    EXPECT_EQ(trackPlays, 1);
    EXPECT_EQ(music->musicName(), "music_4");
}

TEST_F(MusicFixture, MenuMusicWaitsForTheSettingsAndStartsOnce) {
    music->playMenuMusic();
    loop.advanceMs(2500);
    EXPECT_EQ(menuPlays, 0);
    music->settingsLoaded = true;
    // No second call is made: the waiting request notices the flag by itself within a second.
    loop.advanceMs(1000);
    EXPECT_EQ(menuPlays, 1);
    music->playMenuMusic();
    EXPECT_EQ(menuPlays, 1);
    EXPECT_TRUE(music->isMenu());

    music->setMusicEnabled(false);
    on = false;
    music->playMenuMusic();
    EXPECT_EQ(menuPlays, 1);
}

} // namespace
