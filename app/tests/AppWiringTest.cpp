// The app's object graph as the program builds it, for every host profile,
// run on the virtual clock to the lobby and into a room: every hook and
// neighbour slot is filled, except the ones below, each waiting for the
// subsystem that will fill it. A slot filled since leaves the list.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "StartupWorld.h"
#include "app/RoomEntry.h"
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

void collect(std::set<std::string>& into) {
    for (auto& slot : rt::Wiring::emptySlots()) into.insert(slot);
}

// The empty slots of one run to the lobby and into a room.
std::set<std::string> emptySlotsOf(const Profile& profile) {
    bingo::ShellOptions options;
    options.profile = *standin::findHostProfile(profile.name);
    options.pageParameters = profile.page;
    apptest::StartupWorld w(std::string("wiring-") + profile.name, options);
    std::set<std::string> slots;
    EXPECT_TRUE(w.start()) << w.error;
    if (!w.shell) return slots;
    EXPECT_TRUE(w.reachLobby()) << profile.name << " does not reach the lobby";
    collect(slots);
    if (!w.shell->inLobby()) return slots;
    w.shell->enterRoom(1);
    auto* link = w.shell->roomLink();
    EXPECT_TRUE(w.runUntil([&] { return link->entry().stage() == bingo::RoomEntry::Stage::InRoom; }, 4000))
        << profile.name << " does not enter room 1";
    w.runUntil([] { return false; }, 120);
    collect(slots);
    return slots;
}

TEST(AppWiring, EveryProfileFillsEverySlotButTheListedOnes) {
    std::set<std::string> listed;
    for (const auto& u : kUnfilled) listed.insert(u.slot);
    std::set<std::string> seen;
    for (const auto& profile : kProfiles) {
        for (const auto& slot : emptySlotsOf(profile)) {
            EXPECT_TRUE(listed.count(slot)) << profile.name << ": \"" << slot << "\" is empty and on no list";
            seen.insert(slot);
        }
    }
    for (const auto& u : kUnfilled)
        EXPECT_TRUE(seen.count(u.slot)) << "\"" << u.slot << "\" (" << u.owner << ") is filled now: take it off the list";
}

} // namespace
