// The disco room's and the mega card screen's neighbours as the wiring
// report sees them: a set handed in whole lists none, and each neighbour
// left null or unbound is listed by its own name.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/specialrooms/DiscoNeighbours.h"
#include "app/specialrooms/MegaCardNeighbours.h"
#include "app/specialrooms/SpecialRoomsModule.h"
#include "app/tests/ModuleNeighboursCheck.h"
#include "lobby/LobbyServices.h"
#include "tutorial/Hints.h"
#include "tutorial/TutorialState.h"

namespace {

using namespace bingo;

// One object can stand in for several owners because it implements all three interfaces. Its
// answers are the least that compiles and links: null for the catalogue and the top bar, and the
// path unchanged. That is enough here, since the checks only ask a set which neighbours it lacks.
class SpecialRoomOwners final : public DiscoRootServices, public MegaCardPaths, public MegaCardRootServices {
public:
    const content::Rooms* catalogue() override { return nullptr; }
    std::string resolve(const std::string& path) override { return path; }
    lobby::TopBar* topBar() override { return nullptr; }
};

// The slots the late holders read; none of their owners needs to be made.
struct SpecialRoomSlots {
    // These pointers stay null throughout, yet a set bound to them must report nothing missing. A
    // late neighbour therefore counts as present once it is bound to a slot, even while the slot
    // is empty.
    std::unique_ptr<lobby::PlayerCounters> counters;
    std::unique_ptr<MegaCardProgress> progress;
    std::unique_ptr<MegaCardProfileDoor> profile;
    std::unique_ptr<tutorial::TutorialState> tutorial;
    std::unique_ptr<tutorial::FeatureHints> hints;
};

DiscoNeighbours wholeDisco(const SpecialRoomSlots& slots, SpecialRoomOwners& made) {
    DiscoNeighbours n;
    // Going through void* gives a non-null pointer of an unrelated type without building a real
    // loop or role table. It serves only to be compared with null and must never be dereferenced.
    void* any = &made;
    n.loop = static_cast<rt::Loop*>(any);
    n.roles = static_cast<const content::RoomRoles*>(any);
    n.counters = LateNeighbour<lobby::PlayerCounters>::of(slots.counters);
    // The set owns its root, so each set gets a new one. The borrowed pointers above refer to the
    // caller's object, which must outlive the set.
    n.root = std::make_unique<SpecialRoomOwners>();
    return n;
}

MegaCardNeighbours wholeMegaCard(const SpecialRoomSlots& slots, SpecialRoomOwners& made) {
    MegaCardNeighbours n;
    void* any = &made;
    n.files = static_cast<content::FilesManager*>(any);
    // No cast through void* is needed here: the class really implements the paths interface, so
    // the plain conversion yields a usable object.
    n.paths = &made;
    n.progress = LateNeighbour<MegaCardProgress>::of(slots.progress);
    n.profile = LateNeighbour<MegaCardProfileDoor>::of(slots.profile);
    n.tutorial = LateNeighbour<tutorial::TutorialState>::of(slots.tutorial);
    n.hints = LateNeighbour<tutorial::FeatureHints>::of(slots.hints);
    n.root = std::make_unique<SpecialRoomOwners>();
    return n;
}

// One case: the name expected in the report, without the holder's prefix, and the edit that takes
// that neighbour out of a whole set.
template <class Set>
struct Omission {
    const char* missing;
    std::function<void(Set&)> leaveOut;
};

// Callers name Set explicitly, because it can't be deduced from a braced list of cases; Whole is
// deduced from the builder passed in.
template <class Set, class Whole>
void checkEachOmission(const char* holder, Whole whole, const std::vector<Omission<Set>>& cases) {
    const SpecialRoomSlots slots;
    SpecialRoomOwners made;
    // The whole set is checked first, so a builder that forgets a neighbour shows up here by
    // itself and not only as an extra name in the cases below.
    EXPECT_TRUE(whole(slots, made).missingSlots().empty()) << holder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.missing);
        // Each case starts from a new whole set. With a shared one the omissions would add up, and
        // the second disco case would list both loop and roles.
        Set n = whole(slots, made);
        c.leaveOut(n);
        // The entire list is compared, so an extra name fails as surely as an absent one. Leaving
        // out the disco loop must give exactly "disco neighbours: loop".
        EXPECT_EQ(n.missingSlots(), std::vector<std::string>{std::string(holder) + ": " + c.missing});
    }
}

TEST(SpecialRoomNeighbours, EachDiscoNeighbourLeftOutIsListed) {
    // Assigning {} to counters unbinds the holder, which is reported, unlike a holder bound to an
    // empty slot.
    checkEachOmission<DiscoNeighbours>("disco neighbours", wholeDisco,
                                       {
                                           {"loop", [](DiscoNeighbours& n) { n.loop = nullptr; }},
                                           {"roles", [](DiscoNeighbours& n) { n.roles = nullptr; }},
                                           {"counters", [](DiscoNeighbours& n) { n.counters = {}; }},
                                           {"root", [](DiscoNeighbours& n) { n.root.reset(); }},
                                       });
}

TEST(SpecialRoomNeighbours, EachMegaCardNeighbourLeftOutIsListed) {
    checkEachOmission<MegaCardNeighbours>("mega card neighbours", wholeMegaCard,
                                          {
                                              {"files", [](MegaCardNeighbours& n) { n.files = nullptr; }},
                                              {"paths", [](MegaCardNeighbours& n) { n.paths = nullptr; }},
                                              {"progress", [](MegaCardNeighbours& n) { n.progress = {}; }},
                                              {"profile", [](MegaCardNeighbours& n) { n.profile = {}; }},
                                              {"tutorial", [](MegaCardNeighbours& n) { n.tutorial = {}; }},
                                              {"hints", [](MegaCardNeighbours& n) { n.hints = {}; }},
                                              {"root", [](MegaCardNeighbours& n) { n.root.reset(); }},
                                          });
}

// The module's own set, which its rooms' sides read: the lobby (late) and
// the main object's loading overlay.
TEST(SpecialRoomNeighbours, EachOfTheModulesOwnLeftOutIsListedWhileTheModuleHoldsIt) {
    using Set = SpecialRoomsModuleNeighbours;
    // Both slots are declared outside the builder, which captures them by reference, so they
    // outlive the sets bound to them.
    const std::unique_ptr<LobbyUpdates> updates;
    const std::unique_ptr<LobbyScreen> screen;
    bingo::tests::expectEachLeftOutListedWhileHeld<Set>(
        "special rooms module neighbours",
        [&] {
            // The lobby part holds two late neighbours, each reported under its own name: an
            // unbound updates is listed as "lobby", an unbound screen as "lobbyScreen".
            return Set{.lobby = {LateNeighbour<LobbyUpdates>::of(updates), LateNeighbour<LobbyScreen>::of(screen)},
                       .overlay = mainLoadingOverlay()};
        },
        {
            {"lobby", [](Set& n) { n.lobby.updates = {}; }},
            {"lobbyScreen", [](Set& n) { n.lobby.screen = {}; }},
            {"overlay", [](Set& n) { n.overlay.reset(); }},
        });
}

} // namespace
