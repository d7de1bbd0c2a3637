// The tournament's neighbours as the wiring report sees them: every
// neighbour left null or unbound is listed by its own name, a late one bound
// to an owner not made yet (or gone) is listed too and read as none, the
// feature hints only when unbound, the game service and its client never
// (a remote service serves the rankings itself), and a set handed in whole
// lists none.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/specialrooms/TournamentNeighbours.h"
#include "tutorial/Hints.h"

namespace {

using namespace bingo;

// One owner standing for every feature the tournament names by interface.
class TournamentOwners final : public TournamentStoreDoors,
                               public TournamentOfferNeighbour,
                               public eco::CollectionSource,
                               public TournamentProfileDoor,
                               public TournamentStories,
                               public TournamentRootServices {
public:
    std::int64_t itemCost(const std::string&) override { return -1; }
    store::Purchases& itemPurchases() override { std::abort(); }
    void trackItemTransaction(const std::string&, double, const std::string&, const std::string&) override {}
    void purchaseCompleted() override {}
    eco::Collections& itemCollections() override { std::abort(); }
    void openOwnAt(std::int32_t) override {}
    void postTournamentWon(double) override {}
    void playRoom(int) override {}
    lobby::TopBar* topBar() override { return nullptr; }
    void refreshTopBar(const std::string&) override {}
    void track(const std::string&, const nlohmann::json&) override {}
    void connectSocial(const rt::Lifetime&, std::function<void(const std::string&)>) override {}
    void showLoading() override {}
    void hideLoading() override {}
    void loadingText(const std::string&) override {}
};

struct TournamentSlots {
    std::unique_ptr<TournamentOwners> before = std::make_unique<TournamentOwners>();
    std::unique_ptr<TournamentOwners> after = std::make_unique<TournamentOwners>();
    // The feature hints, not made yet.
    std::unique_ptr<tutorial::FeatureHints> hints;
};

// The set as the root hands it in: the social features, the store and the
// offers bound to `before`'s slot, the summary and the profile (made after
// the tournament) to `after`'s; a remote service, so no service nor client.
TournamentNeighbours wholeTournamentSet(TournamentOwners& made, const TournamentSlots& slots) {
    TournamentNeighbours n;
    void* any = &made;
    n.loop = static_cast<rt::Loop*>(any);
    n.save = static_cast<fw::SaveAccess*>(any);
    n.login = static_cast<svc::FBManager*>(any);
    n.files = static_cast<content::FilesManager*>(any);
    n.economy = static_cast<ShellEconomy*>(any);
    n.hints = LateNeighbour<tutorial::FeatureHints>::of(slots.hints);
    n.social = LateNeighbour<TournamentStories>::of(slots.before);
    n.store = LateNeighbour<TournamentStoreDoors>::of(slots.before);
    n.offers = LateNeighbour<TournamentOfferNeighbour>::of(slots.before);
    n.collections = LateNeighbour<eco::CollectionSource>::of(slots.after);
    n.profile = LateNeighbour<TournamentProfileDoor>::of(slots.after);
    n.root = std::make_shared<TournamentOwners>();
    return n;
}

struct TournamentLeftOut {
    const char* missing;
    std::function<void(TournamentNeighbours&)> leaveOut;
};

TEST(TournamentNeighbours, EachNeighbourLeftOutIsListedByItsName) {
    const std::vector<TournamentLeftOut> cases = {
        {"loop", [](TournamentNeighbours& n) { n.loop = nullptr; }},
        {"save", [](TournamentNeighbours& n) { n.save = nullptr; }},
        {"login", [](TournamentNeighbours& n) { n.login = nullptr; }},
        {"files", [](TournamentNeighbours& n) { n.files = nullptr; }},
        {"economy", [](TournamentNeighbours& n) { n.economy = nullptr; }},
        {"hints", [](TournamentNeighbours& n) { n.hints = {}; }},
        {"social", [](TournamentNeighbours& n) { n.social = {}; }},
        {"store", [](TournamentNeighbours& n) { n.store = {}; }},
        {"offers", [](TournamentNeighbours& n) { n.offers = {}; }},
        {"collections", [](TournamentNeighbours& n) { n.collections = {}; }},
        {"profile", [](TournamentNeighbours& n) { n.profile = {}; }},
        {"root", [](TournamentNeighbours& n) { n.root.reset(); }},
    };
    TournamentOwners made;
    const TournamentSlots slots;
    // The hints bound but not made, and a remote service, are not a fault.
    EXPECT_TRUE(wholeTournamentSet(made, slots).missingSlots().empty());
    for (const TournamentLeftOut& c : cases) {
        SCOPED_TRACE(c.missing);
        TournamentNeighbours n = wholeTournamentSet(made, slots);
        c.leaveOut(n);
        EXPECT_EQ(n.missingSlots(), std::vector<std::string>{std::string("tournament neighbours: ") + c.missing});
    }
}

TEST(TournamentNeighbours, AnOwnerNotMadeOrGoneIsListedAndReadAsNone) {
    TournamentOwners made;
    TournamentSlots slots;
    slots.after.reset();
    const TournamentNeighbours n = wholeTournamentSet(made, slots);
    EXPECT_EQ(n.missingSlots(),
              (std::vector<std::string>{"tournament neighbours: collections", "tournament neighbours: profile"}));
    EXPECT_EQ(n.profile.get(), nullptr);
    slots.after = std::make_unique<TournamentOwners>();
    EXPECT_TRUE(n.missingSlots().empty());
    EXPECT_EQ(n.collections.get(), slots.after.get());
    EXPECT_EQ(n.profile.get(), slots.after.get());
    // The store goes before the tournament's screen may be done asking it.
    slots.before.reset();
    EXPECT_EQ(n.missingSlots(), (std::vector<std::string>{"tournament neighbours: social", "tournament neighbours: store",
                                                          "tournament neighbours: offers"}));
    EXPECT_EQ(n.store.get(), nullptr);
}

} // namespace
