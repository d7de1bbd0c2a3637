/*
 * Checks when the loading overlay appears, stays and goes, by calling its host directly on a bare
 * loop instead of starting the game. OverlayWorld loads the overlay's library, publishes it
 * through fw::Assets and gives the host a layer plus three callbacks that read plain flags. A test
 * sets those flags, calls show or hide, then compares the host's state with what is on the layer.
 * The library has to be loaded before the first show; one test leaves it out on purpose. Since
 * fw::Assets keeps its setting between tests, each test that sets it also clears it.
 */
#include <gtest/gtest.h>

#include "ContextWorld.h"
#include "app/startup/LibraryStartup.h"
#include "app/LoadingOverlay.h"
#include "framework/assets/Assets.h"
#include "runtime/display/Sprite.h"
#include "runtime/loader/LoadedItems.h"

namespace {

struct OverlayWorld {
    rt::Loop loop{true};
    apptest::ContextWorld context{loop};
    rt::LoadedItems loaded;
    std::shared_ptr<rt::Sprite> layer = rt::make<rt::Sprite>();
    // The host reads these three through callbacks at the time it needs them, so a test can flip
    // one between two calls. The callbacks capture this world's address, so it must stay where it
    // was built.
    bool roomEntry = false;
    bool tutorialHolds = false;
    bool tutorialShowing = false;
    std::unique_ptr<bingo::LoadingOverlayHost> host;
    OverlayWorld() {
        fw::Assets::setLoads(&loaded);
        std::string error;
        // EXPECT and not ASSERT, since a gtest ASSERT returns a value-less result that a
        // constructor does not allow.
        EXPECT_TRUE(bingo::loadStartupLibrary(loop, loaded, BINGO_DATA_DIR, "loadingOverlay",
                                              "content/loadingOverlay/library.xml", &error))
            << error;
        host = std::make_unique<bingo::LoadingOverlayHost>(
            loop, [this] { return layer; },
            bingo::LoadingOverlayRules{[this] { return roomEntry; }, [this] { return tutorialHolds; },
                                       [this] { return tutorialShowing; }});
    }
    ~OverlayWorld() {
        // The host goes while the loads are still published, and the pointer is cleared before the
        // member it points to is destroyed.
        host.reset();
        fw::Assets::setLoads(nullptr);
    }
};

// One row: the shows and hides in order, then whether an overlay stays.
struct RuleCase {
    const char* name;
    std::vector<std::pair<char, bool>> calls; // 's'how or 'h'ide, special
    bool roomEntry;
    bool tutorialHolds;
    bool staysShown;
    bool staysSpecial;
};

TEST(LoadingOverlay, ShowAndHideFollowTheRuleTable) {
    // Special sticks once raised: in the fourth row the second show makes the overlay special, so
    // the plain hide leaves it up. Either show order ends the same way. The last three rows set a
    // hold, under which even a matching hide changes nothing.
    const RuleCase cases[] = {
        {"plain show, plain hide", {{'s', false}, {'h', false}}, false, false, false, false},
        {"special show, plain hide", {{'s', true}, {'h', false}}, false, false, true, true},
        {"special show, special hide", {{'s', true}, {'h', true}}, false, false, false, false},
        {"plain then special show, plain hide", {{'s', false}, {'s', true}, {'h', false}}, false, false, true, true},
        {"special then plain show stays special", {{'s', true}, {'s', false}, {'h', false}}, false, false, true, true},
        {"plain show, special hide", {{'s', false}, {'h', true}}, false, false, false, false},
        {"room entry holds a plain hide", {{'s', false}, {'h', false}}, true, false, true, false},
        {"room entry holds a special hide", {{'s', true}, {'h', true}}, true, false, true, true},
        {"tutorial holds even a special hide", {{'s', true}, {'h', true}}, false, true, true, true},
    };
    for (const auto& c : cases) {
        // A new world for each row, so an overlay left up by one row cannot count in the next.
        OverlayWorld w;
        w.roomEntry = c.roomEntry;
        w.tutorialHolds = c.tutorialHolds;
        for (const auto& [call, special] : c.calls) {
            if (call == 's') w.host->showLoading("", special);
            else w.host->hideLoading(special);
        }
        EXPECT_EQ(w.host->showing(), c.staysShown) << c.name;
        EXPECT_EQ(w.host->special(), c.staysSpecial) << c.name;
        // The count also catches a repeated show that adds a second overlay: the rows with two
        // shows must still end with one child.
        EXPECT_EQ(w.layer->numChildren(), c.staysShown ? 1 : 0) << c.name << ": one overlay on its layer";
    }
}

TEST(LoadingOverlay, ShownBeforeTheSoundManagerExistsItStillGoes) {
    OverlayWorld w;
    fw::AppContext::current().setSound({nullptr, nullptr});
    w.host->showLoading("Loading", false);
    // Lets the overlay run a few frames with no sound manager before it is hidden.
    w.loop.advanceFrames(3);
    ASSERT_EQ(w.layer->numChildren(), 1);
    w.host->hideLoading();
    EXPECT_FALSE(w.host->showing());
    // No frame runs between the hide and this check, so the overlay has to leave the layer within
    // hideLoading itself.
    EXPECT_EQ(w.layer->numChildren(), 0) << "the overlay leaves the screen";
}

TEST(LoadingOverlay, ASecondShowKeepsTheMessageOutsideATutorial) {
    OverlayWorld w;
    w.host->showLoading("A");
    w.host->showLoading("B");
    EXPECT_EQ(w.host->overlay()->message(), "A");
    // From here a further show replaces the text: "B" was ignored, "C" is taken by the same
    // overlay host.
    w.tutorialShowing = true;
    w.host->showLoading("C");
    EXPECT_EQ(w.host->overlay()->message(), "C");
    w.host->setMsgLoading("D");
    EXPECT_EQ(w.host->overlay()->message(), "D");
    w.host->hideLoading();
    w.host->setMsgLoading("E"); // nothing shown: nothing to change
    EXPECT_EQ(w.host->overlay(), nullptr);
}

TEST(LoadingOverlay, WithoutItsClassNothingShowsAndTheFlagsStayClear) {
    rt::Loop loop(true);
    rt::LoadedItems loaded;
    fw::Assets::setLoads(&loaded);
    // The loads are empty, so the overlay's class cannot be found, and the rules argument is left
    // at its default.
    bingo::LoadingOverlayHost host(loop, [] { return rt::make<rt::Sprite>(); });
    // Asks for a special overlay, so that a flag set before the failed creation would show up
    // below.
    host.showLoading("x", true);
    EXPECT_FALSE(host.showing());
    EXPECT_FALSE(host.special());
    fw::Assets::setLoads(nullptr);
}

TEST(LoadingOverlay, FrameLabelsNameTheLoadingSounds) {
    EXPECT_EQ(bingo::LoadingOverlay::labelSound("start"), "loading1");
    for (const char* letter : {"b", "i", "n", "g", "o"}) EXPECT_EQ(bingo::LoadingOverlay::labelSound(letter), "loading2");
    EXPECT_EQ(bingo::LoadingOverlay::labelSound("restart"), "loading3");
    // A label outside the known set, like the empty one, gives an empty name instead of a sound.
    EXPECT_EQ(bingo::LoadingOverlay::labelSound("stop"), "");
    EXPECT_EQ(bingo::LoadingOverlay::labelSound(""), "");
}

} // namespace
