// The offers' neighbours as the wiring report sees them: every neighbour
// left null or unbound is listed by its own name, a late one bound to an
// owner not made yet (or gone) is listed too and read as none, and a set
// handed in whole lists none.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/store/OffersNeighbours.h"

namespace {

using namespace bingo;

// One owner standing for every feature the offers name by interface.
class OffersOwners final : public OfferStoreDoors, public OfferCampaigns, public OffersModuleSide {
public:
    void registerStoreProducts(std::optional<std::string>, std::optional<std::string>,
                               const std::vector<std::string>&) override {}
    store::Purchases& purchases() override { std::abort(); }
    void openTicketPage() override {}
    crm::QORCRMWrapperManager& glue() override { std::abort(); }
    const crm::PopupKit& kit() const override { std::abort(); }
    void refreshTopBar(const std::string&) override {}
    void track(const std::string&, const nlohmann::json&) override {}
    bool lobbyCurrent() override { return false; }
    bool inRoom() override { return false; }
    void lobbyContinue() override {}
    void closeTopSettings() override {}
    void hideTeamBoardButton() override {}
    void adPlacement(const std::string&, std::function<void()>) override {}
    void allowPromotionAgain() override {}
    void buyedPromotion() override {}
};

struct OffersSlots {
    std::unique_ptr<OffersOwners> campaigns = std::make_unique<OffersOwners>();
    std::unique_ptr<OffersOwners> store = std::make_unique<OffersOwners>();
};

// The set as the root hands it in: the campaigns, made at start-up, bound
// to their slot, the store, made right after the offers, to its own.
OffersNeighbours wholeOffersSet(OffersOwners& made, const OffersSlots& slots) {
    OffersNeighbours n;
    void* any = &made;
    n.loop = static_cast<rt::Loop*>(any);
    n.stage = static_cast<rt::Stage*>(any);
    n.save = static_cast<svc::SavePlayerIO*>(any);
    n.login = static_cast<svc::FBManager*>(any);
    n.economy = static_cast<ShellEconomy*>(any);
    n.campaigns = LateNeighbour<OfferCampaigns>::of(slots.campaigns);
    n.store = LateNeighbour<OfferStoreDoors>::of(slots.store);
    n.root = std::make_shared<OffersOwners>();
    return n;
}

struct OffersLeftOut {
    const char* missing;
    std::function<void(OffersNeighbours&)> leaveOut;
};

TEST(OffersNeighbours, EachNeighbourLeftOutIsListedByItsName) {
    const std::vector<OffersLeftOut> cases = {
        {"loop", [](OffersNeighbours& n) { n.loop = nullptr; }},
        {"stage", [](OffersNeighbours& n) { n.stage = nullptr; }},
        {"save", [](OffersNeighbours& n) { n.save = nullptr; }},
        {"login", [](OffersNeighbours& n) { n.login = nullptr; }},
        {"economy", [](OffersNeighbours& n) { n.economy = nullptr; }},
        {"campaigns", [](OffersNeighbours& n) { n.campaigns = {}; }},
        {"store", [](OffersNeighbours& n) { n.store = {}; }},
        {"root", [](OffersNeighbours& n) { n.root.reset(); }},
    };
    OffersOwners made;
    const OffersSlots slots;
    EXPECT_TRUE(wholeOffersSet(made, slots).missingSlots().empty());
    for (const OffersLeftOut& c : cases) {
        SCOPED_TRACE(c.missing);
        OffersNeighbours n = wholeOffersSet(made, slots);
        c.leaveOut(n);
        EXPECT_EQ(n.missingSlots(), std::vector<std::string>{std::string("offers neighbours: ") + c.missing});
    }
}

TEST(OffersNeighbours, AnOwnerNotMadeOrGoneIsListedAndReadAsNone) {
    OffersOwners made;
    OffersSlots slots;
    slots.store.reset();
    const OffersNeighbours n = wholeOffersSet(made, slots);
    EXPECT_EQ(n.missingSlots(), std::vector<std::string>{"offers neighbours: store"});
    EXPECT_EQ(n.store.get(), nullptr);
    slots.store = std::make_unique<OffersOwners>();
    EXPECT_TRUE(n.missingSlots().empty());
    EXPECT_EQ(n.store.get(), slots.store.get());
    // The campaigns, gone while a popup's hooks may still ask them: read as none.
    slots.campaigns.reset();
    EXPECT_EQ(n.missingSlots(), std::vector<std::string>{"offers neighbours: campaigns"});
    EXPECT_EQ(n.campaigns.get(), nullptr);
}

} // namespace
