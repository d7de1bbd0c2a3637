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

#include "StartupWorld.h"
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

} // namespace
