// The store's tab row as a player clicks it, from the app's own wiring: in
// every shop each shown tab opens its own shop, and a tab the host does not
// offer is not shown at all.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "StartupWorld.h"
#include "StoreFlowWorld.h"
#include "app/store/ShellStore.h"
#include "framework/screens/UIManager.h"
#include "runtime/testdriver/TestDriver.h"
#include "store/BundleShop.h"
#include "store/CollectionShop.h"
#include "store/PowerUpShop.h"
#include "store/SmileyShop.h"

namespace {

const std::vector<std::string> kTabs{"tabCoins", "tabTickets", "tabSpins", "tabPowerUps", "tabSmileys", "tabAchievements"};

// The tab of the shop on top of the popups ("" when no shop is on top).
std::string topShop() {
    const auto& list = fw::UIManager::i()->popupScreens();
    if (!list || list->empty()) return "";
    const auto& top = list->back();
    if (auto bundle = std::dynamic_pointer_cast<store::BundleShop>(top)) return store::BundleShop::ownTab(bundle->kind());
    if (std::dynamic_pointer_cast<store::PowerUpShop>(top)) return "tabPowerUps";
    if (std::dynamic_pointer_cast<store::SmileyShop>(top)) return "tabSmileys";
    if (std::dynamic_pointer_cast<store::CollectionShop>(top)) return "tabAchievements";
    return "";
}

struct TabsCase {
    const char* profile;
    std::vector<std::string> shown;  // the tabs a player of this host sees, in every shop
};

class StoreTabsFlow : public ::testing::TestWithParam<TabsCase> {};

TEST_P(StoreTabsFlow, EveryShownTabOfEveryShopOpensItsShop) {
    const TabsCase& c = GetParam();
    storeflow::World world(std::string("store-tabs-") + c.profile, c.profile);
    ASSERT_TRUE(world.start()) << world.w.error;
    apptest::StartupWorld& w = world.w;
    auto* store = w.shell->store();
    rt::TestDriver driver(w.shell->stage());
    const std::vector<std::pair<std::string, std::function<bool()>>> openers{
        {"tabCoins", [store] { return store->openCoinShop() != nullptr; }},
        {"tabTickets", [store] { return store->openTicketShop() != nullptr; }},
        {"tabSpins", [store] { return store->openSpinShop() != nullptr; }},
        {"tabPowerUps", [store] { return store->openPowerUpShop() != nullptr; }},
        {"tabAchievements", [store] { return store->openCollectionShop() != nullptr; }},
    };
    for (const auto& [own, open] : openers) {
        for (const std::string& tab : kTabs) {
            fw::UIManager::i()->removeAllPopupScreens();
            ASSERT_TRUE(open()) << own;
            w.runUntil([] { return false; }, 2);
            ASSERT_EQ(topShop(), own);
            auto clip = driver.find(tab);
            const bool shown = clip && clip->visible();
            const bool wanted = std::find(c.shown.begin(), c.shown.end(), tab) != c.shown.end();
            EXPECT_EQ(shown, wanted) << tab << " in the shop of " << own;
            if (!shown || !wanted) continue;
            ASSERT_TRUE(driver.click(tab)) << tab << " in the shop of " << own << ": " << driver.lastError();
            EXPECT_TRUE(w.runUntil([&] { return topShop() == tab; }, 30))
                << tab << " in the shop of " << own << " leaves " << topShop() << " on top";
        }
    }
    fw::UIManager::i()->removeAllPopupScreens();
}

INSTANTIATE_TEST_SUITE_P(
    Hosts, StoreTabsFlow,
    ::testing::Values(TabsCase{"web", kTabs},
                      // The installed game is served as a device: it has no smiley shop,
                      // and no prize wheel to spend spins on, so no spins for sale.
                      TabsCase{"desktop", {"tabCoins", "tabTickets", "tabPowerUps", "tabAchievements"}}),
    [](const ::testing::TestParamInfo<TabsCase>& host) { return std::string(host.param.profile); });

} // namespace
