// The store's neighbours as the wiring report sees them: every neighbour
// left null or unbound is listed by its own name, a late one bound to an
// owner not made yet is listed too, and a set handed in whole lists none.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/store/StoreNeighbours.h"
#include "lobby/LobbyServices.h"
#include "store/CollectionShop.h"

namespace {

using namespace bingo;

// One owner standing for every feature the store names. The plain inputs
// (loop, login, save …) are only held as addresses here, never read, so
// any object's address stands in for them.
class StoreOwners final : public StoreSpinCounts,
                         public StoreSocialRequests,
                         public StoreOfferNeighbour,
                         public StoreSpenderReads,
                         public StoreRoomReads,
                         public StoreRoomContent,
                         public eco::CollectionSource,
                         public StoreSurpriseQuest,
                         public StoreProfileArt,
                         public StoreTournamentRounds,
                         public StoreModuleSide,
                         public lobby::RoomEntry {
public:
    void playRoom(std::int32_t) override {}
    void addBoughtSpins(std::int64_t) override {}
    void grantPaidDailySpin() override {}
    bool powerUpRequestOpen() override { return false; }
    int powerUpRequestHoursLeft() override { return 0; }
    void sharePromotion() override {}
    void requestPowerUps() override {}
    void openSubscriptionDialog() override {}
    void fillPurchaseHooks(store::PurchaseHooks&) override {}
    void offerStarterPack(const std::string&) override {}
    void purchaseCompleted() override {}
    int storeVipLevel() override { return 0; }
    bool recentSpender() override { return false; }
    std::int32_t trackedRoomId() override { return 0; }
    std::int32_t roomOnShowId() override { return 0; }
    bool roomDownloaded(std::int32_t) const override { return false; }
    std::string resolve(const std::string& path) override { return path; }
    // A reference has no empty value to hand back, unlike the null, zero or empty answers of the
    // other overrides, so a call here ends the test run instead of going on with a made-up
    // collection.
    eco::Collections& itemCollections() override { std::abort(); }
    void openQuest() override {}
    void loadLibrary(std::function<void()>) override {}
    void addExtraRounds(std::int64_t) override {}
    bool tellDeviceGrant() override { return false; }
    void refreshTopBar(const std::string&) override {}
    void track(const std::string&, const nlohmann::json&) override {}
    bool tutorialShowing() override { return false; }
    void refreshLobbyAfterShop() override {}
    void showOfferButton() override {}
    void powerUpsBoughtInRoom() override {}
    std::vector<store::ShopRoom> shopRooms() override { return {}; }
    void selectFriend(const std::string&, bool) override {}
    void fillStoreScreen(store::StoreHooks&) override {}
    void fillStoreLobbySide(store::StoreLobbySide&) override {}
};

// The set as the root hands it in: the owners made before the store bound to
// `before`'s slot, the ones made after it to `owner`'s.
StoreNeighbours wholeStoreSet(StoreOwners& made, const std::unique_ptr<StoreOwners>& before,
                              const std::unique_ptr<StoreOwners>& owner) {
    // The caller's three objects must outlive the returned set: it holds plain addresses into
    // `made` and late bindings to the two `unique_ptr` variables. Only `root` is kept alive by the
    // set itself.
    StoreNeighbours n;
    // Going through `void*` lets one address be cast to pointer types that `StoreOwners` does not
    // derive from. Such a pointer is good for a null check only; reading through it would be
    // undefined behaviour.
    void* any = &made;
    n.loop = static_cast<rt::Loop*>(any);
    n.login = static_cast<svc::FBManager*>(any);
    n.save = static_cast<svc::SavePlayerIO*>(any);
    n.economy = static_cast<ShellEconomy*>(any);
    n.page = static_cast<standin::PageBridge*>(any);
    n.files = static_cast<content::FilesManager*>(any);
    n.analytics = static_cast<tracking::Analytics*>(any);
    // No cast is needed here: `&made` converts implicitly, so this pointer does lead to a real
    // object, unlike the seven above.
    n.content = &made;
    // The binding follows the `unique_ptr` variable, not the object it holds at this moment. It
    // may therefore be made while the variable is still null, and it sees whatever is put there or
    // destroyed later.
    n.roomEntry = LateNeighbour<lobby::RoomEntry>::of(before);
    n.spins = LateNeighbour<StoreSpinCounts>::of(before);
    n.social = LateNeighbour<StoreSocialRequests>::of(before);
    n.offers = LateNeighbour<StoreOfferNeighbour>::of(before);
    n.ads = LateNeighbour<StoreSpenderReads>::of(before);
    n.room = LateNeighbour<StoreRoomReads>::of(before);
    n.collections = LateNeighbour<eco::CollectionSource>::of(owner);
    n.surprise = LateNeighbour<StoreSurpriseQuest>::of(owner);
    n.profile = LateNeighbour<StoreProfileArt>::of(owner);
    n.tournament = LateNeighbour<StoreTournamentRounds>::of(owner);
    n.root = std::make_shared<StoreOwners>();
    // Being non-empty is enough to count as present. The callback passed in is dropped, so nothing
    // that waits for an answer from this graph would ever get one.
    n.graph = [](const std::string&, const nlohmann::json&, std::function<void(nlohmann::json)>) {};
    return n;
}

struct LeftOut {
    const char* missing;
    // Takes the set by reference, so that the change lands in the caller's own copy.
    std::function<void(StoreNeighbours&)> leaveOut;
};

TEST(StoreNeighbours, EachNeighbourLeftOutIsListedByItsName) {
    // Each kind of slot is emptied in its own way: null for the plain pointers and the `graph`
    // function, a default-made binding for the late ones, `reset` for the shared `root`. The rows
    // cover the twenty slots that `wholeStoreSet` fills; a slot added there needs a row here, or
    // leaving it out goes untested.
    const std::vector<LeftOut> cases = {
        {"loop", [](StoreNeighbours& n) { n.loop = nullptr; }},
        {"login", [](StoreNeighbours& n) { n.login = nullptr; }},
        {"save", [](StoreNeighbours& n) { n.save = nullptr; }},
        {"economy", [](StoreNeighbours& n) { n.economy = nullptr; }},
        {"page", [](StoreNeighbours& n) { n.page = nullptr; }},
        {"files", [](StoreNeighbours& n) { n.files = nullptr; }},
        {"analytics", [](StoreNeighbours& n) { n.analytics = nullptr; }},
        {"roomEntry", [](StoreNeighbours& n) { n.roomEntry = {}; }},
        {"spins", [](StoreNeighbours& n) { n.spins = {}; }},
        {"social", [](StoreNeighbours& n) { n.social = {}; }},
        {"offers", [](StoreNeighbours& n) { n.offers = {}; }},
        {"ads", [](StoreNeighbours& n) { n.ads = {}; }},
        {"room", [](StoreNeighbours& n) { n.room = {}; }},
        {"content", [](StoreNeighbours& n) { n.content = nullptr; }},
        {"collections", [](StoreNeighbours& n) { n.collections = {}; }},
        {"surprise", [](StoreNeighbours& n) { n.surprise = {}; }},
        {"profile", [](StoreNeighbours& n) { n.profile = {}; }},
        {"tournament", [](StoreNeighbours& n) { n.tournament = {}; }},
        {"root", [](StoreNeighbours& n) { n.root.reset(); }},
        {"graph", [](StoreNeighbours& n) { n.graph = nullptr; }},
    };
    StoreOwners made;
    const auto before = std::make_unique<StoreOwners>();
    const auto owner = std::make_unique<StoreOwners>();
    // The baseline for the cases below: with nothing left out the list is empty, so a name found
    // later comes from that case's own change.
    EXPECT_TRUE(wholeStoreSet(made, before, owner).missingSlots().empty());
    for (const LeftOut& c : cases) {
        SCOPED_TRACE(c.missing);
        // Built anew for each case, so a slot emptied by one row is whole again for the next.
        StoreNeighbours n = wholeStoreSet(made, before, owner);
        c.leaveOut(n);
        // Compares the whole list, not just whether the name is in it. For the row "spins" it must
        // be exactly {"store neighbours: spins"}, so a second name or a different prefix fails
        // too.
        EXPECT_EQ(n.missingSlots(), std::vector<std::string>{std::string("store neighbours: ") + c.missing});
    }
}

TEST(StoreNeighbours, AnOwnerNotMadeOrGoneIsListedAndReadAsNone) {
    // The four slots bound to `owner`. Vectors compare element by element, so the order here must
    // match the order in which `missingSlots` reports them.
    const std::vector<std::string> after = {"store neighbours: collections", "store neighbours: surprise",
                                            "store neighbours: profile", "store neighbours: tournament"};
    // The six slots bound to `before`, likewise in report order.
    const std::vector<std::string> earlier = {"store neighbours: roomEntry", "store neighbours: spins",
                                              "store neighbours: social",    "store neighbours: offers",
                                              "store neighbours: ads",       "store neighbours: room"};
    StoreOwners made;
    auto before = std::make_unique<StoreOwners>();
    std::unique_ptr<StoreOwners> owner;
    // Built once and const, while `owner` is still null. The changes in its answers below come
    // from the two `unique_ptr` variables alone.
    const StoreNeighbours n = wholeStoreSet(made, before, owner);
    EXPECT_EQ(n.missingSlots(), after);
    // Filling the same variable is all it takes: the four late slots are found without binding
    // them again.
    owner = std::make_unique<StoreOwners>();
    EXPECT_TRUE(n.missingSlots().empty());
    EXPECT_EQ(n.spins.get(), before.get());
    // An owner made before the store, destroyed while a shop's hooks may
    // still ask it (the popups go with the stage): read as none, not stale.
    before.reset();
    // `owner` still lives here, so the six slots of `before` must stand alone in the list.
    EXPECT_EQ(n.missingSlots(), earlier);
    EXPECT_EQ(n.spins.get(), nullptr);
    EXPECT_EQ(n.room.get(), nullptr);
    owner.reset();
    // With both owners gone the list holds 6 + 4 = 10 names. Only the count is compared, so how
    // the two groups mix in the report is left open.
    EXPECT_EQ(n.missingSlots().size(), earlier.size() + after.size());
}

} // namespace
