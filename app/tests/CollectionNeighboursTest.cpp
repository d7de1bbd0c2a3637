// The collections' neighbours as the wiring report sees them: every
// neighbour left null or unbound is listed by its own name, the room
// downloads bound but not made (or gone) are listed too and read as none,
// a set handed in whole lists none, and the room catalogue, which may be
// null, is no fault.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/profile/CollectionNeighbours.h"
#include "content/RoomDLC.h"

namespace {

using namespace bingo;

// The summary the collections are made by.
class CollectionSummary final : public CollectionSummarySteps {
public:
    eco::PlayedRoom playedRoom() override { return {}; }
    eco::RoundFacts roundFacts() override { return {}; }
    void buyVaultItem(bool, std::function<void(bool)> done) override { done(true); }
    void reportDebit(const std::string&, const std::string&, std::int64_t) override {}
    void refreshMedals() override {}
    void trackAchievement(const std::string&, const nlohmann::json&) override {}
};

// The room downloads are only held as an address here, never read: the
// slot holds another object's address and lets go of it unfreed.
struct DownloadsSlot {
    explicit DownloadsSlot(void* any) : slot(static_cast<content::RoomDLC*>(any)) {}
    ~DownloadsSlot() { (void)slot.release(); }
    DownloadsSlot(const DownloadsSlot&) = delete;
    DownloadsSlot& operator=(const DownloadsSlot&) = delete;
    std::unique_ptr<content::RoomDLC> slot;
};

// The set as the summary hands it in, the downloads bound to `downloads`' slot.
CollectionNeighbours wholeCollectionSet(CollectionSummary& summary,
                                        const std::unique_ptr<content::RoomDLC>& downloads) {
    CollectionNeighbours n;
    void* any = &summary;
    n.economy = static_cast<ShellEconomy*>(any);
    n.achievements = static_cast<eco::Achievements*>(any);
    n.quests = static_cast<eco::SurpriseQuests*>(any);
    n.summary = &summary;
    n.downloads = LateNeighbour<content::RoomDLC>::of(downloads);
    return n;
}

struct CollectionLeftOut {
    const char* missing;
    std::function<void(CollectionNeighbours&)> leaveOut;
};

TEST(CollectionNeighbours, EachNeighbourLeftOutIsListedByItsName) {
    const std::vector<CollectionLeftOut> cases = {
        {"economy", [](CollectionNeighbours& n) { n.economy = nullptr; }},
        {"achievements", [](CollectionNeighbours& n) { n.achievements = nullptr; }},
        {"quests", [](CollectionNeighbours& n) { n.quests = nullptr; }},
        {"summary", [](CollectionNeighbours& n) { n.summary = nullptr; }},
        {"downloads", [](CollectionNeighbours& n) { n.downloads = {}; }},
    };
    CollectionSummary summary;
    const DownloadsSlot downloads(&summary);
    const CollectionNeighbours whole = wholeCollectionSet(summary, downloads.slot);
    EXPECT_TRUE(whole.missingSlots().empty());
    EXPECT_EQ(whole.rooms, nullptr) << "a set with no room catalogue is whole";
    for (const CollectionLeftOut& c : cases) {
        SCOPED_TRACE(c.missing);
        CollectionNeighbours n = wholeCollectionSet(summary, downloads.slot);
        c.leaveOut(n);
        EXPECT_EQ(n.missingSlots(), std::vector<std::string>{std::string("collection neighbours: ") + c.missing});
    }
}

TEST(CollectionNeighbours, DownloadsNotMadeOrGoneAreListedAndReadAsNone) {
    CollectionSummary summary;
    DownloadsSlot downloads(nullptr);
    const CollectionNeighbours n = wholeCollectionSet(summary, downloads.slot);
    EXPECT_EQ(n.missingSlots(), std::vector<std::string>{"collection neighbours: downloads"});
    EXPECT_EQ(n.downloads.get(), nullptr);
    void* made = &summary;
    downloads.slot.reset(static_cast<content::RoomDLC*>(made));
    EXPECT_TRUE(n.missingSlots().empty());
    EXPECT_EQ(n.downloads.get(), downloads.slot.get());
    (void)downloads.slot.release();
    EXPECT_EQ(n.downloads.get(), nullptr);
}

} // namespace
