// The extra-balls offer at the end of a round the player did not win, from
// the app's own wiring on the virtual clock: it is a window that waits for
// an answer, so the whole stage behind it is dimmed and the cards under the
// dimmer take no taps until the player buys, closes or lets it run out.
#include <gtest/gtest.h>

#include "RoundPlay.h"
#include "StartupWorld.h"
#include "round/cards/FourCardsView.h"
#include "round/controls/LotteryArt.h"
#include "round/world/BingoWorld.h"
#include "runtime/display/Stage.h"
#include "runtime/testdriver/TestDriver.h"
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

INSTANTIATE_TEST_SUITE_P(Hosts, ExtraBallsFlow, ::testing::Values("desktop", "web"),
                         [](const auto& param) { return std::string(param.param); });

} // namespace
