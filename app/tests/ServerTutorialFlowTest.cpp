// A new player's first run in the server variant of the tutorial: the
// welcome step, the tutorial room against the local game service (the
// pattern demonstration, three called balls and daubs, the single cover,
// the diagonal's bingo), the summary with its step, the level-up popup's
// close to the lobby, the bonus step and room 1. The next start shows no
// tutorial again.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "StartupWorld.h"
#include "app/economy/ShellEconomy.h"
#include "economy/XP.h"
#include "app/room/RoomLink.h"
#include "app/summary/ShellSummary.h"
#include "economy/popups/LevelUp.h"
#include "economy/collections/Collections.h"
#include "round/cards/Card.h"
#include "round/cards/FourCards.h"
#include "round/world/BingoWorld.h"
#include "runtime/testdriver/TestDriver.h"
#include "standins/gameservice/service/Service.h"
#include "tutorial/BasicTutorial.h"
#include "tutorial/Steps.h"

namespace {

using apptest::popupOf;
using bingo::round::BingoWorld;
constexpr int kFps = 24;

// Every bootstrap of the copied content puts its players in the server variant.
void serverVariant(const std::filesystem::path& content) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(content / "config")) {
        if (entry.path().filename() != "bootstrap.html") continue;
        std::string text;
        {
            std::ifstream in(entry.path());
            text.assign(std::istreambuf_iterator<char>(in), {});
        }
        for (std::size_t at = text.find("<tutorial>"); at != std::string::npos; at = text.find("<tutorial>", at + 1)) {
            const std::size_t ab = text.find("<ab_test>0</ab_test>", at);
            if (ab != std::string::npos && ab < text.find("</tutorial>", at)) text.replace(ab, 20, "<ab_test>1</ab_test>");
        }
        std::ofstream(entry.path()) << text;
    }
}

std::vector<int> stepsSent(apptest::StartupWorld& w) {
    std::vector<int> steps;
    std::ifstream in(w.shell->eventLog()->file());
    for (std::string line; std::getline(in, line);) {
        const auto e = nlohmann::json::parse(line);
        if (e["event"] == "GAME_TUTORIALSTEP") steps.push_back(std::stoi(e["fields"]["step_num"].get<std::string>()));
    }
    return steps;
}

// Against the developer's service and against a release build's, which
// bounds a save's items by its record.
class ServerTutorialFlow : public ::testing::TestWithParam<bool> {};

TEST_P(ServerTutorialFlow, ANewPlayerTakesTheTutorialAgainstTheServiceAndGoesOnToRoomOne) {
    const bool bounded = GetParam();
    bingo::ShellOptions options;
    options.embeddedCheats = !bounded;
    apptest::StartupWorld w(bounded ? "tutorial-server-bounded" : "tutorial-server", options);
    serverVariant(w.copyContent());
    w.newPlayer = true;
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    rt::TestDriver driver(w.shell->stage());
    auto* economy = w.shell->economy();
    auto* state = w.shell->tutorialState();
    const auto ticketsBefore = economy->tickets();

    ASSERT_TRUE(w.runUntil([] { return popupOf<tutorial::TWelcome>() != nullptr; }, 10 * kFps));
    ASSERT_TRUE(state->displayServerTutorial()) << "the bootstrap's A/B group";
    EXPECT_FALSE(state->useFakeServer());
    ASSERT_TRUE(driver.click("continueBtn")) << driver.lastError();

    // The tutorial room of the service, the pattern demonstration first.
    auto* link = w.shell->roomLink();
    ASSERT_TRUE(w.runUntil([] { return popupOf<tutorial::TPatterns>() != nullptr; }, 60 * kFps));
    BingoWorld* world = link->world();
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->room().roomId, 200);
    EXPECT_EQ(world->boughtCards(), 1);
    EXPECT_TRUE(state->hasDoneBasicTutorial()) << "the tutorial room joined marks it done";
    EXPECT_EQ(economy->tickets(), ticketsBefore + 20) << "the demonstration's tickets; the card took none";
    ASSERT_TRUE(w.runUntil([] { return popupOf<tutorial::TPlayGameServer>() != nullptr; }, 13 * kFps));
    EXPECT_TRUE(driver.screenshot((w.folder / "server-play.png").string()));

    // The script's three balls on the dealt card, each daubed once called.
    auto& card = *world->fourCards()->cards().front();
    const std::string slot = world->fourCards()->slots().front();
    EXPECT_EQ(card.getCardNumber(4, 2).special(), "doubleThunder");
    for (const auto& at : {std::pair{1, 5}, {2, 4}, {4, 2}}) {
        const int column = at.first, row = at.second;
        const int number = card.getCardNumber(column, row).number();
        ASSERT_TRUE(w.runUntil([&] {
            const auto& balls = world->allBalls();
            return std::find(balls.begin(), balls.end(), number) != balls.end();
        }, 10 * kFps)) << "ball " << number;
        const std::string cell = slot + "/number_" + std::to_string(column) + "_" + std::to_string(row);
        ASSERT_TRUE(w.runUntil([&] { return driver.click(cell); }, 8 * kFps)) << driver.lastError();
        ASSERT_TRUE(w.runUntil([&] { return card.getCardNumber(column, row).selected(); }, 2 * kFps)) << cell;
    }
    // The single cover takes the last corner of the rising diagonal.
    ASSERT_TRUE(w.runUntil([&] { return driver.click("playBtn"); }, 30 * kFps)) << driver.lastError();
    ASSERT_TRUE(w.runUntil([&] { return card.getCardNumber(5, 1).selected(); }, 5 * kFps));
    const auto ticketsBeforeSummary = economy->tickets();
    ASSERT_TRUE(w.runUntil([&] { return driver.click(slot + "/bingoBtn"); }, 5 * kFps)) << driver.lastError();

    // The summary, and its step over it; a button turns the step's page.
    ASSERT_TRUE(w.runUntil([&] { return popupOf<tutorial::TGameResume>() != nullptr; }, 30 * kFps));
    EXPECT_EQ(popupOf<tutorial::TPlayGameServer>(), nullptr) << "the play step went as the summary opened";
    auto resume = popupOf<tutorial::TGameResume>();
    EXPECT_GE(economy->tickets(), ticketsBeforeSummary + 20) << "the summary step's 20 tickets, and the round's";
    auto* summary = w.shell->summary()->current();
    ASSERT_NE(summary, nullptr);
    ASSERT_TRUE(w.runUntil([&] { return summary->buttonsEnabled(); }, 60 * kFps));
    EXPECT_TRUE(driver.screenshot((w.folder / "server-summary.png").string()));
    summary->press(eco::summary::GameResume::Button::Continue);
    EXPECT_EQ(resume->frame(), 2);
    EXPECT_EQ(resume->step(), 6);
    // The level-up popup's close leads to the lobby and the bonus step.
    ASSERT_TRUE(w.runUntil([] { return popupOf<eco::LevelUp>() != nullptr; }, 30 * kFps));
    popupOf<eco::LevelUp>()->skip();
    ASSERT_TRUE(w.runUntil([] { return popupOf<tutorial::TBonus>() != nullptr; }, 30 * kFps));
    EXPECT_TRUE(w.shell->inLobby());
    EXPECT_TRUE(resume->closed());

    // The server variant's finish page: no tickets animation, step 8.
    const auto ticketsAtBonus = economy->tickets();
    ASSERT_TRUE(driver.click("finishBtn_old")) << driver.lastError();
    EXPECT_EQ(economy->tickets(), ticketsAtBonus + 10);
    EXPECT_FALSE(state->flags.isShowingTutorial);
    EXPECT_TRUE(state->flags.canDisplaySwipeTutorial);
    ASSERT_TRUE(w.runUntil([&] { return link->world() && link->room().roomId == 1; }, 60 * kFps));
    EXPECT_EQ(stepsSent(w), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));

    // The next start is the same player: no tutorial.
    ASSERT_TRUE(w.shell->saveBeforeQuit(10 * kFps));
    // The tutorial's round lifted the player to the start of level 2
    // exactly, and the service kept it: its experience is a recorded cause.
    const std::int64_t levelTwo = w.shell->economy()->experience().getXPByLevel(2);
    ASSERT_GT(levelTwo, 0);
    EXPECT_EQ(static_cast<std::int64_t>(w.shell->economy()->experience().xp()), levelTwo);
    EXPECT_EQ(w.storedXp(), levelTwo) << "the service refused the tutorial's experience";
    // The tutorial's items, its level-up's and its pack's, are stored as
    // the client holds them, with no clip.
    eco::Collections& collections = w.shell->summary()->collections().collections();
    const std::string item = collections.getItemsByRoom(200).at(0)->key;
    EXPECT_GE(collections.count(item), 1);
    EXPECT_EQ(w.storedItem(item), collections.count(item));
    for (const gs::ErrorLogEntry& e : w.shell->embeddedService()->errorLog().entries())
        EXPECT_NE(e.error, "ItemsClipped") << e.details;
    w.shell.reset();
    ASSERT_TRUE(w.start()) << w.error;
    w.passGate = false;
    ASSERT_TRUE(w.reachLobby());
    w.runUntil([] { return false; }, 3 * kFps);
    EXPECT_EQ(popupOf<tutorial::TWelcome>(), nullptr);
    EXPECT_TRUE(w.shell->tutorialState()->hasDoneBasicTutorialDB());
}

INSTANTIATE_TEST_SUITE_P(Services, ServerTutorialFlow, ::testing::Values(false, true),
                         [](const auto& p) { return p.param ? std::string("Bounded") : std::string("Developers"); });

} // namespace
