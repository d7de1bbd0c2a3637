// The app's object graph as the program builds it, for every host profile,
// run on the virtual clock to the lobby and into a room: every hook and
// neighbour slot is filled, except the ones below, each waiting for the
// subsystem that will fill it. A slot filled since leaves the list. No run
// reaches a stand-in or a hook left empty: those are faults, never listed.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "RoundPlay.h"
#include "StartupWorld.h"
#include "app/ShellDailyGifts.h"
#include "app/ShellProfile.h"
#include "app/ShellStore.h"
#include "framework/screens/UIManager.h"
#include "app/RoomEntry.h"
#include "runtime/core/EmptyHook.h"
#include "runtime/core/Wiring.h"
#include "standins/hostfacts/HostProfile.h"

namespace {

struct Unfilled {
    const char* slot;
    const char* owner;
};

// What this build still leaves empty, and who fills it.
const std::vector<Unfilled> kUnfilled = {
};

struct Profile {
    const char* name;
    std::map<std::string, std::string> page;
};

const std::vector<Profile> kProfiles = {
    {"desktop", {}},       {"ios-phone", {}}, {"iphone5", {}}, {"ios-tablet", {}}, {"ios-retina-tablet", {}},
    {"android-phone", {}}, {"amazon", {}},    {"web", {}}, {"web", {{"guest", "true"}}},
};

struct RunReport {
    std::set<std::string> slots;    // empty slots of the live hook sets
    std::set<std::string> reached;  // stand-ins and empty hooks reached
};

void collect(RunReport& into) {
    const auto reached = rt::wiringReached();
    into.reached.insert(reached.begin(), reached.end());
    for (auto& slot : rt::Wiring::emptySlots())
        if (!std::count(reached.begin(), reached.end(), slot)) into.slots.insert(slot);
}

// The empty slots of one run to the lobby and into a room, and what it reached.
RunReport runOf(const Profile& profile) {
    rt::Wiring::forget();
    bingo::ShellOptions options;
    options.profile = *standin::findHostProfile(profile.name);
    options.pageParameters = profile.page;
    apptest::StartupWorld w(std::string("wiring-") + profile.name, options);
    RunReport report;
    EXPECT_TRUE(w.start()) << w.error;
    if (!w.shell) return report;
    EXPECT_TRUE(w.reachLobby()) << profile.name << " does not reach the lobby";
    collect(report);
    if (!w.shell->inLobby()) return report;
    w.shell->enterRoom(1);
    auto* link = w.shell->roomLink();
    EXPECT_TRUE(w.runUntil([&] { return link->entry().stage() == bingo::RoomEntry::Stage::InRoom; }, 4000))
        << profile.name << " does not enter room 1";
    w.runUntil([] { return false; }, 120);
    collect(report);
    return report;
}

TEST(AppWiring, EveryProfileFillsEverySlotButTheListedOnes) {
    std::set<std::string> listed;
    for (const auto& u : kUnfilled) listed.insert(u.slot);
    std::set<std::string> seen;
    for (const auto& profile : kProfiles) {
        const RunReport run = runOf(profile);
        for (const auto& slot : run.slots) {
            EXPECT_TRUE(listed.count(slot)) << profile.name << ": \"" << slot << "\" is empty and on no list";
            seen.insert(slot);
        }
        for (const auto& what : run.reached) ADD_FAILURE() << profile.name << ": the run reached \"" << what << "\"";
    }
    for (const auto& u : kUnfilled)
        EXPECT_TRUE(seen.count(u.slot)) << "\"" << u.slot << "\" (" << u.owner << ") is filled now: take it off the list";
}

// Past the lobby and the room: a round played to its summary and back, then
// the coin shop, the ticket shop, the profile, the daily spinner, the daily
// tickets and the inbox opened from the lobby, on a computer, a phone and the
// web page. Nothing on the way is a stand-in or a
// hook left empty.
TEST(AppWiring, ARoundItsSummaryAndTheLobbysScreensReachNoStandIn) {
    for (const char* name : {"desktop", "android-phone", "web"}) {
        rt::Wiring::forget();
        apptest::StartupWorld w(std::string("wiring-round-") + name, apptest::slowBotsOptions(name, "wired", 20270103));
        ASSERT_TRUE(w.start()) << w.error;
        ASSERT_TRUE(w.reachLobby()) << name;
        ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 48)) << name;
        w.giveTickets(50);
        rt::TestDriver driver(w.shell->stage());
        apptest::playToSummary(w, driver, {});
        if (HasFatalFailure()) return;
        apptest::summaryToLobby(w);
        if (HasFatalFailure()) return;
        // The web's inbox waits for the friends and messages behind an overlay.
        const auto shown = [&](const char* what, const std::function<void()>& open, bool popup = true) {
            open();
            w.runUntil([] { return false; }, 60);
            if (popup) {
                EXPECT_TRUE(fw::UIManager::i()->hasPopupScreen()) << name << ": " << what << " shows nothing";
            }
            fw::UIManager::i()->removeAllPopupScreens();
            w.runUntil([] { return false; }, 20);
        };
        shown("the coin shop", [&] { w.shell->store()->openCoinShop(); });
        shown("the ticket shop", [&] { w.shell->store()->openTickets(); });
        shown("the profile", [&] { w.shell->profile()->openFromTopBar(); });
        shown("the daily spinner", [] { bingo::openDailySpinner(false); });
        shown("the daily tickets", [] { bingo::openDailyTickets(); });
        shown("the inbox", [&] { EXPECT_TRUE(driver.click("mailBtn")) << name << ": " << driver.lastError(); },
              std::string(name) != "web");
        for (const auto& what : rt::wiringReached()) ADD_FAILURE() << name << ": the run reached \"" << what << "\"";
    }
}

} // namespace
