// The slot machine in the running game, headless on the virtual clock
// against the embedded service: the slot-machine room's door opens it, ten
// seeded spins drawn by the service leave the balance at the start minus the
// bets plus the prizes, exactly, a free spin is reported, a lost answer
// frees the machine, and the pay table pushes the machine aside. The machine
// is a window: it dims the screen behind it and keeps its buttons on itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "lobby/TopBar.h"

#include "StartupWorld.h"
#include "WheelSlotWorld.h"
#include "app/bonus/ShellBonus.h"
#include "app/economy/ShellEconomy.h"
#include "bonus/wheelGame/Spinner.h"
#include "bonus/draws/SlotMachineEngine.h"
#include "framework/assets/Assets.h"
#include "bonus/wheelGame/WheelPopups.h"
#include "framework/time/TimeStamp.h"
#include "lobby/MainMenu.h"
#include "app/room/RoomEntry.h"
#include "app/room/RoomLink.h"
#include "content/DownloadPopups.h"
#include "content/Rooms.h"
#include "standins/gameservice/service/Service.h"
#include "runtime/display/Event.h"
#include "runtime/display/TextField.h"
#include "runtime/render/Png.h"
#include "runtime/render/Renderer.h"
#include "runtime/testdriver/TestDriver.h"
#include "service/Save.h"
#include "standins/hostfacts/HostProfile.h"
#include "store/BundleShop.h"
#include "tutorial/Hints.h"

namespace {

using namespace wheelslot;

void pressTheSlotDoor(apptest::StartupWorld& w) {
    auto menu = std::dynamic_pointer_cast<lobby::MainMenu>(fw::UIManager::i()->screen());
    ASSERT_NE(menu, nullptr);
    auto* catalogue = w.shell->catalogue();
    ASSERT_NE(catalogue, nullptr);
    ASSERT_TRUE(catalogue->roomsData().count(400)) << "an eligible player's catalogue keeps the slot-machine room";
    content::RoomData door = catalogue->roomsData().at(400);
    door.level = 1;
    menu->entry()->updateInfo(door, 0, true);
    menu->entry()->play();
}

TEST(WheelSlotFlow, TenSeededSlotSpinsLeaveTheStartMinusTheBetsPlusThePrizes) {
    apptest::StartupWorld w("slot-spins", seeded(""));
    reachLobby(w);
    bingo::ShellBonus* bonus = w.shell->bonus();
    w.bingosJudgedThisWeek(2); // the team's week reached the weekly bar's coins
    w.shell->economy()->coinMirror().addCoins(500, "weekly", true);
    ASSERT_TRUE(apptest::economySettled(w));
    pressTheSlotDoor(w);
    auto slots = bonus->slotMachineScreen();
    ASSERT_NE(slots, nullptr);
    EXPECT_EQ(slots->nLines(), 1);
    EXPECT_EQ(slots->bet(), 25) << "line 1 at the first band";
    rt::TestDriver driver(w.shell->stage());
    EXPECT_EQ(driver.text("betTxt"), "25");
    const Balances start = balances(w);
    ASSERT_GE(start.coins, 250);
    toTheSpinFrame(w);

    std::int64_t bets = 0, coinPrizes = 0, ticketPrizes = 0, powerUpPrizes = 0;
    int wins = 0;
    for (int spin = 0; spin < 10; ++spin) {
        // The player's first spin ever is the machine's free introduction.
        const bool firstUse = !w.shell->tutorialState()->slotMachineTutorial();
        EXPECT_EQ(firstUse, spin == 0) << "spin " << spin;
        const bool free = slots->freeSpinPending() || firstUse;
        const Balances before = balances(w);
        ASSERT_TRUE(click(driver, "spinBtn")) << "spin " << spin << ": " << driver.lastError();
        // The service draws the spin; the screen waits for its answer.
        ASSERT_TRUE(w.runUntil([&] { return !slots->awaitingSpin(); }, 60)) << "spin " << spin;
        if (firstUse) {
            // It wins the first symbol on the first line and is not offered again.
            EXPECT_EQ(slots->lastWin().kind, bonus::SlotWin::Kind::Prize);
            EXPECT_EQ(slots->lastWin().line, 1);
            EXPECT_TRUE(w.shell->tutorialState()->slotMachineTutorial());
        }
        ASSERT_FALSE(slots->spinsEnabled()) << (slots->reel(3) ? slots->reel(3)->spinning() : -1) << " win " << int(slots->lastWin().kind) << " t " << w.loop.nowMs();
        if (!free) bets += slots->bet();
        const bonus::SlotPrize prize = slots->lastPrize();
        if (slots->lastWin().kind != bonus::SlotWin::Kind::None) ++wins;
        if (prize.kind == bonus::SlotPrize::Kind::Coins) coinPrizes += prize.amount;
        if (prize.kind == bonus::SlotPrize::Kind::Tickets) ticketPrizes += prize.amount;
        if (prize.kind == bonus::SlotPrize::Kind::PowerUp) powerUpPrizes += 1;
        // The bet and the prize are in the balance when the spin is decided.
        ASSERT_TRUE(apptest::economySettled(w));
        const Balances decided = balances(w);
        EXPECT_EQ(decided.coins, before.coins - (free ? 0 : slots->bet()) +
                                     (prize.kind == bonus::SlotPrize::Kind::Coins ? prize.amount : 0))
            << "spin " << spin;
        // Closing while the reels turn is refused.
        slots->close();
        EXPECT_FALSE(slots->dead());
        if (spin == 0) {
            // A pause holds the reels: ten seconds later they still turn.
            slots->setPause(true);
            w.loop.advanceMs(10000);
            EXPECT_TRUE(slots->reel(3)->spinning());
            slots->setPause(false);
            const double resumed = w.loop.nowMs();
            ASSERT_TRUE(w.runUntil([&] { return !slots->reel(3)->spinning(); }, 600));
            EXPECT_LT(w.loop.nowMs() - resumed, 3600) << "the pause did not count";
        }
        if (prize.kind != bonus::SlotPrize::Kind::None) {
            // The win banner greets the player and names the prize for its whole showing.
            auto banner = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(driver.find("youWon"));
            ASSERT_NE(banner, nullptr);
            ASSERT_TRUE(w.runUntil([&] { return banner->visible(); }, 600)) << "spin " << spin;
            for (int frame = 0; frame < 12 && banner->visible(); frame += 4) {
                auto words = banner->getChildByNameAs<rt::DisplayObjectContainer>("winTxt");
                ASSERT_NE(words, nullptr);
                auto greeting = std::dynamic_pointer_cast<rt::TextField>(words->getChildAt(0));
                auto named = words->getChildByNameAs<rt::TextField>("prizeTxt");
                ASSERT_TRUE(greeting && named);
                EXPECT_EQ(greeting->text(), "You won") << "spin " << spin << ", frame " << frame;
                EXPECT_NE(named->text(), "") << "spin " << spin << ", frame " << frame;
                w.loop.advanceFrames(4);
            }
        }
        ASSERT_TRUE(w.runUntil([&] { return slots->spinsEnabled(); }, 600)) << "spin " << spin;
        // The reels show the board the spin was decided on.
        const bonus::SlotTables& table = *bonus->slotMachine().tables();
        for (int n = 1; n <= 3; ++n) {
            const auto& cells = slots->reel(n)->visibleItems();
            ASSERT_EQ(cells.size(), 3u);
            for (std::size_t row = 0; row < 3; ++row) {
                ASSERT_NE(cells[row], nullptr);
                const bonus::PayTable* symbol = table.symbolById(bonus->slotMachine().result[static_cast<std::size_t>(n - 1)][row]);
                ASSERT_NE(symbol, nullptr);
                EXPECT_EQ(cells[row]->currentLabel(), symbol->symbol) << "reel " << n << " row " << row + 1;
            }
        }
        ASSERT_TRUE(apptest::economySettled(w));
        EXPECT_EQ(balances(w).coins, decided.coins) << "the reels and fly-ins pay nothing more";
    }
    EXPECT_GT(wins, 0) << "the seeded list holds a win";
    const Balances end = balances(w);
    EXPECT_EQ(end.coins, start.coins - bets + coinPrizes);
    EXPECT_EQ(w.vaultCoins(), end.coins) << "the service paid every coin prize";
    EXPECT_EQ(end.tickets, start.tickets + ticketPrizes);
    EXPECT_EQ(end.powerUps, start.powerUps + powerUpPrizes) << "the service accepted every power-up prize";
    EXPECT_EQ(slots->coinWinnings(), coinPrizes);

    // Closed, nothing keeps the screen.
    std::weak_ptr<bonus::SlotMachine> gone = slots;
    slots.reset();
    ASSERT_TRUE(click(driver, "closeBtn")) << driver.lastError();
    w.loop.advanceFrames(3);
    EXPECT_TRUE(gone.expired());
    EXPECT_EQ(bonus->slotMachineScreen(), nullptr);
}


// Three wilds give a free spin; the web reports it among the slot results.
TEST(WheelSlotFlow, AFreeSpinIsReportedOnTheWebAsASlotResult) {
    apptest::StartupWorld w("slot-free-spin", seeded("web"));
    reachLobby(w);
    bingo::ShellBonus* bonus = w.shell->bonus();
    w.bingosJudgedThisWeek(2); // the team's week reached the weekly bar's coins
    w.shell->economy()->coinMirror().addCoins(500, "weekly", true);
    ASSERT_TRUE(apptest::economySettled(w));
    auto slots = bonus->openSlotMachine();
    ASSERT_TRUE(slots && !slots->dead());
    w.loop.advanceFrames(2);
    toTheSpinFrame(w);
    slots->spinClick();  // the first-use spin
    ASSERT_TRUE(w.runUntil([&] { return slots->spinsEnabled(); }, 900));
    // A pay table whose every spin wins with a line of three wilds.
    const auto table = fw::Assets::getLibraryContent("paytables");
    const auto lines = fw::Assets::getLibraryContent("paylines");
    ASSERT_TRUE(table && table->xml() && lines && lines->xml());
    std::string text = table->xml()->root().toString(false);
    for (const auto& [from, to] : {std::pair<std::string, std::string>{R"(symbol="wild" type="wild" percent="5")",
                                                                       R"(symbol="wild" type="wild" percent="100")"}}) {
        const std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    }
    // Every spin wins, too: the service draws them.
    const std::size_t win = text.find("<winpercent");
    ASSERT_NE(win, std::string::npos);
    text.replace(win, text.find("/>", win) + 2 - win,
                 R"(<winpercent amount1="100" amount2="100" amount3="100" amount4="100" amount5="100"/>)");
    const auto wilds = rt::XmlDocument::parseOrThrow(text);
    ASSERT_TRUE(bonus->slotMachine().load(wilds->root(), lines->xml()->root()));
    ASSERT_NE(w.shell->embeddedService(), nullptr);
    ASSERT_TRUE(w.shell->embeddedService()->slotMachine().load(text, lines->xml()->root().toString(false)));
    slots->spinClick();
    ASSERT_TRUE(w.runUntil([&] { return !slots->awaitingSpin(); }, 60));
    EXPECT_EQ(slots->lastWin().kind, bonus::SlotWin::Kind::FreeSpin);
    ASSERT_TRUE(w.runUntil([&] { return slots->spinsEnabled(); }, 900));
    EXPECT_TRUE(slots->freeSpinPending());
    const auto& tracked = w.shell->tracked();
    EXPECT_EQ(std::count(tracked.begin(), tracked.end(), "slot_win"), 0) << "the device's event name";
    const nlohmann::json result = w.shell->trackedFields("slot_result");
    EXPECT_EQ(result.value("n", ""), "slot_result");
    EXPECT_EQ(result.value("st2", ""), "free_spin");
    EXPECT_EQ(result.value("st3", 0), 1);
}

// A spin whose answer is lost with the connection does not hold the player:
// after its wait the machine spins again or closes.
TEST(WheelSlotFlow, ASpinWhoseAnswerIsLostLetsThePlayerSpinAgainOrLeave) {
    apptest::StartupWorld w("slot-lost-answer", seeded(""));
    reachLobby(w);
    auto slots = slotsReadyToSpin(w);
    ASSERT_NE(slots, nullptr);
    // The connection goes as the spin is asked: the session does not know yet.
    w.shell->embeddedService()->dropConnections(w.shell->login().connectionUserId());
    slots->spinClick();
    ASSERT_TRUE(slots->awaitingSpin()) << "the spin was asked of the service";
    w.loop.advanceMs(5000);
    EXPECT_TRUE(slots->awaitingSpin()) << "the spin waits a while for its draw";
    slots->close();
    EXPECT_FALSE(slots->dead()) << "closing is refused while the spin waits";
    ASSERT_TRUE(w.runUntil([&] { return !slots->awaitingSpin() && slots->spinsEnabled(); }, 600))
        << "the machine still waits for an answer that will not come";
    slots->close();
    EXPECT_TRUE(slots->dead()) << "the player can leave";
}

// A spin answered after its screen went still moves the balance the player
// holds as the service moved it: nothing drifts from the vault.
TEST(WheelSlotFlow, ASpinAnsweredAfterItsScreenWentIsMirroredAllTheSame) {
    apptest::StartupWorld w("slot-answer-left", seeded(""));
    reachLobby(w);
    auto slots = slotsReadyToSpin(w);
    ASSERT_NE(slots, nullptr);
    const std::int64_t before = w.shell->economy()->coins();
    slots->spinClick();
    ASSERT_TRUE(slots->awaitingSpin());
    // The screen goes (its room starts, the app goes down) before the answer.
    slots->destroy();
    slots.reset();
    ASSERT_TRUE(w.runUntil([&] { return w.vaultCoins() != before; }, 120)) << "the service drew and paid the spin";
    ASSERT_TRUE(apptest::economySettled(w));
    EXPECT_EQ(w.shell->economy()->coins(), w.vaultCoins()) << "the client's balance is the service's vault";
}

TEST(WheelSlotFlow, ThePayTablePushesTheMachineAsideAndBackInFourTenths) {
    apptest::StartupWorld w("slot-panel", seeded("web"));
    reachLobby(w);
    auto slots = w.shell->bonus()->openSlotMachine();
    ASSERT_TRUE(slots && !slots->dead());
    w.loop.advanceFrames(2);
    rt::TestDriver driver(w.shell->stage());
    auto block = driver.find("block");
    auto panel = driver.find("rewards");
    ASSERT_TRUE(block && panel);
    const double blockRest = block->x(), panelRest = panel->x();
    const double slide = bonus::SlotMachine::PANEL_SLIDE_X;
    ASSERT_TRUE(click(driver, "show_rewards")) << driver.lastError();
    EXPECT_TRUE(panel->visible());
    w.loop.advanceMs(200);
    // Half the time in, a quintic ease-out has covered nearly all of the way.
    EXPECT_LT(block->x(), blockRest - 0.9 * slide);
    EXPECT_GT(block->x(), blockRest - slide);
    w.loop.advanceMs(300);
    EXPECT_DOUBLE_EQ(block->x(), blockRest - slide);
    EXPECT_DOUBLE_EQ(panel->x(), panelRest - slide);
    ASSERT_TRUE(click(driver, "hide_rewards")) << driver.lastError();
    EXPECT_FALSE(panel->visible());
    w.loop.advanceMs(500);
    EXPECT_DOUBLE_EQ(block->x(), blockRest);
    EXPECT_DOUBLE_EQ(panel->x(), panelRest);
}

// Every host's stage: the shade dims all of it, the machine rests in its
// middle, and the open pay table slides the machine aside with everything on
// its front (the first-use hint on its top too), so the two stand centred
// together; closed, it comes back.
TEST(WheelSlotFlow, TheMachineDimsTheWholeStageAndKeepsItsButtonsOnItsFront) {
    for (const char* profile : {"desktop", "web", "android-phone", "ios-phone", "iphone5", "ios-tablet", "ios-retina-tablet",
                                "amazon"}) {
        apptest::StartupWorld w(std::string("slot-window-") + profile, seeded(profile));
        reachLobby(w);
        auto slots = w.shell->bonus()->openSlotMachine();
        ASSERT_TRUE(slots && !slots->dead()) << profile;
        w.loop.advanceFrames(2);
        auto content = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(slots->content());
        ASSERT_NE(content, nullptr) << profile;
        rt::Stage& stage = w.shell->stage();
        const double width = stage.stageWidth(), height = stage.stageHeight();
        auto shade = content->getChildByName("shade");
        ASSERT_NE(shade, nullptr) << profile << ": the lobby stays bright around the machine";
        EXPECT_EQ(content->getChildIndex(*shade), 0) << profile << ": the shade lies over the machine";
        auto block = content->getChildByName("block");
        auto table = content->getChildByName("rewards");
        ASSERT_TRUE(block && table) << profile;
        // A few pixels of art, more on a stage drawn at twice the scale.
        const double slack = std::max(6.0, 6 * width / 960);
        rt::TestDriver driver(stage);
        for (const bool open : {false, true}) {
            const std::string when = std::string(profile) + (open ? ", pay table open" : ", at rest");
            if (open) {
                ASSERT_TRUE(click(driver, "show_rewards")) << when << ": " << driver.lastError();
                w.loop.advanceMs(500);
                EXPECT_TRUE(table->visible()) << when;
            }
            const rt::Rect dim = shade->getBounds(&stage);
            EXPECT_TRUE(dim.x <= 0.5 && dim.y <= 0.5 && dim.x + dim.width >= width - 0.5 && dim.y + dim.height >= height - 0.5)
                << when << ": the shade covers " << dim.x << "," << dim.y << " " << dim.width << "x" << dim.height;
            const rt::Rect front = block->getBounds(&stage);
            for (const char* name : {"spinBtn", "show_rewards", "betTxt", "roll1", "roll3"}) {
                auto part = content->getChildByName(name);
                ASSERT_NE(part, nullptr) << name;
                if (!part->visible()) continue;
                const rt::Rect b = part->getBounds(&stage);
                EXPECT_TRUE(b.x >= front.x - 1 && b.y >= front.y - 1 && b.x + b.width <= front.x + front.width + 1 &&
                            b.y + b.height <= front.y + front.height + 1)
                    << when << ": " << name << " stands outside the machine";
            }
            // The first-use hint on the machine's top follows it: the close
            // button at its corner stays in reach.
            auto close = content->getChildByName("closeBtn");
            ASSERT_NE(close, nullptr);
            const rt::Rect cb = close->getBounds(&stage);
            const rt::DisplayObject* hit = stage.hitTarget(cb.x + cb.width / 2, cb.y + cb.height / 2);
            while (hit && hit != close.get()) hit = hit->parent();
            EXPECT_TRUE(hit) << when << ": the close button is covered";
            // What stands in the middle: the machine, or the machine and its table.
            double left = front.x, right = front.x + front.width;
            if (open) {
                const rt::Rect t = table->getBounds(&stage);
                EXPECT_GE(t.x, right) << when << ": the table lies over the machine";
                left = std::min(left, t.x);
                right = std::max(right, t.x + t.width);
                EXPECT_LE(right, width) << when << ": the table runs off the stage";
            }
            EXPECT_NEAR((left + right) / 2, width / 2, slack) << when << ": off the stage's middle";
            driver.screenshot((w.folder / (std::string("slot-window") + (open ? "-open" : "") + ".png")).string());
        }
        ASSERT_TRUE(click(driver, "hide_rewards")) << profile << ": " << driver.lastError();
        w.loop.advanceMs(500);
        const rt::Rect back = block->getBounds(&stage);
        EXPECT_NEAR(back.x + back.width / 2, width / 2, slack) << profile << ": the machine comes back to the middle";
    }
}

// Opened from a room the machine stands on its room frame, which brings its
// own bet field and line marks: they show the bet and the one line played,
// as the lobby's do, on the phones' stage and on the web page's.
TEST(WheelSlotFlow, FromARoomTheMachineShowsItsBetAndItsOneLine) {
    for (const char* profile : {"desktop", "web"}) {
        apptest::StartupWorld w(std::string("slot-from-room-") + profile, seeded(profile));
        reachLobby(w);
        w.enterRoom(1);
        auto* link = w.shell->roomLink();
        ASSERT_TRUE(w.runUntil([&] { return link->entry().stage() == bingo::RoomEntry::Stage::InRoom; }, 4000)) << profile;
        auto slots = w.shell->bonus()->openSlotMachine();
        ASSERT_TRUE(slots && !slots->dead()) << profile;
        w.loop.advanceFrames(2);
        auto content = std::dynamic_pointer_cast<rt::MovieClip>(slots->content());
        ASSERT_NE(content, nullptr) << profile;
        EXPECT_EQ(content->currentFrameLabel(), "fromPregame") << profile;
        ASSERT_GT(slots->bet(), 0) << profile;
        auto bet = std::dynamic_pointer_cast<rt::TextField>(content->getChildByName("betTxt"));
        ASSERT_NE(bet, nullptr) << profile;
        EXPECT_EQ(bet->text(), std::to_string(slots->bet())) << profile << ": the bet is written where it shows";
        auto lines = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(content->getChildByName("lines"));
        ASSERT_NE(lines, nullptr) << profile;
        for (const char* name : {"line_1", "line1", "line2", "line4", "line5"}) {
            auto mark = lines->getChildByName(name);
            ASSERT_NE(mark, nullptr) << profile << ": " << name;
            EXPECT_EQ(mark->visible(), std::string(name) == "line_1") << profile << ": " << name;
        }
    }
}

// The machine's first-use hint speaks beside the reels: on each of its
// pages every reel's symbols, the spin button and the close stay in sight,
// on the web page's stage as on the devices'.
TEST(WheelSlotFlow, TheFirstUseHintLeavesTheReelsAndTheSpinButtonInSight) {
    for (const char* profile : {"web", "desktop", "android-phone", "ios-retina-tablet"}) {
        apptest::StartupWorld w(std::string("slot-hint-") + profile, seeded(profile));
        reachLobby(w);
        auto slots = w.shell->bonus()->openSlotMachine();
        ASSERT_TRUE(slots && !slots->dead()) << profile;
        w.loop.advanceFrames(2);
        tutorial::FeatureHints* hints = w.shell->featureHints();
        auto hint = hints ? hints->slotMachine() : nullptr;
        ASSERT_NE(hint, nullptr) << profile << ": a new player's machine opens with its hint";
        rt::Stage& stage = w.shell->stage();
        auto machine = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(slots->content());
        ASSERT_NE(machine, nullptr) << profile;
        std::vector<std::pair<std::string, rt::Rect>> inSight;
        for (const char* name : {"spinBtn", "closeBtn"}) {
            auto part = machine->getChildByName(name);
            ASSERT_NE(part, nullptr) << name;
            inSight.emplace_back(name, part->getBounds(&stage));
        }
        // A reel's strip runs on under the machine's front: what shows of it
        // ends above the spin row.
        for (int n = 1; n <= 3; ++n) {
            auto reel = machine->getChildByName("roll" + std::to_string(n));
            ASSERT_NE(reel, nullptr) << n;
            rt::Rect shown = reel->getBounds(&stage);
            shown.height = std::min(shown.height, inSight.front().second.y - shown.y);
            inSight.emplace_back("reel " + std::to_string(n), shown);
        }
        rt::TestDriver driver(stage);
        for (int page = 1; page <= 3; ++page) {
            while (hint->frame() < page) hint->nextFrame();
            w.loop.advanceFrames(2);
            for (const auto& part : *hint->content()->childList()) {
                if (!part->visible()) continue;
                const rt::Rect over = part->getBounds(&stage);
                for (const auto& [what, at] : inSight)
                    EXPECT_FALSE(over.x < at.right() - 1 && at.x < over.right() - 1 && over.y < at.bottom() - 1 &&
                                 at.y < over.bottom() - 1)
                        << profile << ", page " << page << ": the hint's " << part->name() << " lies over " << what;
            }
            driver.screenshot((w.folder / ("hint-" + std::to_string(page) + ".png")).string());
        }
    }
}

} // namespace
