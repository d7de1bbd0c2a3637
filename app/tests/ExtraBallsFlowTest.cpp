// The extra-balls offer at the end of a round the player did not win, from
// the app's own wiring on the virtual clock: it is a window that waits for
// an answer, so the whole stage behind it is dimmed and the cards under the
// dimmer take no taps until the player buys, closes or lets it run out.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "RoundPlay.h"
#include "StartupWorld.h"
#include "app/economy/ShellEconomy.h"
#include "app/summary/ShellSummary.h"
#include "round/cards/FourCards.h"
#include "round/cards/FourCardsView.h"
#include "round/controls/LotteryArt.h"
#include "round/world/BingoWorld.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/testdriver/TestDriver.h"
#include "standins/gameservice/service/CollectionItems.h"
#include "standins/gameservice/service/Service.h"
#include "standins/hostfacts/HostProfile.h"

namespace {

// Whether `object` is `inside` or one of its children.
bool within(const rt::DisplayObject* object, const rt::DisplayObject& inside) {
    for (const rt::DisplayObject* at = object; at; at = at->parent())
        if (at == &inside) return true;
    return false;
}

class ExtraBallsFlow : public ::testing::TestWithParam<const char*> {};

TEST_P(ExtraBallsFlow, TheOfferDimsTheWholeStageAndKeepsTheCardsFromTheTaps) {
    bingo::ShellOptions o;
    o.profile = *standin::findHostProfile(GetParam());
    // Bots quick to claim: the round ends without the player's bingo.
    gs::BingoSettings rooms;
    rooms.seed = 20270103;
    rooms.botsPerInstance = 3;
    o.embeddedBingo = rooms;
    apptest::StartupWorld w(std::string("extra-balls-") + GetParam(), o);
    w.passGate = true;
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_NO_FATAL_FAILURE(apptest::reachTheRenderedLobbyWithTickets(w));
    bingo::round::BingoWorld* world = apptest::enterTheCentreRoom(w);
    ASSERT_NE(world, nullptr);
    rt::TestDriver driver(w.shell->stage());
    ASSERT_TRUE(w.runUntil([&] { return driver.find("buy_2") && driver.click("buy_2"); }, 600)) << driver.lastError();
    ASSERT_TRUE(w.runUntil([&] { return world->gameStarted() && world->cardsView(); }, apptest::kRoundFrames * 120));
    ASSERT_TRUE(w.runUntil([&] { return world->lotteryArt() && world->lotteryArt()->panel()->stage(); },
                           apptest::kRoundFrames * 60 * 8))
        << "no extra-balls offer after a lost round";

    rt::Stage& stage = w.shell->stage();
    const double width = stage.stageWidth(), height = stage.stageHeight();
    const auto& panel = world->lotteryArt()->panel();
    const rt::DisplayObjectContainer* layer = panel->parent();
    ASSERT_NE(layer, nullptr);
    std::shared_ptr<rt::DisplayObject> shade = layer->getChildByName("shade");
    ASSERT_NE(shade, nullptr) << "no dimmer behind the offer";
    ASSERT_TRUE(shade->visible());
    EXPECT_LT(layer->getChildIndex(*shade), layer->getChildIndex(*panel)) << "the dimmer stands behind the panel";
    const rt::Rect covers = shade->getBounds(&stage);
    EXPECT_LE(covers.x, 0.5);
    EXPECT_LE(covers.y, 0.5);
    EXPECT_GE(covers.x + covers.width, width - 0.5);
    EXPECT_GE(covers.y + covers.height, height - 0.5);

    // A tap on a cell of the card beside the panel lands on the dimmer.
    bingo::round::FourCardsView* cards = world->cardsView();
    ASSERT_NE(cards, nullptr);
    const rt::Rect onPanel = panel->getBounds(&stage);
    // The whole panel stands on the stage: its title, its price and its close button.
    EXPECT_GE(onPanel.x, -0.5);
    EXPECT_GE(onPanel.y, -0.5);
    EXPECT_LE(onPanel.x + onPanel.width, width + 0.5);
    EXPECT_LE(onPanel.y + onPanel.height, height + 0.5) << "the panel runs past the bottom of the stage: from " << onPanel.y << ", " << onPanel.height << " tall";
    int tried = 0;
    for (int column = 0; column < 5; ++column)
        for (int row = 0; row < 5; ++row) {
            std::shared_ptr<rt::MovieClip> cell = cards->cell(0, column, row);
            if (!cell || !cell->stage()) continue;
            const rt::Rect b = cell->getBounds(&stage);
            const double x = b.x + b.width / 2, y = b.y + b.height / 2;
            if (x > onPanel.x && x < onPanel.x + onPanel.width && y > onPanel.y && y < onPanel.y + onPanel.height) continue;
            const rt::InteractiveObject* hit = stage.hitTarget(x, y);
            EXPECT_FALSE(hit && within(hit, *cell)) << "the cell " << column << "," << row << " takes the tap under the offer";
            EXPECT_TRUE(hit && within(hit, *shade)) << "the tap at " << x << "," << y << " goes past the dimmer";
            ++tried;
        }
    EXPECT_GT(tried, 0) << "no cell of the card beside the panel";
}

// Bought, the extra balls are the service's: it charges them from the stored
// record (the client's count follows it), draws them among the numbers the
// round did not call and judges the cards with them; a card the balls win
// gives the item it hid as the service records it, and a card they do not
// win gives none.
TEST(ExtraBallsServiceFlow, TheBallsTheServiceDrewAreDaubedAndTheItemsItJudgedAreTheRound) {
    bingo::ShellOptions o;
    o.profile = *standin::findHostProfile("desktop");
    gs::BingoSettings rooms;
    rooms.seed = 20270105;
    rooms.botsPerInstance = 3;
    rooms.achievementOnCardProbability = 1;  // every card hides an item
    o.embeddedBingo = rooms;
    apptest::StartupWorld w("extra-balls-service", o);
    w.passGate = true;
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_NO_FATAL_FAILURE(apptest::reachTheRenderedLobbyWithTickets(w));
    bingo::round::BingoWorld* world = apptest::enterTheCentreRoom(w);
    ASSERT_NE(world, nullptr);
    rt::TestDriver driver(w.shell->stage());
    ASSERT_TRUE(w.runUntil([&] { return driver.find("buy_4") && driver.click("buy_4"); }, 600)) << driver.lastError();
    ASSERT_TRUE(w.runUntil([&] { return world->gameStarted() && world->cardsView(); }, apptest::kRoundFrames * 120));
    ASSERT_TRUE(w.runUntil([&] { return world->lottery() && world->lotteryArt() && world->lotteryArt()->panel()->stage(); },
                           apptest::kRoundFrames * 60 * 8))
        << "no extra-balls offer after a lost round";
    gs::Service* service = w.shell->embeddedService();
    ASSERT_NE(service, nullptr);
    const std::string user = w.shell->login().connectionUserId();
    const std::vector<int> called = world->allBalls();
    const std::int64_t stored = w.storedTickets();
    ASSERT_TRUE(w.runUntil([&] { return w.shell->economy()->tickets() == stored; }, 120));
    ASSERT_TRUE(gs::collectionItemsOf(service->ledger().database(), user).empty()) << "the round was lost";

    const std::string offered = world->lotteryArt()->panel()->getChildByNameAs<rt::TextField>("txt1")->text();
    world->lottery()->buy();
    ASSERT_TRUE(w.runUntil([&] { return !world->lottery()->drawn().empty(); }, 120)) << "the service's balls came";
    const std::vector<int> drawn = world->lottery()->drawn();
    EXPECT_EQ(std::to_string(drawn.size()) + " Extra Balls", offered) << "as many balls as the offer named";
    for (int n : drawn) EXPECT_EQ(std::count(called.begin(), called.end(), n), 0) << n << " was called";
    const std::int64_t price = world->room().lotteryCost;
    EXPECT_EQ(w.storedTickets(), stored - price) << "the service charged the room's price";
    EXPECT_EQ(w.shell->economy()->tickets(), w.storedTickets()) << "the client's count follows the service's";
    // Re-checked and handed over: the summary shows the round.
    ASSERT_TRUE(w.runUntil([&] { return w.shell->summary()->current() != nullptr; }, apptest::kRoundFrames * 20));
    // The items the round gave are the ones the service judged.
    std::map<std::string, std::int64_t> won;
    for (const std::string& item : world->collections()) ++won[item];
    EXPECT_EQ(gs::collectionItemsOf(service->ledger().database(), user), won)
        << "the cards the balls won, and no other, give their items";
}

// A card complete but never claimed when the bots' bingo ends the round wins
// on the extra balls: the client's board books the prize of its place after
// the round's winners, and the service's round earned the same, so the
// client's coins after the summary are the vault's.
TEST(ExtraBallsServiceFlow, AnExtraBallsBingoPaysItsPlaceAndTheClientsCoinsAreTheVaults) {
    bingo::ShellOptions o;
    o.profile = *standin::findHostProfile("desktop");
    gs::BingoSettings rooms;
    rooms.seed = 20270106;
    rooms.botsPerInstance = 2;
    // The bots claim late: the player's daubed cards complete before.
    rooms.botClaimMinMs = rooms.botClaimMaxMs = 75 * 1000;
    o.embeddedBingo = rooms;
    apptest::StartupWorld w("extra-balls-place", o);
    w.passGate = true;
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_NO_FATAL_FAILURE(apptest::reachTheRenderedLobbyWithTickets(w));
    bingo::round::BingoWorld* world = apptest::enterTheCentreRoom(w);
    ASSERT_NE(world, nullptr);
    rt::TestDriver driver(w.shell->stage());
    ASSERT_TRUE(w.runUntil([&] { return driver.find("buy_4") && driver.click("buy_4"); }, 600)) << driver.lastError();
    ASSERT_TRUE(w.runUntil([&] { return world->gameStarted() && world->cardsView(); }, apptest::kRoundFrames * 120));
    // Every called number daubed, no bingo pressed.
    std::set<std::pair<std::size_t, int>> clicked;
    ASSERT_TRUE(w.runUntil([&] {
        if (world->lottery() && world->lotteryArt() && world->lotteryArt()->panel()->stage()) return true;
        if (bingo::round::FourCards* h = world->fourCards())
            for (std::size_t c = 0; c < h->cards().size(); ++c)
                for (int ball : world->allBalls()) {
                    bingo::round::CardNumber* cell = h->cards()[c]->getCardNumberByNumber(ball);
                    if (!cell || cell->selected() || !clicked.insert({c, ball}).second) continue;
                    driver.click(h->slots()[c] + "/number_" + std::to_string(cell->column()) + "_" +
                                 std::to_string(cell->row()));
                }
        return false;
    }, apptest::kRoundFrames * 60 * 8)) << "no extra-balls offer after a lost round";
    bool complete = false;
    for (const auto& card : world->fourCards()->cards()) complete = complete || card->bingoReady();
    ASSERT_TRUE(complete) << "no card of the player's was complete when the round ended";
    ASSERT_TRUE(w.coinsAnswered());
    const std::int64_t before = w.vaultCoins();
    ASSERT_EQ(w.shell->economy()->coins(), before);

    world->lottery()->buy();
    ASSERT_TRUE(w.runUntil([&] { return w.shell->summary()->current() != nullptr; }, apptest::kRoundFrames * 20));
    EXPECT_TRUE(world->wasLastBingoWithExtraBall()) << "the extra balls won";
    ASSERT_TRUE(w.runUntil([&] { return w.shell->economy()->coins() > before; }, apptest::kRoundFrames * 20))
        << "the summary credited the place";
    ASSERT_TRUE(w.coinsAnswered());
    w.runUntil([] { return false; }, apptest::kRoundFrames * 2);
    EXPECT_EQ(w.shell->economy()->coins(), w.vaultCoins()) << "the client shows what the vault holds";
    EXPECT_GT(w.vaultCoins(), before) << "the vault paid the extra balls' place";
}

INSTANTIATE_TEST_SUITE_P(Hosts, ExtraBallsFlow, ::testing::Values("desktop", "web"),
                         [](const auto& param) { return std::string(param.param); });

} // namespace
