// The phone's swipe tutorial intro (who may see it, once a run) and the
// device's Back key, which outlives the world that installed it.
#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "framework/context/AppContext.h"
#include "runtime/display/Event.h"
#include "runtime/display/Stage.h"
#include "runtime/tween/Tweener.h"

namespace bingo::round::test {
namespace {

class PhoneWorld : public WorldFixture {
protected:
    PhoneWorld() { BingoWorld::forgetSwipeHostess(); }
    ~PhoneWorld() override { BingoWorld::forgetSwipeHostess(); }

    WorldServices phone(bool ipad = false) {
        WorldServices s = services();
        s.mobile = true;
        s.ipad = ipad;
        s.device = ipad ? CardDevice::Tablet : CardDevice::Phone;
        s.swipeTutorial.canDisplay = [this] { return canDisplay; };
        s.swipeTutorial.done = [this] { return swipeDone; };
        s.swipeTutorial.openIntro = [this] { ++intros; };
        s.backKey.mainMenuShown = [this] { return mainMenu; };
        s.backKey.lobbyAction = [this] { ++lobbyActions; };
        return s;
    }
    void press(unsigned keyCode) {
        rt::KeyboardEvent key(rt::KeyboardEvent::KEY_DOWN, keyCode, 0, {});
        stage->dispatchEvent(key);
    }

    std::shared_ptr<rt::Stage> stage = rt::make<rt::Stage>(loop);
    rt::Tweener tweener{loop};
    fw::AppContext context{loop, tweener, *stage};
    bool canDisplay = true, swipeDone = false, mainMenu = false;
    int intros = 0, lobbyActions = 0;
};

TEST_F(PhoneWorld, TheSwipeIntroOpensOnlyOnAPhoneThatNeverDidItAndOnlyOnceARun) {
    struct Case {
        const char* name;
        bool mobile, ipad, canDisplay, done, force;
        int intros;
    };
    const Case cases[] = {
        {"phone, allowed, never done", true, false, true, false, false, 1},
        {"web", false, false, true, false, true, 0},
        {"iPad, even forced", true, true, true, false, true, 0},
        {"tutorial forbids it", true, false, false, false, false, 0},
        {"tutorial forbids it, forced", true, false, false, false, true, 1},
        {"already done", true, false, true, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BingoWorld::forgetSwipeHostess();
        intros = 0;
        canDisplay = c.canDisplay;
        swipeDone = c.done;
        WorldServices s = phone(c.ipad);
        s.mobile = c.mobile;
        if (!c.mobile) s.device = CardDevice::Web;
        // The world's first reset already tries it when allowed.
        makeWorld(std::move(s));
        // Asked again in the same run, it stays closed.
        BingoWorld::tryToDisplaySwipeTutorial(c.force);
        BingoWorld::tryToDisplaySwipeTutorial(c.force);
        world->reset();
        EXPECT_EQ(intros, c.intros);
        EXPECT_EQ(BingoWorld::swipeHostessDisplayed(), c.intros > 0);
        room.setWorld(nullptr);
        world.reset();
    }
    // No play world: nothing to show it over.
    BingoWorld::forgetSwipeHostess();
    intros = 0;
    BingoWorld::tryToDisplaySwipeTutorial(true);
    EXPECT_EQ(intros, 0);
}

TEST_F(PhoneWorld, BackLeavesTheRoomOutsideTheMainMenuAndServesLaterWorlds) {
    makeWorld(phone());
    press(BingoWorld::BACK_KEY_CODE);
    EXPECT_EQ(lobbyActions, 1);
    press(BingoWorld::BACK_KEY_CODE + 1);
    EXPECT_EQ(lobbyActions, 1) << "only the Back key";
    mainMenu = true;
    press(BingoWorld::BACK_KEY_CODE);
    EXPECT_EQ(lobbyActions, 1) << "the main menu leaves Back to the device";
    mainMenu = false;

    // The world goes; the handler stays, and a new world adds no second one.
    room.setWorld(nullptr);
    world.reset();
    press(BingoWorld::BACK_KEY_CODE);
    EXPECT_EQ(lobbyActions, 2);
    makeWorld(phone());
    press(BingoWorld::BACK_KEY_CODE);
    EXPECT_EQ(lobbyActions, 3);
}

TEST_F(PhoneWorld, TheWebInstallsNoBackKey) {
    makeWorld(services());
    EXPECT_FALSE(stage->hasEventListener(rt::KeyboardEvent::KEY_DOWN));
}

} // namespace
} // namespace bingo::round::test
