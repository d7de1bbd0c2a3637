// The puppies and kittens room in the running game: the player enters it
// from the lobby and buys cards; the local service places each card's pet
// and house and calls the balls. The player daubs the called numbers; once
// the service confirms that a card's daubs join its pet to its house, the
// pet walks over the daubed cells into its house, the player claims, the
// service confirms the bingo and the summary credits the pet's item once.
// On the web and a phone profile, with screenshots of the walk and the
// victory.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "StartupWorld.h"
#include "app/RoomLink.h"
#include "app/ShellSummary.h"
#include "economy/popups/LevelUp.h"
#include "lobby/MainMenu.h"
#include "rooms/pets/CardPuppies.h"
#include "rooms/pets/CardPuppiesView.h"
#include "round/cards/FourCards.h"
#include "round/world/BingoWorld.h"
#include "runtime/testdriver/TestDriver.h"
#include "standins/gameservice/service/Service.h"
#include "standins/hostfacts/HostProfile.h"

namespace {

using apptest::popupOf;
using apptest::screenName;
using eco::summary::GameResume;
using rooms::pets::CardPuppies;
constexpr int kFrames = 24;
constexpr int kPetsRoom = 32;

std::string shot(const std::string& profile, const std::string& moment) {
    const auto dir = std::filesystem::path(BINGO_TEST_OUTPUT_DIR);
    std::filesystem::create_directories(dir);
    return (dir / ("pets-" + profile + "-" + moment + ".png")).string();
}

bingo::ShellOptions options(const std::string& profileName) {
    bingo::ShellOptions o;
    if (auto profile = standin::findHostProfile(profileName)) o.profile = *profile;
    if (o.profile.name == "web") o.pageParameters = {{"guest", "true"}, {"userId", "u32"}, {"http_user_country", "us"}};
    // Bots slow to claim: the player's bingo is the round's first.
    gs::BingoSettings rooms;
    rooms.seed = 20270132;
    rooms.botsPerInstance = 2;
    rooms.botClaimMinMs = rooms.botClaimMaxMs = 10 * 60 * 1000;
    o.embeddedBingo = rooms;
    return o;
}

class PetsRoomFlow : public ::testing::TestWithParam<std::string> {};

TEST_P(PetsRoomFlow, APetWalksHomeAndItsItemIsCreditedOnce) {
    const std::string profile = GetParam();
    apptest::StartupWorld w("pets-" + profile, options(profile));
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 48));
    bingo::ShellSummary* summaries = w.shell->summary();
    ASSERT_NE(summaries, nullptr);
    w.shell->economy()->ticketCounter().addTickets(50);
    eco::Collections& collections = summaries->collections().collections();

    auto menu = std::dynamic_pointer_cast<lobby::MainMenu>(fw::UIManager::i()->screen());
    ASSERT_NE(menu, nullptr);
    const auto& special = w.shell->catalogue()->specialRoomsData();
    ASSERT_TRUE(special.count(kPetsRoom)) << "the puppies room is one of the catalogue's special rooms";
    content::RoomData door = special.at(kPetsRoom);
    door.level = 1;
    menu->entry()->updateInfo(door, 0, true);
    menu->entry()->play();
    bingo::RoomLink* link = w.shell->roomLink();
    ASSERT_TRUE(w.runUntil([&] { return link->entry().stage() == bingo::RoomEntry::Stage::InRoom; }, 4000));
    ASSERT_TRUE(w.runUntil([] { return screenName() == "GameUIDummy"; }, 200));
    bingo::round::BingoWorld* world = link->world();
    ASSERT_NE(world, nullptr);
    ASSERT_EQ(world->room().type, "puppies");
    rt::TestDriver driver(w.shell->stage());
    ASSERT_TRUE(w.runUntil([&] { return driver.find("buy_4") && driver.click("buy_4"); }, 600)) << driver.lastError();
    ASSERT_TRUE(w.runUntil([&] { return world->gameStarted() && world->cardsView(); }, kFrames * 120));

    bingo::round::FourCards* holder = world->fourCards();
    ASSERT_NE(holder, nullptr);
    std::vector<CardPuppies*> cards;
    for (const auto& c : holder->cards()) cards.push_back(dynamic_cast<CardPuppies*>(c.get()));
    ASSERT_FALSE(cards.empty());
    for (CardPuppies* c : cards) ASSERT_NE(c, nullptr) << "the room's cards are puppies cards";
    ASSERT_TRUE(w.runUntil([&] {
        for (CardPuppies* c : cards)
            if (!c->getPet()) return false;
        return true;
    }, kFrames * 10)) << "the service placed every card's pet";
    auto* view = dynamic_cast<rooms::pets::CardPuppiesView*>(world->specialCardsView());
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->sprites(), nullptr);
    EXPECT_EQ(view->petHolder(0)->parent(), view->sprites()->layer().get()) << "the pets walk in the sprite layer";

    // The collections document holds the sets of the first two pets: the
    // player plays the cards whose pet brings one of their items home, and
    // claims a card once its pet is home.
    std::vector<bool> played;
    for (CardPuppies* c : cards) played.push_back(c->getPet()->item() != nullptr);
    ASSERT_NE(std::count(played.begin(), played.end(), true), 0) << "a card's pet has an item set";
    CardPuppies* winner = nullptr;
    bool walkShot = false, victoryShot = false;
    std::string item;
    ASSERT_TRUE(w.runUntil([&] {
        if (world->fourCards() != holder) return true;
        for (std::size_t c = 0; c < cards.size(); ++c) {
            if (!played[c]) continue;
            for (int ball : world->allBalls()) {
                bingo::round::CardNumber* cell = cards[c]->getCardNumberByNumber(ball);
                if (!cell || cell->selected()) continue;
                driver.click(holder->slots()[c] + "/number_" + std::to_string(cell->column()) + "_" +
                             std::to_string(cell->row()));
            }
            if (!winner && cards[c]->stepsTaken() > 0 && cards[c]->goodBingo()) {
                winner = cards[c];
                item = cards[c]->getPet()->item() ? cards[c]->getPet()->item()->key : "";
            }
        }
        if (winner && !walkShot && winner->endingRunning()) walkShot = driver.screenshot(shot(profile, "walk"));
        if (winner && winner->getHouse()->arrivals() > 0 && !winner->bingoPressed()) {
            if (!victoryShot) victoryShot = driver.screenshot(shot(profile, "victory"));
            driver.click(holder->slots()[static_cast<std::size_t>(winner->cardIndex())] + "/bingoBtn");
        }
        return winner && winner->isBingo();
    }, kFrames * 400)) << "balls " << world->allBalls().size();
    ASSERT_NE(winner, nullptr) << "the service confirmed a path";
    EXPECT_TRUE(walkShot);
    EXPECT_TRUE(victoryShot);
    // The walk ran over daubed cells, from the pet's own cell to the last column.
    ASSERT_GE(winner->walk().size(), 5u);
    EXPECT_EQ(winner->walk().front(), (CardPuppies::Cell{0, winner->startRow()}));
    EXPECT_EQ(winner->walk().back(), (CardPuppies::Cell{4, winner->endRow()}));
    for (std::size_t i = 1; i < winner->walk().size(); ++i) {
        const auto [column, row] = winner->walk()[i];
        EXPECT_TRUE(winner->getCardNumber(column + 1, row + 1).isPathValid()) << column << "," << row;
    }
    ASSERT_FALSE(item.empty()) << "the winning pet brings an item home";
    const std::int64_t before = collections.count(item);

    ASSERT_TRUE(w.runUntil([&] { return summaries->current() != nullptr; }, kFrames * 400));
    EXPECT_EQ(collections.count(item), before + 1) << "the summary credited the pet's item";
    summaries->current()->press(GameResume::Button::BackToLobby);
    w.runUntil([&] {
        if (auto levelUp = popupOf<eco::LevelUp>()) levelUp->skip();
        return false;
    }, kFrames * 20);
    EXPECT_EQ(collections.count(item), before + 1) << "credited once";
}

INSTANTIATE_TEST_SUITE_P(Profiles, PetsRoomFlow, ::testing::Values("web", "android-phone"),
                         [](const auto& c) { return c.param == "web" ? std::string("web") : std::string("phone"); });

} // namespace
