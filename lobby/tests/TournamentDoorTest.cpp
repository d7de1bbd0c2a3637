// The tournament door: its background picture loads behind the loading
// overlay, then the tournament menu opens, with the picture behind the
// screens when it came and without it when it failed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LobbyWorld.h"

namespace {

class TournamentDoor : public lobbytest::LobbyWorld {
protected:
    void SetUp() override {
        LobbyWorld::SetUp();
        setup.entry.openers.tournamentMenu = [this] { events.push_back("menu"); };
        setup.entry.showLoading = [this] { events.push_back("show"); };
        setup.entry.hideLoading = [this] { events.push_back("hide"); };
        setup.entry.changeBackGround = [this](std::shared_ptr<rt::BitmapData> picture) {
            events.push_back(picture ? "background" : "background null");
        };
        setup.entry.loadTournamentBackground = [this](std::function<void(std::shared_ptr<rt::BitmapData>)> loaded) {
            events.push_back("load");
            pending.push_back(std::move(loaded));
        };
    }
    // The centre panel filled for room 101 and its play pressed.
    std::shared_ptr<lobby::MainMenu> pressPlay() {
        auto menu = built();
        menu->entry()->updateInfo(rooms.at(101));
        EXPECT_TRUE(menu->entry()->unlocked());
        menu->entry()->play();
        return menu;
    }
    std::vector<std::string> events;
    std::vector<std::function<void(std::shared_ptr<rt::BitmapData>)>> pending;
};

TEST_F(TournamentDoor, TheMenuOpensOnceThePictureHasLoadedOrFailed) {
    struct Case {
        const char* name;
        bool picture;
        std::vector<std::string> after;
    };
    const Case cases[] = {
        {"loaded", true, {"show", "load", "menu", "background", "hide"}},
        {"failed", false, {"show", "load", "menu", "hide"}},
    };
    counters.levelValue = 5;
    auto menu = built();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        pending.clear();
        menu->entry()->updateInfo(rooms.at(101));
        ASSERT_TRUE(menu->entry()->unlocked());
        menu->entry()->play();
        EXPECT_EQ(events, (std::vector<std::string>{"show", "load"})) << "nothing opens before the picture";
        menu->entry()->play();
        EXPECT_EQ(pending.size(), 1u) << "a second press while it loads does nothing";
        ASSERT_FALSE(pending.empty());
        pending[0](c.picture ? std::make_shared<rt::BitmapData>(4, 4) : nullptr);
        EXPECT_EQ(events, c.after);
        // Once it is done, the door works again.
        menu->entry()->play();
        EXPECT_EQ(pending.size(), 2u);
        pending[1](nullptr);
    }
}

// A lobby gone while the picture loads opens nothing, and the overlay goes.
TEST_F(TournamentDoor, ALobbyGoneWhileLoadingOnlyTakesTheOverlayOff) {
    counters.levelValue = 5;
    auto menu = pressPlay();
    ASSERT_EQ(pending.size(), 1u);
    menu->entry()->destroy();  // as the lobby's own destroy does
    events.clear();
    pending[0](std::make_shared<rt::BitmapData>(4, 4));
    EXPECT_EQ(events, (std::vector<std::string>{"hide"}));
}

// Without a picture loader (no content store) the menu opens at once.
TEST_F(TournamentDoor, WithoutALoaderTheMenuOpensAtOnce) {
    setup.entry.loadTournamentBackground = {};
    counters.levelValue = 5;
    pressPlay();
    EXPECT_EQ(events, (std::vector<std::string>{"menu"}));
}

} // namespace
