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
#include "store/CollectionShop.h"

namespace {

using namespace bingo;

// One owner standing for every feature the store names. The store only
// holds the plain inputs (loop, login, save …) as addresses here, never
// reads them, so any object's address stands in for them.
class StoreOwners final : public StoreSpinCounts,
                         public StoreSocialRequests,
                         public StoreOfferNeighbour,
                         public StoreSpenderReads,
                         public StoreRoomReads,
                         public StoreRoomContent,
                         public StoreCollectionSource,
                         public StoreSurpriseQuest,
                         public StoreProfileArt,
                         public StoreTournamentRounds,
                         public StoreRootServices {
public:
    void addBoughtSpins(std::int64_t) override {}
    void grantPaidDailySpin() override {}
    bool powerUpRequestOpen() override { return false; }
    int powerUpRequestHoursLeft() override { return 0; }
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

// The set as the root hands it in, every late one bound to `owner`'s slot.
StoreNeighbours wholeStoreSet(StoreOwners& made, const std::unique_ptr<StoreOwners>& owner) {
    StoreNeighbours n;
    void* any = &made;
    n.loop = static_cast<rt::Loop*>(any);
    n.login = static_cast<svc::FBManager*>(any);
    n.save = static_cast<svc::SavePlayerIO*>(any);
    n.economy = static_cast<ShellEconomy*>(any);
    n.page = static_cast<standin::PageBridge*>(any);
    n.files = static_cast<content::FilesManager*>(any);
    n.analytics = static_cast<tracking::Analytics*>(any);
    n.roomEntry = static_cast<lobby::RoomEntry*>(any);
    n.spins = &made;
    n.social = &made;
    n.offers = &made;
    n.ads = &made;
    n.room = &made;
    n.content = &made;
    n.collections = LateNeighbour<StoreCollectionSource>::of(owner);
    n.surprise = LateNeighbour<StoreSurpriseQuest>::of(owner);
    n.profile = LateNeighbour<StoreProfileArt>::of(owner);
    n.tournament = LateNeighbour<StoreTournamentRounds>::of(owner);
    n.root = std::make_shared<StoreOwners>();
    n.graph = [](const std::string&, const nlohmann::json&, std::function<void(nlohmann::json)>) {};
    return n;
}

struct LeftOut {
    const char* missing;
    std::function<void(StoreNeighbours&)> leaveOut;
};

TEST(StoreNeighbours, EachNeighbourLeftOutIsListedByItsName) {
    const std::vector<LeftOut> cases = {
        {"loop", [](StoreNeighbours& n) { n.loop = nullptr; }},
        {"login", [](StoreNeighbours& n) { n.login = nullptr; }},
        {"save", [](StoreNeighbours& n) { n.save = nullptr; }},
        {"economy", [](StoreNeighbours& n) { n.economy = nullptr; }},
        {"page", [](StoreNeighbours& n) { n.page = nullptr; }},
        {"files", [](StoreNeighbours& n) { n.files = nullptr; }},
        {"analytics", [](StoreNeighbours& n) { n.analytics = nullptr; }},
        {"roomEntry", [](StoreNeighbours& n) { n.roomEntry = nullptr; }},
        {"spins", [](StoreNeighbours& n) { n.spins = nullptr; }},
        {"social", [](StoreNeighbours& n) { n.social = nullptr; }},
        {"offers", [](StoreNeighbours& n) { n.offers = nullptr; }},
        {"ads", [](StoreNeighbours& n) { n.ads = nullptr; }},
        {"room", [](StoreNeighbours& n) { n.room = nullptr; }},
        {"content", [](StoreNeighbours& n) { n.content = nullptr; }},
        {"collections", [](StoreNeighbours& n) { n.collections = {}; }},
        {"surprise", [](StoreNeighbours& n) { n.surprise = {}; }},
        {"profile", [](StoreNeighbours& n) { n.profile = {}; }},
        {"tournament", [](StoreNeighbours& n) { n.tournament = {}; }},
        {"root", [](StoreNeighbours& n) { n.root.reset(); }},
        {"graph", [](StoreNeighbours& n) { n.graph = nullptr; }},
    };
    StoreOwners made;
    const auto owner = std::make_unique<StoreOwners>();
    EXPECT_TRUE(wholeStoreSet(made, owner).missingSlots().empty());
    for (const LeftOut& c : cases) {
        SCOPED_TRACE(c.missing);
        StoreNeighbours n = wholeStoreSet(made, owner);
        c.leaveOut(n);
        EXPECT_EQ(n.missingSlots(), std::vector<std::string>{std::string("store neighbours: ") + c.missing});
    }
}

TEST(StoreNeighbours, ALateOwnerNotMadeIsListedUntilItIs) {
    StoreOwners made;
    std::unique_ptr<StoreOwners> owner;
    const StoreNeighbours n = wholeStoreSet(made, owner);
    EXPECT_EQ(n.missingSlots(),
              (std::vector<std::string>{"store neighbours: collections", "store neighbours: surprise",
                                        "store neighbours: profile", "store neighbours: tournament"}));
    owner = std::make_unique<StoreOwners>();
    EXPECT_TRUE(n.missingSlots().empty());
    owner.reset();
    EXPECT_EQ(n.missingSlots().size(), 4u);
}

} // namespace
