// A start given its folders relative to the working folder, as a player
// types them on the command line (`bingo --data-dir data`), plays as one
// given them in full: it reaches the lobby and keeps the player's data in
// the folder named.
#include <gtest/gtest.h>

#include <filesystem>

#include "StartupWorld.h"

namespace {

namespace fs = std::filesystem;

TEST(RelativeFoldersFlow, ADataFolderAndHomeGivenRelativeReachTheLobby) {
    apptest::StartupWorld w("relative-folders");
    const fs::path here = fs::current_path();
    w.shellOptions.dataFolder = fs::relative(BINGO_DATA_DIR, here);
    const fs::path home = fs::relative(w.folder / "home", here);
    w.shellOptions.dataHome = home;
    ASSERT_TRUE(w.shellOptions.dataFolder.is_relative());
    ASSERT_TRUE(home.is_relative());

    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby()) << "content read from a relative data folder";
    EXPECT_TRUE(fs::exists(w.folder / "home")) << "the player's data lives in the folder named";
}

} // namespace
