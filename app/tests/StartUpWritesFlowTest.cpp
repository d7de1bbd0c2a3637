// The start gathers the local stores' writes of each frame into one
// transaction. What the player sees must still have been written: a flush
// made in any frame of the start can be read back from the file, by a
// connection of its own, by the time that frame is drawn.
#include <gtest/gtest.h>

#include "StartupWorld.h"
#include "lobby/MainMenu.h"
#include "runtime/store/LocalStores.h"
#include "standins/hostfacts/HostProfile.h"

namespace {

struct StartCase {
    const char* name;
    const char* profile;
    std::map<std::string, std::string> page;
};

class StartUpWrites : public ::testing::TestWithParam<StartCase> {};

TEST_P(StartUpWrites, AFlushOfAnyStartUpFrameIsOnDiskWhenThatFrameIsDrawn) {
    const StartCase& c = GetParam();
    bingo::ShellOptions options;
    if (auto profile = standin::findHostProfile(c.profile)) options.profile = *profile;
    options.pageParameters = c.page;
    apptest::StartupWorld world(std::string("startup-writes-") + c.name, options);
    ASSERT_TRUE(world.start()) << world.error;
    rt::LocalStores& stores = world.shell->platform().localStores();
    const std::filesystem::path folder = stores.databasePath().parent_path();
    int drawn = 0;
    bool flushed = true;
    std::vector<std::string> missing;
    const rt::HandlerId mark = world.loop.addPhaseHandler(rt::Phase::EnterFrame, [&] {
        stores.store("startFrameMark").set("frame", world.loop.frameCount());
        flushed = stores.store("startFrameMark").flush() && flushed;
    });
    const rt::HandlerId check = world.loop.addPhaseHandler(rt::Phase::Render, [&] {
        ++drawn;
        rt::LocalStores disk(folder);
        if (disk.store("startFrameMark").get("frame") != world.loop.frameCount())
            missing.push_back("frame " + std::to_string(world.loop.frameCount()));
    });
    rt::TestDriver driver(world.shell->stage());
    const bool inLobby = world.runUntil([&] {
        world.passGuestGateStep(driver);
        return world.shell->inLobby() && lobby::MainMenu::hasBeenRendered();
    });
    world.loop.removePhaseHandler(mark);
    world.loop.removePhaseHandler(check);
    ASSERT_TRUE(inLobby);
    EXPECT_TRUE(flushed);
    EXPECT_GT(drawn, 10);
    EXPECT_TRUE(missing.empty()) << "not on disk when drawn: " << ::testing::PrintToString(missing);
}

INSTANTIATE_TEST_SUITE_P(
    StartUpWritesFlow, StartUpWrites,
    ::testing::Values(StartCase{"webGuest", "web", {{"guest", "true"}, {"userId", "writes"}, {"http_user_country", "us"}}},
                      StartCase{"newPhonePlayer", "android-phone", {}}),
    [](const ::testing::TestParamInfo<StartCase>& param) { return std::string(param.param.name); });

} // namespace
