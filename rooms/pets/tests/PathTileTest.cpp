// The path tile of a pets card's cell: the library's tile clip when the
// library has it; otherwise a red tile carrying the error, one log line and
// the asset-failure popup that stays until it is closed.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/assets/Assets.h"
#include "framework/context/AppContext.h"
#include "rooms/pets/PathTile.h"
#include "runtime/core/Loop.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/loader/LoadedItems.h"
#include "runtime/loader/LoaderQueue.h"
#include "runtime/loader/SourceTransport.h"
#include "runtime/tween/Tweener.h"

namespace rooms::pets {
namespace {

// Each test gets its own loop, stage and loaded library, but fw::Assets reaches the loads through
// one static setting, so SetUp and TearDown must stay a pair.
class PathTiles : public ::testing::Test {
protected:
    void SetUp() override {
        fw::Assets::setLoads(&loads);
        rt::SourceTransport transport(loop, BINGO_DATA_DIR, nullptr);
        rt::LoaderQueue queue(transport, loads);
        queue.add({"ingameUI", "content/ingameUI/library.xml", rt::LoadKind::Library, 100, "", {}, {}, {}});
        queue.start();
        // Waiting ends on completion or on a first failure, so a missing file reaches the
        // assertion below, where the library's absence stops the test.
        loop.runUntil([&] { return queue.complete() || queue.failedCount() > 0; }, 100);
        ASSERT_TRUE(loads.library("ingameUI"));
        source.log = [this](const std::string& line) { logged.push_back(line); };
        // Text and time are joined into one string with the milliseconds cut to an integer, so one
        // comparison checks both.
        source.assetFailure = [this](const std::string& text, double ms) {
            failures.push_back(text + " " + std::to_string(static_cast<int>(ms)));
        };
    }
    // The loads are a member of the fixture and die with it; clearing the pointer keeps fw::Assets
    // from holding a dangling one.
    void TearDown() override { fw::Assets::setLoads(nullptr); }

    // The loop is declared first because the stage, the tweener and the context are built from it,
    // and members are destroyed in reverse order.
    rt::Loop loop{true};
    std::shared_ptr<rt::Stage> stage = rt::make<rt::Stage>(loop);
    rt::Tweener tweener{loop};
    rt::LoadedItems loads;
    fw::AppContext context{loop, tweener, *stage};
    PathTileSource source;
    std::vector<std::string> logged, failures;
};

TEST_F(PathTiles, TheLibrarysTileIsMadeQuietly) {
    // The source's name and library are left at their defaults, which must therefore name a clip
    // of the library loaded in SetUp.
    auto tile = std::dynamic_pointer_cast<rt::MovieClip>(makePathTile(source));
    ASSERT_NE(tile, nullptr);
    EXPECT_TRUE(logged.empty());
    EXPECT_TRUE(failures.empty());
}

TEST_F(PathTiles, AMissingTileIsARedTileWithTheErrorLoggedAndThePopupUntilClosed) {
    source.name = "puppyPathTileBig";
    // No library of this name was loaded, so the lookup fails whatever the tile is called.
    source.library = "noSuchLibrary";
    auto tile = std::dynamic_pointer_cast<rt::Sprite>(makePathTile(source));
    ASSERT_NE(tile, nullptr);
    EXPECT_DOUBLE_EQ(tile->width(), PathTileFailure::WIDTH);
    EXPECT_DOUBLE_EQ(tile->height(), PathTileFailure::HEIGHT);
    // This has to be an ASSERT, since the next line indexes the first entry.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("puppyPathTileBig"), std::string::npos) << logged[0];
    auto text = tile->getChildByNameAs<rt::TextField>("error_txt");
    ASSERT_NE(text, nullptr);
    EXPECT_NE(logged[0].find(text->text()), std::string::npos) << "the tile carries the logged error";
    // An empty text is found in every string, so the search above would pass on it without this
    // check.
    EXPECT_FALSE(text->text().empty());
    // The closing 0 is the popup's time in milliseconds. Comparing the whole vector also proves
    // that one popup was asked for.
    EXPECT_EQ(failures, (std::vector<std::string>{"Error loading Puppies & Kittens path tile. 0"}));
}

} // namespace
} // namespace rooms::pets
