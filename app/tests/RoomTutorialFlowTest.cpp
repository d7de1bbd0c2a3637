// The special rooms' scripted first rounds in the running game: a player
// who never played the panda, pattern or puppies room enters it from the
// lobby and its tutorial takes the round over; the player buys cards and
// follows the script to the bingo and the summary, and the way out enters
// the live room again with the tutorial done. Screenshots of each round's
// key step.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "PowerUpStock.h"
#include "StartupWorld.h"
#include "app/room/RoomLink.h"
#include "app/summary/ShellSummary.h"
#include "economy/PowerUps.h"
#include "economy/summary/SummaryScreen.h"
#include "lobby/MainMenu.h"
#include "profile/ProfileArt.h"
#include "rooms/panda/CardPanda.h"
#include "round/controls/PowerUpPanel.h"
#include "round/cards/FourCards.h"
#include "round/world/BingoWorld.h"
#include "runtime/display/Event.h"
#include "runtime/display/MovieClip.h"
#include "runtime/testdriver/TestDriver.h"
#include "standins/gameservice/service/Service.h"
#include "standins/hostfacts/HostProfile.h"
#include "tutorial/RoomRound.h"

namespace {

using apptest::popupOf;
constexpr int kFrames = 24;
constexpr int kPandaRoom = 19;

std::string shot(const std::string& name) {
    const auto dir = std::filesystem::path(BINGO_TEST_OUTPUT_DIR);
    std::filesystem::create_directories(dir);
    return (dir / ("room-tutorial-" + name + ".png")).string();
}

bingo::ShellOptions options(const std::string& profileName) {
    bingo::ShellOptions o;
    if (auto profile = standin::findHostProfile(profileName)) o.profile = *profile;
    if (o.profile.name == "web") o.pageParameters = {{"guest", "true"}, {"userId", "u52"}, {"http_user_country", "us"}};
    gs::BingoSettings rooms;
    rooms.seed = 20270152;
    rooms.botsPerInstance = 2;
    rooms.botClaimMinMs = rooms.botClaimMaxMs = 10 * 60 * 1000;
    o.embeddedBingo = rooms;
    return o;
}

// In the lobby with tickets, the room's tutorial not taken yet.
struct RoomTutorialWorld {
    RoomTutorialWorld(const std::string& name, const std::string& profile, const char* doneKey)
        : w(name, options(profile)) {
        ok = w.start() && w.reachLobby() && w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 48);
        if (!ok) return;
        w.giveTickets(50);
        w.shell->tutorialState()->setFlag(doneKey, false);
    }
    bool inRoom(int roomId) {
        bingo::RoomLink* link = w.shell->roomLink();
        return link->entry().stage() == bingo::RoomEntry::Stage::InRoom && link->world() &&
               link->room().roomId == roomId && apptest::screenName() == "GameUIDummy";
    }
    bingo::round::BingoWorld* world() { return w.shell->roomLink()->world(); }
    // The last frame's continue over the summary: the popup goes, the lobby
    // shows and the live room is entered again with the tutorial done.
    void wayOut(rt::TestDriver& driver, tutorial::RoomRound& round, int roomId) {
        ASSERT_TRUE(driver.click("btnContinue")) << driver.lastError();
        tutorial::TutorialState& state = *w.shell->tutorialState();
        ASSERT_TRUE(w.runUntil([&] { return round.closed(); }, kFrames * 2)) << "the continue ran";
        ASSERT_TRUE(w.runUntil([&] { return inRoom(roomId); }, kFrames * 120)) << apptest::screenName();
        EXPECT_EQ(popupOf<eco::summary::SummaryScreen>(), nullptr) << "the summary went with the old room";
        EXPECT_TRUE(state.flag(round.setup().doneKey));
        ASSERT_TRUE(w.runUntil([&] { return !round.running(); }, kFrames * 10));
        EXPECT_EQ(popupOf<tutorial::RoomRound>(), nullptr) << "no tutorial on the entry after it";
    }
    apptest::StartupWorld w;
    bool ok = false;
};

class PandaTutorialFlow : public ::testing::TestWithParam<std::string> {};

TEST_P(PandaTutorialFlow, TheFirstVisitPlaysTheScriptedRoundAndEntersTheRoomAgain) {
    const std::string profile = GetParam();
    RoomTutorialWorld t("panda-tutorial-" + profile, profile, "pandaTutorial");
    ASSERT_TRUE(t.ok) << t.w.error;
    apptest::StartupWorld& w = t.w;
    tutorial::TutorialState& state = *w.shell->tutorialState();
    const int coversBefore = w.shell->economy()->powerUpInventory().count("single_cover");
    w.reachLevelOf(kPandaRoom);
    w.enterRoom(kPandaRoom);
    ASSERT_TRUE(w.runUntil([&] { return t.inRoom(kPandaRoom) && popupOf<tutorial::TPanda>(); }, 4000));
    auto panda = popupOf<tutorial::TPanda>();
    EXPECT_TRUE(state.flags.isShowingPandaTutorial);
    EXPECT_EQ(panda->frame(), 1);
    EXPECT_EQ(w.shell->economy()->powerUpInventory().count("single_cover"), coversBefore + 1) << "a free single cover";
    EXPECT_TRUE(apptest::stockSaved(w)) << "the service takes the save of the free cover";
    EXPECT_EQ(w.shell->economy()->powerUpInventory().count("single_cover"), coversBefore + 1)
        << "the cover is still held once saved (a refused save takes the service's counts)";
    rt::TestDriver driver(w.shell->stage());
    ASSERT_TRUE(driver.click("btnContinue")) << driver.lastError();
    EXPECT_EQ(panda->frame(), 2);
    bingo::round::BingoWorld* world = t.world();
    // The hostess's how-to-play button opens this same guide: beside the
    // script's purchase it stays hidden.
    ASSERT_TRUE(w.runUntil([&] { return driver.find("buy_1") != nullptr; }, 600)) << driver.lastError();
    ASSERT_NE(world->hostess(), nullptr);
    const auto help = driver.find("howToPlay");
    ASSERT_NE(help, nullptr) << driver.lastError();
    EXPECT_FALSE(help->visible()) << "the how-to-play button beside the panda room's script";
    ASSERT_TRUE(w.runUntil([&] { return driver.find("buy_1") && driver.click("buy_1"); }, 600)) << driver.lastError();
    EXPECT_EQ(world->options().boughtCards(), 1);
    // Hidden while the round starts, then frame 3.
    ASSERT_TRUE(w.runUntil([&] { return panda->frame() == 3 && panda->content()->visible(); }, kFrames * 10));
    ASSERT_TRUE(driver.click("btnContinue")) << driver.lastError();
    EXPECT_EQ(panda->frame(), 4);
    // The block step waits for the cards, which the room deals as its next round starts.
    ASSERT_TRUE(w.runUntil([&] { return world->fourCards() && !world->fourCards()->cards().empty() && world->cardsView(); },
                           kFrames * 150));
    auto* card = dynamic_cast<rooms::panda::CardPanda*>(world->fourCards()->cards()[0].get());
    ASSERT_NE(card, nullptr);

    auto standing = [&] {
        int n = 0;
        for (const auto& cell : card->cells()) n += cell->blockShown() ? 1 : 0;
        return n;
    };
    const std::string slot = world->fourCards()->slots()[0];
    // The block list on the fixed board: (position, colour, blocks removed,
    // frame after the click).
    struct Step {
        int row, column;
        const char* colour;
        int removed, frameAfter;
    };
    const Step steps[] = {{4, 1, "cyan", 1, 5}, {2, 1, "orange", 3, 8}, {4, 1, "yellow", 3, 9},
                          {2, 4, "cyan", 2, 11}, {3, 4, "green", 3, 12}};
    int stepIndex = 0;
    bool shotTaken = false;
    for (const Step& s : steps) {
        ASSERT_TRUE(w.runUntil([&] { return panda->currentBlock() && panda->blockIndex() == stepIndex + 1; }, kFrames * 10))
            << "block step " << stepIndex + 1;
        const bingo::round::CardNumber* block = panda->currentBlock();
        EXPECT_EQ(block, card->getBlockAt(s.row, s.column));
        EXPECT_EQ(block->colorBoard(), s.colour) << "step " << stepIndex + 1;
        EXPECT_EQ(world->allBalls().back(), block->number()) << "the block's number is called";
        // The arrow shows 1.5 s later.
        ASSERT_TRUE(w.runUntil([&] { return panda->childShown("arrow"); }, kFrames * 3));
        if (!shotTaken) shotTaken = driver.screenshot(shot("panda-" + profile + "-block"));
        const int before = standing();
        ASSERT_TRUE(driver.click(slot + "/number_" + std::to_string(block->column()) + "_" + std::to_string(block->row())))
            << driver.lastError();
        EXPECT_EQ(before - standing(), s.removed) << "step " << stepIndex + 1;
        EXPECT_EQ(panda->frame(), s.frameAfter) << "step " << stepIndex + 1;
        if (s.frameAfter == 5) {
            ASSERT_TRUE(driver.click("btnContinue"));
            EXPECT_EQ(panda->frame(), 6);
            ASSERT_TRUE(driver.click("btnContinue"));
            EXPECT_EQ(panda->frame(), 7);
        }
        if (s.frameAfter == 9) {
            // No continue on frame 9: it moves on by itself after 5 s.
            ASSERT_TRUE(w.runUntil([&] { return panda->frame() == 10; }, kFrames * 7));
        }
        ++stepIndex;
    }
    EXPECT_TRUE(card->arePandasFree()) << "both pandas are free";
    EXPECT_TRUE(shotTaken);
    // The meter the blocks filled readies the script's single cover.
    bingo::round::PowerUpPanel* panel = world->powerUpPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(w.runUntil([&] { return panel->state() == bingo::round::PowerUpPanel::STATE_ACTIVE; }, kFrames * 3));
    const auto icons = profile::childAs<rt::MovieClip>(std::dynamic_pointer_cast<rt::DisplayObjectContainer>(
                                                           panel->content()).get(), "readyMc.readyBtnFlashing.playBtn.icons");
    ASSERT_NE(icons, nullptr);
    EXPECT_EQ(icons->currentLabel(), "single_cover") << "the ready button shows the script's power-up";
    // The bingo; frame 12's continue works only 3 s after it.
    EXPECT_FALSE(driver.click("btnContinue") && panda->frame() != 12);
    // The script's cover is the panel's own: no power-up is asked of the
    // room, and no arrow comes to point at the ready button over the script.
    const auto arrow = panel->part("powerUpArrow");
    ASSERT_NE(arrow, nullptr);
    EXPECT_FALSE(w.runUntil([&] { return arrow->visible(); }, kFrames * 11)) << "the power-up arrow over the script";
    ASSERT_TRUE(w.runUntil([&] { return driver.click("btnContinue") && panda->frame() == 13; }, kFrames * 10));
    bingo::ShellSummary* summaries = w.shell->summary();
    ASSERT_TRUE(w.runUntil([&] { return summaries->current() != nullptr; }, kFrames * 10)) << "the summary opens";
    EXPECT_TRUE(state.pandaTutorial()) << "done once the summary opens";
    w.runUntil([] { return false; }, kFrames);
    EXPECT_TRUE(driver.screenshot(shot("panda-" + profile + "-summary")));
    EXPECT_TRUE(state.flags.isShowingPandaTutorial) << "until the way out";
    EXPECT_FALSE(panda->closed()) << "frame 13 stays over the summary";
    EXPECT_EQ(panda->frame(), 13);
    EXPECT_TRUE(state.pandaTutorial());

    // Its continue is the way out: the live room is entered again.
    t.wayOut(driver, *panda, kPandaRoom);
}

INSTANTIATE_TEST_SUITE_P(Profiles, PandaTutorialFlow, ::testing::Values("web", "android-phone"),
                         [](const auto& c) { return c.param == "web" ? std::string("web") : std::string("phone"); });

// The timed rounds: the player presses continue and buys; each step points
// at the next script cell and calls its ball, the following step daubs it;
// the last runs the bingo check and the summary follows. The way out is the
// last page's continue, or the summary's own under it.
struct TimedCase {
    const char* name;
    const char* profile;
    int roomId;
    const char* doneKey;
    int stepsFrame;     // the frame the steps run on
    std::size_t cells;  // the cells the script calls; 0: the pattern's cells but the centre
    bool bySummary;     // left by the summary's own continue under the last page
};

class TimedTutorialFlow : public ::testing::TestWithParam<TimedCase> {};

TEST_P(TimedTutorialFlow, TheFirstVisitDaubsTheScriptAndEntersTheRoomAgain) {
    const TimedCase c = GetParam();
    RoomTutorialWorld t(std::string("timed-tutorial-") + c.name, c.profile, c.doneKey);
    ASSERT_TRUE(t.ok) << t.w.error;
    apptest::StartupWorld& w = t.w;
    tutorial::TutorialState& state = *w.shell->tutorialState();
    w.reachLevelOf(c.roomId);
    w.enterRoom(c.roomId);
    ASSERT_TRUE(w.runUntil([&] { return t.inRoom(c.roomId) && popupOf<tutorial::TimedRoomRound>(); }, 4000));
    auto round = popupOf<tutorial::TimedRoomRound>();
    EXPECT_EQ(round->frame(), 1);
    rt::TestDriver driver(w.shell->stage());
    bingo::round::BingoWorld* world = t.world();
    // A purchase before the continue does not start the round.
    ASSERT_TRUE(driver.click("btnContinue")) << driver.lastError();
    EXPECT_EQ(round->frame(), 2);
    ASSERT_TRUE(w.runUntil([&] { return driver.find("buy_1") && driver.click("buy_1"); }, 600)) << driver.lastError();
    EXPECT_EQ(round->frame(), c.stepsFrame);
    ASSERT_TRUE(w.runUntil([&] { return world->fourCards() && !world->fourCards()->cards().empty(); }, kFrames * 150));
    // Read now: the round's reset takes the cards away before the summary.
    const std::size_t script =
        c.cells ? c.cells : static_cast<std::size_t>(tutorial::PatternsTutorial::scriptLength(*world->fourCards()->cards()[0]));
    EXPECT_GT(script, 0u);
    // Each pointed cell's ball comes, then its daub at the next step: every
    // earlier cell is daubed when the next one is pointed at.
    std::vector<int> pointed;
    const bingo::round::CardNumber* last = nullptr;
    std::set<int> called; // the line of balls goes with the round's reset
    bool shotTaken = false;
    ASSERT_TRUE(w.runUntil([&] {
        if (w.shell->summary()->current() != nullptr) return true;
        called.insert(world->allBalls().begin(), world->allBalls().end());
        const bingo::round::CardNumber* cell = round->currentCell();
        bingo::round::FourCards* holder = world->fourCards();
        if (cell && cell != last && holder && !holder->cards().empty()) {
            last = cell;
            bingo::round::Card& now = *holder->cards()[0];
            for (int n : pointed) {
                const bingo::round::CardNumber* before = now.getCardNumberByNumber(n);
                EXPECT_TRUE(before && before->selected()) << "the earlier cell " << n << " is daubed";
            }
            EXPECT_FALSE(cell->isCentre()) << "the centre is never called";
            pointed.push_back(cell->number());
        }
        if (!shotTaken && round->childShown("arrow")) shotTaken = driver.screenshot(shot(std::string(c.name) + "-step"));
        return false;
    }, kFrames * 120)) << "pointed at " << pointed.size();
    EXPECT_EQ(pointed.size(), script);
    for (int n : pointed) EXPECT_TRUE(called.count(n)) << "the ball of " << n << " was called";
    EXPECT_TRUE(shotTaken);
    EXPECT_TRUE(state.flag(c.doneKey)) << "done once the summary opens";
    ASSERT_TRUE(w.runUntil([&] { return round->frame() == 5 && driver.find("btnContinue"); }, kFrames * 10));
    w.runUntil([] { return false; }, kFrames);
    EXPECT_TRUE(driver.screenshot(shot(std::string(c.name) + "-summary")));
    EXPECT_FALSE(round->closed()) << "frame 5 stays over the summary";
    if (c.bySummary) {
        // The summary's chain starts under the page: the page goes at once.
        ASSERT_TRUE(driver.click("continueBtn")) << driver.lastError();
        w.runUntil([] { return false; }, 1);
        EXPECT_EQ(popupOf<tutorial::TimedRoomRound>(), nullptr) << "the last page stays over the summary's chain";
        EXPECT_TRUE(w.runUntil([&] { return t.inRoom(c.roomId) && !w.shell->summary()->current(); }, kFrames * 120))
            << apptest::screenName();
        return;
    }
    t.wayOut(driver, *round, c.roomId);
}

INSTANTIATE_TEST_SUITE_P(Rooms, TimedTutorialFlow,
                         ::testing::Values(TimedCase{"pattern", "web", 13, "patternTutorial", 4, 0, false},
                                           TimedCase{"patternBySummary", "web", 13, "patternTutorial", 4, 0, true},
                                           TimedCase{"puppies", "android-phone", 32, "puppiesAndKittensTutorial", 3, 5, false}),
                         [](const auto& c) { return std::string(c.param.name); });

} // namespace
