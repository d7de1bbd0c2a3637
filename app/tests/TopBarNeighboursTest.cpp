// The top bar's neighbours: each left out is listed by name while the bar's
// services live, and the offers' button reaches the bar through the root.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/lobby/TopBarNeighbours.h"
#include "lobby/TopBar.h"
#include "runtime/core/Wiring.h"

namespace {

using bingo::TopBarNeighbours;

// Every neighbour over one object; the offer button's hooks kept as the
// offers would keep them.
class TopBarFakes final : public bingo::TopBarStartupReads,
                            public bingo::TopBarTutorialGate,
                            public bingo::TopBarBonusReads,
                            public bingo::TopBarStoreReads,
                            public bingo::TopBarInboxCount,
                            public bingo::TopBarSessionReads,
                            public bingo::TopBarRoomReads,
                            public bingo::TopBarLobbySide {
public:
    // The answers from here on are mostly fixed, because the tests look at how the neighbours are
    // wired and not at what the bar makes of each value. Only recordLoaded() can be changed by a
    // test.
    bool webGuest() override { return false; }
    bool standaloneWeb() override { return false; }
    bool socialConnected() override { return true; }
    bool soundOn() override { return true; }
    bool musicOn() override { return true; }
    bool postLoaderDone() override { return true; }
    // The callback runs at once, in step with postLoaderDone() answering true; nothing is kept for
    // later.
    void whenPostLoaded(std::function<void()> done) override { done(); }
    std::int32_t seasonalRoom() override { return 0; }
    std::int32_t currentSeasonal() override { return 0; }
    std::int32_t secondSeasonalId() override { return 0; }
    std::int32_t specialNewRoomId() override { return 0; }
    bool downloaded(std::int32_t) override { return false; }
    std::string userId() override { return "7"; }
    bool recordLoaded() override { return loaded; }
    bool hintsAllowed() override { return true; }
    bool slotMachineAllowed(const std::string&) override { return true; }
    bool adAvailable() override { return false; }
    std::int32_t collectibleRoom() override { return 501; }
    bool storeOpen() override { return false; }
    std::optional<Offer> currentOffer() override { return std::nullopt; }
    // The two hooks are stored, not called. They hold the set of neighbours, whose slots hold this
    // same object, so a test has to clear them or the fakes keep themselves alive.
    void attachOfferButton(std::function<void()> show, std::function<void()> hide) override {
        showButton = std::move(show);
        hideButton = std::move(hide);
    }
    // A count is always given here, so an empty result from the bar's service can only come from
    // the service's own wait for the record.
    std::optional<int> inboxCount() override { return 3; }
    bool sessionConnected() override { return true; }
    bool playing() override { return false; }
    bool noPopupOpen() override { return true; }
    void teamBoardVisible(bool) override {}
    void setSound(bool) override {}
    void setMusic(bool) override {}
    bool roomEnabled(std::int32_t) override { return true; }
    bool standAlone(std::int32_t) override { return false; }
    std::string roomName(std::int32_t) override { return {}; }
    int daysLeft(std::int32_t) override { return 0; }
    std::int64_t sinceStart(std::int32_t) override { return 0; }
    std::int64_t timeLeft(std::int32_t) override { return 0; }
    bool tabNew(const std::string&) override { return false; }
    void showRooms(const std::string&) override {}
    bool playRoom(std::int32_t) override { return false; }
    void showIncentiveAd() override {}
    // Both calls write to one list, so a test can check their order as well as their arrival.
    void showOfferButton() override { shown.push_back("show"); }
    void hideOfferButton() override { shown.push_back("hide"); }

    // Starts false so that a test can see the message count held back first and then let through.
    bool loaded = false;
    std::function<void()> showButton, hideButton;
    std::vector<std::string> shown;
};

// One shared object fills all eight slots, each through a different interface. A slot left unset
// here would make the check for an empty missing list fail in every case.
TopBarNeighbours everyTopBarNeighbour(const std::shared_ptr<TopBarFakes>& all) {
    TopBarNeighbours n;
    n.startup = all;
    n.tutorial = all;
    n.bonus = all;
    n.store = all;
    n.social = all;
    n.economy = all;
    n.room = all;
    n.root = all;
    return n;
}

// The wiring's list is searched for the exact text, prefix included, so a slot name that differs
// in any way counts as not reported.
bool topBarReported(const std::string& slot) {
    const auto slots = rt::Wiring::emptySlots();
    return std::count(slots.begin(), slots.end(), slot) > 0;
}

// The name does double duty: it completes the slot text "top bar neighbours: " and names the test
// case, so it must match the slot's own name and use only characters GoogleTest accepts there.
struct TopBarMissingCase {
    const char* name;
    void (*leaveOut)(TopBarNeighbours&);
};

class TopBarMissingNeighbours : public ::testing::TestWithParam<TopBarMissingCase> {};

TEST_P(TopBarMissingNeighbours, AreListedByNameWhileTheBarsServicesLive) {
    const TopBarMissingCase& c = GetParam();
    auto all = std::make_shared<TopBarFakes>();
    TopBarNeighbours n = everyTopBarNeighbour(all);
    // The full set must report nothing, so that whatever is listed after leaveOut() comes from
    // that one removal.
    EXPECT_TRUE(n.missingSlots().empty());
    c.leaveOut(n);
    const std::string slot = std::string("top bar neighbours: ") + c.name;
    // Comparing the whole list, not just looking for the entry, also shows that no other slot is
    // reported along with it.
    EXPECT_EQ(n.missingSlots(), std::vector<std::string>{slot});
    {
        // The inner block ends the life of the services, which allows the report to be checked
        // both while they live and after they have gone.
        lobby::TopBarServices services;
        bingo::fillTopBarExtras(services, n);
        EXPECT_TRUE(topBarReported(slot)) << c.name;
    }
    // The offers hold the bar's button, and with it the set, until they go.
    EXPECT_TRUE(topBarReported(slot) == (all->showButton != nullptr)) << c.name;
    // Clearing the hooks drops the last hold on the wired set. When the store is the slot left
    // out, no offers were there to take the hooks, so they are already empty and the report must
    // have gone with the block above.
    all->showButton = nullptr;
    all->hideButton = nullptr;
    // The plain struct n is still in scope here, so the report belongs to what fillTopBarExtras()
    // set up and not to the struct.
    EXPECT_FALSE(topBarReported(slot)) << c.name << ": the services are gone";
}

// One case for each slot filled by everyTopBarNeighbour(); a new slot needs an entry in both. The
// lambdas capture nothing, which lets them convert to the plain function pointer in the case
// struct.
INSTANTIATE_TEST_SUITE_P(
    TopBarNeighbours, TopBarMissingNeighbours,
    ::testing::Values(TopBarMissingCase{"startup", [](TopBarNeighbours& n) { n.startup.reset(); }},
                      TopBarMissingCase{"tutorial", [](TopBarNeighbours& n) { n.tutorial.reset(); }},
                      TopBarMissingCase{"bonus", [](TopBarNeighbours& n) { n.bonus.reset(); }},
                      TopBarMissingCase{"store", [](TopBarNeighbours& n) { n.store.reset(); }},
                      TopBarMissingCase{"social", [](TopBarNeighbours& n) { n.social.reset(); }},
                      TopBarMissingCase{"economy", [](TopBarNeighbours& n) { n.economy.reset(); }},
                      TopBarMissingCase{"room", [](TopBarNeighbours& n) { n.room.reset(); }},
                      TopBarMissingCase{"root", [](TopBarNeighbours& n) { n.root.reset(); }}),
    [](const auto& param) { return std::string(param.param.name); });

// The offers show and hide the bar's button through the root, and the
// message badge waits for the player's record.
TEST(TopBarNeighbours, TheOffersButtonReachesTheBarAndTheBadgeWaitsForTheRecord) {
    auto all = std::make_shared<TopBarFakes>();
    lobby::TopBarServices services;
    // The set passed in is a temporary. The hooks and services still work after this line because
    // they keep their own hold on the neighbours.
    bingo::fillTopBarExtras(services, everyTopBarNeighbour(all));
    ASSERT_TRUE(all->showButton && all->hideButton) << "the offers were handed the button";
    all->showButton();
    all->hideButton();
    EXPECT_EQ(all->shown, (std::vector<std::string>{"show", "hide"}));
    // The fake would answer 3, yet the service gives no count while recordLoaded() is false.
    EXPECT_EQ(services.inboxCount(), std::nullopt);
    all->loaded = true;
    // Nothing was filled in again since the flag changed, so the service must ask about the record
    // on each call and not once at set-up.
    EXPECT_EQ(services.inboxCount(), 3);
    // The button's hooks hold the neighbours, which hold these fakes.
    all->showButton = nullptr;
    all->hideButton = nullptr;
}

} // namespace
