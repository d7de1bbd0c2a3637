#pragma once
// The prize wheel's and the slot machine's flow tests' player: seeded
// bonus games, the lobby reached, and the checks they share.
#include <gtest/gtest.h>

#include <algorithm>

#include "lobby/TopBar.h"

#include "StartupWorld.h"
#include "app/bonus/ShellBonus.h"
#include "app/economy/ShellEconomy.h"
#include "bonus/wheelGame/Spinner.h"
#include "bonus/draws/SlotMachineEngine.h"
#include "bonus/slotmachine/SlotMachine.h"
#include "framework/assets/Assets.h"
#include "bonus/wheelGame/WheelPopups.h"
#include "framework/time/TimeStamp.h"
#include "lobby/MainMenu.h"
#include "app/room/RoomLink.h"
#include "content/DownloadPopups.h"
#include "content/Rooms.h"
#include "standins/gameservice/service/Service.h"
#include "runtime/display/Event.h"
#include "runtime/render/Png.h"
#include "runtime/render/Renderer.h"
#include "runtime/testdriver/TestDriver.h"
#include "service/Save.h"
#include "standins/hostfacts/HostProfile.h"
#include "store/BundleShop.h"

namespace wheelslot {

// A room download that finishes meanwhile tells the player in a popup of
// its own; the flows here take it away before they click.
inline bool click(rt::TestDriver& driver, const std::string& name) {
    while (auto notice = apptest::popupOf<content::DownloadComplete>()) fw::UIManager::i()->removePopupScreen(notice);
    return driver.click(name);
}

struct Balances {
    std::int64_t coins, tickets, powerUps;
    std::int32_t spins;
};

inline Balances balances(apptest::StartupWorld& w) {
    bingo::ShellEconomy& e = *w.shell->economy();
    return {e.coins(), e.tickets(), e.powerUps(), w.shell->bonus()->spins().count()};
}

inline bingo::ShellOptions seeded(const std::string& profile) {
    bingo::ShellOptions o;
    o.bonusSeed = 43;
    if (!profile.empty()) o.profile = *standin::findHostProfile(profile);
    return o;
}

inline void reachLobby(apptest::StartupWorld& w) {
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 48));
    ASSERT_TRUE(apptest::economySettled(w));
}

// The slot machine's first-visit hint takes spins on its second frame.
inline void toTheSpinFrame(apptest::StartupWorld& w) {
    tutorial::FeatureHints* hints = w.shell->featureHints();
    auto hint = hints ? hints->slotMachine() : nullptr;
    ASSERT_NE(hint, nullptr) << "a new player's slot machine opens with its hint";
    EXPECT_EQ(hint->frame(), 1);
    while (hint->frame() < 2) hint->nextFrame();
}


// A player with coins for a few bets, in the lobby's slot machine at the
// frame that takes spins (null, with the failure said, when it does not open).
inline std::shared_ptr<bonus::SlotMachine> slotsReadyToSpin(apptest::StartupWorld& w) {
    w.bingosJudgedThisWeek(2); // the team's week reached the weekly bar's coins
    w.shell->economy()->coinMirror().addCoins(500, "weekly", true);
    if (!apptest::economySettled(w)) return nullptr;
    auto slots = w.shell->bonus()->openSlotMachine();
    EXPECT_TRUE(slots && !slots->dead()) << "the slot machine opens";
    if (!slots || slots->dead()) return nullptr;
    w.loop.advanceFrames(2);
    toTheSpinFrame(w);
    return slots;
}

// The first-use spin played and shown to its end.
inline void playTheFirstUseSpin(apptest::StartupWorld& w, bonus::SlotMachine& slots) {
    slots.spinClick();
    ASSERT_TRUE(w.runUntil([&] { return !slots.awaitingSpin(); }, 60));
    ASSERT_TRUE(w.runUntil([&] { return slots.spinsEnabled(); }, 900));
    ASSERT_TRUE(w.shell->tutorialState()->slotMachineTutorial());
    ASSERT_TRUE(apptest::economySettled(w));
}

// A new player from the start to the lobby's slot machine, its first-use
// spin played: the machine takes paid spins (null, with the failure said,
// when it does not get there).
inline std::shared_ptr<bonus::SlotMachine> slotsPastTheFirstUse(apptest::StartupWorld& w) {
    reachLobby(w);
    if (::testing::Test::HasFatalFailure()) return nullptr;
    auto slots = slotsReadyToSpin(w);
    if (!slots) return nullptr;
    playTheFirstUseSpin(w, *slots);
    if (::testing::Test::HasFatalFailure()) return nullptr;
    return slots;
}

// The wheel opened from the top bar's spin button (null, with the failure
// said, when it does not open).
inline std::shared_ptr<bonus::Spinner> openTheWheel(apptest::StartupWorld& w, rt::TestDriver& driver) {
    EXPECT_TRUE(click(driver, "dailySpin")) << driver.lastError();
    EXPECT_TRUE(w.runUntil([] { return apptest::popupOf<bonus::Spinner>() != nullptr; }, 10)) << "the wheel opens";
    return apptest::popupOf<bonus::Spinner>();
}

inline gs::Service& serviceOf(apptest::StartupWorld& w) { return *w.shell->embeddedService(); }
inline std::string playerOf(apptest::StartupWorld& w) { return w.shell->login().connectionUserId(); }

// The web player's wheel opened from the lobby, settled, with spins to turn.
inline void openTheWheelWithSpins(apptest::StartupWorld& w, std::shared_ptr<bonus::Spinner>& wheel) {
    reachLobby(w);
    rt::TestDriver driver(w.shell->stage());
    wheel = openTheWheel(w, driver);
    ASSERT_NE(wheel, nullptr);
    w.loop.advanceMs(1100);
    ASSERT_TRUE(apptest::economySettled(w));
    ASSERT_GT(w.shell->bonus()->spins().count(), 0);
}

// The spins the service would let this player turn: those stored, those its
// ledger still owes and the daily free spin once it falls due.
inline std::int64_t spinsTheServiceOwes(apptest::StartupWorld& w) {
    gs::Service& service = serviceOf(w);
    const std::string key = playerOf(w);
    auto stored = service.objects().load("PlayerObjects", key);
    const gs::DbObject* data = stored ? stored->props.getObject("data") : nullptr;
    const gs::DbObject* spins = data ? data->getObject("spins") : nullptr;
    const gs::Value* count = spins ? spins->find("spins") : nullptr;
    return static_cast<std::int64_t>(count ? count->asNumber().value_or(0) : 0) +
           service.ledger().allowance(key, gs::Ledger::kSpins) + service.ledger().allowance(key, gs::Ledger::kDailySpin);
}

} // namespace wheelslot
