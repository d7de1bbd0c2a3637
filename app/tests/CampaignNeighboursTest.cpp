// The campaigns' neighbours as the wiring report sees them: every neighbour
// left null or unbound is listed by its own name, one bound to an owner the
// player's record has not made yet is not (a run may stop before it loads)
// and is read as none, and a set handed in whole lists none.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/campaigns/CampaignNeighbours.h"
#include "tutorial/TutorialState.h"

namespace {

using namespace bingo;

// One owner standing for every feature the campaigns name by interface.
class CampaignOwners final : public CampaignEconomy, public CampaignSales, public CampaignRootServices {
public:
    bool sessionConnected() const override { return false; }
    void claimCampaignReward(const std::string&, std::int64_t, std::int64_t) override {}
    void clearRefunds() override {}
    bool openSale(const std::string&, bool) override { return false; }
    void track(const std::string&, const nlohmann::json&) override {}
    bool mainMenuCurrent() override { return false; }
    void openRoom(int) override {}
    void showWhatsNewCampaign() override {}
    void resetWhatsNewCampaign() override {}
    const crm::CrossPromotionPopupServices& crossPromotionPopups() override { return m_popups; }
    crm::CometCrossPromoPopUp::Services cometPopup() override { return {}; }

private:
    crm::CrossPromotionPopupServices m_popups;
};

// The owners the player's record makes, not made yet.
struct CampaignSlots {
    std::unique_ptr<CampaignOwners> record;
    std::unique_ptr<tutorial::TutorialState> tutorial;
};

CampaignNeighbours wholeCampaignSet(CampaignOwners& made, const CampaignSlots& slots) {
    CampaignNeighbours n;
    void* any = &made;
    n.loop = static_cast<rt::Loop*>(any);
    n.http = static_cast<rt::HttpClient*>(any);
    n.login = static_cast<svc::FBManager*>(any);
    n.stage = static_cast<rt::Stage*>(any);
    n.economy = LateNeighbour<CampaignEconomy>::of(slots.record);
    n.offers = LateNeighbour<CampaignSales>::of(slots.record);
    n.tutorial = LateNeighbour<tutorial::TutorialState>::of(slots.tutorial);
    n.root = std::make_shared<CampaignOwners>();
    return n;
}

struct CampaignLeftOut {
    const char* missing;
    std::function<void(CampaignNeighbours&)> leaveOut;
};

TEST(CampaignNeighbours, EachNeighbourLeftOutIsListedByItsName) {
    const std::vector<CampaignLeftOut> cases = {
        {"loop", [](CampaignNeighbours& n) { n.loop = nullptr; }},
        {"http", [](CampaignNeighbours& n) { n.http = nullptr; }},
        {"login", [](CampaignNeighbours& n) { n.login = nullptr; }},
        {"stage", [](CampaignNeighbours& n) { n.stage = nullptr; }},
        {"economy", [](CampaignNeighbours& n) { n.economy = {}; }},
        {"offers", [](CampaignNeighbours& n) { n.offers = {}; }},
        {"tutorial", [](CampaignNeighbours& n) { n.tutorial = {}; }},
        {"root", [](CampaignNeighbours& n) { n.root.reset(); }},
    };
    CampaignOwners made;
    const CampaignSlots slots;
    // The record's owners bound but not made are not a fault.
    EXPECT_TRUE(wholeCampaignSet(made, slots).missingSlots().empty());
    for (const CampaignLeftOut& c : cases) {
        SCOPED_TRACE(c.missing);
        CampaignNeighbours n = wholeCampaignSet(made, slots);
        c.leaveOut(n);
        EXPECT_EQ(n.missingSlots(), std::vector<std::string>{std::string("campaign neighbours: ") + c.missing});
    }
}

TEST(CampaignNeighbours, TheRecordsOwnersAreReadOnceMadeAndAsNoneOnceGone) {
    CampaignOwners made;
    CampaignSlots slots;
    const CampaignNeighbours n = wholeCampaignSet(made, slots);
    EXPECT_EQ(n.economy.get(), nullptr);
    EXPECT_EQ(n.offers.get(), nullptr);
    slots.record = std::make_unique<CampaignOwners>();
    EXPECT_EQ(n.economy.get(), slots.record.get());
    EXPECT_EQ(n.offers.get(), slots.record.get());
    slots.record.reset();
    EXPECT_EQ(n.economy.get(), nullptr);
    EXPECT_TRUE(n.missingSlots().empty());
}

} // namespace
