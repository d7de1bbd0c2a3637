// The in-game screen of a room: what switching to it makes and how the rest
// of the client learns from it that the player is in a room.
#include <gtest/gtest.h>

#include "framework/screens/UIManager.h"
#include "framework/tests/display/DisplayFixture.h"
#include "round/world/GameUIDummy.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"

using namespace bingo::round;

namespace {

// Another screen with content, to switch away to.
class Lobby : public fw::BingoUIScreen {
protected:
    Lobby() : fw::BingoUIScreen(fw::PropertySet::withContent(rt::make<rt::MovieClip>())) {}
};

class GameUIDummyTest : public fwtest::DisplayFixture {
protected:
    void SetUp() override {
        // The base goes first because the manager is created on the fixture's stage; TearDown
        // undoes the two in reverse order.
        DisplayFixture::SetUp();
        fw::UIManager& m = fw::UIManager::create(stage);
        // The tests switch through these two defaults, so both kinds must be set before the first
        // switch.
        m.defaultIngame = GameUIDummy::kind();
        m.defaultMainMenu = fw::ScreenKind::of<Lobby>("Lobby");
    }
    void TearDown() override {
        fw::UIManager::destroyInstance();
        DisplayFixture::TearDown();
    }
    fw::UIManager& ui() { return *fw::UIManager::i(); }
};

} // namespace

TEST_F(GameUIDummyTest, TheInGameScreenIsAnInvisibleEmptyClip) {
    EXPECT_FALSE(GameUIDummy::inRoom(ui())) << "no screen yet";
    ui().switchScreen(ui().defaultIngame);
    // With no earlier screen to fade from, the new one is current at once and no frames need to
    // pass.
    auto screen = ui().screen();
    ASSERT_TRUE(screen);
    EXPECT_STREQ(screen->className(), "GameUIDummy");
    ASSERT_TRUE(screen->content());
    EXPECT_TRUE(dynamic_cast<rt::MovieClip*>(screen->content().get()));
    EXPECT_FALSE(screen->content()->visible());
    EXPECT_EQ(screen->content()->numChildren(), 0);
    EXPECT_EQ(screen->content()->parent(), ui().uiContainer.get()) << "on the screen layer like any screen";
    EXPECT_TRUE(GameUIDummy::inRoom(ui()));
    // The default is a kind, not an instance, so it is compared by matching it against the live
    // screen.
    EXPECT_TRUE(ui().defaultIngame.matches(screen.get()));
}

TEST_F(GameUIDummyTest, LeavingTheRoomEndsTheAnswerAsSoonAsTheSwitchStarts) {
    ui().switchScreen(ui().defaultIngame);
    ASSERT_TRUE(GameUIDummy::inRoom(ui()));
    ui().switchScreen(ui().defaultMainMenu);
    // While a switch runs, the old and the new screen both exist. The answer follows the incoming
    // one: false here although the room is still fading out, and true further down before the room
    // has faded in.
    ASSERT_TRUE(ui().newScreen()) << "the cross-fade is running";
    EXPECT_FALSE(GameUIDummy::inRoom(ui())) << "the outgoing room screen no longer counts";
    // Carries the loop past the cross-fade, to show that the answer stays the same once the switch
    // has settled.
    loop.advanceFrames(60);
    EXPECT_FALSE(GameUIDummy::inRoom(ui()));

    ui().switchScreen(ui().defaultIngame);
    EXPECT_TRUE(GameUIDummy::inRoom(ui())) << "the incoming room screen counts at once";
    loop.advanceFrames(60);
    EXPECT_TRUE(GameUIDummy::inRoom(ui()));
}
