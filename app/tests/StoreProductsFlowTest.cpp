// The device store's product list in the running game, headless on the
// virtual clock: once the offers are known the game registers every product
// it may sell there, the running starter pack's, the sale campaign's pack and
// the bootstrap's promotion items among them, each once, behind the store
// identifier.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "CampaignFiles.h"
#include "StartupWorld.h"
#include "app/economy/ShellEconomy.h"
#include "app/store/ShellOffers.h"
#include "app/store/ShellStore.h"
#include "service/Save.h"
#include "service/Session.h"
#include "standins/hostfacts/HostProfile.h"

namespace {

namespace fs = std::filesystem;

// The shipped sale campaign as the lobby's first campaign, selling the pack
// "sale_120" under the store suffix "sale120".
fs::path productsSaleCampaigns(const fs::path& folder) {
    const auto at = apptest::campaignFolder(folder);
    nlohmann::json sale = apptest::shippedSaleCampaign("device-sale");
    sale["data"] = {{"id", "sale_120"}, {"tickets", 120}, {"price", 4.99}, {"itemIOS", "sale120"},
                    {"main_button_text", "120 tickets!"}};
    std::ofstream(at / "campaigns.json") << nlohmann::json{{"triggers", {{"GAME_LOAD", {sale}}}}}.dump();
    return at / "campaigns.json";
}

bingo::ShellOptions productsPhone() {
    bingo::ShellOptions o;
    o.profile = *standin::findHostProfile("android-phone");
    return o;
}

TEST(StoreProductsFlow, TheOffersAndThePromotionItemsAreRegisteredWithTheDeviceStoreOnce) {
    apptest::StartupWorld w("store-products", productsPhone());
    w.shellOptions.campaignFile = productsSaleCampaigns(w.folder);
    w.starterPackOffer = true;
    ASSERT_TRUE(w.start() && w.reachLobby()) << w.error;
    auto& deviceStore = w.shell->platform().store();
    ASSERT_TRUE(w.runUntil([&] { return !deviceStore.registeredProducts().empty(); }, 1500))
        << "the store's products are registered once the offers are known";
    const std::vector<std::string> ids = deviceStore.registeredProducts();
    const auto count = [&ids](const std::string& id) { return std::count(ids.begin(), ids.end(), id); };
    const std::string prefix = "com.bingo.client.";
    for (const std::string id : {"starter_pack_1", "sale120", "promo_coins_1", "promo_tickets_1", "promo_powerups_1",
                                 "extra_Round_Tourney", "coin_bundle_1", "tickets_pack_1"}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(count(prefix + id), 1);
    }
    // The coin packs first, then the first five ticket packs from the fifth to the first.
    EXPECT_EQ(ids.front(), prefix + "coin_bundle_1");
    const auto tickets5 = std::find(ids.begin(), ids.end(), prefix + "tickets_pack_4");
    const auto tickets1 = std::find(ids.begin(), ids.end(), prefix + "tickets_pack_1");
    EXPECT_LT(tickets5, tickets1);
    EXPECT_LT(tickets1, std::find(ids.begin(), ids.end(), prefix + "starter_pack_1"));

    // Registered once per run, however often the promotions start again.
    w.shell->offers()->startPromotions();
    w.runUntil([] { return false; }, 120);
    EXPECT_EQ(deviceStore.registeredProducts().size(), ids.size());
}

} // namespace
