// What the player holds or is owed shows where they look, from the app's own
// wiring: the prize wheel's spins on the web's top bar and on the wheel (a
// device, which has no wheel, sells none); every power-up the player can hold
// in a cell of its own in the store; the slot machine behind the same level
// as its lobby door, whichever button asks; the page's ad while it plays and
// its reward alone, dimmed; the daily tickets' countdown on every host.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "LockNotice.h"
#include "StartupWorld.h"
#include "WebSignIn.h"
#include "app/bonus/ShellBonus.h"
#include "app/economy/ShellEconomy.h"
#include "app/store/ShellStore.h"
#include "bonus/DailyBonus.h"
#include "bonus/slotmachine/SlotMachine.h"
#include "bonus/wheelGame/Spinner.h"
#include "bonus/wheelGame/WheelPopups.h"
#include "content/Rooms.h"
#include "economy/PowerUps.h"
#include "framework/screens/UIManager.h"
#include "lobby/MainMenu.h"
#include "lobby/Notices.h"
#include "lobby/RoomLock.h"
#include "lobby/TopBar.h"
#include "lobby/TopBarText.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/testdriver/TestDriver.h"
#include "service/GuestWeb.h"
#include "standins/gameservice/service/Service.h"
#include "standins/hostfacts/HostProfile.h"
#include "store/PowerUpShop.h"

namespace {

using apptest::popupOf;

bool heldOnStage(const std::shared_ptr<rt::DisplayObject>& part) {
    if (!part || !part->stage()) return false;
    for (const rt::DisplayObject* at = part.get(); at; at = at->parent())
        if (!at->visible()) return false;
    return true;
}

// A player of the profile in the lobby, past the tutorial, with the prize
// wheel's introduction and its first spins behind them.
void reachHeldLobby(apptest::StartupWorld& w, const std::string& profile) {
    if (profile == "web") {
        apptest::signedInOnTheWeb(w);
    } else {
        w.shellOptions.profile = *standin::findHostProfile(profile);
    }
    ASSERT_TRUE(w.start()) << w.error;
    if (profile == "web") svc::GuestWeb::setFirstTime(false);
    ASSERT_TRUE(w.reachLobby());
    w.shell->save()->setAttribute("showedWheelIntroductionPopup", 1);
    w.shell->save()->setAttribute("gotFreeSpins", 1);
    ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 600));
    ASSERT_TRUE(apptest::economySettled(w));
    ASSERT_NE(w.shell->topBar(), nullptr);
}

// Spins a pack bought from the store would have left: the service's ledger
// holds them, the client's count follows.
void holdSpins(apptest::StartupWorld& w, int spins) {
    w.shell->embeddedService()->ledger().record(w.shell->login().connectionUserId(), "spin pack", gs::Ledger::kSpins,
                                                spins);
    ASSERT_TRUE(w.shell->bonus()->spins().add(spins));
    w.shell->bonus()->events().dispatchChangeInSpinCount();
}

TEST(HeldCountsFlow, TheWebsTopBarCountsTheSpinsAndItsWheelSpendsThem) {
    apptest::StartupWorld w("held-spins-web");
    ASSERT_NO_FATAL_FAILURE(reachHeldLobby(w, "web"));
    lobby::TopBar& bar = *w.shell->topBar();
    ASSERT_NO_FATAL_FAILURE(holdSpins(w, 5));
    EXPECT_TRUE(heldOnStage(bar.part("spinBar"))) << "the spins the player holds are on the bar";
    EXPECT_EQ(bar.text("spinBar.textBingo"), lobby::counterText(5));

    // The prize wheel turns with them.
    rt::TestDriver driver(w.shell->stage());
    w.loop.advanceFrames(2);
    EXPECT_TRUE(driver.screenshot((w.folder / "lobby-spins.png").string()));
    ASSERT_NE(w.shell->bonus()->wheelScreens().openWheel(), nullptr);
    ASSERT_TRUE(w.runUntil([] { return popupOf<bonus::Spinner>() != nullptr; }, 48));
    auto wheel = popupOf<bonus::Spinner>();
    w.loop.advanceMs(1100);  // its fade-in
    // (Five, and the day's free spin the wheel pays out on opening.)
    const std::int64_t held = w.shell->bonus()->spins().count();
    EXPECT_GE(held, 5);
    EXPECT_EQ(driver.text("spinCount"), std::to_string(held));
    EXPECT_EQ(bar.text("spinBar.textBingo"), lobby::counterText(held));
    wheel->spinClick();
    ASSERT_TRUE(w.runUntil([&] { return wheel->turning(); }, 60)) << "a held spin turns the wheel";
    w.loop.advanceMs(3600);
    ASSERT_TRUE(apptest::economySettled(w));
    EXPECT_EQ(bar.text("spinBar.textBingo"), lobby::counterText(w.shell->bonus()->spins().count()))
        << "the bar follows the spend";
}

TEST(HeldCountsFlow, ADeviceWithNoPrizeWheelShowsNoSpinCounterAndSellsNoSpins) {
    apptest::StartupWorld w("held-spins-desktop");
    ASSERT_NO_FATAL_FAILURE(reachHeldLobby(w, "desktop"));
    lobby::TopBar& bar = *w.shell->topBar();
    ASSERT_NO_FATAL_FAILURE(holdSpins(w, 5));
    EXPECT_FALSE(heldOnStage(bar.part("spinBar")));
    rt::TestDriver driver(w.shell->stage());
    ASSERT_TRUE(driver.click("storeBtn")) << driver.lastError();
    ASSERT_TRUE(w.runUntil([] { return popupOf<store::PowerUpShop>() != nullptr; }, 48));
    w.runUntil([] { return false; }, 2);
    EXPECT_FALSE(heldOnStage(driver.find("tabSpins"))) << "no spins for sale where no wheel turns them";
    EXPECT_TRUE(heldOnStage(driver.find("tabTickets")));
}

// Every power-up the player can hold has a cell of the store's grid with
// its picture, name and count, and no cell shows without one.
class HeldPowerUps : public ::testing::TestWithParam<const char*> {};

TEST_P(HeldPowerUps, EveryHeldPowerUpHasACellWithItsPictureNameAndCount) {
    const std::string profile = GetParam();
    apptest::StartupWorld w("held-powerups-" + profile);
    ASSERT_NO_FATAL_FAILURE(reachHeldLobby(w, profile));
    eco::PowerUps& powerUps = w.shell->economy()->powerUpInventory();
    // One of each kind the game data lists, a different count each.
    int n = 0;
    for (const eco::PowerUpKind& kind : powerUps.kinds()) powerUps.add(kind.id, static_cast<unsigned>(++n));
    w.runUntil([] { return false; }, 24);
    rt::TestDriver driver(w.shell->stage());
    ASSERT_TRUE(driver.click("storeBtn")) << driver.lastError();
    ASSERT_TRUE(w.runUntil([] { return popupOf<store::PowerUpShop>() != nullptr; }, 48));
    w.runUntil([] { return false; }, 4);
    auto shop = popupOf<store::PowerUpShop>();
    EXPECT_TRUE(driver.screenshot((w.folder / "powerups.png").string()));

    // What each shown cell says, by name.
    std::map<std::string, std::string> shownCounts;
    for (const char* row : {"mult_", "once_"})
        for (int k = 1; k <= 5; ++k) {
            const std::string cell = std::string(row) + std::to_string(k);
            auto clip = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(driver.find(cell));
            if (!clip || !heldOnStage(clip)) continue;
            auto name = apptest::findText(clip, "nameTxt");
            auto count = apptest::findText(clip, "countTxt");
            auto picture = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(clip->getChildByName("imagenHolder"));
            const std::string label = name ? name->text() : "";
            EXPECT_FALSE(label.empty()) << cell << " is shown with no name";
            EXPECT_TRUE(picture && picture->numChildren() > 0) << cell << " (" << label << ") has no picture";
            EXPECT_TRUE(shownCounts.emplace(label, count ? count->text() : "").second) << label << " has two cells";
        }
    n = 0;
    for (const eco::PowerUpKind& kind : powerUps.kinds()) {
        const std::string name = powerUps.getName(kind.id);
        ++n;
        ASSERT_TRUE(shownCounts.count(name)) << kind.id << " (" << name << ") has no cell";
        EXPECT_EQ(shownCounts[name], "x" + std::to_string(powerUps.count(kind.id))) << kind.id;
    }
    EXPECT_EQ(shownCounts.size(), powerUps.kinds().size());
    shop->close();
}

INSTANTIATE_TEST_SUITE_P(Hosts, HeldPowerUps, ::testing::Values("desktop", "web"),
                         [](const ::testing::TestParamInfo<const char*>& p) { return std::string(p.param); });

// The slot machine has a door of the lobby's, behind a level: the top bar's
// Slots follows the same lock, telling a player below it the level, and
// opens the machine once the player is there.
class SlotsLock : public ::testing::TestWithParam<const char*> {};

TEST_P(SlotsLock, TheTopBarsSlotsOpensTheMachineOnlyAtItsDoorsLevel) {
    const std::string profile = GetParam();
    apptest::StartupWorld w("slots-lock-" + profile);
    ASSERT_NO_FATAL_FAILURE(reachHeldLobby(w, profile));
    const content::Rooms* rooms = w.shell->catalogue();
    ASSERT_NE(rooms, nullptr);
    const auto door = rooms->roomsData().find(content::Rooms::kSlotMachineRoom);
    ASSERT_NE(door, rooms->roomsData().end()) << "the slot machine has a lobby door";
    const std::int32_t level = door->second.level;
    ASSERT_GT(level, w.shell->economy()->level());
    fw::UIManager::i()->removeAllPopupScreens();
    rt::TestDriver driver(w.shell->stage());
    ASSERT_TRUE(w.runUntil([&] { return heldOnStage(driver.find("slots_btn")); }, 200)) << "Slots is on the bar";

    ASSERT_TRUE(driver.click("slots_btn")) << driver.lastError();
    EXPECT_TRUE(w.runUntil([&] {
        auto notice = popupOf<lobby::ErrorScreen>();
        return notice && apptest::showsText(notice->content().get(), lobby::unlockAtLevelText(level));
    }, 48)) << "the player is told the level";
    if (auto notice = popupOf<lobby::ErrorScreen>()) {
        EXPECT_TRUE(apptest::showsRoomLock(*notice, door->second));
    }
    w.runUntil([] { return false; }, 24);
    EXPECT_EQ(popupOf<bonus::SlotMachine>(), nullptr) << "the locked machine opened";
    fw::UIManager::i()->removeAllPopupScreens();

    w.reachLevel(level);
    w.runUntil([] { return false; }, 24);
    fw::UIManager::i()->removeAllPopupScreens();
    ASSERT_TRUE(w.runUntil([&] { return heldOnStage(driver.find("slots_btn")); }, 200));
    ASSERT_TRUE(driver.click("slots_btn")) << driver.lastError();
    EXPECT_TRUE(w.runUntil([] { return popupOf<bonus::SlotMachine>() != nullptr; }, 48)) << "at the door's level it opens";
    EXPECT_EQ(popupOf<lobby::ErrorScreen>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Hosts, SlotsLock, ::testing::Values("desktop", "web"),
                         [](const ::testing::TestParamInfo<const char*>& p) { return std::string(p.param); });

// The page's ad on the web: while it plays the game says so over the whole
// stage; its reward's popup waits for a popup already open to close, then
// comes alone over a shade of the whole stage.
TEST(HeldCountsFlow, TheAdShowsWhileItPlaysAndItsRewardComesAloneAndDimmed) {
    bingo::ShellOptions options;
    options.incentiveAdsOffered = true;
    apptest::StartupWorld w("held-ad-reward", options);
    ASSERT_NO_FATAL_FAILURE(reachHeldLobby(w, "web"));
    lobby::TopBar& bar = *w.shell->topBar();
    ASSERT_TRUE(w.runUntil([&] { return bar.adButtonShown(); }, 600)) << "the network announces its ad";
    fw::UIManager::i()->removeAllPopupScreens();
    w.loop.advanceFrames(2);
    rt::TestDriver driver(w.shell->stage());
    ASSERT_TRUE(driver.click("incentiveAd")) << driver.lastError();
    const auto& network = w.shell->adNetwork()->network();
    ASSERT_TRUE(network.playing());
    w.loop.advanceFrames(2);
    auto card = driver.find("adPlaying");
    ASSERT_TRUE(heldOnStage(card)) << "nothing shows that the ad plays";
    const rt::Rect covered = card->getBounds(card->stage());
    EXPECT_LE(covered.x, 0);
    EXPECT_LE(covered.y, 0);
    EXPECT_GE(covered.x + covered.width, w.shell->stage().stageWidth());
    EXPECT_GE(covered.y + covered.height, w.shell->stage().stageHeight());

    // A popup the player has open as the reward comes.
    ASSERT_NE(w.shell->store()->openPowerUpShop(), nullptr);
    const std::int32_t spins = w.shell->bonus()->spins().count();
    ASSERT_TRUE(w.runUntil([&] { return w.shell->bonus()->spins().count() == spins + 1; }, 60 * 40)) << "the ad's spin";
    w.runUntil([] { return false; }, 48);
    EXPECT_FALSE(heldOnStage(driver.find("adPlaying"))) << "the card stays after the ad";
    EXPECT_EQ(popupOf<bonus::SpinReward>(), nullptr) << "the reward came over another popup";
    ASSERT_NE(popupOf<store::PowerUpShop>(), nullptr);
    popupOf<store::PowerUpShop>()->close();
    ASSERT_TRUE(w.runUntil([] { return popupOf<bonus::SpinReward>() != nullptr; }, 48)) << "then the reward's popup";
    EXPECT_EQ(fw::UIManager::i()->popupScreens()->size(), 1u);
    auto shade = popupOf<bonus::SpinReward>()->content()->getChildByName("shade");
    ASSERT_TRUE(heldOnStage(shade)) << "the reward's popup has no shade";
    const rt::Rect dimmed = shade->getBounds(shade->stage());
    EXPECT_LE(dimmed.x, 0);
    EXPECT_LE(dimmed.y, 0);
    EXPECT_GE(dimmed.x + dimmed.width, w.shell->stage().stageWidth());
    EXPECT_GE(dimmed.y + dimmed.height, w.shell->stage().stageHeight());
}

// A new player's tutorial starts the daily tickets' clock on every host:
// the top bar counts the next tickets down from 23 hours, second by second.
class TicketsCountdown : public ::testing::TestWithParam<const char*> {};

TEST_P(TicketsCountdown, ANewPlayersTopBarCountsTheNextTicketsDown) {
    const std::string profile = GetParam();
    bingo::ShellOptions o;
    o.profile = *standin::findHostProfile(profile);
    apptest::StartupWorld w("tickets-countdown-" + profile, o);
    w.newPlayer = true;
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    lobby::TopBar* bar = nullptr;
    ASSERT_TRUE(w.runUntil([&] {
        bar = w.shell->topBar();
        return bar && bar->text("bingoBar.textTimer").rfind("more in 22:", 0) == 0;
    }, 24 * 20)) << "the bar reads \"" << (bar ? bar->text("bingoBar.textTimer") : "") << "\"";
    const std::string first = bar->text("bingoBar.textTimer");
    w.loop.advanceMs(3000);
    w.runUntil([] { return false; }, 24);
    EXPECT_NE(bar->text("bingoBar.textTimer"), first) << "the countdown stands still";
    EXPECT_EQ(bar->text("bingoBar.textTimer").rfind("more in 22:", 0), 0u);
}

INSTANTIATE_TEST_SUITE_P(Hosts, TicketsCountdown,
                         ::testing::Values("desktop", "web", "iphone5", "ios-retina-tablet", "ios-tablet"),
                         [](const ::testing::TestParamInfo<const char*>& p) {
                             std::string name = p.param;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

} // namespace
