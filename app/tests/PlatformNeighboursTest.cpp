// The platform's neighbours: each left out is listed by name while its
// hooks live, and the hooks reach the feature that owns each one.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/platform/PlatformNeighbours.h"
#include "platform/PlatformServices.h"
#include "runtime/core/Wiring.h"

namespace {

using bingo::PlatformNeighbours;

// Every neighbour over one object, writing what it was asked in one record.
class PlatformFakes final : public bingo::PlatformLoginPopup,
                            public bingo::PlatformImageCache,
                            public bingo::PlatformContentAds {
public:
    // Both callbacks go unused and are never run, so a caller can pass empty ones and only the
    // game id reaches the record.
    void open(const std::string& gameId, const std::vector<std::string>&, const std::string&, bingo::ConnectSuccess,
              std::function<void(std::string)>) override {
        record.push_back("login " + gameId);
    }
    void initImageCache() override { record.push_back("cache"); }
    // Adds a prefix and writes no record, so an answer from the cache differs from the plain
    // address: "a.png" gives "cached/a.png".
    std::string imageByUrl(const std::string& url) override { return "cached/" + url; }
    void showContent(const std::string& placement) override { record.push_back("ad " + placement); }
    std::vector<std::string> record;
};

// One object fills all three slots; resetting a slot later drops only that share, and the other
// two keep the object alive.
PlatformNeighbours everyPlatformNeighbour(const std::shared_ptr<PlatformFakes>& all) {
    PlatformNeighbours n;
    n.login = all;
    n.images = all;
    n.ads = all;
    return n;
}

// Asks the wiring afresh on each call, because the list changes as hooks come and go. The whole
// text must match, prefix included.
bool platformReported(const std::string& slot) {
    const auto slots = rt::Wiring::emptySlots();
    return std::count(slots.begin(), slots.end(), slot) > 0;
}

// `name` is both the ending of the expected slot text and the test's name suffix, so it may hold
// only letters, digits and underscores.
struct PlatformMissingCase {
    const char* name;
    void (*leaveOut)(PlatformNeighbours&);
};

class PlatformMissingNeighbours : public ::testing::TestWithParam<PlatformMissingCase> {};

TEST_P(PlatformMissingNeighbours, AreListedByNameWhileTheHooksLive) {
    const PlatformMissingCase& c = GetParam();
    PlatformNeighbours n = everyPlatformNeighbour(std::make_shared<PlatformFakes>());
    // The full set must list nothing first; otherwise the single entry expected below could not be
    // put down to `leaveOut`.
    EXPECT_TRUE(n.missingSlots().empty());
    c.leaveOut(n);
    const std::string slot = std::string("platform neighbours: ") + c.name;
    EXPECT_EQ(n.missingSlots(), std::vector<std::string>{slot});
    {
        // The hooks need a name and a block of their own: a temporary would be gone before the
        // check, and the closing brace ends them before the last one.
        const bingo::PlatformServices hooks = bingo::platformHooksOf(n);
        EXPECT_TRUE(platformReported(slot)) << c.name;
    }
    EXPECT_FALSE(platformReported(slot)) << c.name << ": the hooks are gone";
}

INSTANTIATE_TEST_SUITE_P(
    PlatformNeighbours, PlatformMissingNeighbours,
    ::testing::Values(PlatformMissingCase{"login", [](PlatformNeighbours& n) { n.login.reset(); }},
                      PlatformMissingCase{"images", [](PlatformNeighbours& n) { n.images.reset(); }},
                      PlatformMissingCase{"ads", [](PlatformNeighbours& n) { n.ads.reset(); }}),
    [](const auto& param) { return std::string(param.param.name); });

// The hooks reach each owner; without the image cache's owner a picture is
// loaded from its own address.
TEST(PlatformNeighbours, TheHooksReachTheirOwnersAndAPictureWithoutACacheKeepsItsAddress) {
    auto all = std::make_shared<PlatformFakes>();
    const bingo::PlatformServices hooks = bingo::platformHooksOf(everyPlatformNeighbour(all));
    hooks.webLoginPopup("game", "_self", {}, "", {}, {});
    hooks.initImageCache();
    hooks.showContent("lobby");
    EXPECT_EQ(all->record, (std::vector<std::string>{"login game", "cache", "ad lobby"}));
    EXPECT_EQ(hooks.imageByUrl("a.png"), "cached/a.png");
    // This set shares the same owner and loses only its image slot, so the plain address below
    // comes from the empty slot alone.
    PlatformNeighbours none = everyPlatformNeighbour(all);
    none.images.reset();
    EXPECT_EQ(bingo::platformHooksOf(none).imageByUrl("a.png"), "a.png");
}

} // namespace
