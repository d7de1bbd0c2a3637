// The entry chain's neighbours of the store and the economy: each left out
// is listed by name while the chain's hooks live; a starter pack that did not
// show lets the chain go on, and the experience reset redraws the top bar's
// counter only when the economy reset it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/lobby/EntryChainNeighbours.h"
#include "lobby/EntryChain.h"
#include "runtime/core/Wiring.h"

namespace {

using bingo::EntryChainNeighbours;

// Every neighbour over one object, with what the chain asked of it.
class EntryChainFakes final : public bingo::EntryChainStore,
                              public bingo::EntryChainEconomy,
                              public bingo::EntryChainRootServices {
public:
    bool storeOpen() override { return false; }
    bool vipPopupDue() override { return false; }
    void openVipPopup() override {}
    bool starterPackAvailable() override { return true; }
    bool openStarterPack() override { return packShows; }
    bool starterPackShown() override { return false; }
    void forgetStarterPackShown() override {}
    bool promotionAvailable() override { return false; }
    void openPromotion() override {}
    void resetPromotionSessions() override {}
    void openStorePromotion(const std::string&, int) override {}
    bool resetXp() override { return economyResets; }
    void refundAtNextLoad() override {}
    void continueLobbyPopups() override { ++continued; }
    void refreshTopBar(const std::string& kind) override { refreshed.push_back(kind); }

    bool packShows = true;
    bool economyResets = true;
    int continued = 0;
    std::vector<std::string> refreshed;
};

EntryChainNeighbours allOf(const std::shared_ptr<EntryChainFakes>& fakes) { return {fakes, fakes, fakes}; }

bool chainNeighbourListed(const std::string& slot) {
    const auto slots = rt::Wiring::emptySlots();
    return std::find(slots.begin(), slots.end(), slot) != slots.end();
}

TEST(EntryChainNeighbours, EachLeftOutIsListedWhileTheHooksLive) {
    const struct {
        const char* name;
        void (*leaveOut)(EntryChainNeighbours&);
    } cases[] = {
        {"store", [](EntryChainNeighbours& n) { n.store.reset(); }},
        {"economy", [](EntryChainNeighbours& n) { n.economy.reset(); }},
        {"root", [](EntryChainNeighbours& n) { n.root.reset(); }},
    };
    const auto fakes = std::make_shared<EntryChainFakes>();
    for (const auto& c : cases) {
        const std::string slot = std::string("entry chain neighbours: ") + c.name;
        {
            EntryChainNeighbours n = allOf(fakes);
            c.leaveOut(n);
            lobby::EntryChainHooks hooks;
            bingo::fillEntryChainFeatures(hooks, std::move(n));
            EXPECT_TRUE(chainNeighbourListed(slot)) << c.name;
            for (const auto& other : cases) {
                if (other.name == c.name) continue;
                EXPECT_FALSE(chainNeighbourListed(std::string("entry chain neighbours: ") + other.name))
                    << other.name << " with " << c.name << " left out";
            }
        }
        EXPECT_FALSE(chainNeighbourListed(slot)) << c.name << ": the hooks are gone";
    }
}

TEST(EntryChainNeighbours, AStarterPackThatDidNotShowLetsTheChainGoOn) {
    for (const bool shows : {true, false}) {
        const auto fakes = std::make_shared<EntryChainFakes>();
        fakes->packShows = shows;
        lobby::EntryChainHooks hooks;
        bingo::fillEntryChainFeatures(hooks, allOf(fakes));
        ASSERT_TRUE(hooks.starterPack.available());
        hooks.starterPack.open();
        EXPECT_EQ(fakes->continued, shows ? 0 : 1) << (shows ? "shown" : "not shown");
    }
}

TEST(EntryChainNeighbours, TheExperienceResetRedrawsItsCounterOnlyWhenDone) {
    for (const bool resets : {true, false}) {
        const auto fakes = std::make_shared<EntryChainFakes>();
        fakes->economyResets = resets;
        lobby::EntryChainHooks hooks;
        bingo::fillEntryChainFeatures(hooks, allOf(fakes));
        hooks.resetXp();
        EXPECT_EQ(fakes->refreshed, resets ? std::vector<std::string>{"XP"} : std::vector<std::string>{});
    }
}

} // namespace
