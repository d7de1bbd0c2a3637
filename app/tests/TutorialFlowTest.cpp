// A new player's first run, from a fresh data folder, as the player clicks
// through it: the welcome step, the tutorial room against the offline
// substitute (the pattern demonstration, three balls called aloud through
// the guide's page and daubed, the double cover, the bingo), the lobby's
// bonus step, and room 1 with a free first card. The next start shows no
// tutorial again.
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <utility>
#include <string>

#include "PowerUpStock.h"
#include "StartupWorld.h"
#include "app/economy/ShellEconomy.h"
#include "economy/XP.h"
#include "app/room/RoomLink.h"
#include "content/Rooms.h"
#include "framework/sound/SfxMgr.h"
#include "lobby/MainMenu.h"
#include "round/cards/BingoBall.h"
#include "round/cards/Card.h"
#include "round/cards/FourCards.h"
#include "round/cards/FourCardsView.h"
#include "round/world/BingoWorld.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/render/Surface.h"
#include "runtime/testdriver/TestDriver.h"
#include "standins/hostfacts/HostProfile.h"
#include "tutorial/BasicTutorial.h"
#include "tutorial/Steps.h"

namespace {

using bingo::round::BingoWorld;
// The frame limits given to runUntil below are multiples of this, so 10 * kFps reads as ten
// seconds at 24 frames a second.
constexpr int kFps = 24;

// Makes the folder before handing out the path, so a screenshot can be written on the first run;
// an existing folder is no error. Profile "web" with moment "1-welcome" gives
// tutorial/web-1-welcome.png under the test output folder.
std::string shot(const std::string& profile, const std::string& moment) {
    const std::filesystem::path dir = std::filesystem::path(BINGO_TEST_OUTPUT_DIR) / "tutorial";
    std::filesystem::create_directories(dir);
    return (dir / (profile + "-" + moment + ".png")).string();
}

// Reads the log from its start at each call, one JSON object per line, so the result holds what
// the file has at that moment. A file that cannot be opened gives an empty list; a line that is
// not JSON, an empty one included, throws out of the test.
std::vector<nlohmann::json> eventLog(apptest::StartupWorld& w) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(w.shell->eventLog()->file());
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// Keeps the steps in the order logged, repeats included, so comparing the result with a list
// checks both the order and that no step was sent twice. The log holds step_num as text, hence the
// conversion.
std::vector<int> stepsSent(apptest::StartupWorld& w) {
    std::vector<int> steps;
    for (const auto& line : eventLog(w))
        if (line["event"] == "GAME_TUTORIALSTEP") steps.push_back(std::stoi(line["fields"]["step_num"].get<std::string>()));
    return steps;
}

// The parameter is the name of a host profile; each TEST_P body below runs once for each name
// listed at the end of the file.
class TutorialFlow : public ::testing::TestWithParam<const char*> {};

// Plays the whole path in one run, because each stage needs what the one before it left: the
// balances read at the top are the base of the later ticket and coin checks, and the restart at
// the end needs the record the first run saved.
TEST_P(TutorialFlow, ANewPlayerTakesTheOfflineTutorialAndBuysAFreeFirstCardInRoomOne) {
    const std::string profile = GetParam();
    bingo::ShellOptions options;
    options.profile = *standin::findHostProfile(profile);
    // On the web profile the player is a page guest. The restart at the end of the test counts on
    // this: such a guest meets the welcome again, where the other profiles must not.
    if (profile == "web") options.pageParameters = {{"guest", "true"}};
    apptest::StartupWorld w("tutorial-" + profile, options);
    w.newPlayer = true;
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    rt::TestDriver driver(w.shell->stage());
    auto* economy = w.shell->economy();
    ASSERT_NE(economy, nullptr);
    // Read before any step of the tutorial pays out. The later checks are exact sums on these two
    // figures: +1000 coins with the play step and +10 tickets with the finish page.
    const auto ticketsBefore = economy->tickets();
    const auto coinsBefore = economy->coins();

    // The lobby starts the tutorial: the welcome step.
    ASSERT_TRUE(w.runUntil([] { return apptest::popupOf<tutorial::TWelcome>() != nullptr; }, 10 * kFps));
    auto* state = w.shell->tutorialState();
    EXPECT_TRUE(state->flags.isShowingTutorial);
    EXPECT_FALSE(state->hasDoneBasicTutorial());
    EXPECT_TRUE(driver.screenshot(shot(profile, "1-welcome")));
    // Before the basic tutorial is done no other room opens.
    w.enterRoom(1);
    // Idle shows that the refused request was dropped and not put off, so the room entered after
    // Continue is the tutorial's own and not a late room 1.
    EXPECT_EQ(w.shell->roomLink()->entry().stage(), bingo::RoomEntry::Stage::Idle);
    ASSERT_TRUE(driver.click("continueBtn")) << driver.lastError();

    // The tutorial room, entered without the service.
    auto* link = w.shell->roomLink();
    // The world is tested first because it is null until a room is joined, and its cards are
    // waited for as well since the checks below read them straight away.
    ASSERT_TRUE(w.runUntil([&] { return link->world() && link->world()->fourCards(); }, 20 * kFps));
    BingoWorld* world = link->world();
    EXPECT_EQ(world->room().roomId, 200);
    EXPECT_TRUE(state->hasDoneBasicTutorial()) << "the tutorial room joined marks it done";
    EXPECT_EQ(world->boughtCards(), 1);
    EXPECT_EQ(economy->tickets(), ticketsBefore) << "the tutorial card costs nothing";
    // The demonstration is optional here: if it is not up, the test goes on to the play step
    // directly. When it is up, no click is made; it has to turn its pages and give way to the play
    // step by itself.
    if (apptest::popupOf<tutorial::TPatterns>()) {
        EXPECT_TRUE(driver.screenshot(shot(profile, "2-patterns")));
        ASSERT_TRUE(w.runUntil([] { return apptest::popupOf<tutorial::TPlayGame>() != nullptr; }, 13 * kFps));
    }
    auto play = apptest::popupOf<tutorial::TPlayGame>();
    ASSERT_NE(play, nullptr);
    {
        // The guide's page leaves every number of the card in sight, on the
        // tablet's card in the middle of the room as on the phone's.
        ASSERT_NE(world->cardsView(), nullptr);
        // A condition that is never true turns runUntil into a plain wait: it runs the full number
        // of frames, and its result is dropped on purpose. The same form is used for the other
        // pauses in these tests.
        w.runUntil([] { return false; }, kFps);
        rt::Stage& stage = w.shell->stage();
        for (const auto& part : *play->content()->childList()) {
            // Hidden parts cover nothing. The arrow is left out because pointing at things is its
            // work; its place is checked by itself further down.
            if (!part->visible() || part->name() == "arrowTutIzq") continue;
            // The guide's parts and the card's cells have different parents, so both are measured
            // in the stage's coordinates before they are compared.
            const rt::Rect over = part->getBounds(&stage);
            for (int column = 1; column <= 5; ++column)
                for (int row = 1; row <= 5; ++row) {
                    auto drawn = world->cardsView()->cell(0, column, row);
                    ASSERT_NE(drawn, nullptr);
                    const rt::Rect cell = drawn->getBounds(&stage);
                    // Two boxes overlap when each starts before the other ends on both axes.
                    // Taking 1 off each end lets them touch or share one pixel: for a cell ending
                    // at x = 140, a part starting at 139 passes (139 < 139 is false), while one
                    // starting at 138 counts as covering it if the heights overlap too.
                    EXPECT_FALSE(over.x < cell.right() - 1 && cell.x < over.right() - 1 && over.y < cell.bottom() - 1 &&
                                 cell.y < over.bottom() - 1)
                        << "the guide's " << part->name() << " lies over the card's " << column << "," << row;
                }
        }
    }
    EXPECT_EQ(economy->coins(), coinsBefore + 1000) << "the after-tutorial coins come with the play step";
    // The balance on the client already has the coins at this point. The service's figure is read
    // only after its answer is in, or the comparison could meet the old amount.
    ASSERT_TRUE(w.coinsAnswered());
    EXPECT_EQ(w.vaultCoins(), economy->coins()) << "the service paid the tutorial's coins";
    auto& card = *world->fourCards()->cards().front();
    // The slot is the name the first card's place has on stage. It is the front part of the paths
    // clicked below, such as its "/number_1_4" for column 1, row 4, and its "/bingoBtn".
    const std::string slot = world->fourCards()->slots().front();
    // Card numbers are asked for by column, then row, both counted from 1. Row 4 is the row the
    // guide plays, so both special squares are among the three the player daubs.
    EXPECT_EQ(card.getCardNumber(2, 4).special(), "thunder");
    EXPECT_EQ(card.getCardNumber(3, 4).special(), "doubleThunder");

    // Three balls called, each daubed by the player once it shows. The
    // guide's page stays open over the round, and the balls are still
    // called aloud.
    const auto voicesCalled = [] {
        // Adds up the calls of all 75 ball voices, so the check does not depend on which balls are
        // drawn. A voice that has not been made counts as zero. Only the rise over a first reading
        // matters, not the sum itself.
        int n = 0;
        for (int ball = 1; ball <= 75; ++ball) {
            const fw::SfxSound* voice = fw::SfxMgr::i()->getSfxSound(bingo::round::BingoBall::voiceOf(ball));
            n += voice ? voice->timesCalled() : 0;
        }
        return n;
    };
    const int heardBefore = voicesCalled();
    // Columns 1 to 3 of row 4 are daubed by hand; columns 4 and 5 are left for the power-up.
    for (int column = 1; column <= 3; ++column) {
        const int number = card.getCardNumber(column, 4).number();
        // Two things must hold before the click: the ball has been called, and the guide is at the
        // step that asks for it, step 0 for column 1, step 1 for column 2. Without the second, the
        // daub could come before the guide asks, which is a case with a test of its own below.
        ASSERT_TRUE(w.runUntil([&] {
            const auto& balls = world->allBalls();
            return std::find(balls.begin(), balls.end(), number) != balls.end() && play->step() == column - 1;
        }, 10 * kFps)) << "ball " << number;
        const std::string cell = slot + "/number_" + std::to_string(column) + "_4";
        // The click is itself the condition: it is tried again until the driver can hit the cell,
        // and the first hit ends the run, so the number is clicked once.
        ASSERT_TRUE(w.runUntil([&] { return driver.click(cell); }, 8 * kFps)) << driver.lastError();
        // The daub is read from the card's model and given up to a second, as the hit on the cell
        // alone does not prove that the number was taken.
        ASSERT_TRUE(w.runUntil([&] { return card.getCardNumber(column, 4).selected(); }, kFps));
        if (column == 1) {
            EXPECT_TRUE(driver.screenshot(shot(profile, "3-daub")));
        }
    }
    // Each daub moved the guide on by one, so three of them leave it at step 3, the page about the
    // power-up.
    EXPECT_EQ(play->step(), 3);
    ASSERT_NE(apptest::popupOf<tutorial::TPlayGame>(), nullptr) << "the guide's page was over the round";
    EXPECT_GT(voicesCalled(), heardBefore) << "no ball was heard over the guide's page";
    {
        // The page that asks for the power-up points at its use button, not at the card.
        ASSERT_TRUE(w.runUntil([&] { return play->childShown("arrowTutIzq"); }, 7 * kFps));
        const auto arrow = play->content()->getChildByName("arrowTutIzq");
        const auto use = driver.find("playBtn");
        ASSERT_NE(use, nullptr) << driver.lastError();
        const rt::Rect a = arrow->getBounds(&w.shell->stage());
        const rt::Rect b = use->getBounds(&w.shell->stage());
        // The two bounds together hold the arrow's right end close to the button's left edge. For
        // a button starting at x = 600 the arrow may end anywhere from 580 to 601. The next two
        // lines keep its middle between the button's top and bottom.
        EXPECT_LE(a.right(), b.left() + 1) << "the arrow lies over the button";
        EXPECT_GE(a.right(), b.left() - 20) << "the arrow ends " << b.left() - a.right() << " px short of the button";
        EXPECT_GT(a.y + a.height / 2, b.top());
        EXPECT_LT(a.y + a.height / 2, b.bottom());
        const auto cardOnShow = driver.find(slot);
        ASSERT_NE(cardOnShow, nullptr) << driver.lastError();
        EXPECT_FALSE(a.intersects(cardOnShow->getBounds(&w.shell->stage()))) << "the arrow lies on the card";
        EXPECT_TRUE(driver.screenshot(shot(profile, "3-power-up-arrow")));
    }
    // The double cover, fired from the power-up panel.
    ASSERT_TRUE(w.runUntil([&] { return driver.click("playBtn"); }, 30 * kFps)) << driver.lastError();
    // One use of the power-up must both cover columns 4 and 5 and move the guide to step 4. With
    // the three daubs this completes row 4, which is what the bingo button is pressed for
    // afterwards.
    ASSERT_TRUE(w.runUntil([&] {
        return play->step() == 4 && card.getCardNumber(4, 4).selected() && card.getCardNumber(5, 4).selected();
    }, 5 * kFps)) << "the double cover takes 52 and 70";
    // The drawn card shows the whole row covered, not only the card's model:
    // no later ball comes to draw it again.
    ASSERT_NE(world->cardsView(), nullptr);
    // The first argument of cell is the card's index, 0 for the first card. The frame label is
    // what is drawn, where selected() above is the model, so each can fail without the other.
    for (int column = 4; column <= 5; ++column) {
        auto drawn = world->cardsView()->cell(0, column, 4);
        ASSERT_NE(drawn, nullptr);
        EXPECT_EQ(drawn->currentFrameLabel(), bingo::round::CardNumber::COVER_FRAME)
            << card.getCardNumber(column, 4).number() << " is drawn uncovered";
    }
    w.runUntil([] { return false; }, kFps);
    EXPECT_TRUE(driver.screenshot(shot(profile, "4-double-cover")));
    ASSERT_TRUE(w.runUntil([&] { return driver.click(slot + "/bingoBtn"); }, 5 * kFps)) << driver.lastError();

    // Back in the lobby, the bonus step: +10 tickets, then room 1.
    ASSERT_TRUE(w.runUntil([] { return apptest::popupOf<tutorial::TBonus>() != nullptr; }, 20 * kFps));
    EXPECT_TRUE(w.shell->inLobby());
    // The cast gives null while another screen is up, so this waits for the lobby and then for its
    // board, which may come some frames after the finish page.
    EXPECT_TRUE(w.runUntil([] {
        auto lobby = std::dynamic_pointer_cast<lobby::MainMenu>(fw::UIManager::i()->screen());
        return lobby && lobby->teamBoard() != nullptr;
    }, 5 * kFps)) << "the lobby after the tutorial's round has no team board";
    EXPECT_TRUE(driver.screenshot(shot(profile, "5-bonus")));
    {
        // The finish page is the round's win, and says where its button goes.
        auto finishPage = apptest::popupOf<tutorial::TBonus>();
        auto said = finishPage->content()->getChildByNameAs<rt::TextField>("text");
        ASSERT_NE(said, nullptr);
        EXPECT_NE(said->text().find("BINGO"), std::string::npos) << said->text();
        ASSERT_NE(w.shell->catalogue(), nullptr);
        // The name is taken from the catalogue, so the check follows a renamed room; at() throws
        // if the catalogue has no room 1.
        const std::string roomOne = w.shell->catalogue()->roomsData().at(1).name;
        EXPECT_NE(said->text().find(roomOne), std::string::npos)
            << "its Collect enters the " << roomOne << " unannounced: \"" << said->text() << "\"";
        // The window hides the lobby behind it: the empty row under its
        // buttons is one colour, across the doors that lie below.
        const rt::Surface& drawn = driver.screenshot();
        // Takes x in the finish page's own coordinates, along its line y = 428, and turns the
        // point into a pixel of the screenshot. That keeps the samples at the same spots of the
        // window whatever the profile's layout does to its position or scale.
        const auto at = [&](double x) {
            const rt::Point p = finishPage->content()->localToGlobal({x, 428});
            return drawn.pixel(static_cast<int>(p.x), static_cast<int>(p.y));
        };
        // Samples x = 150, 173, 196 and so on to 610, 21 points, and holds each against the pixel
        // at 140. Anything of the lobby showing through would differ at some of them.
        for (double x = 150; x <= 610; x += 23) EXPECT_EQ(at(x), at(140)) << "the lobby shows through the window at " << x;
    }
    ASSERT_TRUE(driver.click("finishBtn")) << driver.lastError();
    // The condition is an equality, so ten tickets must come and no more, the tutorial's card
    // having cost none. The wait allows for a payment some frames after the click.
    ASSERT_TRUE(w.runUntil([&] { return economy->tickets() == ticketsBefore + 10; }, 3 * kFps));
    EXPECT_FALSE(state->flags.isShowingTutorial);
    EXPECT_FALSE(state->flags.newTutorial);

    // Room 1: the buy hint, and a first card that costs nothing.
    ASSERT_TRUE(w.runUntil([&] { return apptest::popupOf<tutorial::TBuyCards>() != nullptr; }, 30 * kFps));
    // The pointer still means the tutorial's world until it is read again from the link; the room
    // number below proves that this one is room 1.
    world = link->world();
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->room().roomId, 1);
    EXPECT_EQ(world->options().optionPrice(1), 0);
    // The hint alone does not prove that the room is drawn. The picture and the search for covered
    // controls need the room's own screen, and the two seconds after it let the layout settle.
    ASSERT_TRUE(w.runUntil([] { return apptest::screenName() == "GameUIDummy"; }, 10 * kFps));
    w.runUntil([] { return false; }, 2 * kFps);
    EXPECT_TRUE(driver.screenshot(shot(profile, "6-room-one")));
    // The buy hint leaves the room's controls to the player: none of them
    // (the cards' buys, auto mode, the power-ups) lies under it.
    if (auto hint = apptest::popupOf<tutorial::TBuyCards>()) {
        rt::Stage& stage = w.shell->stage();
        const rt::Rect over = hint->content()->getBounds(&stage);
        // A walk over the whole stage with a list in place of recursion: each object is taken from
        // the end and its children are put there in turn.
        std::vector<std::shared_ptr<rt::DisplayObject>> todo;
        // childList() is null for an object that holds no children, so it is tested before use
        // here and at the foot of the loop.
        if (const auto* top = stage.childList()) todo.assign(top->begin(), top->end());
        while (!todo.empty()) {
            auto object = todo.back();
            todo.pop_back();
            // Passing over an object also passes over all that is inside it. A hidden panel's
            // buttons are therefore not counted, nor are the hint's own, which lie under the hint
            // by nature.
            if (!object || !object->visible() || object == hint->content()) continue;
            auto sprite = std::dynamic_pointer_cast<rt::Sprite>(object);
            // A control is taken to be a sprite in button mode that accepts the mouse; plain art
            // and disabled buttons may lie under the hint.
            if (sprite && sprite->buttonMode() && sprite->mouseEnabled()) {
                // Only the middle of the control must be free. A hint that overlaps a button's
                // edge passes, since the button can still be clicked at its centre.
                const rt::Rect b = object->getBounds(&stage);
                EXPECT_FALSE(over.contains(b.x + b.width / 2, b.y + b.height / 2))
                    << "the buy hint lies over " << object->name();
            }
            if (const auto* children = object->childList()) todo.insert(todo.end(), children->begin(), children->end());
        }
    }
    // The button is looked up first, so the click is not tried while the room has no such button
    // yet.
    ASSERT_TRUE(w.runUntil([&] { return driver.find("buy_1") && driver.click("buy_1"); }, 10 * kFps))
        << driver.lastError();
    EXPECT_EQ(world->boughtCards(), 1);
    EXPECT_EQ(economy->tickets(), ticketsBefore + 10) << "the free first card";
    EXPECT_EQ(apptest::popupOf<tutorial::TBuyCards>(), nullptr);
    EXPECT_GT(world->options().optionPrice(1), 0) << "the room's price is back";
    // Exact equality: each of the eight steps is sent once and in this order, from the welcome to
    // the card bought in room 1.
    EXPECT_EQ(stepsSent(w), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));

    // The next start is the same player: no tutorial.
    // Nothing of the offline round is refused by the service's checks.
    ASSERT_TRUE(w.shell->saveBeforeQuit(10 * kFps));
    // The offline round ends without a summary and pays no experience:
    // the client's experience is the one the service keeps.
    EXPECT_EQ(static_cast<std::int64_t>(w.shell->economy()->experience().xp()), w.storedXp());
    // The economy, state, link, world and driver taken from this shell are not used past this
    // line; the checks below ask the new shell for its own.
    w.shell.reset();
    ASSERT_TRUE(w.start()) << w.error;
    w.passGate = false;
    ASSERT_TRUE(w.reachLobby());
    if (profile == "web") {
        // A guest of the stand-alone site plays every visit from a fresh record.
        EXPECT_TRUE(w.runUntil([] { return apptest::popupOf<tutorial::TWelcome>() != nullptr; }, 10 * kFps));
        return;
    }
    // An absent popup proves little on the first frame, so three seconds are run first to give a
    // wrongly started tutorial time to show.
    w.runUntil([] { return false; }, 3 * kFps);
    EXPECT_EQ(apptest::popupOf<tutorial::TWelcome>(), nullptr);
    // The two answers come from different records, the tutorial's own state and the player object,
    // and both must survive the restart.
    EXPECT_TRUE(w.shell->tutorialState()->hasDoneBasicTutorial());
    EXPECT_TRUE(w.shell->tutorialState()->hasDoneBasicTutorialDB()) << "the player object keeps it too";
    EXPECT_FALSE(w.shell->tutorial()->started());
}

// Every page of the guide's steps over the tutorial room shows its whole
// text inside the guide's box, whichever page came before it.
void expectGuideTextsFit(tutorial::TutorialPopup& step, const std::string& what) {
    // A fatal assertion in a helper ends the helper and not the test that called it, so the caller
    // goes on to its next step.
    ASSERT_NE(step.content(), nullptr);
    auto field = step.content()->getChildByNameAs<rt::TextField>("text");
    ASSERT_NE(field, nullptr) << what;
    // Not every step needs this part: without it the text is still held against its own field, and
    // the check against the guide's box is passed over.
    auto background = step.content()->getChildByName("textBg");
    // Pages count from 1 and are turned in order on the one popup, so a size or position left
    // behind by one page shows up on the next. The step stays on its last page when the helper
    // returns.
    for (int frame = 1; frame <= step.frames(); ++frame) {
        step.showFrame(frame);
        const std::string page = what + " page " + std::to_string(frame) + " \"" + field->text() + "\"";
        // The field keeps a gutter above and below its text, so both are added. With a gutter of
        // 2, a text 56 high needs 60; a box of 59.5 still passes through the half pixel allowed
        // for rounding.
        EXPECT_LE(field->textHeight() + 2 * rt::TextField::gutter(), field->boxHeight() + 0.5) << page << " is cut";
        EXPECT_LE(field->textWidth() + 2 * rt::TextField::gutter(), field->boxWidth() + 0.5) << page;
        if (!background) continue;
        const rt::Rect box = background->getBounds(step.content().get());
        const rt::Rect text = field->getBounds(step.content().get());
        // Measured to where the text ends and not to the foot of its field, since a field taller
        // than its text may reach past the box with nothing to be seen there.
        EXPECT_LE(text.y + field->textHeight() + 2 * rt::TextField::gutter(), box.y + box.height + 0.5)
            << page << " runs out of the guide's box";
    }
}

TEST_P(TutorialFlow, EveryGuideTextOverTheTutorialRoomFitsItsBox) {
    const std::string profile = GetParam();
    bingo::ShellOptions options;
    options.profile = *standin::findHostProfile(profile);
    if (profile == "web") options.pageParameters = {{"guest", "true"}};
    apptest::StartupWorld w("tutorial-texts-" + profile, options);
    w.newPlayer = true;
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    rt::TestDriver driver(w.shell->stage());
    ASSERT_TRUE(w.runUntil([] { return apptest::popupOf<tutorial::TWelcome>() != nullptr; }, 10 * kFps));
    ASSERT_TRUE(w.runUntil([&] { return driver.click("continueBtn"); }, 5 * kFps)) << driver.lastError();
    // Either step may come first, as the demonstration is optional; the branch below checks it
    // when it is there and then waits for the play step.
    ASSERT_TRUE(w.runUntil([] {
        return apptest::popupOf<tutorial::TPatterns>() != nullptr || apptest::popupOf<tutorial::TPlayGame>() != nullptr;
    }, 30 * kFps));
    if (auto patterns = apptest::popupOf<tutorial::TPatterns>()) {
        expectGuideTextsFit(*patterns, "patterns");
        ASSERT_TRUE(w.runUntil([] { return apptest::popupOf<tutorial::TPlayGame>() != nullptr; }, 13 * kFps));
    }
    auto play = apptest::popupOf<tutorial::TPlayGame>();
    ASSERT_NE(play, nullptr);
    expectGuideTextsFit(*play, "play");
}

bool patternsOnStage(rt::TestDriver& driver, const std::string& name) {
    // A name matches as the whole path or as its last part after a slash. For "patterns", the path
    // "guide/patterns" has 14 characters, so the comparison starts at 14 - 8 - 1 = 5, at the
    // slash; "mypatterns" does not match. The size test comes first, or the subtraction would wrap
    // round for short paths.
    for (const std::string& path : driver.visibleNames())
        if (path == name || (path.size() > name.size() && path.compare(path.size() - name.size() - 1, std::string::npos, "/" + name) == 0))
            return true;
    return false;
}

// The cells of a small pattern card that are lit, as "column row" pairs.
std::set<std::pair<int, int>> patternLitCells(const rt::DisplayObjectContainer& card) {
    std::set<std::pair<int, int>> lit;
    // The cells are read from the names of the card's children, whether visible or not: "lit24"
    // gives column 2, row 4. The length is tested before the two digits are read, and children
    // with other names are passed over.
    for (const auto& cell : card.children())
        if (const std::string& name = cell->name(); name.size() == 5 && name.rfind("lit", 0) == 0)
            lit.insert({name[3] - '0', name[4] - '0'});
    return lit;
}

// "Here are some of the patterns that win." shows them: four small cards in
// the guide's box, clear of its line and its skip button, each lighting the
// cells that the demonstration then lights on the player's card, in order.
TEST(TutorialPatterns, ThePageThatNamesThePatternsShowsTheOnesTheCardThenLights) {
    apptest::StartupWorld w("tutorial-patterns");
    w.newPlayer = true;
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    rt::TestDriver driver(w.shell->stage());
    ASSERT_TRUE(w.runUntil([] { return apptest::popupOf<tutorial::TWelcome>() != nullptr; }, 10 * kFps));
    ASSERT_TRUE(w.runUntil([&] { return driver.click("continueBtn"); }, 5 * kFps)) << driver.lastError();
    ASSERT_TRUE(w.runUntil([] { return apptest::popupOf<tutorial::TPatterns>() != nullptr; }, 30 * kFps))
        << "the bootstrap opens the offline tutorial with the demonstration";
    auto step = apptest::popupOf<tutorial::TPatterns>();
    ASSERT_NE(step->content(), nullptr);
    auto pictures = step->content()->getChildByNameAs<rt::DisplayObjectContainer>("patterns");
    ASSERT_NE(pictures, nullptr) << "the guide has pictures of the patterns";
    // The pictures were found on the page just above, so they exist from the start and must be
    // hidden until the second page.
    EXPECT_FALSE(patternsOnStage(driver, "patterns")) << "the first page is about the card, not the patterns";

    ASSERT_TRUE(w.runUntil([&] { return step->frame() == 2; }, 3 * kFps));
    auto field = step->content()->getChildByNameAs<rt::TextField>("text");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), "Here are some of the patterns that win.");
    ASSERT_TRUE(patternsOnStage(driver, "patterns")) << "the page that names the patterns shows an empty box";
    const rt::Rect box = pictures->getBounds(&w.shell->stage());
    const rt::Rect line = field->getBounds(&w.shell->stage());
    // The line's end is taken from the height of its text and not from its field, with half a
    // pixel allowed for rounding. The pictures must lie between this and the top of the skip
    // button.
    EXPECT_GE(box.y + 0.5, line.y + field->textHeight()) << "the pictures lie over the page's line";
    auto skip = step->content()->getChildByName("skipBtn");
    ASSERT_NE(skip, nullptr);
    const rt::Rect skipBox = skip->getBounds(&w.shell->stage());
    EXPECT_LE(box.y + box.height, skipBox.y + 0.5) << "the pictures lie over the skip button";
    EXPECT_GE(box.x, 0);
    EXPECT_LE(box.x + box.width, w.shell->stage().stageWidth());
    EXPECT_TRUE(driver.screenshot(shot("desktop", "patterns-page")));

    std::vector<std::set<std::pair<int, int>>> shown;
    for (int k = 1; k <= 4; ++k) {
        auto card = pictures->getChildByNameAs<rt::DisplayObjectContainer>("pattern" + std::to_string(k));
        ASSERT_NE(card, nullptr) << "pattern " << k;
        shown.push_back(patternLitCells(*card));
        // Four cells each, with the centre left out on both sides: the card's lit cells below skip
        // it too, so a line through the centre counts four and not five.
        EXPECT_EQ(shown.back().size(), 4u) << "pattern " << k;
    }
    BingoWorld* world = w.shell->roomLink()->world();
    ASSERT_NE(world, nullptr);
    auto& card = *world->fourCards()->cards().front();
    // Pages 3 to 6 light patterns 1 to 4, so page 5 is held against shown[2], the cells of
    // "pattern3".
    for (int frame = 3; frame <= 6; ++frame) {
        ASSERT_TRUE(w.runUntil([&] { return step->frame() == frame; }, 3 * kFps)) << "page " << frame;
        EXPECT_FALSE(patternsOnStage(driver, "patterns")) << "page " << frame << " shows the pattern on the card itself";
        std::set<std::pair<int, int>> lit;
        for (int column = 1; column <= 5; ++column)
            for (int row = 1; row <= 5; ++row)
                if (!card.getCardNumber(column, row).isCentre() && card.getCardNumber(column, row).selected())
                    lit.insert({column, row});
        // The sets must be equal, so a cell still lit from the page before fails this as surely as
        // a missing one.
        EXPECT_EQ(lit, shown[static_cast<std::size_t>(frame - 3)]) << "page " << frame << " lights another pattern";
    }
}

// A player who taps the guide's numbers while the patterns are still shown
// (before the guide asks) keeps those daubs, and the guide goes on past
// them instead of asking for a number that can no longer be daubed.
TEST(TutorialPatterns, NumbersDaubedDuringTheDemonstrationStayDaubedAndTheGuideGoesOn) {
    apptest::StartupWorld w("tutorial-early-daubs");
    w.newPlayer = true;
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    rt::TestDriver driver(w.shell->stage());
    ASSERT_TRUE(w.runUntil([] { return apptest::popupOf<tutorial::TWelcome>() != nullptr; }, 10 * kFps));
    ASSERT_TRUE(w.runUntil([&] { return driver.click("continueBtn"); }, 5 * kFps)) << driver.lastError();
    ASSERT_TRUE(w.runUntil([] { return apptest::popupOf<tutorial::TPatterns>() != nullptr; }, 30 * kFps));
    BingoWorld* world = w.shell->roomLink()->world();
    ASSERT_NE(world, nullptr);
    auto& card = *world->fourCards()->cards().front();
    const std::string slot = world->fourCards()->slots().front();
    // These are the first two numbers the guide will ask for, clicked while the demonstration is
    // still up and before any step of the play page.
    for (int column = 1; column <= 2; ++column) {
        const std::string cell = slot + "/number_" + std::to_string(column) + "_4";
        ASSERT_TRUE(w.runUntil([&] { return driver.click(cell); }, 3 * kFps)) << driver.lastError();
    }
    ASSERT_TRUE(w.runUntil([] { return apptest::popupOf<tutorial::TPlayGame>() != nullptr; }, 30 * kFps));
    auto play = apptest::popupOf<tutorial::TPlayGame>();
    for (int column = 1; column <= 2; ++column)
        EXPECT_TRUE(card.getCardNumber(column, 4).selected()) << "the daub of column " << column << " was taken off";
    // No click is made after the demonstration, so the guide can reach step 2 only by passing over
    // both daubed columns. It then stays there, waiting for column 3.
    EXPECT_TRUE(w.runUntil([&] { return play->step() == 2; }, 20 * kFps))
        << "the guide still asks for a number already daubed (step " << play->step() << ")";
}

TEST(TutorialSkip, SkippingTheWelcomeGrantsThePackageAndOpensTheRooms) {
    apptest::StartupWorld w("tutorial-skip");
    w.newPlayer = true;
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    rt::TestDriver driver(w.shell->stage());
    ASSERT_TRUE(w.runUntil([] { return apptest::popupOf<tutorial::TWelcome>() != nullptr; }, 10 * kFps));
    auto* economy = w.shell->economy();
    // The three balances before the skip; the package is checked below as exact differences from
    // them.
    const auto tickets = economy->tickets();
    const auto coins = economy->coins();
    const auto powerUps = economy->powerUps();
    // The pointer over the button and pressing it keep its caption translated.
    {
        auto skip = driver.find("skipBtn");
        ASSERT_NE(skip, nullptr);
        const rt::Rect box = skip->getBounds(skip->stage());
        const double x = box.x + box.width / 2, y = box.y + box.height / 2;
        // Joins the text of every field found under the button, so a state that swaps in another
        // caption, or adds a second one, changes the result.
        const auto caption = [&] {
            std::string texts;
            // Held in a std::function so that the lambda can call itself by reference for the
            // children.
            std::function<void(rt::DisplayObject&)> walk = [&](rt::DisplayObject& o) {
                if (auto* field = dynamic_cast<rt::TextField*>(&o)) texts += field->text();
                if (auto* parent = dynamic_cast<rt::DisplayObjectContainer*>(&o))
                    for (const auto& child : parent->children()) walk(*child);
            };
            walk(*skip);
            return texts;
        };
        driver.moveTo(x, y);
        // One frame is run after each move of the pointer, so that the button has taken on its new
        // state before its caption is read.
        w.loop.advanceFrames(1);
        EXPECT_EQ(caption(), "Skip") << "pointer over";
        w.shell->stage().pointerDown(x, y);
        w.loop.advanceFrames(1);
        EXPECT_EQ(caption(), "Skip") << "pressed";
        // Letting go where it was pressed completes a click on the button, which is why the
        // confirmation is expected next without a click from the driver.
        w.shell->stage().pointerUp(x, y);
    }
    ASSERT_TRUE(w.runUntil([] { return apptest::popupOf<tutorial::SkipTutorial>() != nullptr; }, kFps));
    EXPECT_TRUE(driver.screenshot(shot("desktop", "skip-confirmation")));
    // "No" changes nothing.
    ASSERT_TRUE(driver.click("noBtn")) << driver.lastError();
    EXPECT_NE(apptest::popupOf<tutorial::TWelcome>(), nullptr);
    EXPECT_EQ(economy->tickets(), tickets);
    ASSERT_TRUE(driver.click("skipBtn")) << driver.lastError();
    ASSERT_TRUE(w.runUntil([] { return apptest::popupOf<tutorial::SkipTutorial>() != nullptr; }, kFps));
    ASSERT_TRUE(driver.click("yesBtn")) << driver.lastError();
    auto* state = w.shell->tutorialState();
    EXPECT_EQ(apptest::popupOf<tutorial::TWelcome>(), nullptr);
    EXPECT_TRUE(state->hasDoneBasicTutorial());
    EXPECT_TRUE(state->hasSkipTutorial());
    EXPECT_FALSE(state->flags.isShowingTutorial);
    EXPECT_FALSE(state->flags.isShowingBasicTutorial);
    // Skipping pays the same ten tickets and 1000 coins as playing the tutorial through.
    EXPECT_EQ(economy->tickets(), tickets + 10);
    EXPECT_EQ(economy->coins(), coins + 1000);
    ASSERT_TRUE(w.coinsAnswered());
    EXPECT_EQ(w.vaultCoins(), economy->coins()) << "the service paid the tutorial's coins";
    // The after-tutorial pack is the service's draw: the client adds the
    // three ids it was told, and the service's record takes them.
    ASSERT_TRUE(w.runUntil([&] { return economy->powerUps() == powerUps + 3; }, 5 * kFps));
    const auto events = eventLog(w);
    // The step is text in the log, so it is compared with "0", the welcome step on which the
    // player skipped.
    EXPECT_TRUE(std::any_of(events.begin(), events.end(), [](const nlohmann::json& e) {
        return e["event"] == "GAME_TUTORIALSKIP" && e["fields"]["step_num"] == "0";
    }));
    // Room 1 opens now, and a card can be bought with the granted tickets.
    w.enterRoom(1);
    auto* link = w.shell->roomLink();
    ASSERT_TRUE(w.runUntil([&] { return link->entry().stage() == bingo::RoomEntry::Stage::InRoom; }, 30 * kFps));
    ASSERT_TRUE(w.runUntil([&] { return driver.find("buy_1") && driver.click("buy_1"); }, 10 * kFps))
        << driver.lastError();
    EXPECT_EQ(link->world()->boughtCards(), 1);
    // After a skip the first card is not free, unlike after the played tutorial. The check asks
    // for less than the granted sum and leaves the room's price open.
    EXPECT_LT(economy->tickets(), tickets + 10);
    EXPECT_EQ(economy->powerUps(), powerUps + 3) << "the pack is added once";
    EXPECT_TRUE(apptest::stockSaved(w)) << "the service's record took each told id";
}

TEST(TutorialRefund, GivingBackTheFreeTutorialCardCreatesNoTickets) {
    apptest::StartupWorld w("tutorial-refund");
    w.newPlayer = true;
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    rt::TestDriver driver(w.shell->stage());
    ASSERT_TRUE(w.runUntil([] { return apptest::popupOf<tutorial::TWelcome>() != nullptr; }, 10 * kFps));
    auto* economy = w.shell->economy();
    const auto tickets = economy->tickets();
    ASSERT_TRUE(driver.click("continueBtn")) << driver.lastError();
    auto* link = w.shell->roomLink();
    ASSERT_TRUE(w.runUntil([&] { return link->world() && link->world()->fourCards(); }, 20 * kFps));
    BingoWorld* world = link->world();
    ASSERT_EQ(world->boughtCards(), 1);
    // The price paid is kept with the purchase, and it is zero for the tutorial's card, so a
    // refund of what was paid must return nothing.
    EXPECT_EQ(world->options().paidPrice(), 0);
    // Giving the card back, against the app's own wallet, returns nothing:
    // the card took nothing.
    world->options().refund();
    EXPECT_EQ(world->boughtCards(), 0);
    EXPECT_EQ(economy->tickets(), tickets);
    // The balance is checked again a second later, so tickets that arrive late would be caught
    // too.
    w.runUntil([] { return false; }, kFps);
    EXPECT_EQ(economy->tickets(), tickets);
}

TEST(TutorialFailure, AWelcomeThatCannotBeBuiltLeavesNoTutorialShowing) {
    apptest::StartupWorld w("tutorial-broken-art");
    // The test works on its own copy of the content, made before the start, so the damaged library
    // is not met by other tests.
    const auto content = w.copyContent();
    const auto library = content / "content" / "tutorial" / "library.xml";
    std::string text;
    {
        // The inner block closes the file before the same path is opened for writing below.
        std::ifstream in(library);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    const auto from = text.find("<sprite name=\"tutorial_1\">");
    ASSERT_NE(from, std::string::npos);
    // Cuts the sprite with its closing tag, whose nine characters are the 9 here. With the opening
    // at 100 and the closing tag found at 340, 340 + 9 - 100 = 249 characters go.
    text.erase(from, text.find("</sprite>", from) + 9 - from);
    // The unnamed stream is closed at the end of this statement, so the whole text is on disk
    // before the game starts and reads it.
    std::ofstream(library) << text;
    w.newPlayer = true;
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    auto* tutorialFlow = w.shell->tutorial();
    // The flags may also be down before the tutorial begins, so the test waits until it has
    // started; only then do they show that the failed welcome was undone.
    ASSERT_TRUE(w.runUntil([&] { return tutorialFlow->started(); }, 10 * kFps));
    auto* state = w.shell->tutorialState();
    EXPECT_FALSE(state->flags.isShowingTutorial) << "nothing on screen holds the popups, auto mode and tracking back";
    EXPECT_FALSE(state->flags.isShowingBasicTutorial);
    EXPECT_FALSE(state->flags.forceLoading);
    EXPECT_EQ(apptest::popupOf<tutorial::TWelcome>(), nullptr);
}

// The last argument turns each profile into a test name. Test names may not hold a dash, so
// "ios-retina-tablet" becomes "ios_retina_tablet", and "ios-phone" is called "phone". The names
// must stay different from one another, or the suite is refused.
INSTANTIATE_TEST_SUITE_P(Profiles, TutorialFlow, ::testing::Values("desktop", "web", "ios-phone", "ios-retina-tablet", "ios-tablet"),
                         [](const auto& p) {
                             std::string name = std::string(p.param) == "ios-phone" ? std::string("phone") : std::string(p.param);
                             for (char& ch : name)
                                 if (ch == '-') ch = '_';
                             return name;
                         });

} // namespace
