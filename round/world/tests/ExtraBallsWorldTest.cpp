// The extra-balls offer and auto mode in whole rounds against the embedded
// service with its bots, headless on the virtual clock: a lost round buys
// the extra balls, daubs them, checks the cards again and reaches the
// summary; a round with auto mode checked plays itself to a confirmed
// claim; and the offer on screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "WorldFixture.h"
#include "framework/assets/Assets.h"
#include "framework/context/AppContext.h"
#include "framework/locale/Locale.h"
#include "runtime/data/XmlDocument.h"
#include "round/controls/AutoModeFeature.h"
#include "runtime/loader/LoadedItems.h"
#include "runtime/loader/LoaderQueue.h"
#include "runtime/loader/SourceTransport.h"
#include "runtime/render/Renderer.h"
#include "runtime/tween/Tweener.h"

using namespace bingo::round;
using namespace bingo::round::test;

namespace {

// Runs three whole rounds to their summary, differing in who acts. The first buys the extra balls
// straight from the offer's model, the second leaves all play to auto mode, and the third clicks
// the drawn buy button on a stage. Auto mode is one shared instance, so the tests that use it drop
// their world first and release the instance last. The daub check used by the first two reads a
// number that is not on the card as not daubed.
bool daubedOn(Card& card, int number) {
    const CardNumber* cell = card.getCardNumberByNumber(number);
    return cell && cell->selected();
}

// Gives the checkbox a sprite with a child named checkmark, so the auto mode test needs no art
// library.
std::shared_ptr<rt::Sprite> checkboxArt() {
    auto art = std::make_shared<rt::Sprite>();
    auto mark = std::make_shared<rt::Sprite>();
    mark->setName("checkmark");
    art->addChild(mark);
    return art;
}

} // namespace

TEST_F(WorldFixture, ALostRoundBuysExtraBallsDaubsThemRechecksAndReachesTheSummary) {
    WorldServices s = services();
    // The switch sets the size of the offer; it comes back below as buy_balls_5 and as the upper
    // limit of the draw.
    s.extraBallsSwitch = [] { return std::string("5"); };
    std::vector<std::string> tracked;
    std::map<std::string, std::string> itemBuy;
    s.track = [&](const std::string& event, const auto& fields) {
        tracked.push_back(event);
        // Only the purchase event keeps its fields, as a map; the other events leave just their
        // names.
        if (event == "GAME_ITEMBUY") itemBuy = {fields.begin(), fields.end()};
    };
    makeWorld(std::move(s));
    ASSERT_TRUE(connect());
    world->options().optionBuyClick(2);
    ASSERT_TRUE(loop.runUntil([&] { return world->gameStarted(); }, 24 * 60));
    // No daubs: the bots win the round, and the offer opens at the next waiting message.
    ASSERT_TRUE(loop.runUntil([&] { return world->lottery() != nullptr; }, 24 * 500)) << "the offer opens";
    EXPECT_EQ(summaries, 0);
    ASSERT_TRUE(world->hasCardHolder()) << "the round's cards stand under the offer";
    // A copy taken before the purchase. It shows both that the drawn balls are new and that the
    // round's own list does not grow.
    const std::vector<int> calledBefore = world->allBalls();
    const int ticketsBefore = host.tickets;

    world->lottery()->buy();
    // The service draws the balls: they come with its answer.
    ASSERT_TRUE(loop.runUntil([&] { return !world->lottery()->drawn().empty(); }, 24 * 5)) << "the service's balls";
    const std::vector<int> drawn = world->lottery()->drawn();
    // Five balls, or what is left of the 75: after 40 calls five are drawn, after 72 only three.
    ASSERT_EQ(drawn.size(), std::min<std::size_t>(5, 75 - calledBefore.size()));
    for (int n : drawn) EXPECT_EQ(std::count(calledBefore.begin(), calledBefore.end(), n), 0) << n;
    // The offer costs three tickets, taken once.
    EXPECT_EQ(host.tickets, ticketsBefore - 3);
    EXPECT_EQ(count("lottery1"), 1);
    EXPECT_EQ(std::count(tracked.begin(), tracked.end(), "ticket_debit"), 1);
    // The purchase names the room instance and the round it follows.
    EXPECT_EQ(itemBuy["item_id"], "buy_balls_5");
    EXPECT_EQ(itemBuy["room_inst_id"], room.roomInstanceTrack);
    EXPECT_FALSE(itemBuy["room_inst_id"].empty());
    // The room may already have moved on to its next round, so the previous id counts when there
    // is one and the current id otherwise.
    EXPECT_EQ(itemBuy["round_id"], room.prevRoundID.value_or(room.roundID));
    EXPECT_FALSE(itemBuy["round_id"].empty());

    // The balls roll in and daub every card holding a drawn number.
    ASSERT_TRUE(loop.runUntil([&] { return world->hasUsedExtraBalls(); }, 24 * 10));
    for (const auto& card : world->fourCards()->cards())
        for (int n : drawn)
            if (card->getCardNumberByNumber(n)) {
                EXPECT_TRUE(daubedOn(*card, n)) << "card " << card->cardIndex() << " ball " << n;
            }
    EXPECT_EQ(world->allBalls(), calledBefore) << "the extra balls stay out of the round's called balls";

    ASSERT_TRUE(loop.runUntil([&] { return summaries == 1; }, 24 * 20)) << "re-checked, then the summary";
    // Each card was checked again: a bingo is an extra-balls winner, the rest are bad bingos.
    const auto& winners = world->winners().winners();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    const auto lotteryWins = std::count_if(winners.begin(), winners.end(),
                                           [](const std::string& w) { return w.rfind("lottery&", 0) == 0; });
    // Two cards were bought and each must end in exactly one of the lists, for instance one win
    // plus one bad bingo.
    EXPECT_EQ(static_cast<std::size_t>(lotteryWins) + world->winners().badBingos().size(), 2u);
    EXPECT_FALSE(room.lottery()) << "the summary clears the room's offer";
    // The room's offer is already cleared at the summary; the world's own offer and panel are
    // checked after this wait.
    loop.advanceMs(600);
    EXPECT_EQ(world->lottery(), nullptr);
    EXPECT_FALSE(world->shown(BingoWorld::LOTTERY));
    EXPECT_TRUE(world->shown(BingoWorld::BUY_CARDS)) << "back at the purchase panel";
    ASSERT_TRUE(loop.runUntil([&] { return room.state == Room::STATE_WAITING; }, 24 * 20));
}

TEST_F(WorldFixture, WithAutoModeCheckedARoundPlaysItselfToAConfirmedClaim) {
    AutoModeFeature& feature = AutoModeFeature::i();
    feature.checkbox().setArt(checkboxArt());
    // Checking the box is what enables the dauber, as the next assertion confirms.
    feature.checkbox().toggleAutoMode(true);
    ASSERT_TRUE(feature.dauber().enabled());
    WorldServices s = services();
    // The world gets a plain pointer to the dauber, so the feature has to outlive the world.
    s.autoDauber = &feature.dauber();
    s.autoModeChecked = [&] { return feature.checkbox().isChecked(); };
    makeWorld(std::move(s));
    ASSERT_TRUE(connect());
    world->options().optionBuyClick(4);
    ASSERT_TRUE(loop.runUntil([&] { return world->gameStarted(); }, 24 * 60));
    for (const auto& card : world->fourCards()->cards()) EXPECT_FALSE(card->interactive()) << "the player cannot click";

    // Nobody clicks: auto mode daubs each ball and calls each ready bingo.
    ASSERT_TRUE(loop.runUntil([&] { return !world->winners().myPos().empty(); }, 24 * 400)) << "a claim is confirmed";
    // Counts cells over all four cards, so a ball found on two cards adds two.
    int daubed = 0;
    for (const auto& card : world->fourCards()->cards())
        for (int n : world->allBalls()) daubed += daubedOn(*card, n) ? 1 : 0;
    EXPECT_GT(daubed, 4);
    EXPECT_GE(world->currentBingos(), 1);
    EXPECT_TRUE(world->winners().isWinner());
    ASSERT_TRUE(loop.runUntil([&] { return summaries == 1; }, 24 * 60));
    EXPECT_TRUE(host.popups.empty());
    // The world is dropped while the feature still exists, so the check below can see that the
    // dauber released its cards.
    world.reset();
    EXPECT_EQ(feature.dauber().cards(), nullptr) << "the dropped world's cards are let go";
    AutoModeFeature::release();
}

TEST_F(WorldFixture, TheExtraBallsOfferOnScreen) {
    // The player chose auto mode before: the panel's box comes back checked
    // and the card prices carry its price once.
    AutoModeFeature& feature = AutoModeFeature::i();
    rt::LoadedItems loads;
    fw::Assets::setLoads(&loads);
    auto contextStage = rt::make<rt::Stage>(loop);
    rt::Tweener tweener{loop};
    fw::AppContext context{loop, tweener, *contextStage};
    auto texts = rt::XmlDocument::parseFile(std::string(BINGO_DATA_DIR) + "/content/locale.xml");
    ASSERT_TRUE(texts.document) << texts.error;
    fw::Locale::create({.defaultLang = "en", .forceLang = "en"}, texts.document);
    rt::SourceTransport transport(loop, BINGO_DATA_DIR, nullptr);
    rt::LoaderQueue queue(transport, loads);
    queue.add({"ingameUI", "content/ingameUI/library.xml", rt::LoadKind::Library, 100, "", {}, {}, {}});
    queue.start();
    loop.runUntil([&] { return queue.complete() || queue.failedCount() > 0; }, 100);
    ASSERT_TRUE(loads.library("ingameUI")) << queue.item("ingameUI")->error();

    auto stage = rt::make<rt::Stage>(loop);
    stage->setStageSize(1024, 768);
    WorldServices s = services();
    // The test reads a text field and clicks a button on the offer's panel, so the world has to
    // draw its panels.
    s.drawsPanels = true;
    s.stageWidth = 1024;
    s.stageHeight = 768;
    s.autoMode = &feature;
    s.autoModeStored = [] { return true; };
    makeWorld(std::move(s));
    stage->addChild(world->content());
    ASSERT_TRUE(connect());
    // The stored choice is not applied at once, so the prices are read only after the box shows as
    // checked.
    ASSERT_TRUE(loop.runUntil([&] { return feature.checkbox().isChecked(); }, 24 * 10));
    EXPECT_TRUE(feature.isEnabled());
    EXPECT_EQ(world->options().priceFor(1), 2 + 10);
    // The surcharge of 10 belongs to the purchase, not to each card: four cards cost 8 + 10 = 18,
    // not 48.
    EXPECT_EQ(world->options().priceFor(4), 8 + 10);
    // With the box cleared and no clicks from the test, nothing daubs the card, which leaves the
    // round to the bots and lets the offer open.
    feature.checkbox().toggleAutoMode(false);
    EXPECT_EQ(world->options().priceFor(1), 2) << "unchecked: the room's own prices";
    world->options().optionBuyClick(1);
    ASSERT_TRUE(loop.runUntil([&] { return world->lottery() != nullptr; }, 24 * 600)) << ::testing::PrintToString(logs);
    ASSERT_NE(world->lotteryArt(), nullptr);
    const auto& panel = world->lotteryArt()->panel();
    // A panel has a stage only while it hangs in the display tree, so this is more than a null
    // check.
    ASSERT_TRUE(panel && panel->stage()) << "the offer's panel is on screen";
    // This test leaves the switch as the fixture's services give it, and the offer reads three
    // balls instead of five.
    EXPECT_EQ(panel->getChildByNameAs<rt::TextField>("txt1")->text(), "3 Extra Balls");
    EXPECT_EQ(world->displayOrder().back(), BingoWorld::LOTTERY);

    std::filesystem::create_directories(BINGO_TEST_OUTPUT_DIR);
    auto shoot = [&](const std::string& moment) {
        rt::Renderer renderer(*stage);
        renderer.setBackgroundColor(0x0b1e44);
        std::string error;
        const std::string path = std::string(BINGO_TEST_OUTPUT_DIR) + "/world-extra-balls-" + moment + ".png";
        EXPECT_TRUE(renderer.writeScreenshot(path, &error)) << error;
    };
    shoot("offer");
    // The buy button, as the player clicks it.
    rt::Event click(rt::MouseEvent::CLICK);
    // The event goes straight to the button, so no pointer position or hit test is involved.
    panel->getChildByName("lotteryBtn")->dispatchEvent(click);
    ASSERT_TRUE(loop.runUntil([&] { return !world->lottery()->drawn().empty(); }, 24 * 5)) << "the service's balls";
    // The answer brings only the numbers; a few frames pass before the picture is taken.
    loop.advanceFrames(6);
    shoot("balls");
    ASSERT_TRUE(loop.runUntil([&] { return summaries == 1; }, 24 * 20));
    loop.advanceMs(600);
    world.reset();
    // The registered items are a local of this test, so Assets must let go of them before the body
    // ends.
    fw::Assets::setLoads(nullptr);
    AutoModeFeature::release();
}
