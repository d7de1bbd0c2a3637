// The phone's swipe tutorial intro (who may see it, once a run), its demo
// cards and the round they stand in for, and the device's Back key, which
// outlives the world that installed it.
#include <gtest/gtest.h>

#include <set>

#include "WorldFixture.h"
#include "framework/context/AppContext.h"
#include "round/world/LostConnection.h"
#include "runtime/data/TextSplit.h"
#include "runtime/display/Event.h"
#include "runtime/display/Stage.h"
#include "runtime/tween/Tweener.h"

namespace bingo::round::test {
namespace {

// Adds a stage, a tweener and an app context to the world fixture, together with the flags and
// counters that the phone's hooks read and write. The hostess's shown state is static and outlives
// each world, so it is forgotten before and after every test; otherwise one test's intro would
// keep the next one's closed.
class PhoneWorld : public WorldFixture {
protected:
    PhoneWorld() { BingoWorld::forgetSwipeHostess(); }
    ~PhoneWorld() override { BingoWorld::forgetSwipeHostess(); }

    // The hooks capture the fixture and read its fields when called, so a test can flip a flag
    // after the world is made. An iPad is still mobile here; only its flag and the card device
    // differ.
    WorldServices phone(bool ipad = false) {
        WorldServices s = services();
        s.mobile = true;
        s.ipad = ipad;
        s.device = ipad ? CardDevice::Tablet : CardDevice::Phone;
        s.swipeTutorial.canDisplay = [this] { return canDisplay; };
        s.swipeTutorial.done = [this] { return swipeDone; };
        s.swipeTutorial.openIntro = [this] { ++intros; };
        s.swipeTutorial.showing = [this] { return swipeShowing; };
        s.backKey.mainMenuShown = [this] { return mainMenu; };
        s.backKey.lobbyAction = [this] { ++lobbyActions; };
        return s;
    }
    // Goes straight to the stage, where the Back handler listens, with no need to run the loop.
    void press(unsigned keyCode) {
        rt::KeyboardEvent key(rt::KeyboardEvent::KEY_DOWN, keyCode, 0, {});
        stage->dispatchEvent(key);
    }

    // The context takes references to the stage and the tweener, so both are declared before it;
    // the loop comes from the base fixture and is built before all three.
    std::shared_ptr<rt::Stage> stage = rt::make<rt::Stage>(loop);
    rt::Tweener tweener{loop};
    fw::AppContext context{loop, tweener, *stage};
    // Fills in the room by hand, in place of a connection to the service. The prices go by card
    // count: two cards cost 4 and three cost 6. The tests call this before makeWorld.
    void offlineRoom() {
        room.roomId = 2;
        room.type = Room::TYPE_CLASSIC;
        room.allPrices = {2, 4, 6, 8};
    }

    bool canDisplay = true, swipeDone = false, mainMenu = false, swipeShowing = false;
    int intros = 0, lobbyActions = 0;
};

// Each case tries every way in: the world's first reset, two direct requests and another reset. A
// count of 1 therefore proves both that the intro opened and that the later requests were refused.
TEST_F(PhoneWorld, TheSwipeIntroOpensOnlyOnAPhoneThatNeverDidItAndOnlyOnceARun) {
    struct Case {
        const char* name;
        bool mobile, ipad, canDisplay, done, force;
        int intros;
    };
    // Force overrides only the tutorial's own refusal. It opens nothing on the web, on an iPad or
    // for a player who is already done.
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
        // A web case starts from the phone's hooks and then takes back the mobile flag and the
        // device, so the intro's hooks are there and still must not be called.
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
        // The flag follows the opening and not the request: a refused attempt leaves the run's one
        // intro unused.
        EXPECT_EQ(BingoWorld::swipeHostessDisplayed(), c.intros > 0);
        // The room holds a plain pointer to the world, so it lets go before the world is
        // destroyed.
        room.setWorld(nullptr);
        world.reset();
    }
    // No play world: nothing to show it over.
    BingoWorld::forgetSwipeHostess();
    intros = 0;
    BingoWorld::tryToDisplaySwipeTutorial(true);
    EXPECT_EQ(intros, 0);
}

// The counter belongs to the fixture, so a press still counts while no world exists.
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
    // Exactly 3: a second handler added by the new world would have counted this press twice and
    // given 4.
    EXPECT_EQ(lobbyActions, 3);
}

// The seed is fixed, so the numbers are the same on each run of the test.
TEST_F(PhoneWorld, DemoNumbersTakeFiveDistinctNumbersOfEachColumn) {
    std::mt19937_64 random(7);
    const auto first = BingoWorld::swipeNumbers(random);
    ASSERT_EQ(first.size(), 4u);
    for (const auto& text : first) {
        const auto numbers = rt::splitText(text, ",");
        // An assertion that ends the test, because the indexing below relies on 25 entries.
        ASSERT_EQ(numbers.size(), 25u) << text;
        for (int c = 0; c < 5; ++c) {
            std::set<int> column;
            for (int r = 0; r < 5; ++r) {
                // The text runs column by column: column 2, row 3 is entry 13 and must lie between
                // 31 and 45.
                const int n = std::stoi(numbers[static_cast<std::size_t>(c * 5 + r)]);
                EXPECT_GE(n, c * 15 + 1) << text;
                EXPECT_LE(n, c * 15 + 15) << text;
                column.insert(n);
            }
            EXPECT_EQ(column.size(), 5u) << "no number twice in a column: " << text;
        }
    }
    // The same generator goes on from where the first call left it, so a repeated result would
    // mean that the order does not depend on it.
    EXPECT_NE(BingoWorld::swipeNumbers(random), first) << "shuffled anew each time";
}

// The demo swaps the purchase panel for the card holder and its side panels, and removing it must
// undo each of these while the settings box stays on top throughout.
TEST_F(PhoneWorld, DemoCardsStandOverTheirOwnBoardAndGoWithoutTouchingTheRound) {
    offlineRoom();
    makeWorld(phone());
    ASSERT_TRUE(world->shown(BingoWorld::BUY_CARDS));
    world->addFourCardsSwipe(3);
    ASSERT_TRUE(world->hasCardHolder());
    EXPECT_EQ(world->fourCards()->cards().size(), 3u);
    EXPECT_FALSE(world->shown(BingoWorld::BUY_CARDS));
    EXPECT_TRUE(world->shown(BingoWorld::FOUR_CARDS));
    // Read before the clock moves: the demo's holder is opaque at once, with no fade.
    EXPECT_EQ(world->layer(BingoWorld::FOUR_CARDS)->alpha(), 1);
    EXPECT_TRUE(world->shown(BingoWorld::WINNERS));
    EXPECT_TRUE(world->shown(BingoWorld::POWER_UP_PANEL));
    EXPECT_EQ(world->displayOrder().back(), BingoWorld::SETTINGS_BOX);
    for (const auto& card : world->fourCards()->cards()) EXPECT_FALSE(card->hasCollectible());
    EXPECT_FALSE(world->gameStarted()) << "a demo is no round";

    world->removeFourCardsSwipe();
    EXPECT_FALSE(world->hasCardHolder());
    EXPECT_TRUE(world->shown(BingoWorld::BUY_CARDS));
    EXPECT_FALSE(world->shown(BingoWorld::WINNERS));
    EXPECT_FALSE(world->shown(BingoWorld::POWER_UP_PANEL));
    EXPECT_EQ(world->displayOrder().back(), BingoWorld::SETTINGS_BOX);
}

// Two cards are bought at the regular price before the round starts. With the tutorial showing on
// a phone, the start must end in a refund and an empty panel instead of a card holder.
TEST_F(PhoneWorld, ARoundThatStartsDuringTheSwipeTutorialIsGivenBack) {
    const struct {
        const char* name;
        bool mobile, showing;
        bool played;
    } cases[] = {
        {"phone, tutorial showing", true, true, false},
        {"phone, tutorial not showing", true, false, true},
        {"web ignores the flag", false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        offlineRoom();
        // makeWorld replaces the last case's world, so the room must drop its pointer to that one
        // first.
        room.setWorld(nullptr);
        WorldServices s = phone();
        s.mobile = c.mobile;
        if (!c.mobile) s.device = CardDevice::Web;
        makeWorld(std::move(s));
        // Set after the world is made; the hook reads it when the round starts.
        swipeShowing = c.showing;
        host.tickets = 50;
        world->options().optionBuyClick(2);
        // 50 less the price of two cards, 4. The same 4 is noted as the pending refund until the
        // round is either played or given back.
        ASSERT_EQ(host.tickets, 46);
        ASSERT_EQ(pendingRefund, 4);
        world->preStartGame();
        world->setNumbers(0, cardText(0));
        world->setNumbers(1, cardText(1));
        // Virtual time, enough for the web's panel and holder fades as well as the phone's direct
        // start.
        loop.advanceMs(2500);
        EXPECT_EQ(world->gameStarted(), c.played);
        EXPECT_EQ(world->hasCardHolder(), c.played);
        EXPECT_EQ(host.tickets, c.played ? 46 : 50);
        EXPECT_EQ(world->boughtCards(), c.played ? 2 : 0);
        if (!c.played) {
            EXPECT_EQ(pendingRefund, 0) << "given back once, not again at the next start";
            EXPECT_TRUE(world->shown(BingoWorld::BUY_CARDS));
        }
        // Ends the round and hides its result, so that the shared room and loop reach the next
        // case with nothing running.
        world->endGame(true);
        world->roundOver().hide();
        swipeShowing = false;
    }
}

// Closing the popup has to clear the demo by itself: the test never calls removeFourCardsSwipe.
TEST_F(PhoneWorld, LeavingThroughTheLostConnectionPopupTakesTheDemoCardsAway) {
    offlineRoom();
    makeWorld(phone());
    swipeShowing = true;
    world->addFourCardsSwipe(4);
    LostConnection popup(loop, room, world.get(), LostConnectionHooks{});
    popup.onClose();
    EXPECT_FALSE(popup.open());
    EXPECT_FALSE(world->hasCardHolder());
    EXPECT_TRUE(world->shown(BingoWorld::BUY_CARDS));
}

// Uses the plain services, without the phone's settings; the stage is new for this test, so any
// key listener on it would be the world's.
TEST_F(PhoneWorld, TheWebInstallsNoBackKey) {
    makeWorld(services());
    EXPECT_FALSE(stage->hasEventListener(rt::KeyboardEvent::KEY_DOWN));
}

// A guide with no window of its own; it only counts its closings in the caller's counter.
struct CountedGuide : SwipeGuide {
    explicit CountedGuide(int& closed) : closed(closed) {}
    void swipeButtoms() override {}
    void close() override { ++closed; }
    int& closed;
};

// The same purchase of three cards is made while a round is already playing. The phone diverts it
// to the tutorial, and the iPad lets it into the round.
TEST_F(PhoneWorld, ASwipePurchaseInsideARunningRoundsWindowIsGivenBackAndJoinsNothing) {
    const struct {
        const char* name;
        bool ipad;
        int opened;
        bool joins;
    } cases[] = {
        {"phone: the swipe tutorial and the tickets back", false, 1, false},
        {"iPad: the regular purchase joins the round", true, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        offlineRoom();
        room.setWorld(nullptr);
        WorldServices s = phone(c.ipad);
        int opened = 0, closed = 0;
        // Counts the openings and returns a guide, which the world's options then hold; the last
        // check looks for it there.
        s.swipeTutorial.open = [&](int) -> std::unique_ptr<SwipeGuide> {
            ++opened;
            return std::make_unique<CountedGuide>(closed);
        };
        makeWorld(std::move(s));
        room.state = Room::STATE_PLAYING;
        host.tickets = 50;
        pendingRefund = 0;
        world->options().optionBuyClick(3);
        EXPECT_EQ(opened, c.opened);
        // Three cards cost 6, so joining leaves 44, while the diverted purchase is back at 50.
        EXPECT_EQ(host.tickets, c.joins ? 44 : 50);
        EXPECT_EQ(pendingRefund, 0) << "given back, or spent at the hand-over";
        EXPECT_EQ(world->boughtCards(), c.joins ? 3 : 0) << "the world's reset cleared the panel";
        // The numbers are sent in both cases, to show that on the phone they make no cards once
        // the purchase has been given back.
        world->setNumbers(0, cardText(0));
        world->setNumbers(1, cardText(1));
        world->setNumbers(2, cardText(2));
        loop.advanceMs(2500);
        EXPECT_EQ(world->hasCardHolder(), c.joins);
        EXPECT_EQ(world->options().swipe() != nullptr, c.opened > 0) << "the tutorial stays open";
        // The room is shared by the cases, so its state is put back before the next world is made.
        room.state = Room::STATE_WAITING;
    }
}

} // namespace
} // namespace bingo::round::test
