// The social features' neighbours as the wiring report sees them: every
// neighbour left null or unbound is listed by its own name, the summary's
// collections bound to an owner not made yet (or gone) are listed too and
// read as none, and a set handed in whole lists none.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/social/SocialNeighbours.h"

namespace {

using namespace bingo;

// One owner standing for every feature the social features name by interface.
class SocialOwners final : public eco::CollectionSource, public SocialModuleSide, public SocialSession {
public:
    eco::Collections& itemCollections() override { std::abort(); }
    content::Rooms* catalogue() override { return nullptr; }
    void track(const std::string&, const nlohmann::json&) override {}
    void messagesChanged() override {}
    void sessionExpired() override {}
    void refreshCounters() override {}
    void closeTopSettings() override {}
};

// The set as the root hands it in, the summary bound to `summary`'s slot.
SocialNeighbours wholeSocialSet(SocialOwners& made, const std::unique_ptr<SocialOwners>& summary) {
    SocialNeighbours n;
    void* any = &made;
    n.tweener = static_cast<rt::Tweener*>(any);
    n.login = static_cast<svc::FBManager*>(any);
    n.save = static_cast<svc::Save*>(any);
    n.economy = static_cast<ShellEconomy*>(any);
    n.network = static_cast<standin::MemorySocialNetwork*>(any);
    n.files = static_cast<content::FilesManager*>(any);
    n.stores = static_cast<rt::LocalStores*>(any);
    n.analytics = static_cast<tracking::Analytics*>(any);
    n.session = std::make_shared<SocialOwners>();
    n.collections = LateNeighbour<eco::CollectionSource>::of(summary);
    n.root = std::make_shared<SocialOwners>();
    return n;
}

struct SocialLeftOut {
    const char* missing;
    std::function<void(SocialNeighbours&)> leaveOut;
};

TEST(SocialNeighbours, EachNeighbourLeftOutIsListedByItsName) {
    const std::vector<SocialLeftOut> cases = {
        {"tweener", [](SocialNeighbours& n) { n.tweener = nullptr; }},
        {"login", [](SocialNeighbours& n) { n.login = nullptr; }},
        {"save", [](SocialNeighbours& n) { n.save = nullptr; }},
        {"economy", [](SocialNeighbours& n) { n.economy = nullptr; }},
        {"network", [](SocialNeighbours& n) { n.network = nullptr; }},
        {"files", [](SocialNeighbours& n) { n.files = nullptr; }},
        {"stores", [](SocialNeighbours& n) { n.stores = nullptr; }},
        {"analytics", [](SocialNeighbours& n) { n.analytics = nullptr; }},
        {"session", [](SocialNeighbours& n) { n.session.reset(); }},
        {"collections", [](SocialNeighbours& n) { n.collections = {}; }},
        {"root", [](SocialNeighbours& n) { n.root.reset(); }},
    };
    SocialOwners made;
    const auto summary = std::make_unique<SocialOwners>();
    EXPECT_TRUE(wholeSocialSet(made, summary).missingSlots().empty());
    for (const SocialLeftOut& c : cases) {
        SCOPED_TRACE(c.missing);
        SocialNeighbours n = wholeSocialSet(made, summary);
        c.leaveOut(n);
        EXPECT_EQ(n.missingSlots(), std::vector<std::string>{std::string("social neighbours: ") + c.missing});
    }
}

TEST(SocialNeighbours, TheSummaryNotMadeOrGoneIsListedAndReadAsNone) {
    SocialOwners made;
    std::unique_ptr<SocialOwners> summary;
    const SocialNeighbours n = wholeSocialSet(made, summary);
    EXPECT_EQ(n.missingSlots(), std::vector<std::string>{"social neighbours: collections"});
    EXPECT_EQ(n.collections.get(), nullptr);
    summary = std::make_unique<SocialOwners>();
    EXPECT_TRUE(n.missingSlots().empty());
    EXPECT_EQ(n.collections.get(), summary.get());
    summary.reset();
    EXPECT_EQ(n.collections.get(), nullptr);
}

} // namespace
