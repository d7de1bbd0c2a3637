// The app's object graph as the program builds it, for every host profile,
// run on the virtual clock to the lobby and into a room: every hook and
// neighbour slot is filled, except the ones below, each waiting for the
// subsystem that will fill it. A slot filled since leaves the list. Each
// profile also plays a round and opens the lobby's screens, bonus games and
// social screens. No run reaches a stand-in or a hook left empty: those are
// faults, never listed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "GiftUpsellConnect.h"
#include "RoundPlay.h"
#include "StartupWorld.h"
#include "app/bonus/ShellBonus.h"
#include "app/Bingo.h"
#include "app/Main.h"
#include "app/bonus/ShellDailyGifts.h"
#include "app/platform/PlatformModule.h"
#include "app/profile/ShellProfile.h"
#include "app/store/ShellStore.h"
#include "framework/screens/UIManager.h"
#include "app/room/RoomEntry.h"
#include "runtime/core/EmptyHook.h"
#include "runtime/core/Wiring.h"
#include "standins/hostfacts/HostProfile.h"
#include "bonus/DailySpinner.h"
#include "bonus/DailySpinnerResults.h"
#include "bonus/slotmachine/SlotMachine.h"
#include "bonus/wheelGame/Spinner.h"
#include "framework/time/TimeStamp.h"
#include "lobby/MainMenu.h"
#include "lobby/TopBar.h"
#include "runtime/testdriver/TestDriver.h"
#include "service/GuestMerge.h"
#include "service/GuestPopups.h"
#include "profile/Profile.h"
#include "service/Save.h"
#include "social/screens/Inbox.h"
#include "social/screens/InviteDialog.h"
#include "social/screens/SelectGift.h"
#include "social/screens/TeamBoard.h"
#include "store/BundleShop.h"
#include "store/StoreScreens.h"
#include "tutorial/Hints.h"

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
    w.enterRoom(1);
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

// The platform module's token connection, which the logins reach through the
// platform, is filled by the connector's step: left empty, the report names
// it, so the runs above find a step that forgets it.
TEST(AppWiring, ATokenConnectionLeftEmptyIsListed) {
    const auto listed = [] {
        const auto slots = rt::Wiring::emptySlots();
        return std::count(slots.begin(), slots.end(), std::string("platform module: tokenConnection")) > 0;
    };
    {
        bingo::PlatformModule module;
        EXPECT_TRUE(listed());
        module.tokenConnection = [](auto&&...) {};
        EXPECT_FALSE(listed());
    }
    EXPECT_FALSE(listed()) << "the module is gone";
}

// Past the lobby and the room, on each host profile: a round played to its
// summary and back, then from the lobby the shops, the full-screen store and
// the profile, the bonus games (the slot machine, the prize wheel and the
// daily spinner, each spun once), the daily tickets and the social screens
// (the inbox, the friends to invite, the gifts to send, the team; a device
// guest connects from the mail button's offer first). Each of them shows,
// no hook set alive at the summary or on a screen shown has an empty slot,
// and nothing on the way is a stand-in or a hook left empty.
class WiringPaths : public ::testing::TestWithParam<Profile> {};

std::string pathCaseName(const Profile& p) {
    std::string name = p.name;
    for (const auto& [key, value] : p.page) name += "_" + key;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

void PrintTo(const Profile& p, std::ostream* os) { *os << pathCaseName(p); }

// A run whose bots are slow to claim (the player's bingo is the round's); a
// web page keeps the case's own parameters (none: a player who signs in).
bingo::ShellOptions pathOptions(const Profile& p) {
    bingo::ShellOptions o = apptest::slowBotsOptions(p.name, "wired", 20270103);
    if (o.profile.name == "web" && p.page.empty()) o.pageParameters.clear();
    return o;
}

// What the player opens from the lobby: how, and what shows once it is open.
struct LobbyVisit {
    const char* what;
    std::function<void(apptest::StartupWorld&, rt::TestDriver&)> open;
    std::function<bool(apptest::StartupWorld&)> shown;
    // Played on the open screen (a spin) before it is put away.
    std::function<void(apptest::StartupWorld&)> play = {};
    // Whether the player of the run meets it (none: every player).
    std::function<bool(apptest::StartupWorld&)> meets = {};
};

// The message centre waits for the player's friend list, which a web guest,
// who has no social login, never gets: its screens are a signed-in player's.
bool notAWebGuest(apptest::StartupWorld& w) { return !w.shell->login().isGuestWeb(); }

template <class T>
std::function<bool(apptest::StartupWorld&)> popupShown() {
    return [](apptest::StartupWorld&) { return apptest::popupOf<T>() != nullptr; };
}

bool anyPopup(apptest::StartupWorld&) { return fw::UIManager::i()->hasPopupScreen(); }

// Clicks a control of the lobby's: the top bar's, the board's or an open popup's.
std::function<void(apptest::StartupWorld&, rt::TestDriver&)> clicking(std::vector<std::string> names) {
    return [names](apptest::StartupWorld& w, rt::TestDriver& driver) {
        for (const auto& name : names) {
            const bool ok = w.runUntil([&] { return driver.find(name) && driver.click(name); }, 120);
            EXPECT_TRUE(ok) << name << ": " << driver.lastError();
        }
    };
}

void spinTheSlots(apptest::StartupWorld& w) {
    auto slots = apptest::popupOf<bonus::SlotMachine>();
    if (tutorial::FeatureHints* hints = w.shell->featureHints())
        if (auto hint = hints->slotMachine())
            for (int step = 0; step < 4 && hint->frame() < 2; ++step) hint->nextFrame();
    slots->spinClick();
    EXPECT_TRUE(w.runUntil([&] { return !slots->awaitingSpin() && slots->spinsEnabled(); }, 900)) << "the spin ends";
    slots->close();
}

void turnTheWheel(apptest::StartupWorld& w) {
    auto wheel = apptest::popupOf<bonus::Spinner>();
    w.loop.advanceMs(1100); // its fade-in
    wheel->spinClick();
    EXPECT_TRUE(w.runUntil([&] { return wheel->turning(); }, 60)) << "the service's turn";
    w.loop.advanceMs(3600);
    EXPECT_FALSE(wheel->turning());
}

void spinTheDailySpinner(apptest::StartupWorld& w) {
    auto spinner = apptest::popupOf<bonus::DailySpinner>();
    spinner->pressSpin();
    EXPECT_TRUE(w.runUntil([] { return apptest::popupOf<bonus::DailySpinnerResults>() != nullptr; }, 24 * 8))
        << "the spin's results";
}

const std::vector<LobbyVisit>& lobbyVisits() {
    static const std::vector<LobbyVisit> visits = {
        {"the coin shop", [](auto& w, auto&) { w.shell->store()->openCoinShop(); }, popupShown<store::BundleShop>()},
        {"the ticket shop", [](auto& w, auto&) { w.shell->store()->openTickets(); }, popupShown<store::BundleShop>()},
        {"the full-screen store", clicking({"settingsOnBtn", "storeScreenBtn"}), popupShown<store::Store>()},
        {"the profile", [](auto& w, auto&) { w.shell->profile()->openFromTopBar(); }, popupShown<profile::Profile>()},
        {"the slot machine", [](auto& w, auto&) { w.shell->bonus()->openSlotMachine(); }, popupShown<bonus::SlotMachine>(),
         spinTheSlots},
        {"the prize wheel",
         [](auto& w, auto&) {
             // Three spins of a bought pack: the service's record and the client's.
             gs::Service* service = w.shell->embeddedService();
             ASSERT_NE(service, nullptr);
             service->ledger().record(w.shell->login().connectionUserId(), "spin pack", gs::Ledger::kSpins, 3);
             ASSERT_TRUE(w.shell->bonus()->spins().add(3));
             w.shell->bonus()->wheelScreens().openWheel();
         },
         popupShown<bonus::Spinner>(), turnTheWheel},
        {"the daily spinner",
         [](auto& w, auto&) {
             // Its free spin due.
             w.shell->save()->getAttribute("bonus", nlohmann::json::object())["lastReceivedSpin"] =
                 std::round(fw::TimeStamp::utcTime()) - 82800 - 10;
             bingo::openDailySpinner(true);
         },
         popupShown<bonus::DailySpinner>(), spinTheDailySpinner},
        {"the daily tickets", [](auto&, auto&) { bingo::openDailyTickets(); }, anyPopup},
        // A device guest's mail button offers the social login; the player
        // takes it and meets the social screens as a connected player.
        {"the gift upsell's connect",
         [](auto& w, auto&) {
             if (w.shell->login().fbConneted()) return;
             apptest::scriptSocialLogin(w.shell->platform(), "7001", "Mae Social", "Mae");
             EXPECT_TRUE(apptest::connectFromTheGiftUpsell(w)) << "the mail button offers the social login";
         },
         [](auto& w) {
             return w.shell->login().fbConneted() && !bingo::Main::game()->loadingOverlay().showing() &&
                    !svc::UpSell::isMerging();
         },
         {}, notAWebGuest},
        {"the inbox", clicking({"mailBtn"}), popupShown<social::Inbox>(), {}, notAWebGuest},
        {"the friends to invite", clicking({"mailBtn", "tabInviteFriends"}), popupShown<social::InviteDialog>(), {},
         notAWebGuest},
        {"the gifts to send", clicking({"mailBtn", "tabSendGifts"}), popupShown<social::SelectGift>(), {}, notAWebGuest},
        // A social player's board slides open; a guest's arrow offers the team.
        {"the team", clicking({"myTeamArrowBtn"}),
         [](auto&) {
             const auto board = social::TeamBoard::current();
             return (board && board->isOpen()) || apptest::popupOf<svc::GuestMyTeam>() != nullptr;
         }},
    };
    return visits;
}

// The live hook sets' empty slots that no list holds, as the screen on show
// has them: a set built only for the summary, a shop or a social screen is
// checked while it lives.
void expectNoEmptySlot(const std::string& where) {
    std::set<std::string> listed;
    for (const auto& u : kUnfilled) listed.insert(u.slot);
    const auto reached = rt::wiringReached();
    for (const auto& slot : rt::Wiring::emptySlots())
        if (!listed.count(slot) && !std::count(reached.begin(), reached.end(), slot))
            ADD_FAILURE() << where << ": \"" << slot << "\" is empty and on no list";
}

// Everything the visit left open put away, the board slid closed.
void putAway(apptest::StartupWorld& w) {
    for (int step = 0; step < 8; ++step) {
        auto* manager = fw::UIManager::i();
        if (auto board = social::TeamBoard::current(); board && board->isOpen()) board->onHideTeam();
        if (w.shell->topBar() && w.shell->topBar()->settingsOpen()) w.shell->topBar()->closeSettings();
        if (manager->hasPopupScreen()) manager->removeAllPopupScreens();
        w.runUntil([] { return false; }, 20);
        if (!manager->hasPopupScreen()) return;
    }
}

TEST_P(WiringPaths, ARoundItsSummaryAndTheLobbysScreensReachNoStandIn) {
    const Profile& profile = GetParam();
    rt::Wiring::forget();
    apptest::StartupWorld w("wiring-paths-" + pathCaseName(profile), pathOptions(profile));
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 48));
    w.giveTickets(50);
    rt::TestDriver driver(w.shell->stage());
    apptest::playToSummary(w, driver, {});
    if (HasFatalFailure()) return;
    expectNoEmptySlot("the round's summary");
    apptest::summaryToLobby(w);
    if (HasFatalFailure()) return;
    for (const LobbyVisit& visit : lobbyVisits()) {
        SCOPED_TRACE(visit.what);
        if (visit.meets && !visit.meets(w)) continue;
        putAway(w);
        visit.open(w, driver);
        // Shown once it is up and the loading overlay has gone, as the player
        // waits for it.
        const bool shown =
            w.runUntil([&] { return visit.shown(w) && !bingo::Main::game()->loadingOverlay().showing(); }, 24 * 60);
        EXPECT_TRUE(shown) << visit.what << " shows nothing; on show: " << testing::PrintToString(apptest::popupsOnShow())
                           << (bingo::Main::game()->loadingOverlay().showing() ? " under the loading overlay" : "");
        if (shown) expectNoEmptySlot(visit.what);
        if (shown && visit.play) visit.play(w);
    }
    putAway(w);
    for (const auto& what : rt::wiringReached()) ADD_FAILURE() << "the run reached \"" << what << "\"";
}

INSTANTIATE_TEST_SUITE_P(AppWiring, WiringPaths, ::testing::ValuesIn(kProfiles),
                         [](const ::testing::TestParamInfo<Profile>& param) { return pathCaseName(param.param); });

} // namespace
