// The room as a player meets it, from the lobby's play button: the world
// draws its purchase panel, cards are bought by clicking an option, the
// world draws the cards on the host's device when the round starts and the
// called numbers are daubed by clicking cells (a ready card is claimed with
// its bingo button when one comes).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <utility>

#include "StartupWorld.h"
#include "app/room/RoomLink.h"
#include "framework/ui/Button.h"
#include "lobby/MainMenu.h"
#include "round/cards/FourCards.h"
#include "runtime/display/Event.h"
#include "runtime/testdriver/TestDriver.h"
#include "standins/hostfacts/HostProfile.h"

namespace {

using bingo::round::BingoWorld;
using bingo::round::CardNumber;
using bingo::round::FourCards;

struct RoomProfile {
    const char* name;
};

class RoomPlayFlow : public ::testing::TestWithParam<RoomProfile> {};

std::string screenshotPath(const std::string& profile, const std::string& moment) {
    const std::filesystem::path dir = std::filesystem::path(BINGO_TEST_OUTPUT_DIR);
    std::filesystem::create_directories(dir);
    return (dir / ("room-" + profile + "-" + moment + ".png")).string();
}

bool inGame() {
    return fw::UIManager::i()->screen() && std::string(fw::UIManager::i()->screen()->className()) == "GameUIDummy";
}

TEST_P(RoomPlayFlow, BuyByClickingDaubByClickingAndClaim) {
    bingo::ShellOptions options;
    auto profile = standin::findHostProfile(GetParam().name);
    ASSERT_TRUE(profile.has_value());
    options.profile = *profile;
    if (profile->name == "web") options.pageParameters = {{"guest", "true"}, {"userId", "u1"}, {"http_user_country", "us"}};
    apptest::StartupWorld w(std::string("room-play-") + GetParam().name, options);
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 48));
    auto menu = std::dynamic_pointer_cast<lobby::MainMenu>(fw::UIManager::i()->screen());
    ASSERT_NE(menu, nullptr);
    auto* link = w.shell->roomLink();
    ASSERT_NE(link, nullptr);

    int tickets = 50, refund = -1;
    // The room charges the cards from the service's stored record: the
    // player holds the wallet's tickets there too.
    w.giveTickets(tickets);
    bingo::round::BuyCardHooks wallet;
    wallet.balance = [&] { return tickets; };
    wallet.addTickets = [&](int delta) { tickets += delta; };
    wallet.recordRefund = [&](int price) { refund = price; };
    wallet.clearRefund = [&] { refund = 0; };
    link->setWallet(wallet);

    auto play = menu->entry()->playButton();
    ASSERT_NE(play, nullptr);
    rt::MouseEvent event(rt::MouseEvent::CLICK);
    play->clip()->dispatchEvent(event);
    ASSERT_TRUE(w.runUntil([&] { return !link->entry().loadingGame(); }, 4000));
    ASSERT_TRUE(w.runUntil(inGame, 200));
    BingoWorld* world = link->world();
    ASSERT_NE(world, nullptr);
    ASSERT_NE(world->purchasePanel(), nullptr);
    ASSERT_NE(world->purchasePanel()->content(), nullptr) << "the panel art is in the library";

    rt::TestDriver driver(w.shell->stage());
    // The panel shows once the world has faded in.
    ASSERT_TRUE(w.runUntil([&] { return driver.find("buy_2") && driver.click("buy_2"); }, 600)) << driver.lastError();
    ASSERT_EQ(world->boughtCards(), 2);
    // A room without a catalogue record has no prices: its cards are free.
    const auto& prices = world->room().allPrices;
    const int price = prices.size() > 1 ? prices[1] : 0;
    EXPECT_EQ(tickets, 50 - price);
    EXPECT_EQ(refund, price);
    EXPECT_TRUE(driver.find("boughtCards")->visible()) << "the strip shows the cards held";
    EXPECT_TRUE(driver.screenshot(screenshotPath(GetParam().name, "bought")));

    // The round starts: the world draws the cards on the host's device.
    ASSERT_TRUE(w.runUntil([&] { return world->gameStarted() && world->cardsView(); }, 24 * 120));
    FourCards* holder = world->fourCards();
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(holder->cards().size(), 2u);

    int daubed = 0, claimed = 0;
    std::string lastMiss;
    // A daub waits for the room's confirmation: each cell is clicked once.
    std::set<std::pair<std::size_t, int>> clicked;
    auto daubCalled = [&] {
        FourCards* h = world->fourCards();
        if (!h) return;
        for (std::size_t c = 0; c < h->cards().size(); ++c) {
            auto& card = *h->cards()[c];
            for (int ball : world->allBalls()) {
                CardNumber* cell = card.getCardNumberByNumber(ball);
                if (!cell || cell->selected() || !clicked.insert({c, ball}).second) continue;
                const std::string path = h->slots()[c] + "/number_" + std::to_string(cell->column()) + "_" +
                                         std::to_string(cell->row());
                if (driver.click(path)) ++daubed;
                else lastMiss = driver.lastError();
            }
            if (card.bingoReady() && !card.bingoPressed() && !card.ends() &&
                driver.click(h->slots()[c] + "/bingoBtn"))
                ++claimed;
        }
    };
    // The cards come in as the panel fades out.
    w.runUntil([&] { return false; }, 24 * 2);
    EXPECT_TRUE(driver.screenshot(screenshotPath(GetParam().name, "play")));
    std::size_t ballsSeen = 0;
    w.runUntil([&] {
        ballsSeen = std::max(ballsSeen, world->allBalls().size());
        daubCalled();
        return claimed > 0 || !world->fourCards() || world->allBalls().size() >= 75;
    }, 24 * 600);
    EXPECT_GT(ballsSeen, 0u) << "the room called its balls";
    EXPECT_GT(daubed, 0) << "called numbers on the cards were daubed by clicks: " << lastMiss;
}

INSTANTIATE_TEST_SUITE_P(Profiles, RoomPlayFlow, ::testing::Values(RoomProfile{"desktop"}, RoomProfile{"web"}),
                         [](const auto& p) { return std::string(p.param.name); });

} // namespace
