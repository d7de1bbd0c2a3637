// Phones: a swipe over the world's own drawing of four cards shows the
// lower pair and back, and the world stops listening when the cards go.
#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "framework/assets/Assets.h"
#include "framework/assets/DeviceProfile.h"
#include "framework/context/AppContext.h"
#include "framework/locale/Locale.h"
#include "runtime/data/XmlDocument.h"
#include "runtime/display/Stage.h"
#include "runtime/loader/LoadedItems.h"
#include "runtime/loader/LoaderQueue.h"
#include "runtime/loader/SourceTransport.h"
#include "runtime/tween/Tweener.h"

namespace bingo::round::test {
namespace {

// Base for tests on a phone that draws its cards. SetUp loads the art and the texts and selects
// the phone profile; phone() supplies services whose swipe listener is a stub, so a test makes a
// gesture by calling swipe() itself. The asset source and the device profile are shared settings
// outside the fixture, which is why TearDown puts them back for the tests that follow.
class PhoneCards : public WorldFixture {
protected:
    void SetUp() override {
        fw::Assets::setLoads(&loads);
        auto texts = rt::XmlDocument::parseFile(std::string(BINGO_DATA_DIR) + "/content/locale.xml");
        ASSERT_TRUE(texts.document) << texts.error;
        fw::Locale::create({.defaultLang = "en", .forceLang = "en"}, texts.document);
        rt::SourceTransport transport(loop, BINGO_DATA_DIR, nullptr);
        rt::LoaderQueue queue(transport, loads);
        queue.add({"ingameUI", "content/ingameUI/library.xml", rt::LoadKind::Library, 100, "", {}, {}, {}});
        queue.start();
        // The wait ends on success, on the first failure or at the limit. The library check that
        // follows tells a finished load from the other two.
        loop.runUntil([&] { return queue.complete() || queue.failedCount() > 0; }, 100);
        ASSERT_TRUE(loads.library("ingameUI"));
        fw::DeviceProfile::set(fw::DeviceProfile::phone());
    }
    void TearDown() override {
        // The room is detached before its world goes, and the world goes before the assets are
        // taken away. The reset() on the next line is the smart pointer's, which destroys the
        // world; it is not the world's own reset().
        if (world) room.setWorld(nullptr);
        world.reset();
        fw::Assets::setLoads(nullptr);
        fw::DeviceProfile::set(fw::DeviceProfile::web());
    }
    WorldServices phone() {
        WorldServices s = services();
        s.mobile = true;
        s.device = CardDevice::Phone;
        s.drawsPanels = true;
        // Keeps the target and the callback the world hands over, and returns the function that
        // ends the listening. Ending it also empties swipe, so a test can see from swipe alone
        // whether the world is still listening.
        s.listenSwipe = [this](const std::shared_ptr<rt::DisplayObject>& target, std::function<void(int, int)> swiped) {
            ++listens;
            swipeTarget = target;
            swipe = std::move(swiped);
            return std::function<void()>([this] {
                ++stops;
                swipe = nullptr;
            });
        };
        return s;
    }
    double slotY(int card) const { return world->cardsView()->slot(card)->y(); }

    rt::LoadedItems loads;
    std::shared_ptr<rt::Stage> contextStage = rt::make<rt::Stage>(loop);
    rt::Tweener tweener{loop};
    // Declared after the tweener and the stage it refers to, so it is built after them and
    // destroyed before them.
    fw::AppContext context{loop, tweener, *contextStage};
    std::function<void(int, int)> swipe;
    std::shared_ptr<rt::DisplayObject> swipeTarget;
    int listens = 0, stops = 0;
};

TEST_F(PhoneCards, ASwipeShowsTheOtherPairAndEndsWithTheCards) {
    makeWorld(phone());
    ASSERT_TRUE(connect());
    world->options().optionBuyClick(4);
    // Both conditions are needed: the test reads the holder's state and also the positions of the
    // drawn cards.
    ASSERT_TRUE(loop.runUntil([&] { return world->gameStarted() && world->cardsView(); }, 24 * 60));
    ASSERT_TRUE(swipe) << "the drawn holder listens for swipes";
    EXPECT_EQ(swipeTarget, world->cardsView()->content());
    FourCards& holder = *world->fourCards();
    ASSERT_EQ(holder.cards().size(), 4u);
    ASSERT_TRUE(holder.downEnabled());
    const double firstPairY = slotY(0);

    swipe(0, -1); // upwards: the lower pair
    // TIME_SWIPE is in seconds and the clock in milliseconds; the extra 100 ms let the movement
    // end before positions are compared exactly.
    loop.advanceMs(FourCards::TIME_SWIPE * 1000 + 100);
    EXPECT_TRUE(holder.upEnabled());
    EXPECT_FALSE(holder.downEnabled());
    EXPECT_LT(slotY(0), firstPairY) << "the upper pair moved off";
    // Card 2 belongs to the lower pair and must now stand exactly at the place the holder gives
    // for it.
    EXPECT_DOUBLE_EQ(slotY(2), holder.cardY()[2]);

    swipe(0, 1); // and back
    loop.advanceMs(FourCards::TIME_SWIPE * 1000 + 100);
    EXPECT_TRUE(holder.downEnabled());
    EXPECT_DOUBLE_EQ(slotY(0), holder.cardY()[0]);

    // The cards go at the round's end: the world stops listening.
    ASSERT_TRUE(loop.runUntil([&] { return !world->hasCardHolder(); }, 24 * 600));
    // The counts are compared with each other, not with 1, so the check holds however often the
    // world began to listen: each start needs its stop.
    EXPECT_EQ(stops, listens);
    EXPECT_FALSE(swipe);
}

// The swipe tutorial as the phone's purchase opens it: it lays out demo
// cards in the world and hears of their first switch to the lower pair.
struct DemoGuide : SwipeGuide {
    DemoGuide(BingoWorld& world, int cards, int& buttoms, int& closed) : buttoms(buttoms), closed(closed) {
        world.addFourCardsSwipe(cards);
    }
    void swipeButtoms() override { ++buttoms; }
    void close() override { ++closed; }
    int& buttoms;
    int& closed;
};

TEST_F(PhoneCards, TheSwipePurchaseOpensTheTutorialWhichHearsOfTheFirstSwitchDownOnly) {
    WorldServices s = phone();
    bool done = false;
    int buttoms = 0, closed = 0, opened = 0;
    // Read through a reference, so setting done to true later in the test changes the answer
    // without making a new world.
    s.swipeTutorial.done = [&] { return done; };
    s.swipeTutorial.open = [&](int cards) -> std::unique_ptr<SwipeGuide> {
        ++opened;
        return std::make_unique<DemoGuide>(*world, cards, buttoms, closed);
    };
    // This test does not connect, so the room's prices and its waiting state are set by hand
    // before the purchase.
    room.roomId = 2;
    room.allPrices = {2, 4, 6, 8};
    room.state = Room::STATE_WAITING;
    makeWorld(std::move(s));
    const int before = host.tickets;
    world->options().optionBuyClick(4);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(host.tickets, before - 8) << "the purchase goes ahead";
    EXPECT_EQ(pendingRefund, 8);
    ASSERT_NE(world->options().swipe(), nullptr);
    ASSERT_NE(world->cardsView(), nullptr) << "the demo cards are drawn";
    auto sw = world->cardsView()->content()->getChildByName("switchCards");
    ASSERT_NE(sw, nullptr);

    // One click event is sent three times to the same button, and each click switches to the other
    // pair: down, up, down. The guide hears of the first only, although the holder goes on
    // switching.
    rt::MouseEvent click(rt::MouseEvent::CLICK);
    sw->dispatchEvent(click); // down
    EXPECT_EQ(buttoms, 1);
    EXPECT_TRUE(world->fourCards()->upEnabled()) << "the holder still switches";
    sw->dispatchEvent(click); // up
    sw->dispatchEvent(click); // down again
    EXPECT_EQ(buttoms, 1) << "only the first switch down";

    world->removeFourCardsSwipe();
    EXPECT_EQ(closed, 1) << "the panel's swipe popup closes with the demo cards";
    EXPECT_EQ(world->options().swipe(), nullptr);
    EXPECT_TRUE(world->shown(BingoWorld::BUY_CARDS));

    // Done: three cards take the regular path.
    done = true;
    // The first purchase is given back so that three cards can be bought afresh. opened stays at
    // 1, since a finished tutorial is not opened again.
    world->options().refund();
    world->options().optionBuyClick(3);
    EXPECT_EQ(opened, 1);
}

} // namespace
} // namespace bingo::round::test
