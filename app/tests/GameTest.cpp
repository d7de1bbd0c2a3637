/*
 * Runs bingo::Game against an in-memory save and a stub world, and checks what it stores, which
 * screen it ends on and where it places its layers. The fixture fills the shared UIManager with
 * marker screens, so the current screen is known by its className. A level test sets the fixture's
 * values first, then creates the world, ends the level and advances the loop, because a screen
 * switch takes frames to complete. The letterbox and background tests at the end need no save or
 * world and compare scales and offsets directly.
 */
#include <gtest/gtest.h>

#include <map>

#include "ContextWorld.h"
#include "app/Game.h"
#include "framework/screens/BingoUIScreen.h"
#include "framework/screens/UIManager.h"
#include "runtime/core/Loop.h"

namespace {

// The parameter makes each screen a separate type, as ScreenKind::of takes a type. It also indexes
// kNames, so N must stay within 0 to 4.
template <int N>
struct Marker : fw::BingoUIScreen {
    Marker() : fw::BingoUIScreen(fw::PropertySet::withContent(rt::make<rt::Sprite>())) {}
    const char* className() const override { return kNames[N]; }
    static constexpr const char* kNames[] = {"ingame", "levelWin", "levelLose", "endStory", "help"};
};

struct FakeSave : bingo::GameSave {
    int completed = 0;
    std::map<int, int> prizes;
    int helpShown = 0;
    int money = 0;
    int saves = 0;
    int levelCompleted() const override { return completed; }
    void setLevelCompleted(int level) override { completed = level; }
    // A level without an entry reads as -1, which leaves 0 free to be a real prize. The lookup
    // goes through count and at so that reading never adds an entry.
    int levelPrize(int level) const override { return prizes.count(level) ? prizes.at(level) : -1; }
    void setLevelPrize(int level, int prize) override { prizes[level] = prize; }
    int helpPageShown() const override { return helpShown; }
    void setHelpPageShown(int count) override { helpShown = count; }
    void addMoney(int amount) override { money += amount; }
    void save() override { ++saves; }
};

struct FakeWorld : bingo::GameWorld {
    FakeWorld(int level, int prize, int count) : m_level(level), m_prize(prize), m_count(count) {}
    bool paused() const override { return m_paused; }
    void setPaused(bool p) override { m_paused = p; }
    int level() const override { return m_level; }
    int calculatePrize() const override { return m_prize; }
    int getLevelCount() const override { return m_count; }
    std::shared_ptr<rt::DisplayObject> view() override { return m_view; }
    void destroy() override { ++*destroyed; }
    int m_level, m_prize, m_count;
    bool m_paused = false;
    std::shared_ptr<rt::Sprite> m_view = rt::make<rt::Sprite>();
    // Shared rather than a plain int: a test copies the pointer first and can still read the count
    // once the world itself is gone.
    std::shared_ptr<int> destroyed = std::make_shared<int>(0);
};

struct GameWorldFixture : ::testing::Test {
    rt::Loop loop{true};
    apptest::ContextWorld context{loop};
    bingo::Game game;
    FakeSave save;
    int prize = 0;
    int levels = 3;
    void SetUp() override {
        auto& m = fw::UIManager::create(*game.uiContainer());
        m.defaultIngame = fw::ScreenKind::of<Marker<0>>("ingame");
        m.defaultLevelWin = fw::ScreenKind::of<Marker<1>>("levelWin");
        m.defaultLevelLose = fw::ScreenKind::of<Marker<2>>("levelLose");
        m.defaultEndStory = fw::ScreenKind::of<Marker<3>>("endStory");
        m.defaultHelp = fw::ScreenKind::of<Marker<4>>("help");
        game.setSave(&save);
        // The lambda reads prize and levels when a world is created, so a test must set them
        // before createGameWorld; later changes don't reach an existing world.
        game.gameWorldClass = [this](int level) { return std::make_unique<FakeWorld>(level, prize, levels); };
    }
    // The UIManager instance outlives a single test unless it is removed. TearDown runs before the
    // fixture's members are destroyed, so the manager goes while the game's uiContainer still
    // exists.
    void TearDown() override { fw::UIManager::destroyInstance(); }
    rt::Loop& mutableLoop() { return loop; }
};

TEST_F(GameWorldFixture, LevelWinsKeepTheLowestPrizeAndOnlyTheLastLevelSkipsTheSave) {
    // With 60 stored for level 2, a prize of 80 leaves 60 and a prize of 40 replaces it. Level 3
    // is the last of the fixture's 3: its prize and completion are still set on the save object,
    // but save() isn't called and endStory is shown.
    struct Case {
        int level;
        int prize;
        int stored; // -1: none
        int expectStored;
        const char* screen;
        int saves;
    } cases[] = {
        {1, 50, -1, 50, "levelWin", 1},
        {2, 80, 60, 60, "levelWin", 1},
        {2, 40, 60, 40, "levelWin", 1},
        {2, 60, 60, 60, "levelWin", 1},
        {3, 10, -1, 10, "endStory", 0},
    };
    for (const auto& c : cases) {
        // Assigning over the member keeps its address, so the pointer given to setSave stays valid
        // while the counters start again from zero.
        save = FakeSave{};
        if (c.stored != -1) save.prizes[c.level] = c.stored;
        prize = c.prize;
        game.createGameWorld(c.level);
        game.onLevelWin();
        mutableLoop().advanceFrames(30);
        EXPECT_EQ(save.prizes[c.level], c.expectStored) << "level " << c.level;
        EXPECT_EQ(save.completed, c.level);
        EXPECT_EQ(save.saves, c.saves) << "level " << c.level;
        EXPECT_EQ(std::string(fw::UIManager::i()->screen()->className()), c.screen);
        EXPECT_TRUE(game.gameWorld()->paused());
        game.destroyGame();
    }
}

TEST_F(GameWorldFixture, WorldEventsEndTheLevelAndDestroyLeavesNoWorld) {
    game.createGameWorld(1);
    auto* world = static_cast<FakeWorld*>(game.gameWorld());
    // Taken before destroyGame, after which the raw world pointer must not be used.
    auto destroyed = world->destroyed;
    EXPECT_EQ(game.gameContainer()->numChildren(), 1);
    rt::Event lose(bingo::GameWorld::LEVEL_LOSE);
    world->dispatchEvent(lose);
    mutableLoop().advanceFrames(30);
    EXPECT_EQ(std::string(fw::UIManager::i()->screen()->className()), "levelLose");
    EXPECT_EQ(save.saves, 1);
    game.destroyGame();
    EXPECT_EQ(game.gameWorld(), nullptr);
    EXPECT_EQ(*destroyed, 1);
    EXPECT_EQ(game.gameContainer()->numChildren(), 0);
    game.destroyGame(); // nothing left to end
}

TEST_F(GameWorldFixture, HelpPagesOpenWhenTheCounterReachesTheirLevel) {
    // Both entries name level 2. Level 1 opens no page; the first two visits to level 2 move the
    // counter to 1 and then 2; the third finds the list used up and goes straight to ingame.
    game.helpPagesArray = {2, 2};
    game.createGameWorld(1);
    mutableLoop().advanceFrames(30);
    EXPECT_EQ(std::string(fw::UIManager::i()->screen()->className()), "ingame");
    game.destroyGame();
    game.createGameWorld(2);
    // Checked before any frame runs, so the pause has to come from createGameWorld itself and not
    // from the finished switch.
    EXPECT_TRUE(game.gameWorld()->paused());
    mutableLoop().advanceFrames(30);
    EXPECT_EQ(save.helpShown, 1) << "the help screen's switch completed";
    game.destroyGame();
    game.createGameWorld(2);
    mutableLoop().advanceFrames(30);
    EXPECT_EQ(save.helpShown, 2) << "a level listed twice opens a page each time";
    game.destroyGame();
    game.createGameWorld(2);
    mutableLoop().advanceFrames(30);
    EXPECT_EQ(save.helpShown, 2);
    EXPECT_EQ(std::string(fw::UIManager::i()->screen()->className()), "ingame");
}

TEST(Letterbox, FitsUniformlyExceptOnTheRetinaTablet) {
    // The smaller ratio wins: 1280 / 960 is 1.33 and 720 / 640 is 1.125. The design becomes 1080
    // wide, and half of the 200 left over is the x offset of 100.
    const auto fit = bingo::letterbox(1280, 720, 960, 640, false);
    EXPECT_DOUBLE_EQ(fit.scaleX, 1.125);
    EXPECT_DOUBLE_EQ(fit.scaleY, 1.125);
    EXPECT_DOUBLE_EQ(fit.xOffset, 100);
    EXPECT_DOUBLE_EQ(fit.yOffset, 0);
    // With the flag set each axis takes its own ratio, 2.13 and 2.4, so the stage is filled and no
    // offset remains.
    const auto stretch = bingo::letterbox(2048, 1536, 960, 640, true);
    EXPECT_DOUBLE_EQ(stretch.scaleX, 2048.0 / 960);
    EXPECT_DOUBLE_EQ(stretch.scaleY, 2.4);
    EXPECT_DOUBLE_EQ(stretch.xOffset, 0);
    EXPECT_DOUBLE_EQ(stretch.yOffset, 0);
}

TEST(GameBackground, WebCentresOnTheDesignWidthAndDevicesTakeTheLetterbox) {
    rt::Loop loop{true};
    apptest::ContextWorld context{loop};
    bingo::Game game;
    auto bitmap = std::make_shared<rt::BitmapData>(200, 100);
    game.changeBackGround(bitmap, false);
    ASSERT_EQ(game.bgContainer()->numChildren(), 1);
    // The web placement centres on a width of 760: (760 - 200) / 2 = 280.
    EXPECT_DOUBLE_EQ(game.bgContainer()->getChildAt(0)->x(), 280);
    game.applyLetterbox(1280, 720, 960, 640, false);
    game.changeBackGround(bitmap, true);
    // Still one child: a new background replaces the previous one instead of stacking on it.
    ASSERT_EQ(game.bgContainer()->numChildren(), 1);
    EXPECT_DOUBLE_EQ(game.bgContainer()->getChildAt(0)->x(), 100);
    // Stretched over the 960 x 640 design, then letterboxed by 1.125.
    EXPECT_DOUBLE_EQ(game.bgContainer()->getChildAt(0)->scaleX(), 1.125 * 960 / 200);
    EXPECT_DOUBLE_EQ(game.bgContainer()->getChildAt(0)->scaleY(), 1.125 * 640 / 100);
    game.removeBackGround();
    EXPECT_EQ(game.bgContainer()->numChildren(), 0);
}

// A device room picture is half the design size: on every screen it covers
// the whole design area, as the play-world layer does.
TEST(GameBackground, ADevicePictureCoversTheDesignArea) {
    struct Case {
        const char* name;
        double stageW, stageH, designW, designH;
        int pictureW, pictureH;
        bool retinaIpad;
    };
    const Case cases[] = {
        {"phone", 960, 640, 960, 640, 480, 320, false},
        {"wide phone", 1136, 640, 1136, 640, 568, 320, false},
        {"retina tablet", 2048, 1536, 2048, 1536, 1024, 768, true},
        {"full-size picture", 960, 640, 960, 640, 960, 640, false},
        {"letterboxed", 1280, 720, 960, 640, 480, 320, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bingo::Game game;
        game.applyLetterbox(c.stageW, c.stageH, c.designW, c.designH, c.retinaIpad);
        game.changeBackGround(std::make_shared<rt::BitmapData>(c.pictureW, c.pictureH), true);
        ASSERT_EQ(game.bgContainer()->numChildren(), 1);
        const auto& picture = *game.bgContainer()->getChildAt(0);
        const auto& world = *game.gameContainer();
        EXPECT_DOUBLE_EQ(picture.x(), world.x());
        EXPECT_DOUBLE_EQ(picture.y(), world.y());
        // Compares covered sizes, not scales, since the pictures differ in size. In the
        // letterboxed case the world covers 960 * 1.125 = 1080, so the 480 wide picture needs a
        // scale of 2.25.
        EXPECT_DOUBLE_EQ(c.pictureW * picture.scaleX(), c.designW * world.scaleX());
        EXPECT_DOUBLE_EQ(c.pictureH * picture.scaleY(), c.designH * world.scaleY());
    }
}

} // namespace
