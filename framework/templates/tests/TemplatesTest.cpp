/*
 * Exercises the template screens through a real UIManager, with FakeGame and FakeWorld in the
 * place of the running game. A test shows a screen, clicks its buttons by dispatching mouse
 * events, and then checks the role on screen or the calls FakeGame noted. The manager, the current
 * game, the openUrl hook and the story flag are shared state, so the fixture sets or resets them
 * around each test.
 */
#include "framework/controls/tests/ControlsFixture.h"
#include "framework/context/ScreenHooks.h"
#include "framework/screens/UIManager.h"
#include "framework/templates/BaseConfirm.h"
#include "framework/templates/TemplateScreens.h"
#include "framework/templates/BaseCredits.h"
#include "framework/templates/BaseHelp.h"
#include "framework/templates/BaseIngame.h"
#include "framework/templates/BaseLevelSelection.h"
#include "framework/templates/BaseLevelWin.h"
#include "framework/templates/BaseMainMenu.h"
#include "framework/templates/BasePauseMenu.h"
#include "framework/templates/BaseStory.h"
#include "framework/templates/TemplateFlow.h"
#include "framework/templates/TemplateGame.h"
#include "runtime/display/TextField.h"

namespace {

using namespace fw;

// A play world of plain fields that a test sets and reads directly; the default prize of -1 means
// none was earned.
struct FakeWorld : PlayWorld {
    bool paused() const override { return isPaused; }
    void setPaused(bool p) override { isPaused = p; }
    int level() const override { return levelNumber; }
    int calculatePrize() const override { return prize; }
    bool isPaused = false;
    int levelNumber = 4;
    int prize = -1;
};

// Notes create, destroy and start in the order they come, so a test can tell a restart from a
// plain exit: a retry on level 4 leaves "destroy", "create 4".
struct FakeGame : TemplateGame {
    PlayWorld* gameWorld() override { return world.get(); }
    void createGameWorld(int level) override {
        calls.push_back("create " + std::to_string(level));
        world = std::make_unique<FakeWorld>();
        world->levelNumber = level;
    }
    void destroyGame() override {
        calls.push_back("destroy");
        world.reset();
    }
    void startGame() override { calls.push_back("start"); }
    int levelPrize(int level) const override {
        // A find instead of an index: the method is const, and an unknown level has to give -1,
        // not a fresh 0, which would be a stored prize.
        auto it = prizes.find(level);
        return it == prizes.end() ? -1 : it->second;
    }
    std::unique_ptr<FakeWorld> world;
    std::vector<std::string> calls;
    std::map<int, int> prizes;
};

class TemplatesTest : public fwtest::ControlsFixture {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        // The manager has to exist before the templates can go into its slots, and the game is
        // made current before a test shows its first screen.
        UIManager& m = UIManager::create(*stage);
        installTemplateScreens(m);
        TemplateGame::setCurrent(&game);
        // A static flag: left set by an earlier test, it would send the play button past the
        // story.
        BaseMainMenu::m_storyShown = false;
    }
    void TearDown() override {
        // The game is a member of this fixture, so the global pointer must be cleared before the
        // fixture goes away.
        TemplateGame::setCurrent(nullptr);
        ScreenHooks::current().openUrl = {};
        // Comes before the base teardown because the manager was created on the fixture's stage.
        UIManager::destroyInstance();
        ControlsFixture::TearDown();
    }
    UIManager& ui() { return *UIManager::i(); }
    template <class T>
    std::shared_ptr<T> show() {
        // A switch away from an existing screen fades, so frames are run before the result is
        // read. The cast gives null if the screen now up is not a T.
        ui().switchScreen(ScreenKind::of<T>("shown"));
        loop.advanceFrames(30);
        return std::dynamic_pointer_cast<T>(ui().screen());
    }
    // The role now on screen, once any fade has finished.
    std::string shownClass() {
        loop.advanceFrames(30);
        return ui().screen() ? ui().screen()->className() : "none";
    }
    static void click(const std::shared_ptr<Button>& b) {
        // The assertion returns from this helper only: a null button fails the test without being
        // dereferenced, and the test body carries on.
        ASSERT_TRUE(b);
        rt::MouseEvent e(rt::MouseEvent::CLICK);
        b->clip()->dispatchEvent(e);
    }
    FakeGame game;
};

TEST_F(TemplatesTest, HelpPagesThroughItsFramesShowingOnlyTheButtonsThatApply) {
    auto help = show<BaseHelp>();
    // Help has no separate pages child; its content is the clip whose frames are the pages.
    auto& pages = static_cast<rt::MovieClip&>(*help->content());
    EXPECT_EQ(pages.currentFrame(), 1);
    EXPECT_FALSE(help->m_prevBtn->visible());
    EXPECT_FALSE(help->m_closeBtn->visible());
    click(help->m_nextBtn);
    EXPECT_EQ(pages.currentFrame(), 2);
    EXPECT_TRUE(help->m_prevBtn->visible());
    click(help->m_nextBtn);
    EXPECT_EQ(pages.currentFrame(), 3);
    // Page 3 is the last, so next is hidden here just as prev is hidden on page 1.
    EXPECT_FALSE(help->m_nextBtn->visible());
    click(help->m_prevBtn);
    click(help->m_prevBtn);
    EXPECT_EQ(pages.currentFrame(), 1);
    EXPECT_FALSE(help->m_prevBtn->visible());
    EXPECT_TRUE(help->m_nextBtn->visible());

    // A jump shows one page by itself: back and next go away and close appears, although page 2
    // has a page after it.
    help->jumpToPage(2);
    EXPECT_EQ(pages.currentFrame(), 2);
    EXPECT_FALSE(help->m_backBtn->visible());
    EXPECT_FALSE(help->m_nextBtn->visible());
    EXPECT_TRUE(help->m_closeBtn->visible());
}

TEST_F(TemplatesTest, HelpBackAndCloseDependOnThePlayWorld) {
    // There is no play world yet, so back leads to the main menu.
    click(show<BaseHelp>()->m_backBtn);
    EXPECT_EQ(shownClass(), "BaseMainMenu");

    game.createGameWorld(2); // not paused: back still goes to the pause role
    click(show<BaseHelp>()->m_backBtn);
    EXPECT_EQ(shownClass(), "BasePauseMenu");

    // Inside a level, close has two effects to check: the flag is cleared and the in-game role
    // returns.
    game.world->isPaused = true;
    click(show<BaseHelp>()->m_closeBtn);
    EXPECT_FALSE(game.world->isPaused);
    EXPECT_EQ(shownClass(), "BaseIngame");

    // Without a world, close leaves no screen up instead of choosing a role.
    game.world.reset();
    click(show<BaseHelp>()->m_closeBtn);
    EXPECT_FALSE(ui().screen());
    ui().switchScreen(ui().defaultCredits); // with no current screen: at once
    EXPECT_EQ(ui().screen()->className(), std::string("BaseCredits"));
}

TEST_F(TemplatesTest, MainMenuOpensTheStoryOncePerRunAndPlacesThePublisherLogo) {
    auto menu = show<BaseMainMenu>();
    // The holder only marks a place: it is hidden, and the logo takes over its x and sits last in
    // the child list, which draws it on top.
    auto holder = menu->content()->getChildByName("publisherLogoHolder");
    EXPECT_FALSE(holder->visible());
    ASSERT_TRUE(menu->m_publisherLogo);
    EXPECT_EQ(menu->m_publisherLogo->x(), holder->x());
    EXPECT_EQ(menu->content()->getChildAt(menu->content()->numChildren() - 1), menu->m_publisherLogo);
    click(menu->m_playGamesBtn);
    EXPECT_EQ(shownClass(), "BaseStartStory");
    // The story was shown by the first click, so a second menu in the same run goes straight to
    // startGame.
    click(show<BaseMainMenu>()->m_playGamesBtn);
    EXPECT_EQ(game.calls, std::vector<std::string>{"start"});
}

TEST_F(TemplatesTest, StoriesTurnPagesThenMoveOn) {
    auto start = show<BaseStartStory>();
    EXPECT_EQ(start->m_pages->currentFrame(), 1);
    // This story has two pages: the first click turns to page 2 without touching the game, and the
    // second, made on the last page, starts it.
    click(start->m_nextBtn);
    EXPECT_EQ(start->m_pages->currentFrame(), 2);
    EXPECT_TRUE(game.calls.empty());
    click(start->m_nextBtn);
    EXPECT_EQ(game.calls, std::vector<std::string>{"start"});

    auto end = show<BaseEndStory>();
    click(end->m_nextBtn);
    click(end->m_nextBtn);
    EXPECT_EQ(shownClass(), "BaseLevelWin");
}

TEST_F(TemplatesTest, LevelSelectionShowsStoredPrizesAndStartsTheClickedLevel) {
    // Level 3 is left out, so levelPrize gives -1 for it. A stored 2 shows on frame 3, while 0 and
    // -1 both show on frame 1.
    game.prizes = {{1, 0}, {2, 2}};
    auto select = show<BaseLevelSelection>();
    ASSERT_EQ(select->m_levelsButtons.size(), 8u);
    auto prizeFrame = [&](int level) {
        return select->m_levelsButtons[static_cast<std::size_t>(level - 1)]->clip()
            ->getChildByNameAs<rt::MovieClip>("PrizeHolder")->currentFrame();
    };
    EXPECT_EQ(prizeFrame(1), 1); // a stored 0 shows like none
    EXPECT_EQ(prizeFrame(2), 3);
    EXPECT_EQ(prizeFrame(3), 1);
    // Buttons are kept in level order from index 0, so index 2 is level 3.
    click(select->m_levelsButtons[2]);
    EXPECT_EQ(game.calls, std::vector<std::string>{"create 3"});
    click(select->m_backBtn);
    EXPECT_EQ(shownClass(), "BaseMainMenu");
}

TEST_F(TemplatesTest, LevelsFrom32OnAreDisabledAndOddNamesStartLevelZero) {
    // A selection of 40 levels plus one misnamed child.
    auto table = std::make_shared<EmbeddedAssets>();
    auto library = loads.library("controls");
    // The factory runs later, when the screen asks for its art, so it holds its own copy of the
    // library pointer. It builds 40 copies of one button that differ only in name, level_1 to
    // level_40.
    table->add("TaviLevelSelection", DisplayFactory([library] {
        auto screen = rt::make<rt::MovieClip>();
        for (int n = 1; n <= 40; ++n) {
            auto level = library->createInstance("LevelButton1");
            level->setName("level_" + std::to_string(n));
            screen->addChild(level);
        }
        return screen;
    }));
    EmbeddedAssets::registerTable("test.ManyLevels", table);
    // Has to come before show, so that the screen's art is looked up in the test table.
    Assets::setAssetsClassPath("test.ManyLevels");
    auto select = show<BaseLevelSelection>();
    ASSERT_EQ(select->m_levelsButtons.size(), 40u);
    // Index i stands for level i + 1: index 30 is level 31, the last enabled one, and index 31 is
    // level 32, the first disabled one.
    for (std::size_t i = 0; i < 40; ++i) EXPECT_EQ(select->m_levelsButtons[i]->enabled(), i < 31) << i;
    // Index 35 is level 36, a disabled one, so the click must not create a world.
    click(select->m_levelsButtons[35]);
    EXPECT_TRUE(game.calls.empty());
    EXPECT_EQ(templateflow::leadingNumber("abc"), 0);
    EXPECT_EQ(templateflow::leadingNumber("12b"), 12);
    // The registration is by name and shared, so it is taken back for the tests that follow.
    EmbeddedAssets::unregisterTable("test.ManyLevels");
}

TEST_F(TemplatesTest, InGamePauseRetryAndResume) {
    game.createGameWorld(4);
    // Drops the "create 4" of the setup, leaving only what the retry adds.
    game.calls.clear();
    click(show<BaseIngame>()->m_pause);
    EXPECT_TRUE(game.world->isPaused);
    EXPECT_EQ(shownClass(), "BasePauseMenu");
    auto pause = std::dynamic_pointer_cast<BasePauseMenu>(ui().screen());
    click(pause->m_retryBtn);
    // The new world must carry the old one's level, which retryLevel reads before it ends that
    // world.
    EXPECT_EQ(game.calls, (std::vector<std::string>{"destroy", "create 4"}));
    // The world made by the retry starts unpaused, so the flag is set by hand; otherwise the check
    // after resume would prove nothing.
    game.world->isPaused = true;
    click(pause->m_resumeBtn);
    EXPECT_FALSE(game.world->isPaused);
    EXPECT_EQ(shownClass(), "BaseIngame");
}

TEST_F(TemplatesTest, LevelEndScreens) {
    game.createGameWorld(5);
    game.world->prize = 2;
    game.calls.clear();
    auto win = show<BaseLevelWin>();
    auto prize = win->content()->getChildByNameAs<rt::MovieClip>("prizeMC");
    // A prize of 2 is frame 2 on this screen, whereas the level selection shows the same prize on
    // frame 3.
    EXPECT_EQ(prize->currentFrame(), 2);
    // The ways out differ in what they do to the world: level selection keeps it when reached from
    // the win screen, but next, and level selection on the lose screen, destroy it.
    click(win->m_levelSelection);
    EXPECT_EQ(shownClass(), "BaseLevelSelection");
    EXPECT_TRUE(game.world); // the world stays
    click(show<BaseLevelWin>()->m_nextBtn);
    EXPECT_EQ(game.calls, std::vector<std::string>{"destroy"});

    game.createGameWorld(5);
    // With no prize earned the clip is hidden, not put on some frame.
    game.world->prize = -1;
    EXPECT_FALSE(show<BaseLevelWin>()->content()->getChildByName("prizeMC")->visible());

    // The second world is still there for the lose screen to end; only its "create 5" is cleared
    // from the notes.
    game.calls.clear();
    click(show<BaseLevelLose>()->m_levelSelection);
    EXPECT_EQ(game.calls, std::vector<std::string>{"destroy"});
    EXPECT_EQ(shownClass(), "BaseLevelSelection");
}

TEST_F(TemplatesTest, ConfirmationCallsBackAfterLeavingTheList) {
    // Starts as true, so the later check passes only if the yes callback really ran and found the
    // popup already off the list.
    bool sawOpenPopup = true;
    int noCalls = 0;
    auto confirm = create<BaseConfirm>("Leave the room?", [&] { sawOpenPopup = ui().hasPopupScreen(); },
                                       [&] { ++noCalls; });
    ui().addPopUpScreen(confirm);
    auto content = confirm->content();
    EXPECT_EQ(content->parent(), ui().uiContainer.get());
    EXPECT_EQ(content->getChildByNameAs<rt::TextField>("text")->text(), "Leave the room?");
    click(confirm->m_yesBtn);
    EXPECT_FALSE(sawOpenPopup);
    // The answer also takes the content off the container, and the no callback stays untouched.
    EXPECT_FALSE(content->parent());
    EXPECT_EQ(noCalls, 0);
}

TEST_F(TemplatesTest, InstalledRolesMakeTheirTemplateScreens) {
    UIManager& m = ui();
    // Pointers to members let one loop visit all ten slots, in the same form that switchToRole
    // takes.
    const std::pair<const ScreenKind UIManager::*, const char*> roles[] = {
        {&UIManager::defaultMainMenu, "BaseMainMenu"},       {&UIManager::defaultCredits, "BaseCredits"},
        {&UIManager::defaultHelp, "BaseHelp"},               {&UIManager::defaultLevelSelection, "BaseLevelSelection"},
        {&UIManager::defaultLevelLose, "BaseLevelLose"},     {&UIManager::defaultLevelWin, "BaseLevelWin"},
        {&UIManager::defaultIngame, "BaseIngame"},           {&UIManager::defaultPause, "BasePauseMenu"},
        {&UIManager::defaultStartStory, "BaseStartStory"},   {&UIManager::defaultEndStory, "BaseEndStory"},
    };
    for (const auto& [role, name] : roles) {
        const ScreenKind& kind = m.*role;
        // Stops at an empty slot and prints the role's screen name, since the loop alone would not
        // tell which one failed.
        ASSERT_TRUE(kind) << name;
        EXPECT_EQ(kind.name(), name);
    }
    // The fresh manager has no screen to fade out, so the switch is done at once and no frames are
    // needed.
    m.switchScreen(m.defaultPause);
    EXPECT_STREQ(m.screen()->className(), "BasePauseMenu");
    EXPECT_TRUE(m.defaultPause.matches(m.screen().get()));
    EXPECT_FALSE(m.defaultHelp.matches(m.screen().get()));
}

TEST_F(TemplatesTest, ShowConfirmationListsAPopupOnceInstalled) {
    // The fixture has already installed a factory; it is removed first to show that a request then
    // gives null and lists no popup.
    UIManager::setConfirmationFactory({});
    EXPECT_EQ(ui().showConfirmation("Quit?"), nullptr);
    EXPECT_FALSE(ui().hasPopupScreen());

    BaseConfirm::install();
    int noCalls = 0;
    // The yes callback is passed empty, so only an answer of no is counted.
    auto popup = std::dynamic_pointer_cast<BaseConfirm>(ui().showConfirmation("Quit?", {}, [&] { ++noCalls; }));
    ASSERT_TRUE(popup);
    ASSERT_TRUE(ui().hasPopupScreen());
    EXPECT_EQ(ui().popupScreens()->back(), popup);
    EXPECT_EQ(popup->content()->getChildByNameAs<rt::TextField>("text")->text(), "Quit?");
    click(popup->m_noBtn);
    EXPECT_EQ(noCalls, 1);
    EXPECT_FALSE(ui().hasPopupScreen());
    // The factory is set on the class and not on this one manager, so it is cleared for later
    // tests.
    UIManager::setConfirmationFactory({});
}

TEST_F(TemplatesTest, CreditsLogoOpensTheStudioPage) {
    std::vector<std::string> opened;
    // Captures a local by reference, which is why the fixture's teardown empties the hook.
    ScreenHooks::current().openUrl = [&](const std::string& url, const std::string& target) {
        opened.push_back(url + " " + target);
    };
    // The logo's address comes from the shared settings, so it is put there before the screen is
    // made.
    TemplateSettings::current().studioUrl = "https://studio.example/";
    auto credits = show<BaseCredits>();
    click(credits->m_logoBtn);
    EXPECT_EQ(opened, std::vector<std::string>{"https://studio.example/ _blank"});
    click(credits->m_backBtn);
    EXPECT_EQ(shownClass(), "BaseMainMenu");
}

} // namespace
