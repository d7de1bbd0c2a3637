// The preloader's neighbours as the wiring report sees them: every
// neighbour left null or unbound is listed by its own name, the campaigns
// bound but not made (or gone) are listed too and read as none, and a set
// handed in whole lists none.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/startup/PreloaderNeighbours.h"
#include "runtime/display/Sprite.h"

namespace {

using namespace bingo;

// One owner standing for every feature the preloader names by interface.
class PreloaderOwners final : public PreloaderCampaigns, public PreloaderRootServices {
public:
    void connected() override {}
    void createMain() override {}
    void showUpdatePopup() override {}
    void track(const std::string&, const nlohmann::json&) override {}
};

// The set as the root hands it in, the campaigns bound to `campaigns`' slot.
PreloaderNeighbours wholePreloaderSet(PreloaderOwners& made, const std::unique_ptr<PreloaderOwners>& campaigns) {
    PreloaderNeighbours n;
    void* any = &made;
    n.loop = static_cast<rt::Loop*>(any);
    n.container = rt::make<rt::Sprite>();
    n.login = static_cast<svc::FBManager*>(any);
    n.files = static_cast<content::FilesManager*>(any);
    n.rooms = static_cast<content::RoomDLC*>(any);
    n.http = static_cast<rt::HttpClient*>(any);
    n.stores = static_cast<rt::LocalStores*>(any);
    n.campaigns = LateNeighbour<PreloaderCampaigns>::of(campaigns);
    n.root = std::make_shared<PreloaderOwners>();
    return n;
}

struct PreloaderLeftOut {
    const char* missing;
    std::function<void(PreloaderNeighbours&)> leaveOut;
};

TEST(PreloaderNeighbours, EachNeighbourLeftOutIsListedByItsName) {
    const std::vector<PreloaderLeftOut> cases = {
        {"loop", [](PreloaderNeighbours& n) { n.loop = nullptr; }},
        {"container", [](PreloaderNeighbours& n) { n.container.reset(); }},
        {"login", [](PreloaderNeighbours& n) { n.login = nullptr; }},
        {"files", [](PreloaderNeighbours& n) { n.files = nullptr; }},
        {"rooms", [](PreloaderNeighbours& n) { n.rooms = nullptr; }},
        {"http", [](PreloaderNeighbours& n) { n.http = nullptr; }},
        {"stores", [](PreloaderNeighbours& n) { n.stores = nullptr; }},
        {"campaigns", [](PreloaderNeighbours& n) { n.campaigns = {}; }},
        {"root", [](PreloaderNeighbours& n) { n.root.reset(); }},
    };
    PreloaderOwners made;
    const auto campaigns = std::make_unique<PreloaderOwners>();
    EXPECT_TRUE(wholePreloaderSet(made, campaigns).missingSlots().empty());
    for (const PreloaderLeftOut& c : cases) {
        SCOPED_TRACE(c.missing);
        PreloaderNeighbours n = wholePreloaderSet(made, campaigns);
        c.leaveOut(n);
        EXPECT_EQ(n.missingSlots(), std::vector<std::string>{std::string("preloader neighbours: ") + c.missing});
    }
}

TEST(PreloaderNeighbours, CampaignsNotMadeOrGoneAreListedAndReadAsNone) {
    PreloaderOwners made;
    std::unique_ptr<PreloaderOwners> campaigns;
    const PreloaderNeighbours n = wholePreloaderSet(made, campaigns);
    EXPECT_EQ(n.missingSlots(), std::vector<std::string>{"preloader neighbours: campaigns"});
    EXPECT_EQ(n.campaigns.get(), nullptr);
    campaigns = std::make_unique<PreloaderOwners>();
    EXPECT_TRUE(n.missingSlots().empty());
    EXPECT_EQ(n.campaigns.get(), campaigns.get());
    campaigns.reset();
    EXPECT_EQ(n.campaigns.get(), nullptr);
}

} // namespace
